#include "protect/ui/Uframesteganography.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <atomic>
#include <cstring>
#include <string>

#include "cipher/Zarnithbmp.h"
#include "cipher/Zarnithstatic.h"
#include "data/Udatamodule.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SecretWipe.h"
#include "protect/encdec/DnaFile.h"
#include "protect/ui/PathText.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uframesteganography_picture.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/DisplayName.h"
#include "ui/FormHelpers.h"
#include "ui/Habits.h"
#include "ui/ProgressMonitor.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

namespace {

using protectui::ExtensionOf;
using protectui::LastComponent;
using protectui::ToPath;

bool IsFile(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && fs::is_regular_file(ToPath(path), ec);
}

// The size of a file that can be opened for reading; -1 when it cannot.
int64_t Measure(const QString& path) {
    const int fd = ::open(ToPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return end < 0 ? -1 : static_cast<int64_t>(end);
}

// A BMP by its content, whatever its name says, that can carry a hidden file without damage.
bool CarriesHiddenFile(const QString& path) {
    const auto header = stegopicture::ReadBmpHeader(ToPath(path));
    return header && stegopicture::CarriesHiddenFile(*header);
}

// A path label (as forms::PathLabel) that shows a chosen path drawn safe and elided in its middle to
// the width it is given, so the name at its end stays in sight; the whole safe path is its hint.
// With no path it shows its language key's text. The button that chooses the path is described by
// the chosen file's name (or that text), so a screen reader says what is chosen where it chooses.
class ChosenPathLabel : public QLabel {
  public:
    ChosenPathLabel(QWidget* parent, const char* name, QWidget* chooser) : QLabel(parent), chooser_(chooser) {
        setObjectName(name);
        SetStyleLookup(this, "toolbuttonlabel");
        setMinimumWidth(120);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        ui::WhenLanguageChanges(this, [this] { Describe(); });
    }
    void SetPath(const QString& path, const char* emptyKey) {
        path_ = path;
        emptyKey_ = emptyKey;
        setToolTip(display::SafeName(path));
        if (path.isEmpty())
            lang::SetLangText(this, emptyKey);
        else
            Elide();
        Describe();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (!path_.isEmpty()) Elide();
    }

  private:
    void Elide() {
        const int width = contentsRect().width() > 0 ? contentsRect().width() : 300;
        forms::SetPlainText(this, display::ElidedName(path_, fontMetrics(), width - 2 * margin()));
    }
    void Describe() {
        if (emptyKey_ == nullptr) return;
        chooser_->setAccessibleDescription(path_.isEmpty() ? lang::Translate(emptyKey_)
                                                           : display::SafeName(QFileInfo(path_).fileName()));
    }
    QWidget* chooser_;
    QString path_;
    const char* emptyKey_ = nullptr;
};

QString WithKb(const char* key, int64_t kb) {
    return lang::Translate(key) + " \n" + QString::number(kb) + " KB";
}

// The picture the preview shows while nothing is chosen.
QPixmap MakeDefaultPreview(const QWidget* host) {
    QPixmap pm(600, 200);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xEE, 0xF2, 0xF8));
    QPen pen(QColor(0xB8, 0xC4, 0xD8));
    pen.setStyle(Qt::DashLine);
    pen.setWidth(2);
    p.setPen(pen);
    p.drawRoundedRect(QRectF(2, 2, 596, 196), 14, 14);
    const QIcon icon = QIcon::fromTheme("image-x-generic", host->style()->standardIcon(QStyle::SP_FileIcon));
    icon.paint(&p, QRect(268, 68, 64, 64));
    return pm;
}

// Renames without replacing: false when the target exists or the rename failed.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A filesystem without the flag: a hard link fails on an existing name as well.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

// One hiding or extraction: what its worker reads and writes. The screen keeps it to follow the
// progress and to ask an extraction to stop; the key is wiped when the last holder lets it go.
struct TframeSteganography::Job {
    bool hide = true;
    std::string picture;
    std::string file;
    DNA key = dna::Zero();
    std::atomic<int32_t> percent{0};
    std::atomic<uint8_t> abortFlag{0};  // bit 0: stop (an extraction, before its next chunk)

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
};

struct TframeSteganography::Outcome {
    int32_t code = kStegoInternal;
    QString storedName;  // after an extraction: the name recorded with the file
};

TframeSteganography::TframeSteganography(ScreenHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frameSteganography");
    TVFTViewer::EnsureIconTheme();

    std::tie(gbOwner, rbYo, rbDNAOther, btnExaminarDNA, btnNewDNA, lblPathDNA) =
        protectdialogs::MakeOwnerKeyBox(this, "rbDNAOther", "lblPathDNA").Parts();
    // The key choices sit on the box's white whatever the system's colours: their marks are drawn in
    // the box's colours too, so the chosen one shows under a dark scheme as well.
    for (QRadioButton* choice : {rbYo, rbDNAOther}) {
        QPalette marks = choice->palette();
        for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
            marks.setColor(role, QColor(0xFF, 0xFF, 0xFF));
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            marks.setColor(role, QColor(0x1B, 0x24, 0x40));
        choice->setPalette(marks);
    }

    defaultPreview = MakeDefaultPreview(this);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName("imgPreview");
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setFixedHeight(200);
    imgPreview->setMinimumWidth(200);
    ShowPreview(defaultPreview);

    Layout1 = new QFrame(this);
    Layout1->setObjectName("Layout1");
    SetStyleLookup(Layout1, "filecontainerstyle");
    Label14 = new QLabel(Layout1);
    Label14->setObjectName("Label14");
    lang::SetLangText(Label14, ":select_image_text:");
    btnSearchImg = forms::IconButton(Layout1, "btnSearchImg", "image-x-generic", QStyle::SP_DialogOpenButton,
                                     ":select_image:");
    lblImageFile = new ChosenPathLabel(Layout1, "lblImageFile", btnSearchImg);
    Label15 = new QLabel(Layout1);
    Label15->setObjectName("Label15");
    btnSearchFile =
        forms::IconButton(Layout1, "btnSearchFile", "document-open", QStyle::SP_FileIcon, nullptr);
    lblFile = new ChosenPathLabel(Layout1, "lblFile", btnSearchFile);
    auto* grid = new QGridLayout(Layout1);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(10);
    grid->addWidget(Label14, 0, 0);
    grid->addWidget(btnSearchImg, 0, 1);
    grid->addWidget(lblImageFile, 0, 2);
    grid->addWidget(Label15, 1, 0);
    grid->addWidget(btnSearchFile, 1, 1);
    grid->addWidget(lblFile, 1, 2);
    grid->setColumnStretch(2, 1);

    btnEsteOperar = forms::MakePlainButton(this, "btnEsteOperar");
    btnEsteOperar->setMinimumSize(150, 40);
    btnEsteOperar->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(gbOwner);
    layout->addWidget(imgPreview);
    layout->addWidget(Layout1);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnEsteOperar);
    layout->addLayout(bottom);

    connect(rbDNAOther, &QRadioButton::toggled, this, [this] { rbDNAOtherChange(); });
    connect(btnExaminarDNA, &QPushButton::clicked, this, [this] { btnExaminarDNAClick(); });
    connect(btnNewDNA, &QPushButton::clicked, this, [this] { btnNewDNAClick(); });
    connect(btnSearchImg, &QPushButton::clicked, this, [this] { btnSearchImgClick(); });
    connect(btnSearchFile, &QPushButton::clicked, this, [this] { btnSearchFileClick(); });
    connect(btnEsteOperar, &QPushButton::clicked, this, [this] { btnEsteOperarClick(); });
    monitor_ = new ui::ProgressMonitor(
        this, [this] { return &host_.Progress(); },
        [this](ui::ProgressReading& r) {
            if (job_) r.percent = job_->percent.load();
        });

    // Names for a screen reader where the control shows no text of its own or where its group's
    // title would be read instead (the two key choices).
    lang::SetLangName(rbDNAOther, ":stand_alone_dna:");
    lang::SetLangName(btnExaminarDNA, ":look_for_dna:");
    lang::SetLangName(btnNewDNA, ":create_dna:");
    lang::SetLangName(btnSearchImg, ":select_image:");
    // Tab goes as the eye reads: the key, the picture, the file, the button.
    setTabOrder(rbYo, rbDNAOther);
    setTabOrder(rbDNAOther, btnExaminarDNA);
    setTabOrder(btnExaminarDNA, btnNewDNA);
    setTabOrder(btnNewDNA, btnSearchImg);
    setTabOrder(btnSearchImg, btnSearchFile);
    setTabOrder(btnSearchFile, btnEsteOperar);
    // Return and Enter press the focused button, as Space does.
    InstallReturnPressesButtons();

    // Hide mode at start.
    hideMode = 0;
    SetHideMode();
    SetImage(QString());
}

TframeSteganography::~TframeSteganography() {
    monitor_->Stop();
    // An extraction is told to stop (a hiding cannot be); each job is waited for.
    jobs_.Close();
}

QString TframeSteganography::ChosenDnaPath() const {
    return lblPathDNA->toolTip();
}

void TframeSteganography::ShowUserName(const QString& username) {
    // Keyed, so that a later language change translates the word and keeps the name.
    lang::SetLangText(rbYo, ":me:", " (" + username + ")");
}

void TframeSteganography::ShowMessage(const QString& text) {
    host_.ShowMessage(text);
}

void TframeSteganography::ShowPreview(const QPixmap& picture) {
    imgPreview->setPixmap(picture.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TframeSteganography::SetImage(const QString& path) {
    imagePath_ = path;
    static_cast<ChosenPathLabel*>(lblImageFile)->SetPath(path, ":unselected_image:");
}

void TframeSteganography::SetFile(const QString& path) {
    filePath_ = path;
    static_cast<ChosenPathLabel*>(lblFile)->SetPath(path, ":unselected_file:");
}

void TframeSteganography::NameModeControls() {
    // The file picker chooses the file to hide, or where the extracted file goes.
    const char* key = hideMode == 1 ? ":file_to_crypt:" : ":file_to_decrypt:";
    lang::SetLangHint(btnSearchFile, key);
    lang::SetLangName(btnSearchFile, key);
}

void TframeSteganography::ResetChoices() {
    SetImage(QString());
    SetFile(QString());
    ShowPreview(defaultPreview);
}

void TframeSteganography::SetHideMode() {
    if (hideMode == 1) return;
    btnNewDNA->show();
    lang::SetLangText(btnEsteOperar, ":hide:");
    lang::SetLangText(Label15, ":file_to_crypt:");
    SetStyleLookup(btnEsteOperar, "buttonstyleEncrypt");
    btnEsteOperar->style()->unpolish(btnEsteOperar);
    btnEsteOperar->style()->polish(btnEsteOperar);
    ShowPreview(defaultPreview);
    // A file chosen for the other mode must not become this mode's input or output.
    SetFile(QString());
    hideMode = 1;
    NameModeControls();
}

void TframeSteganography::SetExtractMode() {
    if (hideMode == 0) return;
    btnNewDNA->hide();
    lang::SetLangText(btnEsteOperar, ":extract:");
    lang::SetLangText(Label15, ":file_to_decrypt:");
    SetStyleLookup(btnEsteOperar, "buttonstyleDecrypt");
    btnEsteOperar->style()->unpolish(btnEsteOperar);
    btnEsteOperar->style()->polish(btnEsteOperar);
    ShowPreview(defaultPreview);
    SetFile(QString());
    hideMode = 0;
    NameModeControls();
}

void TframeSteganography::rbDNAOtherChange() {
    const bool on = rbDNAOther->isChecked();
    btnExaminarDNA->setEnabled(on);
    btnNewDNA->setEnabled(on);
    lblPathDNA->setEnabled(on);
}

void TframeSteganography::btnExaminarDNAClick() {
    protectdialogs::BrowseDnaFile(host_, lblPathDNA);
}

void TframeSteganography::btnNewDNAClick() {
    protectdialogs::CreateDnaFile(host_, lblPathDNA, lang::Translate(":save_as:"), QStringLiteral("DNA (*)"));
}

void TframeSteganography::btnSearchImgClick() {
    const QString path = dialogs::AskFile(
        host_.DialogOwner(),
        {dialogs::Kind::kOpenFile, lang::Translate(":select_image:"),
         lang::Translate(":all_image_file_supported:") + " (*.bmp *.jpg *.png *.jpeg)", QString()});
    if (path.isEmpty()) return;
    SetImage(path);
    ShowPreview(defaultPreview);
    // Looked at off the GUI thread: a large picture takes a while to read, and the window stays live.
    const int generation = ++lookGeneration_;
    looking_ = true;
    jobs_.Run([path] { return stegopicture::LookAt(path, kPreviewBox); },
              [this, path, generation](std::optional<stegopicture::Look> look) {
                  PictureLooked(path, generation, look ? *look : stegopicture::Look{});
              });
}

void TframeSteganography::PictureLooked(const QString& chosen, int generation,
                                        const stegopicture::Look& look) {
    if (generation != lookGeneration_) return;  // a later choice replaced this one
    looking_ = false;
    if (!look.readable) {
        ShowMessage(lang::Translate(":error_image_not_supported:"));
        return;
    }
    if (!look.preview.isNull()) ShowPreview(QPixmap::fromImage(look.preview));
    QString path = chosen;
    bool carries = look.carries;
    if (ExtensionOf(path) != QLatin1String(".bmp")) {
        if (dialogs::AskYesNo(host_.DialogOwner(), lang::Translate(":warning_convert_image:"))) {
            const QString converted = stegopicture::ConvertToBmp(path);
            if (converted.isEmpty()) {
                ShowMessage(lang::Translate(":error_image_not_supported:"));
                return;
            }
            path = converted;
            carries = true;  // the copy's pixels are plain rows
            SetImage(path);
        }
    }
    // A BMP whose pixels hiding would destroy is said so now; it can still be read from.
    if (hideMode == 1 && look.bmp && !carries) {
        ShowMessage(lang::Translate(":error_image_not_supported:"));
        return;
    }
    const bool fileChosen = IsFile(filePath_);
    // A BMP to hide in is measured at once; the rule below is for whole file sizes, which say nothing
    // of a picture of another format.
    const bool bmpToHideIn = hideMode == 1 && (look.bmp || path != chosen);
    if (!fileChosen && !bmpToHideIn) return;
    const int64_t pictureSize = Measure(path);
    if (pictureSize < 0) return;
    // A picture below the reserve carries nothing at all (its largest file would be a negative
    // size): it says so and is not kept.
    if (pictureSize < kChoiceReserve) {
        ShowMessage(lang::Translate(":stegano_image_holds_nothing:"));
        SetImage(QString());
        return;
    }
    if (!fileChosen) return;
    const int64_t fileSize = Measure(filePath_);
    if (fileSize < 0) return;
    if (fileSize > (pictureSize - kChoiceReserve) / kBytesPerByte) {
        ShowMessage(WithKb(":stegano_oversize_file:", (pictureSize - kChoiceReserve) / 24576));
        SetImage(QString());
    }
}

void TframeSteganography::btnSearchFileClick() {
    if (hideMode == 0) {
        const QString chosen =
            dialogs::AskFile(host_.DialogOwner(), {dialogs::Kind::kSave, lang::Translate(":save_as:"),
                                                   lang::Translate(":all_files:") + " (*)", QString()});
        if (!chosen.isEmpty()) SetFile(chosen);
        return;
    }
    const QString chosen =
        dialogs::AskFile(host_.DialogOwner(), {dialogs::Kind::kOpenFile, lang::Translate(":select_file:"),
                                               lang::Translate(":all_files:") + " (*)", QString()});
    if (chosen.isEmpty()) return;
    SetFile(chosen);
    if (!IsFile(imagePath_)) return;
    const int64_t pictureSize = Measure(imagePath_);
    const int64_t fileSize = Measure(filePath_);
    if (pictureSize < 0 || fileSize < 0) return;
    if (pictureSize < fileSize * kBytesPerByte + kChoiceReserve) {
        ShowMessage(WithKb(":stegano_oversize_image:", (fileSize * kBytesPerByte + kChoiceReserve) / 1024));
        SetFile(QString());
    }
}

TframeSteganography::Outcome TframeSteganography::RunEngine(Job& job) {
    // The idle release (and the heap's trim) is timed from the job's end, so what the picture's
    // buffers left in the heap goes back too.
    const filecipher::JobScope scope;
    secrets::WipedOnExit wipeKey(job.key);
    char storedName[kStegoStoredNameSize] = {};
    StegoOperation control;
    control.value = &job.percent;
    control.abortFlag = &job.abortFlag;
    control.storedName = storedName;
    control.storedNameSize = sizeof storedName;
    Outcome outcome;
    if (job.hide) {
        int32_t numbers[10];
        for (auto& n : numbers) n = platform::RandomInt(0, INT32_MAX);
        outcome.code = HideInBmp(nullptr, job.file.c_str(), job.file.c_str(), job.picture.c_str(), numbers,
                                 &job.key, &control);
    } else {
        outcome.code = ExtractFromBmp(nullptr, job.picture.c_str(), job.file.c_str(), job.picture.c_str(),
                                      &job.key, &control);
        if (outcome.code == kStegoOk) outcome.storedName = QString::fromUtf8(storedName);
    }
    return outcome;
}

bool TframeSteganography::TakeKey(DNA& key) {
    const QString refusal =
        protectdialogs::TakeKey(host_, rbDNAOther->isChecked(), ChosenDnaPath(), kDnaSize, key);
    if (refusal.isEmpty()) return true;
    ShowMessage(lang::Translate(refusal));
    return false;
}

bool TframeSteganography::HideMayRun() {
    // The engine writes into the picture's bytes as a BMP of plain rows: any other format (a
    // conversion that was declined) or coding of the pixels would be damaged, so it is refused
    // untouched.
    if (!CarriesHiddenFile(imagePath_)) {
        ShowMessage(lang::Translate(":error_image_not_supported:"));
        return false;
    }
    const int64_t pictureSize = Measure(imagePath_);
    const int64_t fileSize = Measure(filePath_);
    if (pictureSize < 0 || fileSize < 0) return false;
    if (pictureSize < fileSize * kBytesPerByte + kRunReserve) {
        ShowMessage(lang::Translate(":error_image_too_small:"));
        return false;
    }
    return true;
}

void TframeSteganography::btnEsteOperarClick() {
    if (Running() || Looking() || !IsFile(imagePath_)) return;
    const bool hide = hideMode == 1;
    if (!hide && filePath_.isEmpty()) {
        ShowMessage(lang::Translate(":falta_name_file_out:"));
        return;
    }
    if (hide && !IsFile(filePath_)) return;
    auto job = std::make_shared<Job>();
    job->hide = hide;
    if (!TakeKey(job->key)) return;
    if (hide && !HideMayRun()) return;
    job->picture = ToPath(imagePath_).string();
    job->file = ToPath(filePath_).string();
    StartJob(std::move(job));
}

void TframeSteganography::StartJob(std::shared_ptr<Job> job) {
    job_ = job;
    ProgressOverlay& progress = host_.Progress();
    progress.Reset();
    // The engine can stop an extraction only, and once.
    const auto stop = [job] { job->abortFlag.fetch_or(1); };
    if (job->hide)
        progress.ClearCancelAction();
    else
        progress.SetCancelAction(this, stop, ProgressOverlay::CancelPress::Once);
    progress.SetTitle(lang::Translate(job->hide ? ":stegano_hide:" : ":stegano_extract:"));
    progress.SetItem(LastComponent(job->hide ? filePath_ : imagePath_));
    host_.ShowProgress();
    monitor_->Start();
    jobs_.Run([job] { return RunEngine(*job); },
              [this](std::optional<Outcome> outcome) { JobEnded(outcome); }, stop);
}

void TframeSteganography::JobEnded(const std::optional<Outcome>& outcome) {
    monitor_->Stop();
    const std::shared_ptr<Job> job = std::move(job_);
    host_.Progress().ClearCancelAction();
    host_.HideProgress();
    if (!job || !outcome) {
        ShowMessage(lang::Translate(":unknown_error:"));
        return;
    }
    if (job->hide) {
        if (outcome->code != kStegoOk) {
            VLOG_FAILED(outcome->code);
            ShowMessage(lang::Translate(":unknown_error:"));
            return;
        }
        ShowMessage(lang::Translate(":steganography_successfull:"));
        ResetChoices();
        return;
    }
    if (outcome->code == kStegoAborted) {
        ShowMessage(lang::Translate(":operation_aborted:"));
        return;
    }
    if (outcome->code != kStegoOk) {
        ShowMessage(lang::Translate(":invalid_dna:"));
        return;
    }
    // The output takes the extension of the name stored with it, unless it has it already or a
    // file of that name exists.
    const QString output = QString::fromStdString(job->file);
    const QString extension = ExtensionOf(outcome->storedName);
    if (!extension.isEmpty() && !output.endsWith(extension, Qt::CaseInsensitive))
        (void)RenameNoReplace(ToPath(output), ToPath(output + extension));
    ShowMessage(lang::Translate(":successfull_extraction:"));
    ResetChoices();
}
