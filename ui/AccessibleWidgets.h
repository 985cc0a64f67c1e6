#pragma once
// What a screen reader sees of our own clickable widgets: a clickable label is a link, a clickable
// picture a button, a menu entry a page tab (selected while its "selected" property is true); all name
// themselves from their accessible name (else the label's text) and offer a press action.

// Installs the accessibility factory for them once per process (safe to call again).
void InstallAccessibleWidgets();
