#pragma once
// The opt-in log: one Qt logging category, "velmorant", silent unless the environment holds
// VELMORANT_LOG=1 when it is first used (QT_LOGGING_RULES may also switch it). Catch-all boundaries
// report through it where they are and what kind of failure they caught, with a code where there is
// one; never a name, key, path or text of the user, so never an exception's what().
#include <QLoggingCategory>

namespace vlog {

// The category; its info level is enabled only when the log is on.
const QLoggingCategory& Category();
bool On();

// From inside a catch block: logs "<file>:<line> caught <kind>" (kind: out of memory, system error
// <errno value>, std::exception, unknown). Use VLOG_CAUGHT().
void Caught(const char* file, int line);
// A boundary that failed without an exception: logs "<file>:<line> failed code <n>". Use VLOG_FAILED(code).
void Failed(const char* file, int line, int code);

namespace testing {
// Reads VELMORANT_LOG again (it is otherwise read once).
void RereadEnvironment();
}  // namespace testing

}  // namespace vlog

#define VLOG_CAUGHT() ::vlog::Caught(__FILE__, __LINE__)
#define VLOG_FAILED(code) ::vlog::Failed(__FILE__, __LINE__, (code))
