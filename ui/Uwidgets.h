#pragma once
// Small widgets that stand in for controls the screens are specified with: a label that can be
// clicked, an image that turns (a busy spinner), a picture clipped to a circle, and the semi-
// transparent layer that the overlays are made of.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;

// A label that acts as a link: it takes the focus by Tab, Return, Enter or Space press it as a click
// does, and a screen reader sees a link with the label's text (or its accessible name) and a press
// action.
class TClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TClickLabel(QWidget* parent = nullptr);
    explicit TClickLabel(const QString& text, QWidget* parent = nullptr);
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With the focus, a thin frame in the text's own colour marks it (readable wherever the text is).
    void paintEvent(QPaintEvent* event) override;
};

// An entry of a menu drawn as a frame (the main window's tools, say). It takes the focus by Tab and
// answers Return, Enter and Space with `clicked`; its menu's arrows are ui::MenuKeys' (ui/Habits.h).
// Only one entry of a menu is in the Tab chain, the one last focused or
// marked current, so Tab enters and leaves the menu in one step. A screen reader sees a page tab
// named by its accessible name, selected while the "selected" property is true.
class TMenuEntry : public QFrame {
    Q_OBJECT
  public:
    explicit TMenuEntry(QWidget* parent = nullptr);
    // Makes this entry the one Tab reaches in its menu.
    void MakeTabStop();
  signals:
    void clicked();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    QList<TMenuEntry*> Siblings() const;
};

// An image drawn turned by RotationAngle degrees about its centre. The angle is not reduced.
class TRotatingImage : public QWidget {
    Q_OBJECT
  public:
    explicit TRotatingImage(QWidget* parent = nullptr);
    void SetPicture(const QPixmap& picture);
    double RotationAngle() const { return angle_; }
    void SetRotationAngle(double degrees);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
    double angle_ = 0.0;
};

// A picture filled into a circle; a plain disc of the widget's colour when there is none. It is
// drawn at the screen's pixel ratio. Once something listens to `clicked`, it takes the focus by Tab
// and answers Return, Enter and Space, and a screen reader sees a button (its accessible name says
// what it opens).
class TCircleImage : public QWidget {
    Q_OBJECT
  public:
    explicit TCircleImage(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

  private:
    QImage picture_;
};

// A layer over the whole of its parent window; it keeps its parent's size and stays on top.
//
// Keys: Return (or Enter) presses the push button of the overlay that has the focus, else the
// overlay's Return button; Escape presses its Escape button (or runs its Escape action). Neither
// is set by default: a busy layer, say, has nothing to answer. A held key's repeats do nothing, so
// the press that opened an overlay cannot also close it.
//
// Focus: Tab and Shift+Tab go round the overlay's own controls while it is up, never behind it. The
// widget that had the focus when the overlay was shown gets it back when the overlay is hidden, if
// the focus was inside the overlay then and that widget can still take it.
class TOverlay : public QFrame {
    Q_OBJECT
  public:
    explicit TOverlay(QWidget* window, const QString& objectName);
    // Shows it over everything and moves the keyboard focus into it (to focusTarget when given).
    void ShowOver(QWidget* focusTarget = nullptr);
    // The buttons that Return and Escape press (either may be null).
    void SetKeyButtons(QAbstractButton* returnButton, QAbstractButton* escapeButton);
    // What Escape does when the overlay has no button for it (closing a menu, say).
    void SetEscapeAction(std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Where the focus goes back to: past overlays that are hidden by now, to what they came from.
    QWidget* FocusToReturnTo() const;

    QPointer<QAbstractButton> returnButton_;
    QPointer<QAbstractButton> escapeButton_;
    std::function<void()> escapeAction_;
    QPointer<QWidget> returnFocus_;
};

// Moves the focus to the next (or previous) control inside container that Tab reaches, going round
// from the last to the first; the container itself takes it when it holds none. For panels that keep
// Tab inside themselves while open.
void CycleFocusWithin(QWidget* container, bool next);

// Makes Return and Enter press the focused push or tool button in every window of the application, as
// Space does (dialogs already do it for their own buttons). Installed once; safe to call again.
void InstallReturnPressesButtons();

// True for the keys that press a focused control: Return, Enter and Space (not a held key's repeats).
bool IsPressKey(const QKeyEvent* event);

// The picture scaled to fit size (keeping its shape) at the application's device pixel ratio, so that
// a label shows it sharp at 1.5x or 2x.
QPixmap ScaledPicture(const QImage& picture, QSize size);

// Gives the widget a style name for the style sheet (dynamic property "styleLookup").
void SetStyleLookup(QWidget* widget, const char* styleName);
