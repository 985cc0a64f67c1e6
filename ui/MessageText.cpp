#include "ui/MessageText.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace messagetext {
namespace {

// Room the panel keeps around the area (its margins, the button and the space above it).
constexpr int kPanelRoom = 80;
// Room the window keeps around the panel.
constexpr int kWindowRoom = 60;

class TMessageArea final : public QScrollArea {
  public:
    TMessageArea(QWidget* panel, QLabel* label) : QScrollArea(panel), panel_(panel), label_(label) {
        setObjectName("scrMessageText");
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        auto* body = new QWidget;
        body->setObjectName("MessageTextBody");
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        setWidget(body);
        // The panel's own colour shows through.
        viewport()->setAutoFillBackground(false);
        body->setAutoFillBackground(false);
        setAccessibleName(label->text());
    }

    QSize sizeHint() const override {
        // As high as the text at the width the panel gives, room for a scroll bar kept.
        const int w = std::max(1, width() - verticalScrollBar()->sizeHint().width());
        const int text = widget()->heightForWidth(w);
        int most = 400;
        if (const QWidget* window = panel_->parentWidget(); window && window->height() > 0)
            most = std::max(80, window->height() - kWindowRoom - kPanelRoom);
        return {width(), std::clamp(text + 2, 20, most)};
    }
    QSize minimumSizeHint() const override { return {40, 20}; }

  protected:
    void showEvent(QShowEvent* e) override {
        setAccessibleName(label_->text());
        QScrollArea::showEvent(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // A new text asks for new room: the panel and its place in the window follow. Reached by Tab
        // (to scroll it by keys), the area is heard as the text it holds.
        if (o == widget() && e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            panel_->updateGeometry();
            setAccessibleName(label_->text());
        }
        return QScrollArea::eventFilter(o, e);
    }

  private:
    QWidget* panel_;
    QLabel* label_;
};

}  // namespace

QWidget* ScrollingArea(QWidget* panel, QLabel* label) {
    const int width = panel->minimumWidth();
    const int height = panel->minimumHeight();
    auto* area = new TMessageArea(panel, label);
    if (width > 0) panel->setFixedWidth(width);
    panel->setMinimumHeight(height);
    panel->setMaximumHeight(QWIDGETSIZE_MAX);
    return area;
}

}  // namespace messagetext
