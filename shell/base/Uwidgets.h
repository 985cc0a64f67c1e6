#pragma once
// Small widgets that stand in for controls the screens are specified with: a label that can be
// clicked, an image that turns (a busy spinner), a picture clipped to a circle, and the semi-
// transparent layer that the overlays are made of.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class TClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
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

// A picture filled into a circle; a plain disc of the widget's colour when there is none.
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

  private:
    QImage picture_;
};

// A layer over the whole of its parent window; it keeps its parent's size and stays on top.
class TOverlay : public QFrame {
    Q_OBJECT
  public:
    explicit TOverlay(QWidget* window, const QString& objectName);
    // Shows it over everything and moves the keyboard focus into it (to focusTarget when given).
    void ShowOver(QWidget* focusTarget = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Gives the widget a style name for the style sheet (dynamic property "styleLookup").
void SetStyleLookup(QWidget* widget, const char* styleName);
