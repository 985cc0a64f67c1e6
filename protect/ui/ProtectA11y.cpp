#include "protect/ui/ProtectA11y.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "ui/Ulang.h"

namespace protecta11y {

QString LangName(const char* key, const char* groupKey) {
    const QString text = lang::Translate(QString::fromUtf8(key));
    if (groupKey == nullptr) return text;
    return lang::Translate(QString::fromUtf8(groupKey)) + QStringLiteral(": ") + text;
}

void SetLangName(QWidget* widget, const char* key, const char* groupKey) {
    // The language tables re-name it from these keys on every switch, the group's name first.
    widget->setProperty("langNameGroupKey",
                        groupKey != nullptr ? QVariant(QString::fromUtf8(groupKey)) : QVariant());
    lang::SetLangName(widget, QString::fromUtf8(key));
    if (groupKey != nullptr) widget->setAccessibleName(LangName(key, groupKey));
}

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
