#pragma once
// Page changes that slide: the new page comes in from one side while the old one leaves by the
// other. The real change happens at once (the current page, focus and input are the new page's
// from the first moment); what moves is a picture of the two pages laid over the container for the
// slide's length, so a change during a slide can never leave a page offset or hidden.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QStackedWidget;
class QVariantAnimation;
class QWidget;

namespace slide {

enum class Direction {
    Normal,    // the new page comes in from the right, the old one leaves to the left
    Reversed,  // the new page comes in from the left
};

// The length of every slide.
constexpr int kDurationMs = 200;

// Shows page (a page of stack) with a slide. An unknown page changes nothing; the current page
// again, or a hidden stack, changes at once. A slide still running on the stack is replaced: the
// new one starts from what was on screen. A page set directly with setCurrentWidget ends a running
// slide at once.
void ToPage(QStackedWidget* stack, QWidget* page, Direction direction);
// The same for the page after / before the current one (nothing at the last / first page).
void ToNextPage(QStackedWidget* stack, Direction direction = Direction::Normal);
void ToPreviousPage(QStackedWidget* stack, Direction direction = Direction::Normal);

// Two sibling panels in the same place: hides from, shows to, with a slide over their parent.
void Panels(QWidget* from, QWidget* to, Direction direction);

// Off: every change is instant (tests). On by default.
void SetEnabled(bool on);
bool Enabled();

// The slide running over container, or null. Tests use it to step a slide by hand.
class Slide;
Slide* Running(const QWidget* container);

// One slide: a picture of the old and the new page over the area they share, moved by a GUI-thread
// animation. Made by the functions above; it lives on as a child of the container until the next
// slide there replaces it.
class Slide : public QObject {
    Q_OBJECT
  public:
    Slide(QWidget* container, const QRect& area, const QPixmap& from, const QPixmap& to, Direction direction);
    ~Slide() override;
    // Moves the pictures to progress (0 = the old page in place, 1 = the new page in place).
    void SetProgress(double progress);
    double Progress() const;
    bool Finished() const { return cover_.isNull(); }
    // What the slide shows now.
    QPixmap Picture() const;
    // Ends the slide now: the pictures go away and the real page shows.
    void Finish();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Cover;
    QPointer<Cover> cover_;  // the container may delete it first
    QVariantAnimation* animation_;
};

}  // namespace slide
