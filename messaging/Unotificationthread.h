#pragma once
// The notification poller: asks the service for the user's notifications every 2000 ms and hands
// each record to the dispatcher, which may not keep it past the call.
#include <chrono>
#include <functional>

#include "messaging/EngineThreads.h"

class BaseNotification;
class Tdata;

class NotificationsThread {
  public:
    using Callback = std::function<void(BaseNotification*)>;
    NotificationsThread(Tdata& dm, Callback callback, std::chrono::milliseconds period);
    ~NotificationsThread();
    NotificationsThread(const NotificationsThread&) = delete;
    NotificationsThread& operator=(const NotificationsThread&) = delete;

    void Start();
    void RequestStop() { loop_.RequestStop(); }
    void Stop() { loop_.Stop(); }

  private:
    void Execute();
    Tdata& dm_;
    Callback callback_;
    std::chrono::milliseconds period_;
    chatengine::LoopThread loop_;
};
