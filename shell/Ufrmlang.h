#pragma once
// TfrmLang: the language chooser of the first run. It returns the code of the row last chosen, or
// the code its creator preset when OK was pressed without a choice; "" when it was closed (Escape,
// the window's close button) with no row chosen.
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

class TfrmLang : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLang(QWidget* owner);

    // Shows the form modally; the chosen code when its loop ends ("" when closed without a choice).
    // While dialogs::ScriptedAnswers is installed, the shown form takes its answer from there instead
    // (none queued: the preset; "" stands for a close without a choice).
    QString ChooseLanguage();
    // Presets the choice (its row's radio button is checked).
    void Preselect(const QString& code);
    const QString& ChosenCode() const { return chosenCode_; }

    void ItemMouseClick(QListWidgetItem* item);
    void btnOKClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* lblLangTitle;
    QListWidget* ListBox1;
    QPushButton* btnOK;
    QButtonGroup group_;
    QString chosenCode_;
    bool picked_ = false;  // a row was chosen since the form was shown
};
