#pragma once
// TfrmFileDstSelect: a small modal form on which the user decides where processed files go: each
// chosen individually, or all into one folder. It only records the choice; the owner reads it
// after the form has closed (result, which radio button is on, selectedFolder, chkKeepStruct).
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

class TfrmFileDstSelect : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmFileDstSelect(QWidget* owner = nullptr);

    void rbSeleccionIndividualChange();
    void rbCarpetaEspecificaChange();
    void btnAbrirArchivosClick();
    void btnOkClick();

    QString selectedFolder;

    QLabel* Label2;
    QGroupBox* GroupBox1;
    QRadioButton* rbSeleccionIndividual;
    QRadioButton* rbCarpetaEspecifica;
    QLabel* lblFolder;
    QPushButton* btnAbrirArchivos;
    QCheckBox* chkKeepStruct;
    QFrame* Rectangle1;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
