#include "ui/Uwidgets.h"

#include "ui/AccessibleWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <mutex>

TClickLabel::TClickLabel(QWidget* parent) : TClickLabel(QString(), parent) {}

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    InstallAccessibleWidgets();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void TClickLabel::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) emit clicked();
}

void TClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(foregroundRole()), 1.0, Qt::DotLine));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

bool IsPressKey(const QKeyEvent* event) {
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

TMenuEntry::TMenuEntry(QWidget* parent) : QFrame(parent) {
    InstallAccessibleWidgets();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QList<TMenuEntry*> TMenuEntry::Siblings() const {
    QList<TMenuEntry*> entries;
    if (parentWidget() == nullptr) return {const_cast<TMenuEntry*>(this)};
    for (QObject* child : parentWidget()->children()) {
        if (auto* entry = qobject_cast<TMenuEntry*>(child); entry != nullptr && !entry->isHidden())
            entries.append(entry);
    }
    return entries;
}

void TMenuEntry::MakeTabStop() {
    for (TMenuEntry* entry : Siblings())
        entry->setFocusPolicy(entry == this ? Qt::StrongFocus : Qt::ClickFocus);
}

void TMenuEntry::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    MakeTabStop();
}

void TMenuEntry::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(event)) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) emit clicked();
}

TRotatingImage::TRotatingImage(QWidget* parent) : QWidget(parent) {}

void TRotatingImage::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void TRotatingImage::SetRotationAngle(double degrees) {
    angle_ = degrees;
    update();
}

void TRotatingImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(-size.width() / 2, -size.height() / 2, size.width(), size.height()), picture_);
}

TCircleImage::TCircleImage(QWidget* parent) : QWidget(parent) {
    InstallAccessibleWidgets();
}

void TCircleImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TCircleImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (picture_.isNull() || picture_.width() == 0) {
        p.fillPath(circle, QColor(0xC8, 0xD3, 0xE6));
    } else {
        p.save();
        p.setClipPath(circle);
        // Scaled to device pixels, so that at 1.5x or 2x the picture is as sharp as the screen allows.
        // The device actually drawn on (a window's backing store, or a picture rendered at 2x).
        const QPaintDevice* target = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : nullptr;
        const qreal ratio =
            std::max(devicePixelRatioF(), target != nullptr ? target->devicePixelRatioF() : 1.0);
        QImage scaled =
            picture_.scaled(size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        const QSizeF drawn = scaled.deviceIndependentSize();
        p.drawImage(QPointF((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0), scaled);
        p.restore();
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TCircleImage::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void TCircleImage::keyPressEvent(QKeyEvent* event) {
    if (focusPolicy() == Qt::NoFocus || !IsPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) emit clicked();
}

void TCircleImage::connectNotify(const QMetaMethod& signal) {
    QWidget::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&TCircleImage::clicked)) setFocusPolicy(Qt::StrongFocus);
}

TOverlay::TOverlay(QWidget* window, const QString& objectName) : QFrame(window) {
    InstallAccessibleWidgets();
    setObjectName(objectName);
    SetStyleLookup(this, "overlaystyle");
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

void TOverlay::ShowOver(QWidget* focusTarget) {
    // Shown again while up (a second message): the focus it came from stays the one to return to.
    // While its window is not the active one (a dialog has just gone and the window manager has
    // not activated the window yet) that is the widget the window will give the focus to.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr && window() != nullptr && !window()->isActiveWindow())
        focus = window()->focusWidget();
    const bool outside = focus != nullptr && focus != this && !isAncestorOf(focus);
    if (!isVisible() || outside) returnFocus_ = outside ? focus : nullptr;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    if (focusTarget != nullptr && focusTarget->isVisible()) {
        focusTarget->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

bool TOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

void TOverlay::SetKeyButtons(QAbstractButton* returnButton, QAbstractButton* escapeButton) {
    returnButton_ = returnButton;
    escapeButton_ = escapeButton;
}

void TOverlay::SetEscapeAction(std::function<void()> action) {
    escapeAction_ = std::move(action);
}

namespace {

bool CanPress(const QAbstractButton* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

}  // namespace

void TOverlay::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool isEscape = key == Qt::Key_Escape;
    if (!isVisible() || (!isReturn && !isEscape)) {
        QFrame::keyPressEvent(event);
        return;
    }
    if (isReturn) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QAbstractButton* target =
            focused != nullptr && isAncestorOf(focused) && CanPress(focused) ? focused : returnButton_.data();
        if (!CanPress(target)) {
            QFrame::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!event->isAutoRepeat()) target->click();
        return;
    }
    if (CanPress(escapeButton_)) {
        event->accept();
        if (!event->isAutoRepeat()) escapeButton_->click();
        return;
    }
    if (escapeAction_) {
        event->accept();
        if (!event->isAutoRepeat()) escapeAction_();
        return;
    }
    QFrame::keyPressEvent(event);
}

QWidget* TOverlay::FocusToReturnTo() const {
    QWidget* target = returnFocus_;
    // A chain of overlays is short; the bound only guards against a cycle.
    for (int hops = 0; hops < 16 && target != nullptr && !target->isVisible(); ++hops) {
        TOverlay* hidden = nullptr;
        for (QWidget* w = target; w != nullptr && hidden == nullptr; w = w->parentWidget())
            hidden = qobject_cast<TOverlay*>(w);
        if (hidden == nullptr || hidden == this) return nullptr;
        target = hidden->returnFocus_;
    }
    return target;
}

void TOverlay::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Only when the overlay itself was hidden, not its window.
    if (!isHidden()) return;
    // returnFocus_ stays: an overlay shown over this one may return through it.
    QWidget* target = FocusToReturnTo();
    QWidget* focus = QApplication::focusWidget();
    const bool focusWasHere = focus == nullptr || focus == this || isAncestorOf(focus);
    if (focusWasHere && target != nullptr && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

bool TOverlay::focusNextPrevChild(bool next) {
    if (!isVisible()) return QFrame::focusNextPrevChild(next);
    CycleFocusWithin(this, next);
    return true;
}

void CycleFocusWithin(QWidget* container, bool next) {
    QList<QWidget*> stops;
    for (QWidget* w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w)) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
            w->focusProxy() == nullptr)
            stops.append(w);
    }
    if (stops.isEmpty()) {
        container->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // A control that forwards its focus (a combo box's edit, say) counts as the control.
    while (focus != nullptr && !stops.contains(focus) && container->isAncestorOf(focus) &&
           focus->parentWidget() != container)
        focus = focus->parentWidget();
    const qsizetype at = stops.indexOf(focus);
    qsizetype to = 0;
    if (at < 0) {
        to = next ? 0 : stops.size() - 1;
    } else {
        to = (at + (next ? 1 : stops.size() - 1)) % stops.size();
    }
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

namespace {

class ReturnPressesButtons : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The focused button of its own window: a window that has the keyboard without being the
        // active one (a display with no window manager, after a dialog closed) passes keys on too.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || button->window()->focusWidget() != button || !button->isEnabled() ||
            (qobject_cast<QPushButton*>(button) == nullptr && qobject_cast<QToolButton*>(button) == nullptr))
            return false;
        // A dialog presses its own buttons (its default one among them).
        if (qobject_cast<QDialog*>(button->window()) != nullptr) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void InstallReturnPressesButtons() {
    static std::once_flag once;
    std::call_once(once, [] { qApp->installEventFilter(new ReturnPressesButtons(qApp)); });
}

QPixmap ScaledPicture(const QImage& picture, QSize size) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap scaled =
        QPixmap::fromImage(picture.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

void SetStyleLookup(QWidget* widget, const char* styleName) {
    widget->setProperty("styleLookup", QString::fromLatin1(styleName));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
