#pragma once
// TframeEncDec: the encrypt/decrypt screen. The user collects files and folders in a file list
// (picked, or dropped on it), chooses the key (the own DNA, or an independent one from a ".dna" file
// that the screen can also create), sets the options (one packed output, keep or replace the
// originals, a destination folder) and starts the job: the encryption module works on its own
// thread while the shared monitor (ui::ProgressMonitor, every 30 ms) shows its record on the host's
// progress overlay and, at the end, one message. The overlay covers the window, so one job runs at a
// time.
// The ".dna" key-file format is protect/encdec/DnaFile.h.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <filesystem>

#include "cipher/Dna.h"
#include "protect/encdec/DnaFile.h"
#include "protect/encdec/Uencdecmodule.h"
#include "protect/ui/DestinationChoice.h"
#include "protect/vault/Uencdecoperation.h"
#include "protect/vault/VirtualFileTree.h"
#include "ui/JobRunner.h"

class QMimeData;
class ScreenHost;
class TOverlay;
class TVFTViewer;
namespace ui {
class ProgressMonitor;
struct ProgressReading;
}  // namespace ui

class TframeEncDec : public QWidget {
    Q_OBJECT
  public:
    // The host stays for the screen's lifetime; its window holds the settings overlay.
    explicit TframeEncDec(ScreenHost& host, QWidget* parent = nullptr);
    // Waits for a job still running (the main window never closes during one).
    ~TframeEncDec() override;

    void SetEncryptMode();
    void SetDecryptMode();
    // The paths dropped on the list (file URLs only).
    void FilesDropped(const QMimeData* data);
    void AddDroppedPaths(const QStringList& paths);

    // What a click on each of these buttons does.
    void btnExaminarDNAClick();
    void btnNewDNAClick();
    void btnAbrirArchivosClick();
    void btnAbrirDirectorioClick();
    void btnEncSettingsClick();
    void btnCloseSettingsClick();
    void btnOperarClick();

    bool Running() const { return running_; }

    // The ".dna" file chosen for the independent key ("" until one is chosen or created).
    QString ChosenDnaPath() const;
    // The own key's choice names the signed-in user: "I (username)", in each language.
    void ShowSignedInUser(const QString& username);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tests stand in for the engine's worker: they write the job's record and show it.
    friend struct EncDecScreenTestPeer;

    // --- handlers ---
    void AbortOperationClick();
    void rbYoChange();
    void rbDNAIndependienteChange();
    void btnEliminarItemClick();
    void btnFileBackClick();
    void swReemplazarOriginalesSwitch();
    void rbCarpetaEspecificaChange();
    void btnSelFolderClick();
    // The record onto the overlay now (the monitor's tick), and the job's end.
    void ProgressUpdate();
    void ResultStep();

    // --- state ---
    TVirtualFileTree tree;
    TVFTViewer* viewer;
    EncDecOperation operation;
    EncDecModule module;
    uint8_t encryptMode = 1;     // 1 encrypt, 0 decrypt
    QString destinationFolder;   // chosen with btnSelFolder; used while "specific folder" is on
    QStringList lastSkipped;     // items the last job left alone (named in its success message)
    QStringList lastSkippedWhy;  // and why, one each
    QStringList lastNotReached;  // items after a ".kxf" that the last decryption never reached
    // Entries of its folders no job carries (pipes, sockets, devices, links not followed, folders that
    // cannot be listed), and why, one each.
    QStringList lastLeftOut;
    QStringList lastLeftOutWhy;

    // --- controls ---
    QGroupBox* gbOwner;
    QRadioButton* rbYo;
    QRadioButton* rbDNAIndependiente;
    QPushButton* btnExaminarDNA;
    QPushButton* btnNewDNA;
    QLabel* lblRutaDNA;
    QFrame* rctFileContainer;
    QWidget* rctViewControl;
    QPushButton* btnAbrirArchivos;
    QPushButton* btnAbrirDirectorio;
    QPushButton* btnEliminarItem;
    QPushButton* btnFileBack;
    QPushButton* btnEncSettings;
    QPushButton* btnOperar;
    TOverlay* rctAdvancedOptions;
    QCheckBox* swArchivoUnico;
    QLabel* Label11;
    QCheckBox* swConservarArchivos;
    QLabel* Label9;
    QCheckBox* swReemplazarOriginales;
    QLabel* Label10;
    protectdialogs::DestinationChoice destination_{};  // GroupBox1 and the choices in it
    QPushButton* btnCloseSettings;

    void BuildOwnerBox();
    void BuildFileArea();
    void BuildAdvancedOptions();
    // Tab order and accessible names (in the active language) of the screen and its options panel.
    void SetKeyboardOrderAndNames();
    void ApplyMode(bool encrypt);
    void ResetOperation();
    // What the monitor shows of operation.
    void ReadProgress(ui::ProgressReading& reading) const;
    // Fills operation.dna from the chosen key; false (and a message shown) when there is none.
    bool TakeKey();
    // The items the engine will pass over, named in the success message.
    void NoteItemsLeftAlone(const std::vector<std::filesystem::path>& sources);
    // The last job's result message: the outcome, the files it was about and why, what was written.
    QString ResultText(int32_t result) const;
    void ShowMessage(const QString& text);
    void ShowFileReadError(const QString& path);

    ScreenHost& host_;
    bool running_ = false;
    ui::ProgressMonitor* monitor_;
    // The module's job, followed until the screen closes: from then on its questions are answered as
    // cancelled.
    ui::JobRunner jobs_{this};
    QPointer<TOverlay> advancedOptions_;
};
