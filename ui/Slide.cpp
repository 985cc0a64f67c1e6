#include "ui/Slide.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

namespace slide {

namespace {

bool g_enabled = true;

Slide* Current(const QWidget* container) {
    return container ? container->findChild<Slide*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Ends and removes the slide over container, keeping a picture of what it showed.
QPixmap TakeOver(QWidget* container) {
    QPixmap shown;
    if (Slide* old = Current(container)) {
        if (!old->Finished()) shown = old->Picture();
        delete old;
    }
    return shown;
}

QPixmap PictureOf(QWidget* widget) {
    if (widget->layout()) widget->layout()->activate();
    return widget->grab();
}

}  // namespace

class Slide::Cover : public QWidget {
  public:
    Cover(QWidget* parent, const QPixmap& from, const QPixmap& to, Direction direction)
        : QWidget(parent), from_(from), to_(to), direction_(direction) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    void SetProgress(double progress) {
        progress_ = std::clamp(progress, 0.0, 1.0);
        update();
    }
    double Progress() const { return progress_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int shift = static_cast<int>(progress_ * w + 0.5);
        const int sign = direction_ == Direction::Normal ? -1 : 1;
        painter.fillRect(rect(), palette().window());
        painter.drawPixmap(sign * shift, 0, from_);
        painter.drawPixmap(sign * shift - sign * w, 0, to_);
    }

  private:
    QPixmap from_;
    QPixmap to_;
    Direction direction_;
    double progress_ = 0.0;
};

Slide::Slide(QWidget* container, const QRect& area, const QPixmap& from, const QPixmap& to,
             Direction direction)
    : QObject(container),
      cover_(new Cover(container, from, to, direction)),
      animation_(new QVariantAnimation(this)) {
    cover_->setGeometry(area);
    cover_->raise();
    cover_->show();
    container->installEventFilter(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kDurationMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { SetProgress(value.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, &Slide::Finish);
    // A page set directly (a move "without transition") while the pictures move ends them at once.
    if (auto* stack = qobject_cast<QStackedWidget*>(container))
        connect(stack, &QStackedWidget::currentChanged, this, &Slide::Finish);
    animation_->start();
}

Slide::~Slide() {
    animation_->stop();
    delete cover_.data();
}

void Slide::SetProgress(double progress) {
    if (cover_) cover_->SetProgress(progress);
}

double Slide::Progress() const {
    return cover_ ? cover_->Progress() : 1.0;
}

QPixmap Slide::Picture() const {
    return cover_ ? cover_->grab() : QPixmap();
}

void Slide::Finish() {
    animation_->stop();
    if (auto* container = qobject_cast<QWidget*>(parent())) {
        container->removeEventFilter(this);
        disconnect(container, nullptr, this, nullptr);
    }
    delete cover_.data();
}

bool Slide::eventFilter(QObject* watched, QEvent* event) {
    // A picture cannot follow a new size, and a hidden container shows no slide.
    if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Hide)) Finish();
    return false;
}

void ToPage(QStackedWidget* stack, QWidget* page, Direction direction) {
    if (!stack || !page || stack->indexOf(page) < 0) return;
    QWidget* const old = stack->currentWidget();
    if (!g_enabled || !stack->isVisible() || old == page || !old || stack->size().isEmpty()) {
        TakeOver(stack);
        stack->setCurrentWidget(page);
        return;
    }
    QPixmap from = TakeOver(stack);
    if (from.isNull()) from = PictureOf(old);
    stack->setCurrentWidget(page);
    // A page that was never shown has not been given the stack's size yet.
    page->setGeometry(stack->contentsRect());
    const QPixmap to = PictureOf(page);
    new Slide(stack, stack->rect(), from, to, direction);
}

void ToNextPage(QStackedWidget* stack, Direction direction) {
    if (stack && stack->currentIndex() + 1 < stack->count())
        ToPage(stack, stack->widget(stack->currentIndex() + 1), direction);
}

void ToPreviousPage(QStackedWidget* stack, Direction direction) {
    if (stack && stack->currentIndex() > 0)
        ToPage(stack, stack->widget(stack->currentIndex() - 1), direction);
}

void Panels(QWidget* from, QWidget* to, Direction direction) {
    if (!from || !to || from == to) return;
    QWidget* const parent = from->parentWidget();
    const bool slides = g_enabled && parent && parent == to->parentWidget() && parent->isVisible() &&
                        from->isVisible() && !from->size().isEmpty();
    if (!slides) {
        TakeOver(parent);
        from->hide();
        to->show();
        return;
    }
    const QRect area = from->geometry();
    QPixmap before = TakeOver(parent);
    if (before.isNull()) before = PictureOf(from);
    from->hide();
    to->show();
    if (parent->layout())
        parent->layout()->activate();
    else
        to->setGeometry(area);
    const QPixmap after = PictureOf(to);
    new Slide(parent, area, before, after, direction);
}

void SetEnabled(bool on) {
    g_enabled = on;
}

bool Enabled() {
    return g_enabled;
}

Slide* Running(const QWidget* container) {
    Slide* slide = Current(container);
    return slide && !slide->Finished() ? slide : nullptr;
}

}  // namespace slide
