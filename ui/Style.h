#pragma once
// The one style sheet of the program (resources/style/velmorant.qss), selecting on object names,
// classes and the dynamic property "styleLookup" that widgets carry.
//
// Colours are defined once, at the top of the sheet, as "@name: value;" lines; "@name" elsewhere in
// the sheet stands for the value. A widget whose look follows its state carries a property the sheet
// selects on and is re-polished when it changes (Repolish).
#include <QPalette>
#include <QString>
#include <QVariant>

class QWidget;

// The sheet with its colour names replaced by their values, ready for the application.
QString LoadStyleSheet();
// Replaces the colour names of a sheet's text ("@name: value;" lines define them and are dropped).
// Names that are not defined are left as they stand (Qt then ignores the rule).
QString ExpandStyleSheet(const QString& text);
// Applies the sheet to the running application, with the palette it is written for (DesignPalette)
// as the application's own, whatever the desktop's scheme.
void ApplyStyleSheet();
// Sets a property the sheet selects on and applies the sheet's rules for its new value.
void SetStyleState(QWidget* widget, const char* property, const QVariant& value);
// Applies the sheet's rules again after a property the sheet selects on changed.
void Repolish(QWidget* widget);
// The light palette the screens are drawn for (the toolkit's own), whatever the desktop's: for the
// few widgets whose parts the style paints from the palette alone (a radio button's circle), so
// that a dark desktop scheme cannot make them vanish on the screens' light backgrounds.
QPalette DesignPalette();
