#pragma once
// TfrmNewVirtualUnit: the modal wizard that creates a new unit file. Four pages (welcome; name,
// location and storage; security; success), each a part that owns its controls (NewUnitPages.h), and
// the creation on a worker while an overlay shows its progress. The wizard puts the pages in its stack,
// moves between them with its buttons and orders their controls for Tab. Its loading overlay and its message
// box are the shared parts (ui/LoadingOverlay.h, ui/MessageOverlay.h), its own instances over its own
// window; a created unit's success text is said to a screen reader as it appears. The owner asks
// CreatedUnit() once it has closed. A unit under a DNA is made with the signed-in user's own DNA from the
// data module the opener hands.
//
// While the unit is being created the form refuses to close: the worker's result comes back to it.
// A failed creation says so, stays on the security page and leaves no file behind.
// The pages' controls, which callers find by object name.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "cipher/Dna.h"
#include "protect/ui/NewUnitPages.h"
#include "ui/JobRunner.h"

class Tdata;
class LoadingOverlay;
class MessageOverlay;
struct NewUnitCreationJob;
namespace ui {
class ProgressMonitor;
struct ProgressReading;
}  // namespace ui

class TfrmNewVirtualUnit : public QDialog {
    Q_OBJECT
  public:
    // dm: the data module whose signed-in user the unit is made for (none: only a unit without a key
    // could be made, and the wizard refuses the others).
    explicit TfrmNewVirtualUnit(QWidget* owner = nullptr, Tdata* dm = nullptr);
    ~TfrmNewVirtualUnit() override;

    static constexpr int64_t kMB = NewUnitDataPage::kMB;
    static constexpr int64_t kGB = NewUnitDataPage::kGB;

    // Bytes of a filesystem; -1 each when it cannot be read.
    using DiskSpace = NewUnitDataPage::DiskSpace;
    // The filesystem holding the folder of a chosen unit path (QStorageInfo by default).
    static DiskSpace SpaceOf(const QString& unitPath);

    // Seam for tests: where the chosen folder's free space is read (the save dialog is
    // dialogs::AskFile).
    void MeasureSpaceWith(std::function<DiskSpace(const QString& unitPath)> measure);

    // The unit the wizard made, for its owner to open and list.
    struct NewUnit {
        QString path;
        bool underDna = true;  // made with the user's own DNA, not left unencrypted
        QString password;      // of the second step (empty without one)
    };
    // Nothing unless a unit was made.
    std::optional<NewUnit> CreatedUnit() const;

    // --- handlers ---
    void FormCreate();
    void btnGuardarUnidadClick();
    void txtPassChangeTracking();
    void btnSiguienteClick();
    void tmrCheckInputTimer();
    void btnCancelarClick();
    void btnAnteriorClick();
    void rbAlmacenamientoDinamicoChange();
    void rbAlmacenamientoEstaticoChange();
    void rbCifradoSimpleChange();
    void rbCifradoDoblePasoChange();
    // One pass of the creation's monitor now (it passes every 100 ms while a unit is being made).
    void timerLoadingTimer();
    void btnCloseOwnMessageClick();

    // The size asked on page 2 in bytes (0 with an empty edit).
    int64_t RequestedSize() const;
    // Whether Next would be enabled now.
    bool NextAllowed() const;
    bool Creating() const { return creating_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    static constexpr int kLoadingPeriodMs = 100;  // between two passes over the creation's progress

    void BuildFrame();
    void BuildPages();
    void BuildOverlays();
    void ConnectControls();
    // Tab order, accessible names and the default button.
    void SetKeyboardOrderAndNames();
    // Gives the focus to the first control of the page shown (Next where the page has none).
    void FocusPage();
    void ShowMessage(const QString& text);
    void StartCreation();
    void FinishCreation(bool created, const QString& path);
    // What a pass of the monitor shows on the wizard's own loading overlay.
    void ShowCreationProgress(const ui::ProgressReading& reading);

    Tdata* dm_;
    bool creating_ = false;
    std::shared_ptr<NewUnitCreationJob> job_;  // the creation running now
    // The creation's worker; the wizard's end waits for it.
    ui::JobRunner jobs_{this};
    bool createdPlain_ = false;  // the unit made was left unencrypted

    // --- state of the creation ---
    std::atomic<int32_t> creationProgress{0};
    bool stopSpinner = false;
    bool unitCreated = false;
    QString createdUnitPath;
    QString newUnitName;
    QString newUnitPath;
    QString newUnitPassword;

    // --- its pages (children of the wizard) ---
    NewUnitWelcomePage* welcome_;
    NewUnitDataPage* unitData_;
    NewUnitSecurityPage* security_;
    NewUnitSuccessPage* success_;

    // --- its own controls: the side picture, the page stack and the buttons that move through it ---
    QFrame* imgSide;
    QStackedWidget* tbcNavigator;
    QPushButton* btnAnterior;
    QPushButton* btnSiguiente;
    QPushButton* btnCancelar;
    LoadingOverlay* rctLoading;         // the creation's, with its percentage
    MessageOverlay* rctGeneralMessage;  // the wizard's own messages
    QTimer* tmrCheckInput;
    ui::ProgressMonitor* timerLoading;  // runs while a unit is being made
};
