#pragma once
// TItemMenuRow: one entry of an item menu (the virtual-units screen's). A press of the pointer on it, or
// Return, Enter or Space while it has the focus, is its click; the menu's arrows are ui::MenuKeys'
// (ui/Habits.h). A screen reader sees a menu item named by the row's accessible name.
#include <QFrame>

class TItemMenuRow : public QFrame {
    Q_OBJECT
  public:
    explicit TItemMenuRow(QWidget* parent = nullptr);
  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
