#pragma once
// TfrmFileDstSelect: a small modal form on which the user decides where processed files go: each
// chosen individually, or all into one folder. It only records the choice; the owner reads it
// after the form has closed: its result, Folder() and KeepsStructure(). Its one message (a folder asked
// for and not chosen) is the shared message part over the form itself (ui/MessageOverlay.h).
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "protect/ui/DestinationChoice.h"

class MessageOverlay;

class TfrmFileDstSelect : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmFileDstSelect(QWidget* owner = nullptr);

    void rbSeleccionIndividualChange();
    void rbCarpetaEspecificaChange();
    void btnAbrirArchivosClick();
    void btnOkClick();

    // The folder chosen for "specific folder" ("" when each file's place is chosen individually).
    QString Folder() const;
    // Whether the sources' folder structure is kept under that folder.
    bool KeepsStructure() const;

  private:
    void ShowMessage(const QString& text);

    QString selectedFolder_;
    MessageOverlay* message_ = nullptr;

    QLabel* Label2;
    protectdialogs::DestinationChoice destination_{};  // GroupBox1 and the choices in it
    QFrame* Rectangle1;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
