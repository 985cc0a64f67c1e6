#include "protect/ui/ProtectA11y.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "ui/Ulang.h"

namespace protecta11y {

void UseLightPalette(QWidget* widget) {
    static const QPalette light = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion != nullptr ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    QPalette palette = light;
    palette.setResolveMask(~QPalette::ResolveMask(0));  // every role is the widget's own
    // Under a style sheet a widget does not take its parent's palette: each one is given it.
    widget->setPalette(palette);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->setPalette(palette);
}

}  // namespace protecta11y
