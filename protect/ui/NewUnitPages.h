#pragma once
// The pages of the new-unit wizard (TfrmNewVirtualUnit), each owning its controls and what they hold:
// the welcome, the unit's data (name, file, storage, with the free space of the chosen folder's
// filesystem), its security (no key, the user's DNA, or the DNA and a password) and the success.
// The wizard puts their pages in its stack, moves between them and orders their controls for Tab.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

// 1: what the wizard does.
class NewUnitWelcomePage : public QObject {
    Q_OBJECT
  public:
    explicit NewUnitWelcomePage(QObject* owner);
    QWidget* Page() const { return tbInicio_; }

  private:
    QWidget* tbInicio_;
    QLabel* Label1_;
    QLabel* Label2_;
};

// 2: the unit's name, its file and its storage (growing, or of a fixed size, reserved now or not).
class NewUnitDataPage : public QObject {
    Q_OBJECT
  public:
    // Bytes of a filesystem; -1 each when it cannot be read.
    struct DiskSpace {
        int64_t size = -1;
        int64_t free = -1;
    };
    using Measure = std::function<DiskSpace(const QString& unitPath)>;
    static constexpr int64_t kMB = 1048576;
    static constexpr int64_t kGB = 1073741824;

    // dialogOwner: the window the save dialog opens over.
    NewUnitDataPage(QWidget* dialogOwner, QObject* owner, Measure measure);
    QWidget* Page() const { return tbDatosUnidad_; }
    // Its controls in Tab order.
    std::vector<QWidget*> TabStops() const;
    QWidget* FirstControl() const;

    // Where the chosen folder's free space is read from now on.
    void MeasureSpaceWith(Measure measure) { measure_ = std::move(measure); }
    // Allows sizes of at most digits figures.
    void LimitSizeDigits(int digits);
    // Asks where the unit goes and shows that filesystem's size and free space.
    void ChooseFile();
    // Whether the page is filled: a name, a file, and a size unless the storage grows.
    bool Complete() const;
    // The size asked in bytes (0 with an empty edit).
    int64_t RequestedSize() const;
    // Bytes free on the chosen file's filesystem (0 before a file is chosen, -1 when unreadable).
    int64_t FreeSpace() const { return diskFree_; }
    QString Name() const;
    QString Path() const;
    // Whether the whole size is to be reserved now.
    bool ReserveNow() const;
    // What choosing each storage does to the size's controls.
    void GrowingChosen();
    void FixedSizeChosen();

  private:
    void EnableSize(bool enabled);

    QWidget* dialogOwner_;
    Measure measure_;
    int64_t diskSize_ = 0;
    int64_t diskFree_ = 0;

    QWidget* tbDatosUnidad_;
    QLabel* Label5_;
    QLabel* Label3_;
    QLineEdit* txtNombreUnidad_;
    QLabel* Label6_;
    QLabel* lblRutaUnidad_;
    QPushButton* btnGuardarUnidad_;
    QLabel* lblPartSize_;
    QGroupBox* grpStore_;
    QRadioButton* rbAlmacenamientoDinamico_;
    QRadioButton* rbAlmacenamientoEstatico_;
    QLabel* lblTamUnidad_;
    QLineEdit* txtTamUnidad_;
    QComboBox* cmbTamUnidad_;
    QCheckBox* swReservarAhora_;
    QLabel* lblReservarAhora_;
};

// 3: how the unit is locked, and the password of the second step with its strength.
class NewUnitSecurityPage : public QObject {
    Q_OBJECT
  public:
    explicit NewUnitSecurityPage(QObject* owner);
    QWidget* Page() const { return tbSeguridad_; }
    std::vector<QWidget*> TabStops() const;
    // The chosen way that is shown (null when none is).
    QWidget* ChosenControl() const;

    // Whether the page is filled: a password of some strength, repeated, when it asks for one.
    bool Complete() const;
    // The unit is left unencrypted.
    bool Plain() const;
    QString Password() const;

    // What choosing each way does to the password's controls.
    void OneStepChosen();
    void TwoStepsChosen();
    // Shows the strength of the password typed.
    void PasswordChanged();

  private:
    QWidget* tbSeguridad_;
    QLabel* Label7_;
    QLabel* Label10_;
    QRadioButton* rbSinCifrar_;
    QRadioButton* rbCifradoSimple_;
    QRadioButton* rbCifradoDoblePaso_;
    QLabel* lblPass_;
    QLineEdit* txtPass_;
    QLabel* lblRepeatPass_;
    QLineEdit* txtRepeatPass_;
    QProgressBar* pbKeyValue_;
    QLabel* lblKeyValue_;
};

// 4: the unit was made.
class NewUnitSuccessPage : public QObject {
    Q_OBJECT
  public:
    explicit NewUnitSuccessPage(QObject* owner);
    QWidget* Page() const { return tbMsgExito_; }
    QString Text() const;

  private:
    QWidget* tbMsgExito_;
    QLabel* Label8_;
};
