// The engine log: its levels and the notification that a subscriber cannot make recurse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

TEST(LogTest, ASubscriberThatLogsIsNotNotifiedOfItsOwnMessages) {
    testing_support::LogCapture logs;
    int raised = 0;
    ScopedConnection talker = Log::MessageReceived().Connect([&](const LogMessage& m) {
        ++raised;
        Log::Error("about " + m.message);  // echoed, not raised again
    });
    Log::Info("one");
    Log::Assert("two");
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(logs.messages.size(), 2u);
    EXPECT_EQ(logs.messages[1].level, LogLevel::Assert);
    EXPECT_STREQ(ToString(LogLevel::Assert), "assert");
}

}  // namespace
