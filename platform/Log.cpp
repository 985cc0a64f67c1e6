#include "platform/Log.h"

#include <QByteArray>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

namespace vlog {
namespace {

std::atomic<int> g_on{-1};  // -1 not read yet

bool ReadEnvironment() {
    return qgetenv("VELMORANT_LOG") == "1";
}

// The file's own name: the build's folders say nothing useful and differ between machines.
const char* FileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* Kind(int& detail) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::system_error& e) {
        detail = e.code().value();
        return "system error";
    } catch (const std::exception&) {
        return "std::exception";
    } catch (...) {
        return "unknown";
    }
}

}  // namespace

bool On() {
    int on = g_on.load(std::memory_order_relaxed);
    if (on < 0) {
        on = ReadEnvironment() ? 1 : 0;
        g_on.store(on, std::memory_order_relaxed);
    }
    return on == 1;
}

const QLoggingCategory& Category() {
    // Two objects of the one name: the environment picks which is used, the rules still apply to both.
    static const QLoggingCategory off("velmorant", QtFatalMsg);
    static const QLoggingCategory on("velmorant", QtInfoMsg);
    return On() ? on : off;
}

void Caught(const char* file, int line) {
    const QLoggingCategory& category = Category();
    if (!category.isInfoEnabled()) return;
    int detail = 0;
    const char* kind = std::current_exception() ? Kind(detail) : "nothing";
    QByteArray text = QByteArray(FileName(file)) + ':' + QByteArray::number(line) + " caught " + kind;
    if (detail != 0) text += ' ' + QByteArray::number(detail);
    qCInfo(category, "%s", text.constData());
}

void Failed(const char* file, int line, int code) {
    const QLoggingCategory& category = Category();
    if (!category.isInfoEnabled()) return;
    qCInfo(category, "%s:%d failed code %d", FileName(file), line, code);
}

namespace testing {
void RereadEnvironment() {
    g_on.store(ReadEnvironment() ? 1 : 0, std::memory_order_relaxed);
}
}  // namespace testing

}  // namespace vlog
