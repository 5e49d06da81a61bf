#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {
bool g_echo = true;
// Raises in progress on this thread; a message logged inside one is not raised again.
thread_local int t_raising = 0;
constexpr std::size_t kKeptMessageBytes = 256;
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Assert:
            return "assert";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

namespace {
Event<const LogMessage&>& MessageReceivedEvent() {
    static Event<const LogMessage&> event;
    return event;
}
}  // namespace

Sink<const LogMessage&> Log::MessageReceived() {
    return MessageReceivedEvent();
}

void Log::SetEcho(bool echo) {
    g_echo = echo;
}
bool Log::Echo() {
    return g_echo;
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    if (g_echo)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    if (t_raising > 0)
        return;
    // The message handed to the handlers is kept between writes for its room (one per thread; a
    // write made by a handler is not raised, so it never overwrites the one being raised).
    thread_local LogMessage m = [] {
        LogMessage room;
        room.message.reserve(kKeptMessageBytes);
        return room;
    }();
    m.message.assign(message);
    m.stackTrace.assign(stackTrace);
    m.level = level;
    ++t_raising;
    struct Done {
        ~Done() { --t_raising; }
    } done;
    MessageReceivedEvent().Raise(m);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Assert(std::string_view message) {
    Write(LogLevel::Assert, message);
}
void Log::Exception(std::string_view message) {
    Write(LogLevel::Exception, message);
}
void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception, e.what());
}

void Log::Exception(const std::exception_ptr& e) {
    if (!e) {
        Write(LogLevel::Exception, "unknown exception");
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

}  // namespace platform
