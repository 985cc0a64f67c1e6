#include "shell/CameraSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <mutex>

namespace {

std::mutex& FactoryLock() {
    static std::mutex m;
    return m;
}

std::function<std::unique_ptr<CameraFrameSource>()>& Factory() {
    static std::function<std::unique_ptr<CameraFrameSource>()> f;
    return f;
}

class QtCameraSource : public CameraFrameSource {
  public:
    QtCameraSource() {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return;
        camera_ = std::make_unique<QCamera>(device);
        sink_ = std::make_unique<QVideoSink>();
        session_.setCamera(camera_.get());
        session_.setVideoSink(sink_.get());
        QObject::connect(
            sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
            [this](const QVideoFrame& frame) {
                std::function<void(const QImage&)> handler;
                {
                    std::lock_guard lk(handlerLock_);
                    handler = handler_;
                }
                if (handler) handler(frame.toImage());
            },
            Qt::DirectConnection);
    }
    ~QtCameraSource() override {
        {
            std::lock_guard lk(handlerLock_);
            handler_ = nullptr;
        }
        if (camera_) camera_->stop();
        session_.setVideoSink(nullptr);
        session_.setCamera(nullptr);
    }

    bool Available() const override { return camera_ != nullptr; }
    QSize CaptureSize() const override {
        if (!camera_) return {};
        return camera_->cameraFormat().resolution();
    }
    void SetActive(bool on) override {
        if (camera_) camera_->setActive(on);
    }
    bool IsActive() const override { return camera_ && camera_->isActive(); }
    void SetFrameHandler(std::function<void(const QImage&)> handler) override {
        std::lock_guard lk(handlerLock_);
        handler_ = std::move(handler);
    }

  private:
    QMediaCaptureSession session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    std::mutex handlerLock_;
    std::function<void(const QImage&)> handler_;
};

}  // namespace

std::unique_ptr<CameraFrameSource> MakeCameraFrameSource() {
    {
        std::lock_guard lk(FactoryLock());
        if (Factory()) return Factory()();
    }
    return std::make_unique<QtCameraSource>();
}

void SetCameraSourceFactoryForTesting(std::function<std::unique_ptr<CameraFrameSource>()> factory) {
    std::lock_guard lk(FactoryLock());
    Factory() = std::move(factory);
}
