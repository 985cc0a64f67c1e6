#pragma once
// TfrmConfirmDialog: a modal yes/no question window with its own loop. Its button names are crossed
// with their texts: btnNo shows ":yes:" and answers 0, btnSi shows ":no:" and answers 1. Enter
// answers yes (btnNo is the default button); closing the window by its frame or with Escape answers
// no, so a question whose "yes" destroys something is never confirmed by walking away.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdint>

class TfrmConfirmDialog : public QDialog {
    Q_OBJECT
  public:
    TfrmConfirmDialog(QWidget* owner, const QString& message);

    // Shows the window modally; the answer when its loop ends.
    int32_t Ask();
    int32_t Answer() const { return answer_; }

    void btnNoClick();
    void btnSiClick();

    static constexpr int32_t kYesValue = 0;
    static constexpr int32_t kNoValue = 1;

  private:
    QLabel* lblMsg;
    QPushButton* btnNo;  // ":yes:"
    QPushButton* btnSi;  // ":no:"
    int32_t answer_ = kNoValue;
};
