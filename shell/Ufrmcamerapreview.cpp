#include "shell/Ufrmcamerapreview.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <mutex>

#include "platform/GuiThread.h"
#include "ui/FormHelpers.h"
#include "ui/Ucommon.h"
#include "ui/Ulang.h"
#include "ui/Uwidgets.h"

// The newest frame not yet shown; one hand-over to the GUI thread is pending at most.
struct TfrmCameraPreview::FrameSlot {
    std::mutex lock;
    QImage frame;
    bool posted = false;
    QPointer<TfrmCameraPreview> form;
};

TfrmCameraPreview::TfrmCameraPreview(QWidget* owner, std::unique_ptr<CameraFrameSource> source)
    : QDialog(owner), camera_(std::move(source)), slot_(std::make_shared<FrameSlot>()) {
    setObjectName("frmCameraPreview");
    setWindowTitle(QStringLiteral("Velmorant"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(500, 400);

    imgCameraPreview = new QLabel(this);
    imgCameraPreview->setObjectName("imgCameraPreview");
    imgCameraPreview->setAlignment(Qt::AlignCenter);

    Rectangle1 = new QWidget(this);
    Rectangle1->setObjectName("Rectangle1");
    Rectangle1->setAttribute(Qt::WA_StyledBackground);
    btnOk = forms::MakeButton(Rectangle1, "btnOk", ":ok:");
    SetStyleLookup(btnOk, "buttonstyleEncrypt");
    btnTakePhoto = forms::MakeButton(Rectangle1, "btnTakePhoto", ":take_photo:");
    btnTakePhoto->setIcon(QIcon(QStringLiteral(":/img/camera.png")));
    btnTakePhoto->setIconSize(QSize(22, 22));
    btnTakePhoto->setCursor(Qt::PointingHandCursor);
    SetStyleLookup(btnTakePhoto, "camerabuttonstyle");
    btnClose = forms::MakeButton(Rectangle1, "btnClose", ":cancel:");
    SetStyleLookup(btnClose, "buttonstyleDecrypt");
    auto* bar = new QHBoxLayout(Rectangle1);
    bar->setContentsMargins(14, 8, 14, 8);
    bar->addWidget(btnOk);
    bar->addStretch();
    bar->addWidget(btnTakePhoto);
    bar->addStretch();
    bar->addWidget(btnClose);
    btnOk->hide();

    connect(btnTakePhoto, &QPushButton::clicked, this, &TfrmCameraPreview::btnTakePhotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmCameraPreview::btnCloseClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCameraPreview::btnOkClick);

    // The camera stops when the program goes to the background or ends.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) SetCameraActive(false);
    });

    slot_->form = this;
    std::weak_ptr<FrameSlot> weak = slot_;
    camera_->SetFrameHandler([weak](const QImage& frame) {
        const std::shared_ptr<FrameSlot> slot = weak.lock();
        if (!slot || frame.isNull()) return;
        QPointer<TfrmCameraPreview> form;
        {
            std::lock_guard lk(slot->lock);
            slot->frame = frame;
            if (slot->posted) return;
            slot->posted = true;
            form = slot->form;
        }
        platform::PostToGui(qApp, [slot, form] {
            QImage newest;
            {
                std::lock_guard lk(slot->lock);
                slot->posted = false;
                newest = std::move(slot->frame);
                slot->frame = QImage();
            }
            if (form) form->cameraSampleBufferReady(newest);
        });
    });
    resizeEvent(nullptr);
    UpdateButtons();
}

TfrmCameraPreview::~TfrmCameraPreview() {
    camera_->SetFrameHandler(nullptr);
    camera_->SetActive(false);
}

QSize TfrmCameraPreview::PreviewSize(QSize capture) {
    QSize size(500, 400);
    const int w = capture.width();
    const int h = capture.height();
    if (w <= 0 || h <= 0) return size;
    if (h > w)
        size.setWidth(static_cast<int>(static_cast<int64_t>(w) * 500 / h));
    else
        size.setHeight(static_cast<int>(static_cast<int64_t>(h) * 500 / w));
    return size;
}

QImage TfrmCameraPreview::CropSquare(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    if (picture.isNull() || w <= 0 || h <= 0) return {};
    if (h > w) return picture.copy(0, (h - w) / 2, w, w);
    if (w > h) return picture.copy((w - h) / 2, 0, h, h);
    return picture.copy();
}

void TfrmCameraPreview::SetCameraActive(bool on) {
    camera_->SetActive(on);
    UpdateButtons();
}

void TfrmCameraPreview::cameraSampleBufferReady(const QImage& frame) {
    if (!camera_->IsActive() || frame.isNull()) return;
    previewBitmap_ = frame;
    ShowPreview();
    UpdateButtons();
}

void TfrmCameraPreview::btnTakePhotoClick() {
    SetCameraActive(!camera_->IsActive());
}

void TfrmCameraPreview::btnCloseClick() {
    SetCameraActive(false);
    reject();
}

void TfrmCameraPreview::btnOkClick() {
    // Nothing to hand back without a frozen frame.
    if (camera_->IsActive() || previewBitmap_.isNull()) return;
    const QImage square = CropSquare(previewBitmap_);
    QImage result;
    if (square.isNull() || ReencodeAsJpeg(result, square) != 0) return;
    previewBitmap_ = square;
    ShowPreview();
    resultPicture_ = std::move(result);
    photoTaken_ = true;
    accept();
}

void TfrmCameraPreview::ShowPreview() {
    if (previewBitmap_.isNull()) {
        imgCameraPreview->clear();
        return;
    }
    // Scaled to device pixels, so that at 1.5x or 2x the picture is as sharp as the screen allows.
    const qreal ratio = imgCameraPreview->devicePixelRatioF();
    QPixmap shown = QPixmap::fromImage(previewBitmap_.scaled(imgCameraPreview->size() * ratio,
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(ratio);
    imgCameraPreview->setPixmap(shown);
}

void TfrmCameraPreview::UpdateButtons() {
    const bool frozen = !camera_->IsActive();
    btnOk->setVisible(frozen && !previewBitmap_.isNull());
    lang::SetLangText(btnTakePhoto, frozen ? ":retake_photo:" : ":take_photo:");
}

void TfrmCameraPreview::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) QDialog::resizeEvent(event);
    imgCameraPreview->setGeometry(rect());
    const int barHeight = 52;
    Rectangle1->setGeometry(0, height() - barHeight, width(), barHeight);
    Rectangle1->raise();
    ShowPreview();
}

void TfrmCameraPreview::closeEvent(QCloseEvent* event) {
    camera_->SetActive(false);
    QDialog::closeEvent(event);
}
