#pragma once
// The engine log: five levels, an echo to standard error, and a notification of every message.
// A message logged by a subscriber while the notification runs is echoed but not raised again, so
// a subscriber that logs cannot recurse without bound.

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

const char* ToString(LogLevel level);

struct LogMessage {
    std::string message;
    std::string stackTrace;  // empty: this toolchain has no stack traces
    LogLevel level = LogLevel::Info;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A broken assumption of the code (a check that failed), not a failure of outside input.
    static void Assert(std::string_view message);
    // Logs an exception at exception level with its what() text.
    static void Exception(const std::exception& e);
    static void Exception(std::string_view message);
    // Logs whatever `e` holds (a std::exception or anything else) at exception level.
    static void Exception(const std::exception_ptr& e);
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Raised after every message, on the thread that logged it.
    static Sink<const LogMessage&> MessageReceived();

    // Whether messages are echoed to standard error (on by default).
    static void SetEcho(bool echo);
    static bool Echo();
};

}  // namespace platform
