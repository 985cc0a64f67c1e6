#include "messaging/ui/Uframecontactos.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cipher/Zarnithstatic.h"
#include "cipher/ZarnithtramasText.h"
#include "data/Udatamodule.h"
#include "messaging/Uchatengine.h"
#include "messaging/Ucontacts.h"
#include "messaging/Uconversations.h"
#include "messaging/Unotificationme.h"
#include "messaging/ui/Umessagerect.h"
#include "platform/DayCount.h"
#include "platform/GuiThread.h"
#include "platform/TextCodec.h"
#include "shell/base/FormHelpers.h"
#include "shell/base/ScreenHost.h"
#include "shell/base/Ugeneralthread.h"
#include "shell/base/Ulang.h"
#include "shell/base/Uslide.h"
#include "shell/base/Uwidgets.h"

namespace {

constexpr int kItemHeight = 68;
constexpr int kTypingNoticeSeconds = 7;
constexpr int kFirstRowY = 10;
// Item data: the contact's server id, user name and display name (the search reads these).
constexpr int kRoleId = Qt::UserRole;
constexpr int kRoleNick = Qt::UserRole + 1;
constexpr int kRoleName = Qt::UserRole + 2;

const char* const kAcceptedChars = "abcdefghijklmnopqrstuvwxyz\u00f1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.@";

// A label that shows its text on one line, cut with "…" when it does not fit.
class TElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        QString line = text();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(line, Qt::ElideRight, r.width()));
    }
};

// The picture of a contact without one: the first letter on a colour taken from the name.
QImage InitialsPicture(const QString& nick, const QString& name) {
    static const QColor colours[] = {QColor(0x4C, 0x8D, 0xFF), QColor(0x2E, 0xA0, 0x6B),
                                     QColor(0xE0, 0x7A, 0x2F), QColor(0x8E, 0x5B, 0xD6),
                                     QColor(0xD1, 0x4B, 0x6B), QColor(0x2A, 0x9D, 0xB5)};
    const QByteArray h = QCryptographicHash::hash(nick.toUtf8(), QCryptographicHash::Md5);
    const QColor c = colours[static_cast<uint8_t>(h.at(0)) % 6];
    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString source = name.trimmed().isEmpty() ? nick : name.trimmed();
    p.drawText(img.rect(), Qt::AlignCenter,
               source.isEmpty() ? QStringLiteral("?") : source.left(1).toUpper());
    return img;
}

// The attach button's picture: a paper clip.
QIcon PaperclipIcon() {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(20, 20);
    p.rotate(40);
    p.setPen(QPen(QColor(0x4A, 0x55, 0x6B), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath clip;
    clip.moveTo(3, 8);
    clip.lineTo(3, -9);
    clip.arcTo(-5, -15, 8, 10, 0, 180);
    clip.lineTo(-5, 11);
    clip.arcTo(-5, 5, 12, 12, 180, 180);
    clip.lineTo(7, -11);
    p.drawPath(clip);
    return QIcon(pm);
}

// A white card centred in an overlay.
QFrame* MakeCard(QWidget* overlay, const char* name, int width) {
    auto* outer = new QGridLayout(overlay);
    auto* card = new QFrame(overlay);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { background-color: #FFFFFF; border-radius: 12px; }").arg(name));
    card->setFixedWidth(width);
    outer->addWidget(card, 0, 0, Qt::AlignCenter);
    return card;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& promptKey) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    lang::SetLangText(e, promptKey);
    e->setMaxLength(64);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[%1]*").arg(QRegularExpression::escape(QString::fromUtf8(kAcceptedChars)))),
        e));
    e->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #C9D1E0; border-radius: 6px; padding: 7px 10px; "
                       "font-size: 14px; background: #FFFFFF; } QLineEdit:focus { border-color: #4C8DFF; }"));
    return e;
}

QProgressBar* MakeBusy(QWidget* parent, const char* name) {
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setRange(0, 0);  // a moving bar: busy without a figure
    b->setTextVisible(false);
    b->setFixedHeight(4);
    b->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #E3E9F5; border-radius: 2px; } "
                       "QProgressBar::chunk { background: #4C8DFF; border-radius: 2px; }"));
    b->hide();
    return b;
}

const char* const kBlueButton =
    "QPushButton { background-color: #013CA6; color: #FFFFFF; border: none; border-radius: 6px; padding: 8px "
    "20px; "
    "font-weight: bold; font-size: 13px; } QPushButton:hover { background-color: #1550C0; } "
    "QPushButton:disabled { background-color: #9DB0D6; }";
const char* const kPlainButton =
    "QPushButton { background-color: #EEF1F6; color: #1B2440; border: none; border-radius: 6px; padding: 8px "
    "20px; "
    "font-size: 13px; } QPushButton:hover { background-color: #E1E6EF; } QPushButton:disabled { color: "
    "#9AA3B2; }";
const char* const kMenuEntry =
    "QLabel { color: #1B2440; font-size: 14px; padding: 10px 18px; } QLabel:hover { background-color: "
    "#EEF3FF; }";

bool SameNameAscii(const QString& a, const QString& b) {
    return platform::AsciiUpper(a) == platform::AsciiUpper(b);
}

}  // namespace

// --- construction ---

TframeContactos::TframeContactos(ScreenHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameContactos");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frameContactos { background-color: #FFFFFF; }"));
    fileCipher = std::make_unique<FileCipher>();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    BuildHeader();
    root->addWidget(tcHandler);
    tcMain = new QStackedWidget(this);
    tcMain->setObjectName("tcMain");
    root->addWidget(tcMain, 1);
    BuildListPage();
    BuildInboxPage();
    BuildAddContact();
    BuildInviteFriend();
    BuildContactMenu();
    BuildContactInfo();
    menuGuard_ = lyContactMenu;
    infoGuard_ = rctContactInfo;

    // As designed: the conversation pages are up until ResetChatPanel.
    tcMain->setCurrentWidget(tiInbox);
    tcHandler->setCurrentWidget(tiInboxHandler);
}

TframeContactos::~TframeContactos() {
    Stop();
    // The overlays that live on the host's window go with this screen, unless the window's own
    // destruction freed them first.
    for (const QPointer<QWidget>& overlay : {menuGuard_, infoGuard_})
        if (!overlay.isNull() && overlay->parentWidget() != this) delete overlay.data();
}

void TframeContactos::BuildHeader() {
    tcHandler = new QStackedWidget(this);
    tcHandler->setObjectName("tcHandler");
    tcHandler->setFixedHeight(62);
    tcHandler->setAttribute(Qt::WA_StyledBackground);
    tcHandler->setStyleSheet(
        QStringLiteral("#tcHandler { background-color: #F4F6FA; border-bottom: 1px solid #E1E6EF; }"));

    tiListHandler = new QWidget(tcHandler);
    tiListHandler->setObjectName("tiListHandler");
    auto* lh = new QHBoxLayout(tiListHandler);
    lh->setContentsMargins(16, 11, 16, 11);
    txtSearchEngine = new QLineEdit(tiListHandler);
    txtSearchEngine->setObjectName("txtSearchEngine");
    lang::SetLangText(txtSearchEngine, QStringLiteral(":find_contacts:"));
    txtSearchEngine->setClearButtonEnabled(true);
    txtSearchEngine->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #D5DCE8; border-radius: 18px; padding: 7px 16px; font-size: 14px; "
        "background: #FFFFFF; } QLineEdit:focus { border-color: #4C8DFF; }"));
    lh->addWidget(txtSearchEngine);
    connect(txtSearchEngine, &QLineEdit::textChanged, this, [this] { txtSearchEngineChangeTracking(); });
    tcHandler->addWidget(tiListHandler);

    tiInboxHandler = new QWidget(tcHandler);
    tiInboxHandler->setObjectName("tiInboxHandler");
    auto* ih = new QHBoxLayout(tiInboxHandler);
    ih->setContentsMargins(8, 8, 12, 8);
    ih->setSpacing(10);
    btnBack = forms::MakeStyledButton(tiInboxHandler, "btnBack", "transparentcirclebuttonstyle");
    btnBack->setText(QStringLiteral("\u25C0"));
    btnBack->setFixedSize(36, 36);
    btnBack->setStyleSheet(
        QStringLiteral("QPushButton { color: #013CA6; font-size: 16px; border: none; border-radius: "
                       "18px; background: transparent; } QPushButton:hover { background: #E3E9F5; }"));
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    ih->addWidget(btnBack);
    crcContactPhoto = new TCircleImage(tiInboxHandler);
    crcContactPhoto->setObjectName("crcContactPhoto");
    crcContactPhoto->setFixedSize(42, 42);
    ih->addWidget(crcContactPhoto);
    lblContactNameTitle = forms::MakeLabel(tiInboxHandler, "lblContactNameTitle");
    lblContactNameTitle->setStyleSheet(QStringLiteral("color: #1B2440; font-size: 16px; font-weight: bold;"));
    ih->addWidget(lblContactNameTitle, 1);
    btnContactMenu =
        forms::MakeStyledButton(tiInboxHandler, "btnContactMenu", "transparentcirclebuttonstyle");
    btnContactMenu->setText(QStringLiteral("\u22EE"));
    btnContactMenu->setFixedSize(36, 36);
    btnContactMenu->setStyleSheet(
        QStringLiteral("QPushButton { color: #1B2440; font-size: 20px; font-weight: bold; border: none; "
                       "border-radius: 18px; "
                       "background: transparent; } QPushButton:hover { background: #E3E9F5; }"));
    connect(btnContactMenu, &QPushButton::clicked, this, [this] { btnContactMenuClick(); });
    ih->addWidget(btnContactMenu);
    tcHandler->addWidget(tiInboxHandler);
}

void TframeContactos::BuildListPage() {
    tiContactList = new QWidget(tcMain);
    tiContactList->setObjectName("tiContactList");
    auto* grid = new QGridLayout(tiContactList);
    grid->setContentsMargins(0, 0, 0, 0);

    listContactos = new QListWidget(tiContactList);
    listContactos->setObjectName("listContactos");
    SetStyleLookup(listContactos, "transparentlistboxstyle");
    listContactos->setFrameShape(QFrame::NoFrame);
    listContactos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listContactos->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listContactos->setStyleSheet(
        QStringLiteral("QListWidget { background: #FFFFFF; border: none; outline: none; } "
                       "QListWidget::item { border: none; } QListWidget::item:hover { background: #F3F6FB; } "
                       "QListWidget::item:selected { background: #E8F0FE; }"));
    connect(listContactos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { listContactosItemClick(item); });
    grid->addWidget(listContactos, 0, 0);

    lblNotFoundContact = forms::MakeLabel(tiContactList, "lblNotFoundContact", ":not_found_search:");
    lblNotFoundContact->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 15px; padding-top: 40px;"));
    lblNotFoundContact->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotFoundContact->hide();
    grid->addWidget(lblNotFoundContact, 0, 0, Qt::AlignHCenter | Qt::AlignTop);

    btnAddContact = forms::MakeStyledButton(tiContactList, "btnAddContact", "btnAddStyle");
    btnAddContact->setText(QStringLiteral("+"));
    btnAddContact->setFixedSize(54, 54);
    lang::SetLangHint(btnAddContact, QStringLiteral(":hint_add_dna:"));
    btnAddContact->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #013CA6; color: #FFFFFF; border: none; "
                       "border-radius: 27px; font-size: 28px; "
                       "padding-bottom: 3px; } QPushButton:hover { background-color: #1550C0; }"));
    connect(btnAddContact, &QPushButton::clicked, this, [this] { btnAddContactClick(); });
    // The floating button keeps off the window's corner.
    auto* fab = new QWidget(tiContactList);
    auto* fabLayout = new QHBoxLayout(fab);
    fabLayout->setContentsMargins(0, 0, 24, 22);
    btnAddContact->setParent(fab);
    fabLayout->addWidget(btnAddContact);
    grid->addWidget(fab, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    tcMain->addWidget(tiContactList);
}

void TframeContactos::BuildInboxPage() {
    tiInbox = new QWidget(tcMain);
    tiInbox->setObjectName("tiInbox");
    auto* col = new QVBoxLayout(tiInbox);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    lblWaitContact = forms::MakeLabel(tiInbox, "lblWaitContact", ":hint_pending_contact:");
    lblWaitContact->setAlignment(Qt::AlignCenter);
    lblWaitContact->setWordWrap(true);
    lblWaitContact->setStyleSheet(
        QStringLiteral("background-color: #FFF4D6; color: #6A4B00; font-size: 13px; padding: 9px 16px;"));
    lblWaitContact->hide();
    col->addWidget(lblWaitContact);

    vsbInbox = new QScrollArea(tiInbox);
    vsbInbox->setObjectName("vsbInbox");
    vsbInbox->setFrameShape(QFrame::NoFrame);
    vsbInbox->setWidgetResizable(false);
    vsbInbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsbInbox->setStyleSheet(
        QStringLiteral("QScrollArea { background: #EAEFF7; } #inboxContent { background: #EAEFF7; }"));
    inboxContent = new QWidget;
    inboxContent->setObjectName("inboxContent");
    inboxContent->setAttribute(Qt::WA_StyledBackground);
    vsbInbox->setWidget(inboxContent);
    vsbInbox->viewport()->installEventFilter(this);
    col->addWidget(vsbInbox, 1);

    rctFirstMessage = new QFrame(inboxContent);
    rctFirstMessage->setObjectName("rctFirstMessage");
    rctFirstMessage->setStyleSheet(QStringLiteral(
        "#rctFirstMessage { background-color: #FFF7D1; border-radius: 8px; border: 1px solid #F0E2A0; }"));
    auto* fl = new QHBoxLayout(rctFirstMessage);
    fl->setContentsMargins(14, 8, 14, 8);
    Label21 = forms::MakeLabel(rctFirstMessage, "Label21", ":first_msg_security:");
    Label21->setWordWrap(true);
    Label21->setAlignment(Qt::AlignCenter);
    Label21->setStyleSheet(
        QStringLiteral("color: #5B4A00; font-size: 13px; background: transparent; border: none;"));
    fl->addWidget(Label21);
    rctFirstMessage->hide();

    rctSendMessageSection = new QFrame(tiInbox);
    rctSendMessageSection->setObjectName("rctSendMessageSection");
    rctSendMessageSection->setStyleSheet(QStringLiteral(
        "#rctSendMessageSection { background-color: #FFFFFF; border-top: 1px solid #E1E6EF; }"));
    rctSendMessageSection->setFixedHeight(40);
    auto* sl = new QHBoxLayout(rctSendMessageSection);
    sl->setContentsMargins(9, 3, 10, 3);
    sl->setSpacing(6);
    mmMsgToSend = new QPlainTextEdit(rctSendMessageSection);
    mmMsgToSend->setObjectName("mmMsgToSend");
    SetStyleLookup(mmMsgToSend, "memostyleedit");
    mmMsgToSend->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmMsgToSend->setFrameShape(QFrame::NoFrame);
    mmMsgToSend->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; font-size: 14px; color: #1B2440; }"));
    mmMsgToSend->installEventFilter(this);
    connect(mmMsgToSend, &QPlainTextEdit::textChanged, this, [this] { mmMsgToSendChangeTracking(); });
    sl->addWidget(mmMsgToSend, 1);
    lblPromptMemo = forms::MakeLabel(mmMsgToSend->viewport(), "lblPromptMemo", ":memo_prompt:");
    lblPromptMemo->setStyleSheet(QStringLiteral("color: #9AA3B2; font-size: 14px; background: transparent;"));
    lblPromptMemo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPromptMemo->move(5, 5);
    lblPromptMemo->adjustSize();

    btnSendFile =
        forms::MakeStyledButton(rctSendMessageSection, "btnSendFile", "transparentcirclebuttonstyle");
    btnSendFile->setIcon(PaperclipIcon());
    btnSendFile->setIconSize(QSize(20, 20));
    lang::SetLangHint(btnSendFile, QStringLiteral(":attach_file:"));
    btnSendFile->setFixedSize(34, 34);
    connect(btnSendFile, &QPushButton::clicked, this, [this] {
        try {
            btnSendFileClick();
        } catch (...) {
        }
    });
    sl->addWidget(btnSendFile, 0, Qt::AlignVCenter);
    btnSendMessage =
        forms::MakeStyledButton(rctSendMessageSection, "btnSendMessage", "transparentcirclebuttonstyle");
    btnSendMessage->setText(QStringLiteral("\u27A4"));
    btnSendMessage->setFixedSize(34, 34);
    btnSendMessage->setStyleSheet(
        QStringLiteral("QPushButton { color: #FFFFFF; background-color: #013CA6; border: none; "
                       "border-radius: 17px; font-size: 15px; } "
                       "QPushButton:hover { background-color: #1550C0; } QPushButton:disabled { "
                       "background-color: #B8C4DC; }"));
    btnSendMessage->setEnabled(false);
    connect(btnSendMessage, &QPushButton::clicked, this, [this] { btnSendMessageClick(); });
    sl->addWidget(btnSendMessage, 0, Qt::AlignVCenter);
    col->addWidget(rctSendMessageSection);
    tcMain->addWidget(tiInbox);
    // Last: the filter reads the page's other parts.
    tiInbox->installEventFilter(this);  // shown again: catch up with what came meanwhile
}

void TframeContactos::BuildAddContact() {
    rctAddContact = new TOverlay(this, QStringLiteral("rctAddContact"));
    QFrame* card = MakeCard(rctAddContact, "rctAddContactCard", 380);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(24, 22, 24, 18);
    v->setSpacing(12);
    QLabel* title = forms::MakeLabel(card, "lblAddContactTitle", ":hint_add_dna:");
    title->setStyleSheet(QStringLiteral("color: #1B2440; font-size: 18px; font-weight: bold;"));
    v->addWidget(title);
    txtAddContactNick = MakeEdit(card, "txtAddContactNick", QStringLiteral(":user_or_email:"));
    v->addWidget(txtAddContactNick);
    aiAddContactHolder = MakeBusy(card, "aiAddContactHolder");
    v->addWidget(aiAddContactHolder);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnAddContactClose = forms::MakeStyledButton(card, "btnAddContactClose", "buttonstyleDecrypt");
    lang::SetLangText(btnAddContactClose, QStringLiteral(":cancel:"));
    btnAddContactClose->setStyleSheet(QString::fromLatin1(kPlainButton));
    buttons->addWidget(btnAddContactClose);
    btnAddContactModal = forms::MakeStyledButton(card, "btnAddContactModal", "buttonstyleEncrypt");
    lang::SetLangText(btnAddContactModal, QStringLiteral(":add:"));
    btnAddContactModal->setStyleSheet(QString::fromLatin1(kBlueButton));
    btnAddContactModal->setEnabled(false);
    buttons->addWidget(btnAddContactModal);
    v->addLayout(buttons);
    lblInviteFriend = new TClickLabel(card);
    lblInviteFriend->setObjectName("lblInviteFriend");
    lang::SetLangText(lblInviteFriend, QStringLiteral(":invite_friend:"));
    lblInviteFriend->setCursor(Qt::PointingHandCursor);
    lblInviteFriend->setWordWrap(true);
    lblInviteFriend->setStyleSheet(QStringLiteral("color: #013CA6; font-size: 13px; padding-top: 4px;"));
    v->addWidget(lblInviteFriend);
    connect(btnAddContactClose, &QPushButton::clicked, this, [this] { btnAddContactCloseClick(); });
    connect(btnAddContactModal, &QPushButton::clicked, this, [this] { btnAddContactModalClick(); });
    connect(lblInviteFriend, &TClickLabel::clicked, this, [this] { lblInviteFriendClick(); });
}

void TframeContactos::BuildInviteFriend() {
    rctInviteFriend = new TOverlay(this, QStringLiteral("rctInviteFriend"));
    QFrame* card = MakeCard(rctInviteFriend, "rctInviteFriendCard", 380);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(24, 22, 24, 20);
    v->setSpacing(12);
    QLabel* title = forms::MakeLabel(card, "lblInviteTitle", ":invite_friend_short:");
    title->setStyleSheet(QStringLiteral("color: #1B2440; font-size: 18px; font-weight: bold;"));
    v->addWidget(title);
    Edit1 = MakeEdit(card, "Edit1", QStringLiteral(":email:"));
    v->addWidget(Edit1);
    AniIndicator1 = MakeBusy(card, "AniIndicator1");
    v->addWidget(AniIndicator1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = forms::MakeStyledButton(card, "Button1", "buttonstyleDecrypt");
    lang::SetLangText(Button1, QStringLiteral(":cancel:"));
    Button1->setStyleSheet(QString::fromLatin1(kPlainButton));
    buttons->addWidget(Button1);
    Button2 = forms::MakeStyledButton(card, "Button2", "buttonstyleEncrypt");
    lang::SetLangText(Button2, QStringLiteral(":invite:"));
    Button2->setStyleSheet(QString::fromLatin1(kBlueButton));
    buttons->addWidget(Button2);
    v->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TframeContactos::BuildContactMenu() {
    lyContactMenu = new TOverlay(OverlayHost(), QStringLiteral("lyContactMenu"));
    SetStyleLookup(lyContactMenu, "transparentlayerstyle");
    lyContactMenu->setStyleSheet(QStringLiteral("#lyContactMenu { background: transparent; }"));
    lyContactMenu->installEventFilter(this);
    rctItemMenu = new QFrame(lyContactMenu);
    rctItemMenu->setObjectName("rctItemMenu");
    rctItemMenu->setStyleSheet(QStringLiteral(
        "#rctItemMenu { background-color: #FFFFFF; border: 1px solid #D5DCE8; border-radius: 10px; }"));
    auto* v = new QVBoxLayout(rctItemMenu);
    v->setContentsMargins(0, 6, 0, 6);
    v->setSpacing(0);
    auto entry = [&](const char* name, const char* key, const char* colour) {
        auto* l = new TClickLabel(rctItemMenu);
        l->setObjectName(name);
        lang::SetLangText(l, QString::fromLatin1(key));
        l->setCursor(Qt::PointingHandCursor);
        QString css = QString::fromLatin1(kMenuEntry);
        if (colour != nullptr) css.replace(QStringLiteral("#1B2440"), QString::fromLatin1(colour));
        l->setStyleSheet(css);
        v->addWidget(l);
        return l;
    };
    rctShowProfile = entry("rctShowProfile", ":show_profile:", nullptr);
    rctDeleteConversation = entry("rctDeleteConversation", ":delete_conversation:", nullptr);
    rctDeleteContact = entry("rctDeleteContact", ":hint_delete_dna:", "#C62828");
    rctItemMenu->setFixedWidth(230);
    rctItemMenu->adjustSize();
    connect(rctShowProfile, &TClickLabel::clicked, this, [this] { rctShowProfileMouseDown(); });
    connect(rctDeleteConversation, &TClickLabel::clicked, this, [this] { rctDeleteConversationMouseDown(); });
    connect(rctDeleteContact, &TClickLabel::clicked, this, [this] { rctDeleteContactMouseDown(); });
}

void TframeContactos::BuildContactInfo() {
    rctContactInfo = new TOverlay(OverlayHost(), QStringLiteral("rctContactInfo"));
    rctContactInfo->installEventFilter(this);
    rctContactInfoCard = MakeCard(rctContactInfo, "rctContactInfoCard", 340);
    auto* v = new QVBoxLayout(rctContactInfoCard);
    v->setContentsMargins(26, 26, 26, 20);
    v->setSpacing(8);
    cirContactPhoto = new TCircleImage(rctContactInfoCard);
    cirContactPhoto->setObjectName("cirContactPhoto");
    cirContactPhoto->setFixedSize(110, 110);
    v->addWidget(cirContactPhoto, 0, Qt::AlignHCenter);
    lblContactFullName = forms::MakeLabel(rctContactInfoCard, "lblContactFullName");
    lblContactFullName->setAlignment(Qt::AlignCenter);
    lblContactFullName->setWordWrap(true);
    lblContactFullName->setStyleSheet(
        QStringLiteral("color: #1B2440; font-size: 19px; font-weight: bold; padding-top: 6px;"));
    v->addWidget(lblContactFullName);
    auto field = [&](const char* captionName, const char* key, QLabel*& value, const char* valueName) {
        QLabel* caption = forms::MakeLabel(rctContactInfoCard, captionName, key);
        caption->setStyleSheet(
            QStringLiteral("color: #6B7280; font-size: 11px; font-weight: bold; padding-top: 6px;"));
        v->addWidget(caption);
        value = forms::MakeLabel(rctContactInfoCard, valueName);
        value->setStyleSheet(QStringLiteral("color: #1B2440; font-size: 14px;"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(value);
    };
    field("lblContactAliasCaption", ":alias:", lblContactAlias, "lblContactAlias");
    field("lblContactEmailCaption", ":email:", lblContactEmail, "lblContactEmail");
    v->addSpacing(10);
    auto* row = new QHBoxLayout;
    Label1 = new TClickLabel(rctContactInfoCard);
    Label1->setObjectName("Label1");
    lang::SetLangText(Label1, QStringLiteral(":hint_delete_dna:"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setStyleSheet(QStringLiteral("color: #C62828; font-size: 13px;"));
    row->addWidget(Label1);
    row->addStretch(1);
    btnCloseContactInfo =
        forms::MakeStyledButton(rctContactInfoCard, "btnCloseContactInfo", "buttonstyleEncrypt");
    lang::SetLangText(btnCloseContactInfo, QStringLiteral(":close:"));
    btnCloseContactInfo->setStyleSheet(QString::fromLatin1(kBlueButton));
    row->addWidget(btnCloseContactInfo);
    v->addLayout(row);
    connect(Label1, &TClickLabel::clicked, this, [this] { btnDeleteContactClick(); });
    connect(btnCloseContactInfo, &QPushButton::clicked, this, [this] { btnCloseContactInfoClick(); });
}

QWidget* TframeContactos::OverlayHost() {
    return host_.DialogOwner();
}

// --- start-up and navigation ---

void TframeContactos::ResetChatPanel() {
    tcMain->setCurrentWidget(tiContactList);
    tcHandler->setCurrentWidget(tiListHandler);
    mmMsgToSend->setPlainText(QString());
}

void TframeContactos::Init() {
    if (initStarted_ || Dm() == nullptr) return;
    initStarted_ = true;
    engine_ = std::make_unique<ChatEngine>(*Dm(), *this, timing_);
    engine_->Init();
}

void TframeContactos::Stop() {
    // Workers use the engine's objects: they end first (serving their GUI hand-overs meanwhile).
    (void)WaitServingGui([this] { return workersRunning_.load() == 0; }, std::chrono::seconds(60));
    if (engine_) engine_->Stop();
}

Tdata* TframeContactos::Dm() const {
    return dm_ != nullptr ? dm_ : ::data;
}

KXNotification* TframeContactos::notificationStore() const {
    return engine_ ? engine_->notificationStore() : nullptr;
}

KXContacts* TframeContactos::contactsEngine() const {
    return engine_ ? engine_->contactsEngine() : nullptr;
}

KXConversations* TframeContactos::conversationsEngine() const {
    return engine_ ? engine_->conversationsEngine() : nullptr;
}

bool TframeContactos::serverOffline() const {
    return engine_ ? engine_->serverOffline() : false;
}

void TframeContactos::btnBackClick() {
    tcHandler->setCurrentWidget(tiListHandler);
    slide::ToPage(tcMain, tiContactList, slide::Direction::Normal);
}

QString TframeContactos::Translate(const QString& key) {
    return lang::Translate(key);
}

void TframeContactos::ShowMessage(const QString& key, const QString& arg) {
    const QString text = arg.isEmpty() ? lang::Translate(key) : lang::Translate(key).arg(arg);
    host_.ShowMessage(text);
    lastMessageKey_ = key;
}

void TframeContactos::RunWorker(std::function<int()> task, std::function<void(int)> done) {
    ++busyWorkers_;
    ++workersRunning_;
    auto finish = [this, done = std::move(done)](int result) {
        --busyWorkers_;
        try {
            done(result);
        } catch (...) {
        }
    };
    TGeneralThread::Start([this, task = std::move(task), finish]() mutable {
        int result = -999;
        try {
            result = task();
        } catch (...) {
            result = -999;
        }
        platform::PostToGui(this, [finish, result] { finish(result); });
        --workersRunning_;
    });
}

bool TframeContactos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmMsgToSend && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (mmMsgToSendKeyDown(ke->key(), ke->modifiers())) return true;
    } else if (watched == tiInbox && event->type() == QEvent::Show) {
        // After the show has finished (the window's state and current pages are settled by then).
        QTimer::singleShot(0, this, [this] {
            if (KXConversations* conv = conversationsEngine()) conv->ConversationVisible();
        });
    } else if (watched == vsbInbox->viewport() && event->type() == QEvent::Resize) {
        RelayoutBubbles();
    } else if (watched == lyContactMenu && event->type() == QEvent::MouseButtonPress) {
        // Only a press beside the menu's card closes it; the entries get their own clicks.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!rctItemMenu->geometry().contains(pos)) {
            lyContactMenuMouseDown();
            return true;
        }
    } else if (watched == rctContactInfo && event->type() == QEvent::MouseButtonRelease) {
        // The dimmed background closes the profile; the white card does not.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!rctContactInfoCard->geometry().contains(pos)) {
            rctContactInfoClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TframeContactos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RelayoutBubbles();
}

// --- contact list ---

QWidget* TframeContactos::FindTagged(QWidget* parent, int tag) {
    if (parent == nullptr) return nullptr;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->property("tag").isValid() && w->property("tag").toInt() == tag) return w;
        if (QWidget* inner = FindTagged(w, tag); inner != nullptr && !w->property("tag").isValid())
            return inner;
    }
    return nullptr;
}

QListWidgetItem* TframeContactos::FindContactItem(int contactId) const {
    for (int i = 0; i < listContactos->count(); ++i) {
        QListWidgetItem* item = listContactos->item(i);
        if (item->data(kRoleId).toInt() == contactId) return item;
    }
    return nullptr;
}

QWidget* TframeContactos::BuildContactItem(const ContactItemState& s) {
    auto* row = new QWidget;
    row->setObjectName("lbiContact");
    row->setProperty("tag", s.id);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(
        QStringLiteral("#lbiContact { background: transparent; border-bottom: 1px solid #EEF1F6; }"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 8, 16, 8);
    h->setSpacing(12);

    auto* picture = new TCircleImage(row);
    picture->setObjectName("Circle1");
    picture->setProperty("tag", kTagPicture);
    picture->setFixedSize(48, 48);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->SetPicture(s.picture.isNull() || s.picture.width() == 0 ? InitialsPicture(s.nick, s.name)
                                                                     : s.picture);
    h->addWidget(picture);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new TElidedLabel(row);
    name->setObjectName("Label4");
    name->setProperty("tag", kTagName);
    name->setText(s.name);
    name->setStyleSheet(QStringLiteral("color: #1B2440; font-size: 15px; font-weight: bold;"));
    texts->addWidget(name);
    auto* line = new TElidedLabel(row);
    line->setObjectName("Label5");
    line->setProperty("tag", kTagLine);
    line->setText(s.line);
    line->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 13px;"));
    texts->addWidget(line);
    h->addLayout(texts, 1);

    auto* badge = new QFrame(row);
    badge->setObjectName("Circle2");
    badge->setProperty("tag", kTagBadge);
    badge->setStyleSheet(QStringLiteral("#Circle2 { background-color: #0084FF; border-radius: 11px; }"));
    badge->setMinimumSize(22, 22);
    auto* bl = new QHBoxLayout(badge);
    bl->setContentsMargins(6, 0, 6, 0);
    auto* count = new QLabel(badge);
    count->setObjectName("Label8");
    count->setProperty("tag", kTagCount);
    count->setText(s.badgeVisible ? s.count : QStringLiteral("0"));
    count->setAlignment(Qt::AlignCenter);
    count->setStyleSheet(
        QStringLiteral("color: #FFFFFF; font-size: 11px; font-weight: bold; background: transparent;"));
    bl->addWidget(count);
    badge->setVisible(s.badgeVisible);
    h->addWidget(badge, 0, Qt::AlignVCenter);
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

TframeContactos::ContactItemState TframeContactos::ReadItem(QListWidgetItem* item) const {
    ContactItemState s;
    s.id = item->data(kRoleId).toInt();
    s.nick = item->data(kRoleNick).toString();
    s.name = item->data(kRoleName).toString();
    QWidget* row = listContactos->itemWidget(item);
    if (auto* pic = qobject_cast<TCircleImage*>(FindTagged(row, kTagPicture))) s.picture = pic->Picture();
    if (auto* l = qobject_cast<QLabel*>(FindTagged(row, kTagName))) s.name = l->text();
    if (auto* l = qobject_cast<QLabel*>(FindTagged(row, kTagLine))) s.line = l->text();
    if (QWidget* badge = FindTagged(row, kTagBadge)) {
        s.badgeVisible = !badge->isHidden();
        if (auto* l = qobject_cast<QLabel*>(FindTagged(badge, kTagCount))) s.count = l->text();
    }
    return s;
}

void TframeContactos::ContactsCallback(int code, const Contact& contact) {
    if (code == 0) {
        // An empty record, or one already listed, gets no item.
        if (contact.id_server < 0 || FindContactItem(contact.id_server) != nullptr) return;
        ContactItemState s;
        s.id = contact.id_server;
        s.nick = contact.nick;
        s.name = contact.name;
        s.line = QStringLiteral("@") + contact.nick.toLower();
        QImage stored;
        if (Dm() != nullptr) stored = Dm()->GetContactImageFromDb(contact.nick);
        if (!stored.isNull() && stored.width() != 0) s.picture = stored;
        auto* item = new QListWidgetItem;
        item->setData(kRoleId, s.id);
        item->setData(kRoleNick, s.nick);
        item->setData(kRoleName, s.name);
        item->setSizeHint(QSize(0, kItemHeight));
        listContactos->addItem(item);
        listContactos->setItemWidget(item, BuildContactItem(s));
        if (!txtSearchEngine->text().isEmpty()) txtSearchEngineChangeTracking();
        return;
    }
    // A deletion: the deleted contact's own item goes, never whichever item happens to be selected.
    const int id = contact.id_server >= 0 ? contact.id_server : pendingDeleteId_;
    if (id >= 0) RemoveContactItem(id);
    listContactos->setCurrentRow(-1);
    ShowMessage(QStringLiteral(":contact_deleted_successfully:"));
}

void TframeContactos::RemoveContactItem(int contactId) {
    std::lock_guard lk(itemsMutex);
    if (QListWidgetItem* item = FindContactItem(contactId))
        delete listContactos->takeItem(listContactos->row(item));
}

void TframeContactos::UpdateCallback(int, const Contact& contact) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contact.id_server);
    if (item == nullptr || contact.image.isNull() || contact.image.width() == 0) return;
    if (auto* pic = qobject_cast<TCircleImage*>(FindTagged(listContactos->itemWidget(item), kTagPicture))) {
        pic->SetPicture(contact.image);
    }
}

void TframeContactos::UpConversationPriority(int contactId) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    const int row = listContactos->row(item);
    if (row == 0) return;
    const bool selected = listContactos->currentItem() == item;
    // Taking a row out deletes its item widget: it is built again from what it showed.
    const ContactItemState s = ReadItem(item);
    const bool hidden = item->isHidden();
    listContactos->takeItem(row);
    listContactos->insertItem(0, item);
    listContactos->setItemWidget(item, BuildContactItem(s));
    item->setHidden(hidden);
    if (selected) listContactos->setCurrentItem(item);
}

void TframeContactos::SetContactItemText(int contactId, const QString& text) {
    if (contactId < 0 || text.isEmpty()) return;
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    if (auto* l = qobject_cast<QLabel*>(FindTagged(listContactos->itemWidget(item), kTagLine)))
        l->setText(text);
}

bool TframeContactos::IsContactListed(int contactId) {
    std::lock_guard lk(itemsMutex);
    return FindContactItem(contactId) != nullptr;
}

void TframeContactos::InboxCallback(int first, bool second, int contact, const QString& text) {
    if (first < 0) {
        SetContactItemText(contact, text);
        return;
    }
    rctFirstMessage->setVisible(first == 1 && second);
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    lang::SetLangText(lblWaitContact, first == 3 ? QStringLiteral(":hint_disabled_contact:")
                                                 : QStringLiteral(":hint_pending_contact:"));
    lblWaitContact->setVisible(IsContactListed(contact) && first != 1);
    rctSendMessageSection->setVisible(first == 1);
}

void TframeContactos::PendingCountMsgCallback(int, int contact, int count) {
    PendingCount(contact, count);
}

void TframeContactos::PendingCount(int contactId, int count) {
    std::lock_guard lk(itemsMutex);
    QListWidgetItem* item = FindContactItem(contactId);
    if (item == nullptr) return;
    QWidget* badge = FindTagged(listContactos->itemWidget(item), kTagBadge);
    auto* label = qobject_cast<QLabel*>(FindTagged(badge, kTagCount));
    if (badge == nullptr || label == nullptr) return;
    if (count != 0) {
        label->setText(QString::number(count));
        badge->show();
    } else {
        label->setText(QStringLiteral("0"));
        badge->hide();
    }
}

bool TframeContactos::IsConversationShown(int contactId) {
    KXConversations* conv = conversationsEngine();
    if (conv == nullptr || conv->CurrentContact().id_server != contactId) return false;
    if (tcMain->currentWidget() != tiInbox || !isVisible()) return false;
    if (!host_.IsShown(this)) return false;
    return !window()->isMinimized();
}

void TframeContactos::listContactosItemClick(QListWidgetItem* item) {
    try {
        KXContacts* contacts = contactsEngine();
        KXConversations* conv = conversationsEngine();
        // Items appear while the engine still starts: a click before the conversations exist waits for
        // a later one.
        if (item == nullptr || contacts == nullptr || conv == nullptr) return;
        const int id = item->data(kRoleId).toInt();
        std::optional<Contact> c = contacts->FindContactById(id);
        if (!c) return;
        selectedContact = std::move(c);
        lblContactNameTitle->setText(selectedContact->name);
        const ContactItemState s = ReadItem(item);
        crcContactPhoto->SetPicture(selectedContact->image.width() != 0 ? selectedContact->image : s.picture);
        // The page is shown first, so that its message area has its real width when the bubbles
        // measure against it.
        tcHandler->setCurrentWidget(tiInboxHandler);
        slide::ToPage(tcMain, tiInbox, slide::Direction::Normal);
        if (auto* l = tiInbox->layout()) l->activate();
        RelayoutBubbles();
        conv->BuildInbox(id);
        ScrollToEnd();
    } catch (...) {
    }
}

void TframeContactos::txtSearchEngineChangeTracking() {
    int shown = 0;
    {
        std::lock_guard lk(itemsMutex);
        const QString query = txtSearchEngine->text();
        for (int i = 0; i < listContactos->count(); ++i) {
            QListWidgetItem* item = listContactos->item(i);
            const bool match = query.isEmpty() ||
                               item->data(kRoleNick).toString().contains(query, Qt::CaseInsensitive) ||
                               item->data(kRoleName).toString().contains(query, Qt::CaseInsensitive);
            item->setHidden(!match);
            if (match) ++shown;
        }
    }
    lblNotFoundContact->setVisible(shown == 0);
}

// --- message area ---

int TframeContactos::MessageAreaWidth() const {
    return inboxContent->width();
}

void TframeContactos::PlaceFirstMessage() {
    const int w = std::min(std::max(0, inboxContent->width() - 40), 480);
    rctFirstMessage->setFixedWidth(w);
    rctFirstMessage->adjustSize();
    rctFirstMessage->move((inboxContent->width() - w) / 2, 12);
    rctFirstMessage->raise();
}

void TframeContactos::UpdateContentHeight() {
    const int h = std::max(nextY_ + 12, vsbInbox->viewport()->height());
    if (inboxContent->height() != h) inboxContent->resize(inboxContent->width(), h);
}

void TframeContactos::RelayoutBubbles() {
    const int w = vsbInbox->viewport()->width();
    if (inboxContent->width() != w) {
        inboxContent->resize(w, inboxContent->height());
        for (TMessageRect* b : bubbles_) {
            if (qobject_cast<TDateRect*>(b) != nullptr) {
                b->setGeometry(0, b->y(), w, b->height());
            } else {
                b->setGeometry(b->x(), b->y(), std::max(0, w - 40), b->height());
            }
        }
    }
    if (rctFirstMessage->isVisibleTo(inboxContent)) PlaceFirstMessage();
    UpdateContentHeight();
}

void TframeContactos::ScrollToEnd() {
    UpdateContentHeight();
    QScrollBar* bar = vsbInbox->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TframeContactos::AddDateRect(double date) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    auto* sep = new TDateRect(inboxContent, date);
    sep->move(0, nextY_ + 5);
    nextY_ += 40;
    bubbles_.push_back(sep);
    sep->show();
    UpdateContentHeight();
}

TMessageRect* TframeContactos::AddMessageRect(const KXMessage& message) {
    if (inboxContent->width() != vsbInbox->viewport()->width()) RelayoutBubbles();
    TStdMessageRect* bubble = nullptr;
    if (message.type == 1) {
        bubble = new TStdMessageRect(inboxContent);
        bubble->SetMessageText(message.content);
    } else {
        auto* file = new TFileMessageRect(inboxContent);
        // The receive waits in its own event loop, where the view may be rebuilt: it runs after the
        // click has left the bubble, never inside the bubble's own event handling.
        file->OnFileEvent = [this](QObject* sender, int id, const QString& name) {
            QPointer<QObject> guard(sender);
            QMetaObject::invokeMethod(
                this,
                [this, guard, id, name] {
                    try {
                        FileEvent(guard.data(), id, name);
                    } catch (...) {
                    }
                },
                Qt::QueuedConnection);
        };
        file->SetMessageText(message.content);
        file->FileId = message.id_message;
        bubble = file;
    }
    bubble->SetStatus(message.status);
    bubble->MessageId = message.id_msg;
    bubble->SetMessageTime(message.date);
    // Own: the sender is the owner (rows read back from the store leave both names empty).
    const bool own = message.sender == message.owner;
    if (own) {
        bubble->SetSide(0);
    } else {
        bubble->SetTextBottomMargin(10);
    }
    bubble->move(20, nextY_);
    nextY_ += bubble->height();
    bubbles_.push_back(bubble);
    bubble->PlaceBubble();
    bubble->show();
    ScrollToEnd();
    return bubble;
}

void TframeContactos::SetStatus(TMessageRect* bubble, int status) {
    if (bubble == nullptr || std::find(bubbles_.begin(), bubbles_.end(), bubble) == bubbles_.end()) return;
    bubble->SetStatus(status);
    // The failed state says why on the bubble itself.
    bubble->Bubble->setToolTip(status == kStatusNoKey ? lang::Translate(QStringLiteral(":message_no_key:"))
                                                      : QString());
}

void TframeContactos::ClearView() {
    for (TMessageRect* b : bubbles_) delete b;
    bubbles_.clear();
    nextY_ = kFirstRowY;
    UpdateContentHeight();
}

// --- composing ---

int TframeContactos::SendSectionHeight() const {
    const QString text = mmMsgToSend->toPlainText();
    if (text.isEmpty()) return 40;
    QFont f = mmMsgToSend->font();
    f.setPixelSize(18);
    const QFontMetricsF fm(f);
    const int canvas = mmMsgToSend->viewport()->width();
    // A canvas of 20 or less would divide by nothing: each line then counts one row.
    const double room = canvas - 20;
    int rows = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        rows += 1;
        if (room > 0) rows += static_cast<int>(1.3 * fm.horizontalAdvance(line) / room);
        if (rows >= 6) break;
    }
    rows = std::min(rows, 6);
    return rows == 0 ? 40 : 20 * rows + 20;
}

void TframeContactos::mmMsgToSendChangeTracking() {
    const QString text = mmMsgToSend->toPlainText();
    if (text.isEmpty()) {
        lblPromptMemo->show();
        btnSendMessage->setEnabled(false);
        rctSendMessageSection->setFixedHeight(40);
        return;
    }
    lblPromptMemo->hide();
    btnSendMessage->setEnabled(true);

    KXConversations* conv = conversationsEngine();
    if (conv != nullptr && conv->CurrentContact().id_server >= 0) {
        const int id = conv->CurrentContact().id_server;
        const double now = timing_.Now();
        auto it = typingNoticeTimes.find(id);
        bool start = false;
        if (it == typingNoticeTimes.end()) {
            typingNoticeTimes.emplace(id, now);
            start = true;
        } else if (std::trunc(std::fabs(now - it->second) * 86400.0) >= kTypingNoticeSeconds) {
            start = true;
            it->second = now;
        }
        if (start) {
            const QString nick = conv->CurrentContact().nick;
            ++typingNoticesStarted_;
            if (Tdata* dm = Dm()) {
                ++workersRunning_;
                TGeneralThread::Start([this, dm, nick] {
                    try {
                        (void)dm->ImWritting(nick);
                    } catch (...) {
                    }
                    --workersRunning_;
                });
            }
        }
    }
    rctSendMessageSection->setFixedHeight(SendSectionHeight());
}

bool TframeContactos::mmMsgToSendKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (modifiers.testFlag(Qt::ShiftModifier)) return false;
    if (Dm() == nullptr || !Dm()->sendWithEnter) return false;
    btnSendMessageClick();
    return true;
}

void TframeContactos::btnSendMessageClick() {
    try {
        const QString text = mmMsgToSend->toPlainText();
        KXConversations* conv = conversationsEngine();
        if (text.isEmpty() || conv == nullptr) return;
        const ComposeResult r = conv->ComposeMessage(text);
        if (r == ComposeResult::TooLong) {
            // Kept for the user to shorten.
            ShowMessage(QStringLiteral(":message_too_long:"), QLocale().toString(kMessageMaxTextUnits));
            return;
        }
        if (r == ComposeResult::Empty || r == ComposeResult::NoContact) return;
        rctFirstMessage->hide();
        mmMsgToSend->setPlainText(QString());
        UpConversationPriority(conv->CurrentContact().id_server);
        if (r == ComposeResult::NoKey) ShowMessage(QStringLiteral(":message_no_key:"));
    } catch (...) {
    }
}

// --- contact management ---

void TframeContactos::btnAddContactClick() {
    btnAddContactModal->setEnabled(true);
    btnAddContactClose->setEnabled(true);
    rctAddContact->ShowOver(txtAddContactNick);
}

void TframeContactos::btnAddContactCloseClick() {
    ResetAddContactModal();
}

void TframeContactos::ResetAddContactModal() {
    txtAddContactNick->clear();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(true);
    aiAddContactHolder->hide();
    rctAddContact->hide();
}

void TframeContactos::btnAddContactModalClick() {
    aiAddContactHolder->show();
    btnAddContactModal->setEnabled(false);
    btnAddContactClose->setEnabled(false);
    AddContactThreadProc();
}

void TframeContactos::AddContactThreadProc() {
    // The checks read the controls, so they run here on the GUI thread; only the service call goes to
    // a worker.
    if (serverOffline()) {
        ShowAddOutcome(kOfflineOutcome);
        return;
    }
    const QString text = txtAddContactNick->text();
    if (Dm() != nullptr &&
        (SameNameAscii(text, Dm()->CurrentUser.username) || SameNameAscii(text, Dm()->CurrentUser.email))) {
        ShowAddOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = contactsEngine();
    if (contacts == nullptr) {
        ShowAddOutcome(-999);
        return;
    }
    RunWorker([contacts, text] { return contacts->AddContact(text); }, [this](int r) { ShowAddOutcome(r); });
}

void TframeContactos::ShowAddOutcome(int result) {
    if (result == kOfflineOutcome) {
        ShowMessage(QStringLiteral(":verify_connection_msg:"));
        aiAddContactHolder->hide();
        btnAddContactModal->setEnabled(true);
        btnAddContactClose->setEnabled(true);
        return;
    }
    const char* key = ":connection_timeout:";
    if (result == kOwnContactOutcome) key = ":no_valid_contact:";
    if (result == 0) key = ":contact_created_successfully_title:";
    if (result == -8) key = ":inexistent_user:";
    if (result == -10) key = ":existent_user:";
    ShowMessage(QString::fromLatin1(key));
    ResetAddContactModal();
}

void TframeContactos::lblInviteFriendClick() {
    rctAddContact->hide();
    Button2->setEnabled(true);
    Button1->setEnabled(true);
    AniIndicator1->hide();
    rctInviteFriend->ShowOver(Edit1);
}

void TframeContactos::Button1Click() {
    rctInviteFriend->hide();
    rctAddContact->ShowOver(txtAddContactNick);
}

void TframeContactos::Button2Click() {
    AniIndicator1->show();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    InviteUserThreadProc();
}

void TframeContactos::InviteUserThreadProc() {
    if (serverOffline()) {
        ShowInviteOutcome(kOfflineOutcome);
        return;
    }
    const QString text = Edit1->text();
    if (Dm() != nullptr && SameNameAscii(text, Dm()->CurrentUser.email)) {
        ShowInviteOutcome(kOwnContactOutcome);
        return;
    }
    KXContacts* contacts = contactsEngine();
    if (contacts == nullptr) {
        ShowInviteOutcome(-999);
        return;
    }
    RunWorker([contacts, text] { return contacts->InviteUser(text); },
              [this](int r) { ShowInviteOutcome(r); });
}

void TframeContactos::ShowInviteOutcome(int result) {
    AniIndicator1->hide();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    if (result == kOfflineOutcome) {
        ShowMessage(QStringLiteral(":verify_connection_msg:"));
        return;
    }
    rctInviteFriend->hide();
    if (result == kOwnContactOutcome || result == 0 || result == -7) {
        ShowMessage(QString::fromLatin1(result == kOwnContactOutcome ? ":no_valid_contact:"
                                        : result == 0                ? ":invitation_sent:"
                                                                     : ":inexistent_user:"));
        btnAddContactClose->setEnabled(true);
        aiAddContactHolder->hide();
        rctAddContact->ShowOver(txtAddContactNick);
        return;
    }
    ShowMessage(QStringLiteral(":connection_timeout:"));
    ResetAddContactModal();
}

void TframeContactos::btnContactMenuClick() {
    if (lyContactMenu->parentWidget() != nullptr) {
        const QWidget* host = lyContactMenu->parentWidget();
        const QPoint corner =
            btnContactMenu->mapTo(window(), QPoint(btnContactMenu->width(), btnContactMenu->height()));
        const QPoint inHost = host == window() ? corner : host->mapFrom(window(), corner);
        rctItemMenu->adjustSize();
        rctItemMenu->move(std::max(0, inHost.x() - rctItemMenu->width()), inHost.y() + 4);
    }
    lyContactMenu->ShowOver();
}

void TframeContactos::lyContactMenuMouseDown() {
    lyContactMenu->hide();
}

void TframeContactos::rctShowProfileMouseDown() {
    lyContactMenu->hide();
    if (!selectedContact) return;
    const Contact& c = *selectedContact;
    QImage picture = c.image;
    if (picture.isNull() || picture.width() == 0) {
        if (QListWidgetItem* item = FindContactItem(c.id_server)) picture = ReadItem(item).picture;
    }
    if (picture.isNull()) picture = InitialsPicture(c.nick, c.name);
    cirContactPhoto->SetPicture(picture.copy());
    lblContactFullName->setText(c.name);
    lblContactAlias->setText(QStringLiteral("@") + platform::AsciiLower(c.nick));
    lblContactEmail->setText(platform::AsciiLower(c.email));
    rctContactInfo->ShowOver(btnCloseContactInfo);
}

void TframeContactos::btnCloseContactInfoClick() {
    rctContactInfo->hide();
}

void TframeContactos::rctContactInfoClick() {
    rctContactInfo->hide();
}

void TframeContactos::rctDeleteContactMouseDown() {
    lyContactMenu->hide();
    AskDeleteContact();
}

void TframeContactos::btnDeleteContactClick() {
    rctContactInfo->hide();
    AskDeleteContact();
}

void TframeContactos::AskDeleteContact() {
    if (!selectedContact) return;
    host_.Ask(
        lang::Translate(QStringLiteral(":delete_question:")) + selectedContact->name + QStringLiteral("?"),
        [this] { DeleteContactConfirmed(); });
}

void TframeContactos::DeleteContactConfirmed() {
    try {
        if (serverOffline()) {
            // The question stays: the user may confirm again once the service is back, or refuse.
            host_.AskAgain();
            ShowMessage(QStringLiteral(":verify_connection_msg:"));
            return;
        }
        host_.HideQuestion();
        KXContacts* contacts = contactsEngine();
        if (!selectedContact || contacts == nullptr) return;
        const int id = selectedContact->id_server;
        const QString nick = selectedContact->nick;
        pendingDeleteId_ = id;
        host_.ShowLoading(lang::Translate(QStringLiteral(":loading:")));
        // The service call waits for the server lock behind the polling threads: never on this thread.
        RunWorker([contacts, nick] { return contacts->DeleteContact(nick) ? 1 : 0; },
                  [this, id](int ok) {
                      host_.HideLoading();
                      if (ok == 1) RemoveContactItem(id);
                      ShowMessage(ok == 1 ? QStringLiteral(":contact_deleted_successfully:")
                                          : QStringLiteral(":connection_timeout:"));
                      tcHandler->setCurrentWidget(tiListHandler);
                      slide::ToPage(tcMain, tiContactList, slide::Direction::Normal);
                      if (KXConversations* conv = conversationsEngine()) conv->ClearView();
                      rctFirstMessage->hide();
                  });
    } catch (...) {
    }
}

void TframeContactos::rctDeleteConversationMouseDown() {
    lyContactMenu->hide();
    host_.Ask(lang::Translate(QStringLiteral(":delete_conversation_question:")),
              [this] { DeleteConversationConfirmed(); });
}

void TframeContactos::DeleteConversationConfirmed() {
    try {
        if (KXConversations* conv = conversationsEngine()) conv->ClearConversation();
    } catch (...) {
    }
    host_.HideQuestion();
}
