// The overlays of the main window: message, question, busy, progress, about box and notifications
// menu, and the busy animations.
#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/Ufrmmain.h"
#include "ui/AccessibleWidgets.h"
#include "ui/BusyImage.h"
#include "ui/FormHelpers.h"
#include "ui/LoadingOverlay.h"
#include "ui/MessageOverlay.h"
#include "ui/ProgressOverlay.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

// A white panel centred in an overlay.
QFrame* CentredPanel(TOverlay* overlay, const char* name, int width, int height) {
    auto* panel = new QFrame(overlay);
    panel->setObjectName(name);
    panel->setFixedSize(width, height);
    SetStyleLookup(panel, "panelstyle");
    auto* layout = new QVBoxLayout(overlay);
    layout->addWidget(panel, 0, Qt::AlignCenter);
    return panel;
}

// The notifications panel: a rounded panel with a callout pointing up at the bell.
class TCalloutPanel : public QFrame {
  public:
    explicit TCalloutPanel(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_NoMousePropagation); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Where the bell is, when it has been placed; else by the offset from the middle.
        const QVariant at = property("calloutTip");
        const double tip = at.isValid() ? at.toDouble() : width() / 2.0 + property("calloutOffset").toInt();
        QPainterPath path;
        path.addRoundedRect(QRectF(0.5, 11.5, width() - 1.0, height() - 12.0), 8, 8);
        QPainterPath callout;
        callout.moveTo(tip - 11.5, 12);
        callout.lineTo(tip, 1);
        callout.lineTo(tip + 11.5, 12);
        callout.closeSubpath();
        path = path.united(callout);
        p.fillPath(path, Qt::white);
        p.setPen(QColor(0xD0, 0xD6, 0xE2));
        p.drawPath(path);
    }
};

QLabel* OverlayLabel(QWidget* parent, const char* name, const char* key = nullptr) {
    QLabel* label = forms::MakeLabel(parent, name, key);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

void TfrmMain::BuildOverlays() {
    // Message.
    rctGeneralMessage = new MessageOverlay(this, {QSize(440, 190), std::nullopt});

    // Question.
    rctConfirmDialog = new TOverlay(this, "rctConfirmDialog");
    QFrame* confirmPanel = CentredPanel(rctConfirmDialog, "rctConfirmPanel", 440, 190);
    lblConfirmMessage = OverlayLabel(confirmPanel, "lblConfirmMessage");
    btnConfirmYes = forms::MakeButton(confirmPanel, "btnConfirmYes", ":yes:");
    SetStyleLookup(btnConfirmYes, "buttonstyleEncrypt");
    btnConfirmNo = forms::MakeButton(confirmPanel, "btnConfirmNo", ":no:");
    SetStyleLookup(btnConfirmNo, "buttonstyleDecrypt");
    auto* cl = new QVBoxLayout(confirmPanel);
    cl->addWidget(lblConfirmMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConfirmYes);
    buttons->addWidget(btnConfirmNo);
    buttons->addStretch();
    cl->addLayout(buttons);
    connect(btnConfirmYes, &QPushButton::clicked, this, &TfrmMain::btnConfirmYesClick);
    connect(btnConfirmNo, &QPushButton::clicked, this, &TfrmMain::btnConfirmNoClick);
    // The question holds the focus on "Yes", so Return answers yes; Escape always answers no.
    rctConfirmDialog->SetKeyButtons(btnConfirmYes, btnConfirmNo);

    // Busy.
    rctLoading = new LoadingOverlay(this, "lblLoading", LoadingOverlay::Bar::None);

    // Progress: filled and shown by the screens that run long operations.
    rctProgress = new ProgressOverlay(this);

    // About box.
    rctAbout = new TOverlay(this, "rctAbout");
    QFrame* aboutPanel = CentredPanel(rctAbout, "rctAboutPanel", 360, 300);
    auto* logo = new QLabel(aboutPanel);
    logo->setObjectName("imgAboutLogo");
    logo->setPixmap(ScaledPicture(QImage(":/img/logo.png"), QSize(96, 96)));
    logo->setAlignment(Qt::AlignCenter);
    auto* product = OverlayLabel(aboutPanel, "lblAboutProduct");
    product->setText(QStringLiteral("VELMORANT"));
    SetStyleLookup(product, "productlabelstyle");
    auto* version = OverlayLabel(aboutPanel, "lblVersion");
    version->setText(QStringLiteral("V. 0.2.2150"));
    auto* maker = OverlayLabel(aboutPanel, "lblMaker", ":brelk_product:");
    btnCloseAbout = forms::MakeButton(aboutPanel, "btnCloseAbout", ":ok:");
    SetStyleLookup(btnCloseAbout, "buttonstyleEncrypt");
    auto* al = new QVBoxLayout(aboutPanel);
    al->addWidget(logo);
    al->addWidget(product);
    al->addWidget(version);
    al->addWidget(maker);
    al->addWidget(btnCloseAbout, 0, Qt::AlignHCenter);
    connect(btnCloseAbout, &QPushButton::clicked, this, &TfrmMain::btnCloseAboutClick);
    rctAbout->SetKeyButtons(btnCloseAbout, btnCloseAbout);
    lang::SetLangName(rctAbout, ":hint_about_velmorant:");

    // Notifications menu: a transparent layer; a press outside the panel closes it.
    lyNotifMenu = new TOverlay(this, "lyNotifMenu");
    SetStyleLookup(lyNotifMenu, "transparentlayerstyle");
    lyNotifMenu->installEventFilter(this);
    lyNotifMenu->SetEscapeAction([this] { lyNotifMenu->hide(); });
    lang::SetLangName(lyNotifMenu, ":notifications:");
    rctNotifs = new TCalloutPanel(lyNotifMenu);
    rctNotifs->setObjectName("rctNotifs");
    rctNotifs->setGeometry(0, 50, 280, 257);
    lbNotifications = new QListWidget(rctNotifs);
    lbNotifications->setObjectName("lbNotifications");
    lbNotifications->setGeometry(8, 20, 264, 229);
    lbNotifications->setFrameShape(QFrame::NoFrame);
    lang::SetLangName(lbNotifications, ":notifications:");
    // Said when the list is empty, over the list itself.
    auto* empty = OverlayLabel(rctNotifs, "lblNotifEmpty", ":no_notifications:");
    empty->setGeometry(lbNotifications->geometry());
    empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetStyleLookup(empty, "notifemptystyle");
    // The model is asked, not the window: it also resets while the window is being destroyed.
    QAbstractItemModel* model = lbNotifications->model();
    // An empty list says so to a screen reader too, with the list as it takes the focus.
    // Their context goes first when the window closes (the list resets its model as it is destroyed,
    // after this window has stopped being one).
    notificationsWatch_ = new QObject(this);
    QListWidget* list = lbNotifications;
    const auto showEmpty = [list, model, empty] {
        empty->setVisible(model->rowCount() == 0);
        list->setAccessibleDescription(model->rowCount() == 0 ? lang::Translate(":no_notifications:")
                                                              : QString());
    };
    connect(model, &QAbstractItemModel::rowsInserted, notificationsWatch_, showEmpty);
    connect(model, &QAbstractItemModel::rowsRemoved, notificationsWatch_, showEmpty);
    connect(model, &QAbstractItemModel::modelReset, notificationsWatch_, showEmpty);
    // A request's row is drawn by its item widget, set just after the row is added: once it is, the
    // row reads as the widget's name.
    connect(model, &QAbstractItemModel::rowsInserted, lbNotifications, [this] {
        QTimer::singleShot(0, lbNotifications, [this] {
            for (int row = 0; row < lbNotifications->count(); ++row) {
                QListWidgetItem* item = lbNotifications->item(row);
                QWidget* widget = lbNotifications->itemWidget(item);
                if (widget != nullptr && item->data(Qt::AccessibleTextRole).toString().isEmpty())
                    item->setData(Qt::AccessibleTextRole, widget->accessibleName());
            }
        });
    });
    PlaceNotificationPanel();
}

bool TDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == shade_ && event->type() == QEvent::MouseButtonPress) {
        HideMaster();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool TDrawer::focusNextPrevChild(bool next) {
    if (!isVisible()) return QFrame::focusNextPrevChild(next);
    CycleFocusWithin(this, next);
    return true;
}

void TfrmMain::btnCloseOwnMessageClick() {
    rctGeneralMessage->hide();
}

void TfrmMain::btnConfirmYesClick() {
    rctConfirmDialog->hide();
    // The action may bind and ask a new question; it runs from a copy.
    const std::function<void()> action = confirmAction_;
    if (action) action();
}

void TfrmMain::btnConfirmNoClick() {
    rctConfirmDialog->hide();
}

void TfrmMain::ShowLoading(const QString& text) {
    rctLoading->Show(text);
}

void TfrmMain::HideLoading() {
    rctLoading->Hide();
}

void TfrmMain::StartLoadingAnimation(QWidget* image) {
    auto* turned = qobject_cast<TRotatingImage*>(image);
    if (exiting_ || turned == nullptr) return;
    std::erase_if(animated_, [](const QPointer<TRotatingImage>& a) { return a.isNull(); });
    ui::busy::StartTurning(turned);
    animated_.emplace_back(turned);
}

void TfrmMain::StopLoadingAnimation() {
    for (const QPointer<TRotatingImage>& image : animated_) ui::busy::StopTurning(image.data());
    animated_.clear();
    HideLoading();
}

size_t TfrmMain::RunningAnimations() const {
    return static_cast<size_t>(ui::busy::TurningWithin(this));
}

// --- ScreenHost ---

void TfrmMain::ShowMessage(const QString& text) {
    rctGeneralMessage->Show(text);
}

bool TfrmMain::MessageShown() const {
    return rctGeneralMessage->isVisible();
}

void TfrmMain::SetMessageText(const QString& text) {
    rctGeneralMessage->SetText(text);
}

void TfrmMain::HideMessage() {
    rctGeneralMessage->hide();
}

void TfrmMain::Ask(const QString& question, std::function<void()> onYes) {
    ShowQuestion(question, std::move(onYes), false);
}

void TfrmMain::AskToDestroy(const QString& question, std::function<void()> onYes) {
    ShowQuestion(question, std::move(onYes), true);
}

void TfrmMain::ShowQuestion(const QString& question, std::function<void()> onYes, bool destroys) {
    confirmDestroys_ = destroys;
    lblConfirmMessage->setText(question);
    rctConfirmDialog->setAccessibleName(question);
    confirmAction_ = std::move(onYes);
    AskAgain();
}

void TfrmMain::AskAgain() {
    // It opens on "no" when "yes" destroys something. Return presses the focused answer, and that
    // one while the focus is on neither; Escape answers "no".
    QPushButton* first = confirmDestroys_ ? btnConfirmNo : btnConfirmYes;
    rctConfirmDialog->SetKeyButtons(first, btnConfirmNo);
    rctConfirmDialog->ShowOver(first);
}

void TfrmMain::HideQuestion() {
    rctConfirmDialog->hide();
}

void TfrmMain::ShowProgress() {
    StartLoadingAnimation(rctProgress->BusyImage());
    rctProgress->ShowOverWindow();
}

void TfrmMain::HideProgress() {
    rctProgress->hide();
    StopLoadingAnimation();
}

bool TfrmMain::IsShown(const QWidget* screen) const {
    if (screen == nullptr || !isAncestorOf(screen)) return false;
    const QWidget* page = tcMainModules->currentWidget();
    return page != nullptr && (page == screen || page->isAncestorOf(screen));
}

void TfrmMain::ChangeNotificationCount(int delta) {
    const int count = std::max(0, lblNotifCount->text().toInt() + delta);
    lblNotifCount->setText(QString::number(count));
    crcNotif->setVisible(count > 0);
    // A screen reader hears the count with the bell ("Notifications (2)").
    lang::SetLangName(btnNotifications,
                      ":notifications:", count > 0 ? QStringLiteral(" (%1)").arg(count) : QString());
    if (delta > 0) Announce(btnNotifications, btnNotifications->accessibleName());
}

void TfrmMain::HideNotifications() {
    lyNotifMenu->hide();
}
