#pragma once
// The virtual-units screen. For now only what the main window calls; the screen itself is still to be
// built.
#include <QWidget>

class TframeVirtualUnits : public QWidget {
    Q_OBJECT
  public:
    explicit TframeVirtualUnits(QWidget* parent = nullptr);

    // Shows the list of units, reloaded from the local store.
    void ShowVUList();
};
