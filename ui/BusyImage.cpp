#include "ui/BusyImage.h"

#include <QTimer>

#include "ui/Uwidgets.h"

namespace ui::busy {

namespace {

const QString kTimerName = QStringLiteral("tmrBusyImage");

QTimer* TimerOf(const TRotatingImage* image) {
    return image == nullptr ? nullptr : image->findChild<QTimer*>(kTimerName, Qt::FindDirectChildrenOnly);
}

}  // namespace

void StartTurning(TRotatingImage* image) {
    if (image == nullptr) return;
    QTimer* timer = TimerOf(image);
    if (timer == nullptr) {
        timer = new QTimer(image);
        timer->setObjectName(kTimerName);
        timer->setInterval(kPeriodMs);
        QObject::connect(timer, &QTimer::timeout, image, [image] { Step(image); });
    }
    if (!timer->isActive()) timer->start();
}

void StopTurning(TRotatingImage* image) {
    if (QTimer* timer = TimerOf(image)) timer->stop();
}

bool Turning(const TRotatingImage* image) {
    const QTimer* timer = TimerOf(image);
    return timer != nullptr && timer->isActive();
}

void Step(TRotatingImage* image) {
    if (image != nullptr) image->SetRotationAngle(image->RotationAngle() + kStepDegrees);
}

int TurningWithin(const QWidget* root) {
    if (root == nullptr) return 0;
    QList<TRotatingImage*> images = root->findChildren<TRotatingImage*>();
    if (auto* self = qobject_cast<TRotatingImage*>(const_cast<QWidget*>(root))) images.prepend(self);
    int n = 0;
    for (const TRotatingImage* image : images)
        if (Turning(image)) ++n;
    return n;
}

void StopTurningWithin(QWidget* root) {
    if (root == nullptr) return;
    QList<TRotatingImage*> images = root->findChildren<TRotatingImage*>();
    if (auto* self = qobject_cast<TRotatingImage*>(root)) images.prepend(self);
    for (TRotatingImage* image : images) StopTurning(image);
}

}  // namespace ui::busy
