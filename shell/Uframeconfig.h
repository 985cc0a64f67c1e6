#pragma once
// TframeConfig: the settings screen. The language rows make a language active and store it, so it
// holds at the next start too; the send-with-Enter switch shows the stored setting and stores every
// change. It works with the data module its host hands it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QWidget>

class ScreenHost;

class TframeConfig : public QWidget {
    Q_OBJECT
  public:
    explicit TframeConfig(ScreenHost& host, QWidget* parent = nullptr);

    // Checks the radio button of the stored language (none when the code is unknown or unreadable).
    void LoadLanguageSelection();
    // Shows the data module's send-with-Enter setting on the switch.
    void LoadSendWithEnter();

    // The radio button of a code's row was clicked.
    void rbENClick(QObject* sender);
    void swchatKeyEnterSwitch();

  private:
    QTabWidget* tcConfig;
    QLabel* Label1;
    QListWidget* ListBox1;
    QLabel* Label2;
    QCheckBox* swchatKeyEnter;

    ScreenHost& host_;
    QButtonGroup group_;
};
