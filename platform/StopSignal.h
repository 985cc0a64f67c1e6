#pragma once
// The one stop signal of every worker: a flag that ends the waits on it at once when set, so that a
// loop sleeping between passes stops without finishing its sleep.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class StopSignal {
  public:
    explicit StopSignal(bool set = false) : set_(set) {}
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Sets the flag and ends every wait on it.
    void Set();
    void Clear();
    bool IsSet() const { return set_.load(); }
    // Waits up to d; true as soon as the flag is (or becomes) set. A Wake() ends the wait early
    // with false.
    bool WaitFor(std::chrono::milliseconds d);
    // Ends the current (or next) wait early without setting the flag.
    void Wake();

  private:
    std::mutex lock_;
    std::condition_variable wake_;
    std::atomic<bool> set_;
    bool woken_ = false;  // under lock_
};

}  // namespace platform
