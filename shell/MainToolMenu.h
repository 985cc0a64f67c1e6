#pragma once
// The main window's left menu: the logo (it opens the about box), the product's name and the seven
// tools. One entry is chosen at a time; Tab reaches the chosen one, the arrows move within the menu.
#include <QObject>
#include <vector>

class QFrame;
class QWidget;
class TClickLabel;

class MainToolMenu : public QObject {
    Q_OBJECT
  public:
    // The tools, in the menu's order (each entry's "tag").
    enum Tool { kEncrypt, kDecrypt, kSteganoHide, kSteganoExtract, kVirtualUnits, kContacts, kConfig };

    // Builds the menu's panel in page; owner: the window, whose child the menu is.
    MainToolMenu(QWidget* page, QObject* owner);

    // The panel, to be laid out by the window.
    QWidget* Panel() const { return panel_; }
    // Chooses an entry (one of the menu's): paints it, makes it the menu's Tab stop and says so by
    // chosen. Choosing the chosen one again does nothing.
    void Choose(QFrame* entry);
    // Back to the first tool, without saying so (a new data module: nothing is shown yet).
    void Reset();
    QFrame* Chosen() const { return chosen_; }

  signals:
    void chosen(MainToolMenu::Tool tool, QFrame* entry);
    void aboutClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* MakeEntry(const char* name, int tag, const char* key);
    void Paint(QFrame* entry, bool selected);

    QWidget* panel_ = nullptr;
    TClickLabel* imgAbout_ = nullptr;
    std::vector<QFrame*> entries_;
    QFrame* chosen_ = nullptr;
};
