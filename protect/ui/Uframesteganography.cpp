#include "protect/ui/Uframesteganography.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QBuffer>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "cipher/Zarnithbmp.h"
#include "data/Udatamodule.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SecretWipe.h"
#include "protect/encdec/DnaFile.h"
#include "protect/ui/ProtectDialogs.h"
#include "protect/ui/Uvftviewer.h"
#include "ui/Dialogs.h"
#include "ui/FormHelpers.h"
#include "ui/Jobs.h"
#include "ui/ProgressOverlay.h"
#include "ui/ScreenHost.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& s) {
    return fs::path(s.toStdString());
}

QString FromPath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

QString LastComponent(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// From the last period of the name part on, the period included; "" when there is none.
QString ExtensionOf(const QString& path) {
    const QString name = LastComponent(path);
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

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

// A BMP by its content, whatever its name says.
bool IsBmp(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format() == "bmp";
}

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
    ~Job() { secrets::Wipe(key); }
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

    gbOwner = new QGroupBox(this);
    gbOwner->setObjectName("gbOwner");
    lang::SetLangText(gbOwner, ":encrypted_file_owner:");
    SetStyleLookup(gbOwner, "groupboxstylecustom");
    rbYo = new QRadioButton(gbOwner);
    rbYo->setObjectName("rbYo");
    // The main window puts the user's name beside it after each log-in.
    rbYo->setText(lang::Translate(":me:"));
    lang::SetLangHint(rbYo, ":hint_to_me:");
    rbDNAOther = new QRadioButton(gbOwner);
    rbDNAOther->setObjectName("rbDNAOther");
    lang::SetLangText(rbDNAOther, ":stand_alone_dna:");
    lang::SetLangHint(rbDNAOther, ":hint_to_other:");
    auto* group = new QButtonGroup(gbOwner);
    group->setObjectName("GroupED");
    group->addButton(rbYo);
    group->addButton(rbDNAOther);
    rbYo->setChecked(true);
    btnExaminarDNA = forms::IconButton(gbOwner, "btnExaminarDNA", "system-search",
                                       QStyle::SP_DialogOpenButton, ":look_for_dna:");
    btnNewDNA = forms::IconButton(gbOwner, "btnNewDNA", "document-new", QStyle::SP_FileDialogNewFolder,
                                  ":create_dna:");
    btnExaminarDNA->setEnabled(false);
    btnNewDNA->setEnabled(false);
    lblPathDNA = forms::PathLabel(gbOwner, "lblPathDNA", ":unselected_dna:");
    lblPathDNA->setEnabled(false);
    auto* ownerRow = new QHBoxLayout(gbOwner);
    ownerRow->setContentsMargins(12, 8, 12, 8);
    ownerRow->addWidget(rbYo);
    ownerRow->addSpacing(18);
    ownerRow->addWidget(rbDNAOther);
    ownerRow->addSpacing(6);
    ownerRow->addWidget(btnExaminarDNA);
    ownerRow->addWidget(btnNewDNA);
    ownerRow->addWidget(lblPathDNA, 1);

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
    lblImageFile = forms::PathLabel(Layout1, "lblImageFile");
    btnSearchImg =
        forms::IconButton(Layout1, "btnSearchImg", "image-x-generic", QStyle::SP_DialogOpenButton, nullptr);
    Label15 = new QLabel(Layout1);
    Label15->setObjectName("Label15");
    lblFile = forms::PathLabel(Layout1, "lblFile");
    btnSearchFile =
        forms::IconButton(Layout1, "btnSearchFile", "document-open", QStyle::SP_FileIcon, nullptr);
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

    btnEsteOperar = new QPushButton(this);
    btnEsteOperar->setObjectName("btnEsteOperar");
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
    monitor_ = new QTimer(this);
    monitor_->setInterval(kMonitorMs);
    connect(monitor_, &QTimer::timeout, this, [this] { ShowJobProgress(); });

    // Hide mode at start.
    hideMode = 0;
    SetHideMode();
    SetImage(QString());
}

TframeSteganography::~TframeSteganography() {
    monitor_->stop();
    if (job_) job_->abortFlag.fetch_or(1);
    // The job reaches nothing of the screen and nothing on the GUI thread: its end is waited for
    // without turning the event loop, so nothing of a window half destroyed runs meanwhile.
    if (worker_)
        while (!worker_->Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void TframeSteganography::ShowMessage(const QString& text) {
    host_.ShowMessage(text);
}

void TframeSteganography::ShowPreview(const QPixmap& picture) {
    imgPreview->setPixmap(picture.scaled(QSize(600, 200), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TframeSteganography::SetImage(const QString& path) {
    imagePath_ = path;
    if (path.isEmpty())
        lang::SetLangText(lblImageFile, ":unselected_image:");
    else
        forms::SetPlainText(lblImageFile, path);
    lblImageFile->setToolTip(path);
}

void TframeSteganography::SetFile(const QString& path) {
    filePath_ = path;
    if (path.isEmpty())
        lang::SetLangText(lblFile, ":unselected_file:");
    else
        forms::SetPlainText(lblFile, path);
    lblFile->setToolTip(path);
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

QString TframeSteganography::ConvertToBmp(const QString& path, const QImage& picture) {
    const fs::path original = ToPath(path);
    const fs::path dir = original.parent_path();
    const std::string stem = original.stem().string();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "BMP") || bytes.isEmpty()) return QString();
    }
    // "x.bmp", or the first of "x (1).bmp", "x (2).bmp"... that is free: an existing file is kept.
    for (int n = 0; n < 1000; ++n) {
        const fs::path candidate = dir / (n == 0 ? stem + ".bmp" : stem + " (" + std::to_string(n) + ").bmp");
        std::error_code ec;
        // Any name that is there, even a dangling link, is someone else's.
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
        platform::AtomicOutput output(candidate);
        if (!output.ok()) return QString();
        qint64 put = 0;
        while (put < bytes.size()) {
            const ssize_t w =
                ::write(output.fd(), bytes.constData() + put, static_cast<size_t>(bytes.size() - put));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return QString();
            put += w;
        }
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found)
            continue;  // taken meanwhile
        if (!output.Commit()) return QString();
        // The copy must read back as the same picture before the original may go.
        QImageReader check(FromPath(candidate), "BMP");
        const QImage back = check.read();
        if (back.isNull() || back.size() != picture.size()) {
            fs::remove(candidate, ec);
            return QString();
        }
        if (!fs::equivalent(candidate, original, ec)) fs::remove(original, ec);
        return FromPath(candidate);
    }
    return QString();
}

void TframeSteganography::btnSearchImgClick() {
    QString path = dialogs::AskFile(
        host_.DialogOwner(),
        {dialogs::Kind::kOpenFile, lang::Translate(":select_image:"),
         lang::Translate(":all_image_file_supported:") + " (*.bmp *.jpg *.png *.jpeg)", QString()});
    if (path.isEmpty()) return;
    SetImage(path);
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ShowMessage(lang::Translate(":error_image_not_supported:"));
        return;
    }
    ShowPreview(QPixmap::fromImage(picture));
    if (ExtensionOf(path) != QLatin1String(".bmp")) {
        if (dialogs::AskYesNo(host_.DialogOwner(), lang::Translate(":warning_convert_image:"))) {
            const QString converted = ConvertToBmp(path, picture);
            if (converted.isEmpty()) {
                ShowMessage(lang::Translate(":error_image_not_supported:"));
                return;
            }
            path = converted;
            SetImage(path);
        }
    }
    if (!IsFile(filePath_)) return;
    const int64_t pictureSize = Measure(path);
    const int64_t fileSize = Measure(filePath_);
    if (pictureSize < 0 || fileSize < 0) return;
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
    // The engine writes into the picture as a BMP: any other format (a conversion that was
    // declined) would be damaged, so it is refused untouched.
    if (!IsBmp(imagePath_)) {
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
    if (Running() || !IsFile(imagePath_)) return;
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
    QObject::disconnect(progress.btnProgressCancel, &QPushButton::clicked, nullptr, nullptr);
    // The engine can stop an extraction only.
    progress.btnProgressCancel->setEnabled(!job->hide);
    connect(progress.btnProgressCancel, &QPushButton::clicked, this, [this] {
        if (!job_) return;
        job_->abortFlag.fetch_or(1);
        host_.Progress().btnProgressCancel->setEnabled(false);
    });
    progress.lblProgressTitle->setText(lang::Translate(job->hide ? ":stegano_hide:" : ":stegano_extract:"));
    progress.lblProgressCurrentFile->SetName(LastComponent(job->hide ? filePath_ : imagePath_));
    host_.ShowProgress();
    monitor_->start();
    worker_ = ui::RunJob(
        this, [job] { return RunEngine(*job); },
        [this](std::optional<Outcome> outcome) { JobEnded(outcome); });
}

void TframeSteganography::ShowJobProgress() {
    if (job_) host_.Progress().SetPercent(job_->percent.load());
}

void TframeSteganography::JobEnded(const std::optional<Outcome>& outcome) {
    monitor_->stop();
    const std::shared_ptr<Job> job = std::move(job_);
    worker_.reset();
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
