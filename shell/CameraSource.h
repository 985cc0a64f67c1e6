#pragma once
// Where the camera form gets its frames. The real source wraps the system's default camera; tests put
// in a source of their own through the factory seam. A source that is not Available() is never
// shown: the program says there is no camera instead of showing any picture.
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>

class CameraFrameSource {
  public:
    virtual ~CameraFrameSource() = default;
    // true when a camera is there to be used.
    virtual bool Available() const = 0;
    // The capture setting's size; may be empty when the camera does not say.
    virtual QSize CaptureSize() const = 0;
    virtual void SetActive(bool on) = 0;
    virtual bool IsActive() const = 0;
    // Receives every new frame, on whatever thread the camera delivers it; it must return quickly
    // and never wait for the GUI thread. Set before the source is made active.
    virtual void SetFrameHandler(std::function<void(const QImage&)> handler) = 0;
};

// The system's default camera (or a test's source while the seam is set).
std::unique_ptr<CameraFrameSource> MakeCameraFrameSource();
void SetCameraSourceFactoryForTesting(std::function<std::unique_ptr<CameraFrameSource>()> factory);
