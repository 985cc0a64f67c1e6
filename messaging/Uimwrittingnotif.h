#pragma once
// Typing notices: per contact the time of the last notice; the indicator goes on with a notice and
// off once the notice is old (7 s), checked by a periodic sweep (6000 ms).
#include <functional>
#include <map>
#include <mutex>

#include "messaging/EngineThreads.h"

class BaseNotification;
class Tdata;

class ImWrittingMgr {
  public:
    // onTyping(contact id, typing) is called on the GUI thread.
    ImWrittingMgr(Tdata& dm, std::function<void(int, bool)> onTyping, chatengine::EngineTiming timing = {});
    ~ImWrittingMgr();
    ImWrittingMgr(const ImWrittingMgr&) = delete;
    ImWrittingMgr& operator=(const ImWrittingMgr&) = delete;

    // Records a typing notice (an ImWritingNotification; anything else is ignored). A notice from no
    // stored contact, or one already expired, changes nothing.
    void Update(const BaseNotification* notice);
    // One sweep: switches off and removes every entry whose age is the expiry or more.
    void Sweep();
    bool IsTyping(int contactId);

    void RequestStop() { SweepThread.RequestStop(); }
    void Stop() { SweepThread.Stop(); }

  private:
    bool Expired(double time) const;

    Tdata& dm_;
    std::function<void(int, bool)> OnTyping;
    chatengine::EngineTiming timing_;
    std::map<int, double> Entries;
    std::mutex EntriesLock;
    chatengine::LoopThread SweepThread;
};
