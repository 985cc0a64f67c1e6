#pragma once
// TfrmCameraPreview: a modal window with the camera's live picture. The capture button freezes the
// frame shown (and brings the live picture back when pressed again); OK hands back the frozen frame
// cut to a square and re-encoded as JPEG.
//
// Frames arrive on the camera's thread and are handed to the GUI thread without waiting: only the
// newest frame is kept, and a frame that arrives after the form has gone is dropped, so closing the
// form never waits for the camera.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <memory>

#include "shell/CameraSource.h"

class TfrmCameraPreview : public QDialog {
    Q_OBJECT
  public:
    // The source must be Available(); the form owns it and stops it when it closes.
    TfrmCameraPreview(QWidget* owner, std::unique_ptr<CameraFrameSource> source);
    ~TfrmCameraPreview() override;

    // The window's size for a capture setting: 500 x 400, with the height (or, for a capture taller
    // than wide, the width) scaled to the capture's shape. An empty capture size keeps 500 x 400.
    static QSize PreviewSize(QSize capture);
    // The square cut from the middle of the picture (the whole picture when it is square); a null
    // image for an empty picture.
    static QImage CropSquare(const QImage& picture);

    CameraFrameSource& camera() { return *camera_; }
    void SetCameraActive(bool on);

    void cameraSampleBufferReady(const QImage& frame);
    void btnTakePhotoClick();
    void btnCloseClick();
    void btnOkClick();

    // The frame shown (after OK: the square picture).
    const QImage& PreviewBitmap() const { return previewBitmap_; }
    bool PhotoTaken() const { return photoTaken_; }
    // The square JPEG picture; null unless PhotoTaken().
    const QImage& ResultPicture() const { return resultPicture_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct FrameSlot;
    void ShowPreview();
    void UpdateButtons();

    QLabel* imgCameraPreview;
    QWidget* Rectangle1;
    QPushButton* btnTakePhoto;
    QPushButton* btnClose;
    QPushButton* btnOk;
    std::unique_ptr<CameraFrameSource> camera_;
    std::shared_ptr<FrameSlot> slot_;
    QImage previewBitmap_;
    QImage resultPicture_;
    bool photoTaken_ = false;
};
