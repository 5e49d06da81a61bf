/*
 * Construction subscribes to the log and switches the echo, tests then query the collected
 * messages, and destruction undoes both.
 */
#pragma once
// Records every log message while alive and keeps the echo quiet.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    // The old echo setting is read here, before SetEcho overwrites it, so nested captures restore
    // it properly when destroyed in reverse order.
    explicit LogCapture(bool echo = false) : _previousEcho(platform::Log::Echo()) {
        platform::Log::SetEcho(echo);
        _connection = platform::Log::MessageReceived().Connect(
            [this](const platform::LogMessage& m) { messages.push_back(m); });
    }
    ~LogCapture() {
        _connection.Disconnect();
        platform::Log::SetEcho(_previousEcho);
    }
    // The connected lambda holds this object's address, so the object has to stay where it was
    // built.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t Count(platform::LogLevel level) const {
        std::size_t n = 0;
        for (const auto& m : messages)
            n += m.level == level ? 1 : 0;
        return n;
    }
    // Case-sensitive search within single messages; an empty text matches once at least one
    // message is recorded.
    bool Contains(const std::string& text) const {
        for (const auto& m : messages)
            if (m.message.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.message);
        return out;
    }
    void Clear() { messages.clear(); }

    std::vector<platform::LogMessage> messages;

private:
    bool _previousEcho;
    platform::ScopedConnection _connection;
};

}  // namespace testing_support
