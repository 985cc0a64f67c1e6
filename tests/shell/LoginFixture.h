#pragma once
// A main window whose data module talks to the test's own loopback service, with the log-in screen
// at hand, and a camera source whose frames are drawn with a visible label.
#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>

#include "cipher/Uincompatible.h"
#include "shell/CameraSource.h"
#include "shell/Uframelogin.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestService.h"
#include "ui/Uwidgets.h"

// A camera that delivers what the test pushes. Its frames carry the words "FAKE CAMERA".
class FakeCamera : public CameraFrameSource {
  public:
    explicit FakeCamera(QSize capture = QSize(640, 480), bool available = true)
        : capture_(capture), available_(available) {}
    bool Available() const override { return available_; }
    QSize CaptureSize() const override { return capture_; }
    void SetActive(bool on) override { active_ = on; }
    bool IsActive() const override { return active_; }
    void SetFrameHandler(std::function<void(const QImage&)> handler) override {
        std::lock_guard lk(lock_);
        handler_ = std::move(handler);
    }
    // Delivers a frame as the camera's thread would (from any thread).
    void Push(const QImage& frame) {
        std::function<void(const QImage&)> h;
        {
            std::lock_guard lk(lock_);
            h = handler_;
        }
        if (h) h(frame);
    }
    // A labelled frame: a green middle square between red side bands (or top and bottom bands when
    // taller than wide), so a square cut shows exactly which part was kept.
    static QImage Frame(QSize size);

  private:
    QSize capture_;
    bool available_;
    bool active_ = false;
    std::mutex lock_;
    std::function<void(const QImage&)> handler_;
};

using testsupport::Control;

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Types text into a widget as key presses, one character at a time (validators and the maximum
// length apply), including characters outside ASCII.
void Type(QWidget* widget, const QString& text);

class LoginTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh main window over the same documents folder; its service address is the test service's
    // unless another is given.
    void NewWindow(const std::string& baseUrl = {});
    TframeLogin* login() const { return Part<TframeLogin>(window.get(), "frameLogin"); }
    // Waits until the log-in screen has no job running.
    bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The user step -> password step -> log-in, waiting for its end.
    void LogIn(const QString& user, const QString& password);
    // The whole registration through the screen, up to and including its first session.
    void Register(const QString& showName, const QString& user, const QString& email,
                  const QString& password);
    // Runs one tick of the registration field timer, then waits for a user-name check it started.
    void FieldTick();
    // The text of the message overlay when it is shown; "" otherwise.
    QString Message() const;
    void CloseMessage();
    bool LoggedIn() const;
    size_t Requests(const std::string& method) const { return service.ReceivedFor(method).size(); }

    testsupport::TestService service;
    testsupport::TempDir docs;
    FakeShellPlatform system;
    std::unique_ptr<TfrmMain> window;
};
