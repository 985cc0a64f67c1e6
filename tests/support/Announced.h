#pragma once
// What a window said to a screen reader without moving the focus (Announce, ui/AccessibleWidgets.h).
#include <QString>
#include <QWidget>

#include "tests/support/Controls.h"
#include "tests/support/PumpUntil.h"
#include "ui/AccessibleWidgets.h"

namespace testsupport {

// Waits until the window that holds anywhere says something, and returns it ("" when nothing was said
// in time); what was said is then taken, so that the next call waits for something new.
inline QString TakeAnnouncement(QWidget* anywhere) {
    QWidget* window = anywhere->window();
    const auto said = [window]() -> TAnnouncement* {
        if (!HasControl(window, QStringLiteral("a11yAnnouncement"))) return nullptr;
        auto* announcement = Control<TAnnouncement>(window, QStringLiteral("a11yAnnouncement"));
        return announcement->isHidden() ? nullptr : announcement;
    };
    if (!PumpUntil([&] { return said() != nullptr; })) return {};
    TAnnouncement* announcement = said();
    announcement->hide();
    return announcement->Text();
}

}  // namespace testsupport
