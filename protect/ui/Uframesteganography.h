#pragma once
// TframeSteganography: hides one file inside a BMP picture, or takes it back out, under the own DNA
// or an independent one from a ".dna" file (which the screen can create, in hide mode). A chosen
// picture is looked at off the GUI thread (a BMP by its header and a sampled preview, so one of any
// size the engine takes is taken in bounded memory); a picture of another format is converted to BMP
// after a question, beside the original under a free name. For hiding, a BMP must hold its pixels
// in plain rows (which hiding changes by their lowest bits) and be large enough: 80,000 bytes plus
// 24 per byte of the file when the two are chosen (a BMP below 80,000 bytes carries nothing and is
// refused as soon as it is chosen), 50,000 plus 24 per byte when the hiding runs. The engine works
// on a job of its own (ui::JobRunner) while the host's progress overlay shows how far it is; an
// extraction can be cancelled there, a hiding cannot (the engine has no stop for it). Every message
// goes through the host's message overlay.
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "cipher/Dna.h"
#include "ui/JobRunner.h"

class ScreenHost;
namespace ui {
class ProgressMonitor;
}  // namespace ui
namespace stegopicture {
struct Look;
}  // namespace stegopicture

class TframeSteganography : public QWidget {
    Q_OBJECT
  public:
    // The host stays for the screen's lifetime.
    explicit TframeSteganography(ScreenHost& host, QWidget* parent = nullptr);
    // Waits for a job still running (an extraction is told to stop first).
    ~TframeSteganography() override;

    void SetHideMode();
    void SetExtractMode();
    // The own key's choice reads "I (username)", in the active language and after each switch.
    void ShowUserName(const QString& username);

    // The choices ("" when none).
    QString ImagePath() const { return imagePath_; }
    QString FilePath() const { return filePath_; }
    QString ChosenDnaPath() const;
    // A hiding or an extraction is under way (the progress overlay is shown).
    bool Running() const { return job_ != nullptr; }
    // A chosen picture is being looked at (its preview made, its format checked).
    bool Looking() const { return looking_; }
    // The largest preview shown.
    static constexpr QSize kPreviewBox{600, 200};

    // Capacity rules (whole file sizes in bytes).
    static constexpr int64_t kChoiceReserve = 80000;
    static constexpr int64_t kRunReserve = 50000;
    static constexpr int64_t kBytesPerByte = 24;

  private:
    // --- handlers ---
    void rbDNAOtherChange();
    void btnExaminarDNAClick();
    void btnNewDNAClick();
    void btnSearchImgClick();
    void btnSearchFileClick();
    void btnEsteOperarClick();

    void SetImage(const QString& path);
    void SetFile(const QString& path);
    void ShowPreview(const QPixmap& picture);
    void ResetChoices();
    void ShowMessage(const QString& text);
    // The look at the picture chosen as the generation-th choice has ended (a later choice wins).
    void PictureLooked(const QString& path, int generation, const stegopicture::Look& look);
    // Accessible names and hints that follow the mode.
    void NameModeControls();

    struct Job;
    struct Outcome;
    // Fills key from the chosen DNA; false (and a message shown) when there is none.
    bool TakeKey(DNA& key);
    // The checks a hiding makes just before it runs; false (and a message shown when there is one)
    // when it must not run.
    bool HideMayRun();
    // The worker's part: runs the engine on the job; reaches nothing of the screen.
    static Outcome RunEngine(Job& job);
    void StartJob(std::shared_ptr<Job> job);
    void JobEnded(const std::optional<Outcome>& outcome);

    QPixmap defaultPreview;
    uint8_t hideMode = 1;  // 1 hide, 0 extract

    QGroupBox* gbOwner;
    QRadioButton* rbYo;
    QRadioButton* rbDNAOther;
    QPushButton* btnExaminarDNA;
    QPushButton* btnNewDNA;
    QLabel* lblPathDNA;
    QLabel* imgPreview;
    QPushButton* btnEsteOperar;
    QFrame* Layout1;
    QLabel* Label14;
    QLabel* lblImageFile;
    QPushButton* btnSearchImg;
    QPushButton* btnSearchFile;
    QLabel* lblFile;
    QLabel* Label15;

    ScreenHost& host_;
    QString imagePath_;
    QString filePath_;
    std::shared_ptr<Job> job_;  // the running one, null when none
    bool looking_ = false;
    int lookGeneration_ = 0;
    ui::ProgressMonitor* monitor_;
    // The hiding or extraction, and the looks at chosen pictures: stopped and waited for at the close.
    ui::JobRunner jobs_{this};
};
