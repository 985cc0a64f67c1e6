#include "messaging/ui/Uframecontactos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cipher/Zarnithstatic.h"
#include "messaging/Uchatengine.h"
#include "messaging/ui/ChatHost.h"
#include "messaging/ui/Uframecontactos_parts.h"
#include "platform/Log.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

const char* const kAcceptedChars = "abcdefghijklmnopqrstuvwxyz\u00f1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.@";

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

// A card centred in an overlay (the sheet makes it white).
QFrame* MakeCard(QWidget* overlay, const char* name, int width) {
    auto* outer = new QGridLayout(overlay);
    auto* card = new QFrame(overlay);
    card->setObjectName(name);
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
    return e;
}

QProgressBar* MakeBusy(QWidget* parent, const char* name) {
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setRange(0, 0);  // a moving bar: busy without a figure
    b->setTextVisible(false);
    b->setFixedHeight(4);
    b->hide();
    return b;
}

// A card of one field (adding a contact, inviting a friend): a title, the field, a busy bar and a row
// of a cancel and a main button.
struct FieldCardNames {
    const char* card;
    int bottomMargin;
    const char* title;
    const char* titleKey;
    const char* edit;
    const char* editKey;
    const char* busy;
    const char* cancel;
    const char* main;
    const char* mainKey;
};
struct FieldCard {
    QFrame* card;
    QVBoxLayout* layout;
    QLineEdit* edit;
    QProgressBar* busy;
    QPushButton* cancel;
    QPushButton* main;
};

FieldCard MakeFieldCard(TOverlay* overlay, const FieldCardNames& n) {
    FieldCard c{};
    c.card = MakeCard(overlay, n.card, 380);
    c.layout = new QVBoxLayout(c.card);
    c.layout->setContentsMargins(24, 22, 24, n.bottomMargin);
    c.layout->setSpacing(12);
    c.layout->addWidget(forms::MakeLabel(c.card, n.title, n.titleKey));
    c.edit = MakeEdit(c.card, n.edit, QString::fromLatin1(n.editKey));
    c.layout->addWidget(c.edit);
    c.busy = MakeBusy(c.card, n.busy);
    c.layout->addWidget(c.busy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    c.cancel = forms::MakeStyledButton(c.card, n.cancel, "buttonstyleDecrypt");
    lang::SetLangText(c.cancel, QStringLiteral(":cancel:"));
    buttons->addWidget(c.cancel);
    c.main = forms::MakeStyledButton(c.card, n.main, "buttonstyleEncrypt");
    lang::SetLangText(c.main, QString::fromLatin1(n.mainKey));
    buttons->addWidget(c.main);
    c.layout->addLayout(buttons);
    return c;
}

}  // namespace

// --- construction ---

TframeContactos::TframeContactos(ChatHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameContactos");
    setAttribute(Qt::WA_StyledBackground);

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
    SetUpKeyboardAndNames();
    SetUpTransfers();

    // The conversation pages are up until ResetChatPanel shows the list (the window does so when it
    // opens the screen after a log-in).
    tcMain->setCurrentWidget(tiInbox);
    tcHandler->setCurrentWidget(tiInboxHandler);
}

TframeContactos::~TframeContactos() {
    // The jobs end, their outcomes shown, before the engine stops; then nothing of them runs.
    Stop();
    jobs_.Close();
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

    tiListHandler = new QWidget(tcHandler);
    tiListHandler->setObjectName("tiListHandler");
    auto* lh = new QHBoxLayout(tiListHandler);
    lh->setContentsMargins(16, 11, 16, 11);
    txtSearchEngine = new QLineEdit(tiListHandler);
    txtSearchEngine->setObjectName("txtSearchEngine");
    lang::SetLangText(txtSearchEngine, QStringLiteral(":find_contacts:"));
    txtSearchEngine->setClearButtonEnabled(true);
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
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    ih->addWidget(btnBack);
    crcContactPhoto = new TCircleImage(tiInboxHandler);
    crcContactPhoto->setObjectName("crcContactPhoto");
    crcContactPhoto->setFixedSize(42, 42);
    ih->addWidget(crcContactPhoto);
    lblContactNameTitle = forms::MakeLabel(tiInboxHandler, "lblContactNameTitle");
    ih->addWidget(lblContactNameTitle, 1);
    btnContactMenu =
        forms::MakeStyledButton(tiInboxHandler, "btnContactMenu", "transparentcirclebuttonstyle");
    btnContactMenu->setText(QStringLiteral("\u22EE"));
    btnContactMenu->setFixedSize(36, 36);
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
    // Its items open on a click, Return, Space and a double click (SetUpKeyboardAndNames).
    grid->addWidget(listContactos, 0, 0);

    lblNotFoundContact = forms::MakeLabel(tiContactList, "lblNotFoundContact", ":not_found_search:");
    lblNotFoundContact->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotFoundContact->hide();
    grid->addWidget(lblNotFoundContact, 0, 0, Qt::AlignHCenter | Qt::AlignTop);

    btnAddContact = forms::MakeStyledButton(tiContactList, "btnAddContact", "btnAddStyle");
    btnAddContact->setText(QStringLiteral("+"));
    btnAddContact->setFixedSize(54, 54);
    lang::SetLangHint(btnAddContact, QStringLiteral(":hint_add_dna:"));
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
    lblWaitContact->hide();
    col->addWidget(lblWaitContact);

    vsbInbox = new TReadableList(tiInbox);
    vsbInbox->setObjectName("vsbInbox");
    vsbInbox->setFrameShape(QFrame::NoFrame);
    vsbInbox->setWidgetResizable(false);
    vsbInbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inboxContent = new QWidget;
    inboxContent->setObjectName("inboxContent");
    inboxContent->setAttribute(Qt::WA_StyledBackground);
    vsbInbox->setWidget(inboxContent);
    vsbInbox->viewport()->installEventFilter(this);
    col->addWidget(vsbInbox, 1);

    rctFirstMessage = new QFrame(inboxContent);
    rctFirstMessage->setObjectName("rctFirstMessage");
    auto* fl = new QHBoxLayout(rctFirstMessage);
    fl->setContentsMargins(14, 8, 14, 8);
    Label21 = forms::MakeLabel(rctFirstMessage, "Label21", ":first_msg_security:");
    Label21->setWordWrap(true);
    Label21->setAlignment(Qt::AlignCenter);
    fl->addWidget(Label21);
    rctFirstMessage->hide();

    rctSendMessageSection = new QFrame(tiInbox);
    rctSendMessageSection->setObjectName("rctSendMessageSection");
    rctSendMessageSection->setFixedHeight(40);
    auto* sl = new QHBoxLayout(rctSendMessageSection);
    sl->setContentsMargins(9, 3, 10, 3);
    sl->setSpacing(6);
    mmMsgToSend = new QPlainTextEdit(rctSendMessageSection);
    mmMsgToSend->setObjectName("mmMsgToSend");
    SetStyleLookup(mmMsgToSend, "memostyleedit");
    mmMsgToSend->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapped text never needs to scroll sideways; only spaces at a line's end could reach past the
    // width, and a bar for them would take a line's room.
    mmMsgToSend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmMsgToSend->setFrameShape(QFrame::NoFrame);
    // No margin above the first line: the editor is sized to whole lines and centred in the strip.
    mmMsgToSend->document()->setDocumentMargin(0);
    mmMsgToSend->installEventFilter(this);
    connect(mmMsgToSend, &QPlainTextEdit::textChanged, this, [this] { mmMsgToSendChangeTracking(); });
    sl->addWidget(mmMsgToSend, 1, Qt::AlignVCenter);
    lblPromptMemo = forms::MakeLabel(mmMsgToSend->viewport(), "lblPromptMemo", ":memo_prompt:");
    lblPromptMemo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPromptMemo->move(0, 0);  // where the first line's text starts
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
            VLOG_CAUGHT();
        }
    });
    sl->addWidget(btnSendFile, 0, Qt::AlignVCenter);
    btnSendMessage =
        forms::MakeStyledButton(rctSendMessageSection, "btnSendMessage", "transparentcirclebuttonstyle");
    btnSendMessage->setText(QStringLiteral("\u27A4"));
    btnSendMessage->setFixedSize(34, 34);
    btnSendMessage->setEnabled(false);
    connect(btnSendMessage, &QPushButton::clicked, this, [this] { btnSendMessageClick(); });
    sl->addWidget(btnSendMessage, 0, Qt::AlignVCenter);
    col->addWidget(rctSendMessageSection);
    contactos::FitEditorToLines(rctSendMessageSection, mmMsgToSend);
    tcMain->addWidget(tiInbox);
    // Last: the filter reads the page's other parts.
    tiInbox->installEventFilter(this);  // shown again: catch up with what came meanwhile
}

void TframeContactos::BuildAddContact() {
    rctAddContact = new TOverlay(this, QStringLiteral("rctAddContact"));
    const FieldCard c = MakeFieldCard(
        rctAddContact,
        {"rctAddContactCard", 18, "lblAddContactTitle", ":hint_add_dna:", "txtAddContactNick",
         ":user_or_email:", "aiAddContactHolder", "btnAddContactClose", "btnAddContactModal", ":add:"});
    txtAddContactNick = c.edit;
    aiAddContactHolder = c.busy;
    btnAddContactClose = c.cancel;
    btnAddContactModal = c.main;
    btnAddContactModal->setEnabled(false);
    lblInviteFriend = new TClickLabel(c.card);
    lblInviteFriend->setObjectName("lblInviteFriend");
    lang::SetLangText(lblInviteFriend, QStringLiteral(":invite_friend:"));
    lblInviteFriend->setCursor(Qt::PointingHandCursor);
    lblInviteFriend->setWordWrap(true);
    c.layout->addWidget(lblInviteFriend);
    connect(btnAddContactClose, &QPushButton::clicked, this, [this] { btnAddContactCloseClick(); });
    connect(btnAddContactModal, &QPushButton::clicked, this, [this] { btnAddContactModalClick(); });
    connect(lblInviteFriend, &TClickLabel::clicked, this, [this] { lblInviteFriendClick(); });
}

void TframeContactos::BuildInviteFriend() {
    rctInviteFriend = new TOverlay(this, QStringLiteral("rctInviteFriend"));
    const FieldCard c = MakeFieldCard(
        rctInviteFriend, {"rctInviteFriendCard", 20, "lblInviteTitle", ":invite_friend_short:", "Edit1",
                          ":email:", "AniIndicator1", "Button1", "Button2", ":invite:"});
    Edit1 = c.edit;
    AniIndicator1 = c.busy;
    Button1 = c.cancel;
    Button2 = c.main;
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TframeContactos::BuildContactMenu() {
    lyContactMenu = new TOverlay(OverlayHost(), QStringLiteral("lyContactMenu"));
    SetStyleLookup(lyContactMenu, "transparentlayerstyle");
    lyContactMenu->installEventFilter(this);
    rctItemMenu = new QFrame(lyContactMenu);
    rctItemMenu->setObjectName("rctItemMenu");
    auto* v = new QVBoxLayout(rctItemMenu);
    v->setContentsMargins(0, 6, 0, 6);
    v->setSpacing(0);
    auto entry = [&](const char* name, const char* key) {
        auto* l = new TClickLabel(rctItemMenu);
        l->setObjectName(name);
        lang::SetLangText(l, QString::fromLatin1(key));
        l->setCursor(Qt::PointingHandCursor);
        v->addWidget(l);
        return l;
    };
    rctShowProfile = entry("rctShowProfile", ":show_profile:");
    rctDeleteConversation = entry("rctDeleteConversation", ":delete_conversation:");
    rctDeleteContact = entry("rctDeleteContact", ":hint_delete_dna:");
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
    v->addWidget(lblContactFullName);
    auto field = [&](const char* captionName, const char* key, QLabel*& value, const char* valueName) {
        QLabel* caption = forms::MakeLabel(rctContactInfoCard, captionName, key);
        v->addWidget(caption);
        value = forms::MakeLabel(rctContactInfoCard, valueName);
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
    row->addWidget(Label1);
    row->addStretch(1);
    btnCloseContactInfo =
        forms::MakeStyledButton(rctContactInfoCard, "btnCloseContactInfo", "buttonstyleEncrypt");
    lang::SetLangText(btnCloseContactInfo, QStringLiteral(":close:"));
    row->addWidget(btnCloseContactInfo);
    v->addLayout(row);
    connect(Label1, &TClickLabel::clicked, this, [this] { btnDeleteContactClick(); });
    connect(btnCloseContactInfo, &QPushButton::clicked, this, [this] { btnCloseContactInfoClick(); });
}

QWidget* TframeContactos::OverlayHost() {
    return host_.DialogOwner();
}
