#pragma once
// The one style sheet of the program (resources/style), selecting on the dynamic property
// "styleLookup" that widgets carry.
#include <QString>

QString LoadStyleSheet();
// Applies it to the running application.
void ApplyStyleSheet();
