#pragma once
// Wiping copies of secrets (passwords, private keys, credentials, DNA) in texts, byte arrays and
// plain records, and a guard that wipes the named ones on every way out of a scope. A text is wiped
// only when no other QString shares its buffer: a shared buffer still belongs to its other holders,
// and a literal is no copy of a secret.
#include <QByteArray>
#include <QString>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/SecureWipe.h"

namespace secrets {

inline void Wipe(QString& s) noexcept {
    if (s.isDetached() && !s.isEmpty())
        platform::SecureWipe(s.data(), static_cast<size_t>(s.size()) * sizeof(QChar));
    s.clear();
}
inline void Wipe(QByteArray& b) noexcept {
    if (b.isDetached() && !b.isEmpty()) platform::SecureWipe(b.data(), static_cast<size_t>(b.size()));
    b.clear();
}
inline void Wipe(std::vector<uint8_t>& v) noexcept {
    platform::SecureWipe(v);
}
// A plain record (a key, a table) is wiped byte by byte; one that wipes itself (a DNA) is asked to.
template <class T>
requires std::is_trivially_copyable_v<T> || requires(T& t) {
    t.Wipe();
}
inline void Wipe(T& record) noexcept {
    platform::SecureWipeObject(record);
}
template <class T>
inline void Wipe(std::optional<T>& record) noexcept {
    if (record) Wipe(*record);
}

// Wipes the named secrets on every way out of a scope.
template <class... T>
class WipedOnExit {
  public:
    explicit WipedOnExit(T&... items) : items_(items...) {}
    ~WipedOnExit() {
        std::apply([](auto&... x) { (Wipe(x), ...); }, items_);
    }
    WipedOnExit(const WipedOnExit&) = delete;
    WipedOnExit& operator=(const WipedOnExit&) = delete;

  private:
    std::tuple<T&...> items_;
};

}  // namespace secrets
