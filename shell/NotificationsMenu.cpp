#include "shell/NotificationsMenu.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "data/Udatamodule.h"
#include "shell/MainOverlays.h"
#include "ui/AccessibleWidgets.h"
#include "ui/FormHelpers.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace {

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

}  // namespace

NotificationsMenu::NotificationsMenu(QWidget* window) : QObject(window), window_(window) {}

QWidget* NotificationsMenu::MakeBell(QWidget* bar) {
    lyNotificationContainer_ = new QWidget(bar);
    lyNotificationContainer_->setObjectName("lyNotificationContainer");
    lyNotificationContainer_->setFixedSize(44, 44);
    btnNotifications_ = forms::MakePlainButton(lyNotificationContainer_, "btnNotifications");
    btnNotifications_->setIcon(QIcon(":/img/bell.png"));
    btnNotifications_->setIconSize(QSize(24, 24));
    btnNotifications_->setGeometry(4, 6, 34, 34);
    SetStyleLookup(btnNotifications_, "transparentcirclebuttonstyle");
    btnNotifications_->setCursor(Qt::PointingHandCursor);
    lang::SetLangHint(btnNotifications_, ":notifications:");
    lang::SetLangName(btnNotifications_, ":notifications:");
    crcNotif_ = new QFrame(lyNotificationContainer_);
    crcNotif_->setObjectName("crcNotif");
    crcNotif_->setGeometry(26, 2, 18, 18);
    SetStyleLookup(crcNotif_, "badgestyle");
    lblNotifCount_ = new QLabel(QStringLiteral("0"), crcNotif_);
    lblNotifCount_->setObjectName("lblNotifCount");
    lblNotifCount_->setAlignment(Qt::AlignCenter);
    lblNotifCount_->setGeometry(0, 0, 18, 18);
    crcNotif_->hide();
    connect(btnNotifications_, &QPushButton::clicked, this, &NotificationsMenu::Open);
    return lyNotificationContainer_;
}

void NotificationsMenu::MakeMenu() {
    // A transparent layer; a press outside the panel closes it.
    lyNotifMenu_ = new TOverlay(window_, "lyNotifMenu");
    SetStyleLookup(lyNotifMenu_, "transparentlayerstyle");
    lyNotifMenu_->installEventFilter(this);
    lyNotifMenu_->SetEscapeAction([this] { lyNotifMenu_->hide(); });
    lang::SetLangName(lyNotifMenu_, ":notifications:");
    rctNotifs_ = new TCalloutPanel(lyNotifMenu_);
    rctNotifs_->setObjectName("rctNotifs");
    rctNotifs_->setGeometry(0, 50, 280, 257);
    lbNotifications_ = new QListWidget(rctNotifs_);
    lbNotifications_->setObjectName("lbNotifications");
    lbNotifications_->setGeometry(8, 20, 264, 229);
    lbNotifications_->setFrameShape(QFrame::NoFrame);
    lang::SetLangName(lbNotifications_, ":notifications:");
    // Said when the list is empty, over the list itself.
    auto* empty = mainwindow::OverlayLabel(rctNotifs_, "lblNotifEmpty", ":no_notifications:");
    empty->setGeometry(lbNotifications_->geometry());
    empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetStyleLookup(empty, "notifemptystyle");
    // The model is asked, not the window: it also resets while the window is being destroyed.
    QAbstractItemModel* model = lbNotifications_->model();
    // An empty list says so to a screen reader too, with the list as it takes the focus.
    // Their context goes first when the window closes (the list resets its model as it is destroyed,
    // after the window has stopped being one).
    watch_ = new QObject(this);
    QListWidget* list = lbNotifications_;
    const auto showEmpty = [list, model, empty] {
        empty->setVisible(model->rowCount() == 0);
        list->setAccessibleDescription(model->rowCount() == 0 ? lang::Translate(":no_notifications:")
                                                              : QString());
    };
    connect(model, &QAbstractItemModel::rowsInserted, watch_, showEmpty);
    connect(model, &QAbstractItemModel::rowsRemoved, watch_, showEmpty);
    connect(model, &QAbstractItemModel::modelReset, watch_, showEmpty);
    // A request's row is drawn by its item widget, set just after the row is added: once it is, the
    // row reads as the widget's name.
    connect(model, &QAbstractItemModel::rowsInserted, list, [list] {
        QTimer::singleShot(0, list, [list] {
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                QWidget* widget = list->itemWidget(item);
                if (widget != nullptr && item->data(Qt::AccessibleTextRole).toString().isEmpty())
                    item->setData(Qt::AccessibleTextRole, widget->accessibleName());
            }
        });
    });
    Place();
}

void NotificationsMenu::StopWatching() {
    delete watch_;
    watch_ = nullptr;
}

void NotificationsMenu::Place() {
    // The menu may be built before the top bar.
    if (lyNotificationContainer_ == nullptr || rctNotifs_ == nullptr) return;
    // p: the bell's middle in the window. The top bar starts 255 into the window by design; once
    // laid out, where it really is counts.
    const double x = lyNotificationContainer_->pos().x();
    const double w = lyNotificationContainer_->width();
    QWidget* bar = lyNotificationContainer_->parentWidget();
    const double barX = bar != nullptr && bar->isVisible() ? bar->mapTo(window_, QPoint(0, 0)).x() : 255.0;
    const int p = static_cast<int>(x + barX + 0.5 * w);
    // Its anchor 145 in from its left edge sits under the bell, as far as the window allows: the
    // whole panel stays inside the window, a small margin from its edges.
    constexpr int kMargin = 8;
    const int panelWidth = rctNotifs_->width();
    const int left = std::clamp(p - 145, kMargin, std::max(kMargin, window_->width() - panelWidth - kMargin));
    rctNotifs_->move(left, rctNotifs_->y());
    calloutOffset_ = p - left - 145;
    rctNotifs_->setProperty("calloutOffset", calloutOffset_);
    // The tip points at the bell itself, kept on the panel's straight top edge.
    const QPoint bell = btnNotifications_->mapTo(window_, btnNotifications_->rect().center());
    const int tip = lyNotifMenu_->mapFrom(window_, bell).x() - rctNotifs_->x();
    rctNotifs_->setProperty("calloutTip", std::clamp(tip, 20, std::max(20, rctNotifs_->width() - 20)));
    rctNotifs_->update();
}

void NotificationsMenu::Open() {
    // Placed now: the window may have changed size since the last time.
    if (QWidget* bar = lyNotificationContainer_->parentWidget(); bar != nullptr && bar->layout() != nullptr)
        bar->layout()->activate();
    Place();
    // In the language of now: an empty list says it is empty as it takes the focus.
    lbNotifications_->setAccessibleDescription(
        lbNotifications_->count() == 0 ? lang::Translate(":no_notifications:") : QString());
    lyNotifMenu_->ShowOver(lbNotifications_);
}

void NotificationsMenu::Close() {
    lyNotifMenu_->hide();
}

void NotificationsMenu::ChangeCount(int delta) {
    const int count = std::max(0, lblNotifCount_->text().toInt() + delta);
    lblNotifCount_->setText(QString::number(count));
    crcNotif_->setVisible(count > 0);
    // A screen reader hears the count with the bell ("Notifications (2)").
    lang::SetLangName(btnNotifications_,
                      ":notifications:", count > 0 ? QStringLiteral(" (%1)").arg(count) : QString());
    if (delta > 0) Announce(btnNotifications_, btnNotifications_->accessibleName());
}

QWidget* NotificationsMenu::NewRequestRow(const Contact& contact) {
    auto* item = new QWidget;
    item->setObjectName("lbiNotification");
    auto* picture = new TCircleImage(item);
    picture->setProperty("tag", 101);
    picture->setFixedSize(36, 36);
    picture->SetPicture(contact.image.copy());
    picture->setAccessibleName(contact.name);
    auto* text = new QLabel(contact.name + " " + lang::Translate(":wants_to_be_your_friend:"), item);
    SetStyleLookup(text, "notiftextstyle");
    item->setAccessibleName(text->text());
    Announce(window_, text->text());  // a request arrived
    text->setProperty("tag", 102);
    text->setWordWrap(true);
    auto* time = new QLabel(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), item);
    time->setProperty("tag", 103);
    time->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetStyleLookup(time, "notiftimestyle");
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    layout->addWidget(time);
    return item;
}

bool NotificationsMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lyNotifMenu_ && event->type() == QEvent::Resize) {
        // The window changed size: once its layouts have followed, the panel follows the bell.
        QTimer::singleShot(0, this, [this] { Place(); });
    }
    if (watched == lyNotifMenu_ && event->type() == QEvent::MouseButtonPress) {
        lyNotifMenu_->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
