#pragma once
// The keyboard and naming habits every screen shares, one helper for each:
// - a control's accessible name in the chosen language: lang::SetLangName (ui/Ulang.h), or
//   ui::SetGroupedLangName for a control heard with the group it sits in; names made of texts that
//   no widget carries (list items) are made again in ui::WhenLanguageChanges;
// - Return and Enter press the focused button: InstallReturnPressesButtons (ui/Uwidgets.h);
// - Tab stays inside an open overlay: TOverlay (ui/Uwidgets.h);
// - every menu's entries answer Up and Down (going round), Home and End: ui::MenuKeys, the one
//   handler of these keys in a menu;
// - a list opens its current item on a click, Return, Space and a double click: ui::OpenItemsOfList
//   (a list of choices, where a click only makes the item current: ui::ListOpening::kChoice; a file
//   list, where a click selects: ui::ListOpening::kDoubleClick);
// - a list of drawn items (a conversation's messages, TReadableList) answers Up, Down, Home, End, Page
//   Up and Page Down by moving its current item, and Return, Enter and Space by pressing it:
//   ui::ReadableListKeys.
#include <QList>
#include <QString>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QObject;
class QWidget;
class TReadableList;

namespace ui {

// The name SetGroupedLangName gives in the active language: "<group>: <text>".
QString GroupedLangName(const QString& key, const QString& groupKey);
// Names the control by the key's text with its group's before it ("File's owner: Me"), in the
// active language and again after each switch: a control whose own text says little alone.
void SetGroupedLangName(QWidget* widget, const QString& key, const QString& groupKey);

// Runs rename at each switch of the language (the new table is active by then), while owner lives.
void WhenLanguageChanges(QWidget* owner, std::function<void()> rename);

// What opens a list's item besides Space. kActivation: a click (unless the desktop activates items
// on a single click) and the list's activation (Return and Enter, a double click). kOncePerPress:
// each click, and plain Return and Enter taken as Space is, so that a held key and a double click open
// once: for a list whose opening is heavy or asks the user something. kChoice: a list of choices,
// where a single click only makes the item current, and the activation and Space choose it.
// kDoubleClick: a list whose click only selects (a file list): a double click, and plain Return,
// Enter and Space once per press (a held key or a chord opens nothing more).
enum class ListOpening { kActivation, kOncePerPress, kChoice, kDoubleClick };

// Opens the list's current item with open, which lives with context, as opening says. Space on a
// hidden item, and a held Space's repeats, open nothing. Once per list and context: a second call
// for them changes nothing.
void OpenItemsOfList(QListWidget* list, QObject* context, std::function<void(QListWidgetItem*)> open,
                     ListOpening opening = ListOpening::kActivation);

// The keys of a menu: on one of its entries (or on the menu itself), Down and Up move the focus to the
// next or previous entry, going round from the last to the first and back; Home and End to the first
// and the last. Only the entries shown and enabled at the press count. menu may be null (entries
// alone); a key pressed on a control of the menu that is no entry is left to that control.
void MenuKeys(QWidget* menu, const QList<QWidget*>& entries);

// The keys of a list of drawn items, on the list: Up and Down go to the previous and the next item and
// stop at either end (no going round: the ends are the conversation's oldest and newest messages);
// Home and End to the first and the last; Page Up and Page Down by a page of items. With no current
// item, a move lands on the last (Home on the first). Return, Enter and Space press the current item
// when it can be pressed, once per press. Once, from the list's constructor.
void ReadableListKeys(TReadableList* list);

}  // namespace ui
