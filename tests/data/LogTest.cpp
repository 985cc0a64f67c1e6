#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "data/ChatMessages.h"
#include "data/Udatamodule.h"
#include "platform/Log.h"
#include "tests/support/TestSupport.h"

namespace {

QStringList g_lines;

void Keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QString::fromLatin1(context.category) == QLatin1String("velmorant")) g_lines << text;
}

// The log is silent unless VELMORANT_LOG=1; once on, a catch-all boundary says where it is and what
// it caught, and nothing of the user's.
TEST(OptInLog, OffByDefaultOnWithTheVariableAndABoundaryLogsItsPlace) {
    const QtMessageHandler previous = qInstallMessageHandler(Keep);
    testsupport::TempDir docs;
    TdataOptions options;
    options.documentsDir = docs.path();
    options.machineIdPath = docs / "machine-id";
    Tdata module(options);  // no store open: every store call fails at its boundary

    ::unsetenv("VELMORANT_LOG");
    vlog::testing::RereadEnvironment();
    EXPECT_FALSE(vlog::On());
    EXPECT_FALSE(vlog::Category().isInfoEnabled());
    EXPECT_FALSE(module.Messages().MoveMessageStatusForward(7, MessageStatus::Read).has_value());
    EXPECT_TRUE(g_lines.isEmpty()) << g_lines.join('\n').toStdString();

    ::setenv("VELMORANT_LOG", "1", 1);
    vlog::testing::RereadEnvironment();
    EXPECT_TRUE(vlog::On());
    EXPECT_FALSE(module.Messages().MoveMessageStatusForward(7, MessageStatus::Read).has_value());
    ASSERT_EQ(g_lines.size(), 1);
    EXPECT_TRUE(g_lines[0].startsWith("Udatamodule_chatengine.cpp:")) << g_lines[0].toStdString();
    EXPECT_TRUE(g_lines[0].endsWith(" caught std::exception")) << g_lines[0].toStdString();
    EXPECT_FALSE(g_lines[0].contains(QString::fromStdString(docs.path().string())));

    ::unsetenv("VELMORANT_LOG");
    vlog::testing::RereadEnvironment();
    qInstallMessageHandler(previous);
}

}  // namespace
