#include "shell/base/Uwidgets.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) emit clicked();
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

TCircleImage::TCircleImage(QWidget* parent) : QWidget(parent) {}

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
        return;
    }
    p.setClipPath(circle);
    const QImage scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

void TCircleImage::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) emit clicked();
}

TOverlay::TOverlay(QWidget* window, const QString& objectName) : QFrame(window) {
    setObjectName(objectName);
    SetStyleLookup(this, "overlaystyle");
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

void TOverlay::ShowOver(QWidget* focusTarget) {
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

void SetStyleLookup(QWidget* widget, const char* styleName) {
    widget->setProperty("styleLookup", QString::fromLatin1(styleName));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
