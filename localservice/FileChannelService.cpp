#include "localservice/FileChannelService.h"

#include <mutex>
#include <random>

namespace localservice {

namespace {

std::string NewTicket() {
    static std::mutex mu;
    static std::random_device rd;
    std::lock_guard lock(mu);
    static const char kHex[] = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 32; ++i) t += kHex[rd() & 0xF];
    return t;
}

}  // namespace

std::string FileChannelService::KeepTicket(Ticket ticket) {
    const auto now = clock_();
    DropStaleTickets(now);
    ticket.made = now;
    const std::string t = NewTicket();
    tickets_[t] = std::move(ticket);
    ticketsByAge_.emplace(now, t);
    return t;
}

void FileChannelService::DropStaleTickets(std::chrono::steady_clock::time_point now) {
    while (!ticketsByAge_.empty() && now - ticketsByAge_.begin()->first >= kTicketLifetime) {
        tickets_.erase(ticketsByAge_.begin()->second);
        ticketsByAge_.erase(ticketsByAge_.begin());
    }
}

void FileChannelService::SetTicketClock(std::function<std::chrono::steady_clock::time_point()> now) {
    std::lock_guard lock(mu_);
    clock_ = std::move(now);
}

size_t FileChannelService::Tickets() const {
    std::lock_guard lock(mu_);
    return tickets_.size();
}

std::string FileChannelService::TicketForUpload(const QString& user, const QString& contact, int64_t size,
                                                const QString& fileName, int64_t id) {
    std::lock_guard lock(mu_);
    return KeepTicket(Ticket{true, user, contact, size, fileName, id, {}});
}

std::optional<std::string> FileChannelService::TicketForDownload(const QString& user, int64_t id) {
    // The description without the payload: from the keeper, or from memory.
    std::optional<StoredFile> f = keeper_ ? keeper_->Describe(id) : std::nullopt;
    int64_t size = 0;
    std::lock_guard lock(mu_);
    if (!keeper_) {
        const auto it = files_.find(id);
        if (it == files_.end()) return std::nullopt;
        f = StoredFile{id, it->second->sender, it->second->recipient, it->second->fileName, {}};
        size = static_cast<int64_t>(it->second->bytes.size());
    }
    if (!f || (f->recipient.compare(user, Qt::CaseInsensitive) != 0 &&
               f->sender.compare(user, Qt::CaseInsensitive) != 0)) {
        return std::nullopt;
    }
    return KeepTicket(Ticket{false, user, {}, size, f->fileName, id, {}});
}

void FileChannelService::Store(StoredFile file) {
    if (keeper_) return keeper_->Put(file);
    auto kept = std::make_shared<const StoredFile>(std::move(file));
    std::lock_guard lock(mu_);
    files_[kept->id] = std::move(kept);
}

std::optional<StoredFile> FileChannelService::Stored(int64_t id) const {
    if (keeper_) return keeper_->Get(id);
    std::lock_guard lock(mu_);
    const auto it = files_.find(id);
    if (it == files_.end()) return std::nullopt;
    return *it->second;
}

std::shared_ptr<const StoredFile> FileChannelService::Payload(int64_t id) const {
    std::lock_guard lock(mu_);
    const auto it = files_.find(id);
    if (it == files_.end() || keeper_) return nullptr;
    return it->second;
}

size_t FileChannelService::StoredCount() const {
    if (keeper_) return keeper_->Count();
    std::lock_guard lock(mu_);
    return files_.size();
}

void FileChannelService::SetFaults(Faults faults) {
    std::lock_guard lock(mu_);
    faults_ = std::move(faults);
}

FileChannelService::Faults FileChannelService::CurrentFaults() const {
    std::lock_guard lock(mu_);
    return faults_;
}

void FileChannelService::SetOnStored(std::function<void(const StoredFile&)> callback) {
    std::lock_guard lock(mu_);
    onStored_ = std::move(callback);
}

void FileChannelService::TellStored(const StoredFile& description) const {
    std::function<void(const StoredFile&)> onStored;
    {
        std::lock_guard lock(mu_);
        onStored = onStored_;
    }
    if (onStored) onStored(description);
}

std::vector<ChannelSession> FileChannelService::Sessions() const {
    std::lock_guard lock(mu_);
    return sessions_;
}

bool FileChannelService::WaitSessions(size_t n, int limitMs) const {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return sessionsEnded_ >= n; });
}

std::optional<FileChannelService::Ticket> FileChannelService::TakeTicket(const std::string& token,
                                                                         const QString& user, bool upload) {
    std::lock_guard lock(mu_);
    DropStaleTickets(clock_());
    const auto it = tickets_.find(token);
    if (it == tickets_.end()) return std::nullopt;
    Ticket t = it->second;
    tickets_.erase(it);  // one use, whatever the outcome
    const auto [from, to] = ticketsByAge_.equal_range(t.made);
    for (auto age = from; age != to; ++age)
        if (age->second == token) {
            ticketsByAge_.erase(age);
            break;
        }
    if (t.upload != upload || t.user.compare(user, Qt::CaseInsensitive) != 0) return std::nullopt;
    return t;
}

void FileChannelService::Record(ChannelSession session) {
    std::lock_guard lock(mu_);
    sessions_.push_back(std::move(session));
    ++sessionsEnded_;
    // A long-running service keeps only the latest records.
    if (sessions_.size() > kSessionsKept) sessions_.erase(sessions_.begin());
    cv_.notify_all();
}

}  // namespace localservice
