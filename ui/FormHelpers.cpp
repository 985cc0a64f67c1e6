#include "ui/FormHelpers.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace forms {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* key) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (key != nullptr) lang::SetLangText(label, key);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* key) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    lang::SetLangText(button, key);
    return button;
}

QPushButton* MakePlainButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QPushButton* MakeStyledButton(QWidget* parent, const char* name, const char* styleName) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    SetStyleLookup(button, styleName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* IconButton(QWidget* parent, const char* name, const char* theme, QStyle::StandardPixmap fallback,
                        const char* hintKey) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon::fromTheme(theme, parent->style()->standardIcon(fallback)));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    SetStyleLookup(button, "transparentcirclebuttonstyle");
    if (hintKey != nullptr) {
        lang::SetLangHint(button, hintKey);
        // It shows no text: a screen reader says what its hint says.
        lang::SetLangName(button, hintKey);
    }
    return button;
}

QLabel* PathLabel(QWidget* parent, const char* name, const char* key) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (key != nullptr) lang::SetLangText(label, key);
    SetStyleLookup(label, "toolbuttonlabel");
    label->setMinimumWidth(120);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

void SetPlainText(QLabel* label, const QString& text) {
    label->setProperty("langKey", QVariant());
    label->setText(text);
}

}  // namespace forms
