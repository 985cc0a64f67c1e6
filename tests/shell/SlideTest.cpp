// Sliding page changes on a small stack of coloured pages, and on a pair of panels.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "tests/shell/ShellFixture.h"
#include "tests/support/PumpUntil.h"
#include "ui/Slide.h"

namespace {

QLabel* ColouredPage(const QString& text, const char* colour) {
    auto* page = new QLabel(text);
    page->setAlignment(Qt::AlignCenter);
    page->setAutoFillBackground(true);
    page->setStyleSheet(QString("background:%1; color:white; font-size:28px;").arg(colour));
    return page;
}

struct Demo {
    Demo() {
        stack.resize(400, 240);
        for (auto [text, colour] : {std::pair{"One", "#c0392b"}, {"Two", "#27ae60"}, {"Three", "#2c3e50"}}) {
            pages.push_back(ColouredPage(text, colour));
            stack.addWidget(pages.back());
        }
        stack.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&stack));
    }
    // Runs the event loop until no slide runs on the stack (at most two seconds).
    bool WaitForEnd() {
        (void)testsupport::PumpUntil([this] { return slide::Running(&stack) == nullptr; },
                                     std::chrono::seconds(2));
        return slide::Running(&stack) == nullptr;
    }
    // The stack shows only its current page, in place, and nothing over it.
    void ExpectSettledOn(QWidget* page) {
        EXPECT_EQ(stack.currentWidget(), page);
        for (QWidget* p : pages) EXPECT_EQ(p->isVisible(), p == page);
        EXPECT_EQ(page->geometry(), stack.contentsRect());
        int visibleOthers = 0;
        for (QWidget* child : stack.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible() && stack.indexOf(child) < 0) ++visibleOthers;
        EXPECT_EQ(visibleOthers, 0);
    }
    QStackedWidget stack;
    std::vector<QWidget*> pages;
};

class SlideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wasEnabled_ = slide::Enabled();
        slide::SetEnabled(true);
    }
    void TearDown() override { slide::SetEnabled(wasEnabled_); }

  private:
    bool wasEnabled_ = true;
};

}  // namespace

TEST_F(SlideTest, ThePageChangesAtOnceAndThePicturesGoAwayAtTheEnd) {
    Demo d;
    slide::ToPage(&d.stack, d.pages[1], slide::Direction::Normal);
    EXPECT_EQ(d.stack.currentWidget(), d.pages[1]);  // callers read the new page straight away
    ASSERT_NE(slide::Running(&d.stack), nullptr);
    EXPECT_LT(slide::Running(&d.stack)->Progress(), 1.0);
    ASSERT_TRUE(d.WaitForEnd());
    d.ExpectSettledOn(d.pages[1]);

    slide::ToPreviousPage(&d.stack, slide::Direction::Reversed);
    ASSERT_TRUE(d.WaitForEnd());
    d.ExpectSettledOn(d.pages[0]);
    slide::ToPreviousPage(&d.stack);  // none before the first
    EXPECT_EQ(slide::Running(&d.stack), nullptr);
    d.ExpectSettledOn(d.pages[0]);
}

TEST_F(SlideTest, AChangeDuringASlideEndsOnTheLastPageAsked) {
    struct Case {
        const char* what;
        std::vector<int> steps;  // pages asked, one after another, each mid-slide
    } cases[] = {
        {"on to a third page", {1, 2}},
        {"straight back", {1, 0}},
        {"back and forth", {2, 0, 2, 1}},
        {"the current page again", {1, 1}},
    };
    for (const Case& c : cases) {
        Demo d;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            slide::ToPage(&d.stack, d.pages[c.steps[i]],
                          i % 2 ? slide::Direction::Reversed : slide::Direction::Normal);
            if (slide::Slide* s = slide::Running(&d.stack)) s->SetProgress(0.5);
            EXPECT_EQ(d.stack.currentWidget(), d.pages[c.steps[i]]) << c.what;
        }
        EXPECT_LE(d.stack.findChildren<slide::Slide*>().size(), 1) << c.what;
        ASSERT_TRUE(d.WaitForEnd()) << c.what;
        SCOPED_TRACE(c.what);
        d.ExpectSettledOn(d.pages[c.steps.back()]);
    }
}

TEST_F(SlideTest, SwitchedOffHiddenResizedOrSetDirectlyItChangesAtOnce) {
    Demo d;
    slide::SetEnabled(false);
    slide::ToNextPage(&d.stack);
    EXPECT_EQ(slide::Running(&d.stack), nullptr);
    d.ExpectSettledOn(d.pages[1]);

    slide::SetEnabled(true);
    slide::ToNextPage(&d.stack);
    ASSERT_NE(slide::Running(&d.stack), nullptr);
    d.stack.resize(500, 300);  // a picture cannot follow a new size: the slide ends
    EXPECT_EQ(slide::Running(&d.stack), nullptr);
    d.ExpectSettledOn(d.pages[2]);

    slide::ToPage(&d.stack, d.pages[0], slide::Direction::Normal);
    ASSERT_NE(slide::Running(&d.stack), nullptr);
    d.stack.setCurrentWidget(d.pages[1]);  // a move without transition, mid-slide
    EXPECT_EQ(slide::Running(&d.stack), nullptr);
    d.ExpectSettledOn(d.pages[1]);

    d.stack.hide();
    slide::ToPage(&d.stack, d.pages[0], slide::Direction::Normal);
    EXPECT_EQ(slide::Running(&d.stack), nullptr);
    EXPECT_EQ(d.stack.currentWidget(), d.pages[0]);

    QLabel stranger("not a page");
    slide::ToPage(&d.stack, &stranger, slide::Direction::Normal);
    slide::ToPage(nullptr, d.pages[0], slide::Direction::Normal);
    EXPECT_EQ(d.stack.currentWidget(), d.pages[0]);
}

TEST_F(SlideTest, ThePicturesMoveTheWayTheDirectionSaysAndAreSavedAtMidPoint) {
    for (auto [direction, name] : {std::pair{slide::Direction::Normal, "slide_midpoint_normal"},
                                   {slide::Direction::Reversed, "slide_midpoint_reversed"}}) {
        Demo d;
        slide::ToPage(&d.stack, d.pages[1], direction);
        slide::Slide* s = slide::Running(&d.stack);
        ASSERT_NE(s, nullptr);
        s->SetProgress(0.5);
        const QImage shown = s->Picture().toImage();
        SaveScreenshot(&d.stack, name);
        // Normal: the old page (red) leaves to the left, the new one (green) comes from the right.
        const QColor left = shown.pixelColor(20, 20);
        const QColor right = shown.pixelColor(shown.width() - 20, 20);
        const QColor oldColour("#c0392b"), newColour("#27ae60");
        EXPECT_EQ(left, direction == slide::Direction::Normal ? oldColour : newColour);
        EXPECT_EQ(right, direction == slide::Direction::Normal ? newColour : oldColour);
        ASSERT_TRUE(d.WaitForEnd());
        d.ExpectSettledOn(d.pages[1]);
    }
}

TEST_F(SlideTest, APairOfPanelsSwapsAndAnInterruptionLeavesTheLastAsked) {
    QWidget parent;
    parent.resize(400, 240);
    auto* layout = new QHBoxLayout(&parent);
    QLabel* list = ColouredPage("List", "#2980b9");
    QLabel* chat = ColouredPage("Chat", "#8e44ad");
    layout->addWidget(list);
    layout->addWidget(chat);
    chat->hide();
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    slide::Panels(list, chat, slide::Direction::Normal);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FALSE(list->isVisible());
    ASSERT_NE(slide::Running(&parent), nullptr);
    slide::Running(&parent)->SetProgress(0.4);
    slide::Panels(chat, list, slide::Direction::Normal);
    (void)testsupport::PumpUntil([&] { return slide::Running(&parent) == nullptr; }, std::chrono::seconds(2));
    EXPECT_EQ(slide::Running(&parent), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(chat->isVisible());
    EXPECT_EQ(list->geometry(), parent.contentsRect().marginsRemoved(layout->contentsMargins()));
}
