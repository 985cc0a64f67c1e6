#pragma once
// TframeVirtualUnits: the virtual-units screen. A list of the user's units (from the store), the
// new-unit wizard, the import of a unit file, opening a unit (owner check, password, lock-out after
// five wrong answers with a five-minute countdown), and the open unit's tree in the file-tree viewer:
// filling it with files and folders, deleting entries, extracting and opening files, each long step on
// a job (ui::JobRunner) with a progress overlay and a cancel button.
//
// A job never touches a widget: it writes the atomics of `operation` (or extractPercent) and the
// shared monitor (ui::ProgressMonitor) shows them every 30 ms; its end comes back as the job's
// callback. The job works on the screen's open unit, so the screen stops it and waits for it before
// it goes away (ui::JobRunner).
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "cipher/Dna.h"
#include "protect/vault/Uencdecoperation.h"
#include "protect/vault/UnitLock.h"
#include "protect/vault/VirtualUnit.h"
#include "ui/JobRunner.h"

class ProgressOverlay;
class QMimeData;
class ScreenHost;
class TClickLabel;
class TNameLabel;
class TOverlay;
class TVFTViewer;
class Tdata;
struct VUEntry;
namespace ui {
class ProgressMonitor;
struct ProgressReading;
}  // namespace ui

class TframeVirtualUnits : public QWidget {
    Q_OBJECT
  public:
    // The host stays for the screen's lifetime; its window holds the item menu and the progress overlay.
    explicit TframeVirtualUnits(ScreenHost& host, QWidget* parent = nullptr);
    ~TframeVirtualUnits() override;

    // --- list, wizard, import, navigation ---
    // Shows the list page and reloads the list. Called by the main window after each log-in.
    void ShowVUList();
    void LoadVUList();
    void btnAddVUMouseUp();
    void Label9Click();
    void btnBackMouseUp();
    // The owner check shared by the import and the opening: the header decrypted with the user's own
    // DNA. A header that cannot be read says why; one keyed to another DNA shows
    // ":uv_not_this_contact:" on an import, and on the opening of a listed unit (which was the user's
    // when it was listed) that it is damaged or was replaced.
    vault::HeaderResult ReadUnitHeader(const QString& path, vault::UnitHeader& header, bool listed = false);
    // The message of a unit that cannot be opened (headKey ":uv_fail_open:") or saved
    // (":uv_fail_save:"): the headline, the reason and the unit's file. A unit that is not the user's
    // is one that was listed (see ReadUnitHeader).
    static QString UnitFailureText(const char* headKey, vault::UnitError why, const QString& path);

    // --- opening and lock-out ---
    void lstUnidadesItemClick(QListWidgetItem* item);
    // Opens the unit and, when it opened, shows its top folder on the unit page.
    void OpenAndShow(const QString& path);
    // Opens the unit into `vu` (empty whatever the outcome before it is tried).
    void OpenVU(const QString& path);
    // Shows the lock message for lockTime and starts the countdown (nothing when no lock runs).
    void ShowMsgBlockVU();
    // One countdown step (the 800 ms timer's slot).
    void CountdownTick();

    // --- filling and extraction ---
    void VUUpdate();
    void ExtractFile(TVirtualFile* entry, const QString& folder, bool open);
    void ExtractFolder(TVirtualFileTree* node, const QString& folder);
    // The item menu for item at (x, y) of the window; the focus goes to its first row.
    void ViewerItemMenu(QListWidgetItem* item, int x, int y);
    void ViewerOpenItem(QListWidgetItem* item);
    void ViewerDropFiles(const QStringList& paths);
    void btnAbrirArchivosMouseUp();
    void btnAbrirDirectorioMouseUp();
    void btnEliminarItemMouseUp();
    void btnFileBackMouseUp();
    void lyItemMenuMouseDown();
    void rctOpenMouseDown();
    void rctExtractMouseDown();
    void rctDeleteMouseDown();
    void btnProgressCancelMouseUp();
    // The item menu's top-left corner for a pointer at (x, y) in a window of w x h.
    static QPoint ItemMenuPosition(int x, int y, int w, int h);
    // A pass of the monitor now: the running job's progress onto the overlay.
    void MonitorTick();
    // A job runs (from its start until its callback has run).
    bool Busy() const { return job_ != Job::kNone; }

    // Removes the private folder of opened files (the program is ending).
    void Shutdown();
    // Removes the plain copies of the files opened from the unit (it is being locked or left).
    void RemoveOpenedFiles();
    // The private (0700) folder that opened files are extracted into; created on first use.
    std::filesystem::path OpenedFilesDir();
    // Removes the folders of opened files that runs no longer alive left in the private folder.
    static void RemoveStaleOpenedDirs(const std::filesystem::path& privateDir);

    // --- what callers see and replace ---
    // The unit open on the screen (not ready when none is), and the record of the running or last job.
    const TVirtualUnit& Unit() const { return vu; }
    const EncDecOperation& Operation() const { return operation; }
    // Seams (tests replace them): the local time as a day count, and where the wrong answers and
    // locks of units are kept (the data module's store unless replaced; store outlives the screen).
    // The password prompt, the wrong-password message and the wizard go through dialogs::
    // (ui/Dialogs.h) and the host, where tests answer them.
    void UseClock(std::function<double()> clock);
    void UseLockStore(vault::VuLockStore& store);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<double()> now;  // local time as a day count
    vault::VuLockStore* lockStore;

    // --- state ---
    uint16_t lockMinutes = 0;
    uint16_t lockSeconds = 0;
    EncDecOperation operation;
    QString unitPath;
    QString lockText;
    TVirtualFile* extractEntry = nullptr;
    TVirtualFileTree* extractNode = nullptr;
    QString extractPath;
    std::atomic<int32_t> extractPercent{0};
    std::atomic<bool> extractCancel{false};
    bool openAfterExtract = false;
    double lockTime = 0.0;
    TVFTViewer* viewer = nullptr;
    TVirtualUnit vu;
    QListWidgetItem* menuItem = nullptr;
    bool menuItemIsFolder = false;
    bool stopLoading = true;

    // --- controls ---
    QWidget* Layout1;
    QPushButton* btnBack;
    QLabel* lblUVList;
    TClickLabel* Label9;
    QStackedWidget* tcUVContainer;
    QWidget* tiUVList;
    QWidget* tiUV;
    QListWidget* lstUnidades;
    QPushButton* btnAddVU;
    QLabel* imgNoVU;
    QLabel* lblNoVu;
    QWidget* lyFiles;
    QFrame* rctFileContainer;
    QFrame* rctViewControl;
    QPushButton* btnAbrirArchivos;
    QPushButton* btnAbrirDirectorio;
    QPushButton* btnEliminarItem;
    QPushButton* btnFileBack;
    TNameLabel* lblUVName;
    TOverlay* lyItemMenu;
    QFrame* rctItemMenu;
    QFrame* rctOpen;
    QFrame* rctExtract;
    QFrame* rctDelete;
    ProgressOverlay* rctProgress;  // the screen's own, over the host's window
    QTimer* tmrCountdown;

    enum class Job { kNone, kUpdate, kExtractFile, kExtractFolder };
    // The data module the host hands now (null when none is open).
    Tdata* Dm() const;
    // The signed-in user's own DNA from the host's data module; nullopt without one.
    std::optional<DNA> OwnDna() const;
    void BuildListPage();
    void BuildUnitPage();
    void BuildOverlays();
    // Tab order and accessible names (in the active language) of the screen and its item menu.
    void SetKeyboardOrderAndNames();
    QListWidgetItem* AddUnitItem(const VUEntry& entry);
    // The security mode word at the start of a unit file; -1 when it cannot be read.
    static int32_t ReadUnitMode(const QString& path);
    void ResetOperation();
    // The password loop: the accepted password, or nullopt when the open ends.
    std::optional<QString> AskUnitPassword(const QString& fileName, const std::string& digest);
    // Runs work as the screen's one job; FinishJob runs on the GUI thread once it has ended.
    void StartJob(Job job, std::function<void()> work);
    void FinishJob();
    // What the monitor shows of the running job's record.
    void ReadProgress(ui::ProgressReading& reading) const;

    ScreenHost& host_;
    Job job_ = Job::kNone;
    ui::ProgressMonitor* monitor_ = nullptr;
    std::atomic<bool> extractOk_{false};
    QString countdownFile_;        // the file name whose lock the countdown shows
    QStringList updateShownPath_;  // the viewer's folder when the running update started
    QString updateOutcome_;        // said once the running update has saved the unit
    std::filesystem::path openedDir_;
    QWidget* emptyBox_ = nullptr;
    std::unique_ptr<vault::VuLockStore> ownedStore_;
    // Last: the job is stopped and waited for before anything it works on goes.
    ui::JobRunner jobs_{this};
};
