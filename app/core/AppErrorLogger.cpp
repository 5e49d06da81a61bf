#include "app/core/AppErrorLogger.h"

#include <vector>

#include "platform/clipboard/Clipboard.h"

namespace {
struct LoggerState {
    std::vector<std::string> _exceptionLogList;  // oldest first
    bool _isInitialized = false;
    platform::Connection _connection;  // never dropped
};
LoggerState& State() {
    static LoggerState state;
    return state;
}
}  // namespace

void AppErrorLogger::Initialize() {
    LoggerState& state = State();
    if (state._isInitialized)
        return;
    state._connection = platform::Log::MessageReceived().Connect(
        [](const platform::LogMessage& m) { HandleLog(m.message, m.stackTrace, m.level); });
    state._isInitialized = true;
}

void AppErrorLogger::HandleLog(const std::string& logString, const std::string& stacktrace,
                               platform::LogLevel type) {
    const char* prefix = nullptr;
    switch (type) {
        case platform::LogLevel::Error:
            prefix = "Error \n";
            break;
        case platform::LogLevel::Assert:
            prefix = "Assert \n";
            break;
        case platform::LogLevel::Exception:
            prefix = "Exception \n";
            break;
        case platform::LogLevel::Info:
        case platform::LogLevel::Warning:
            return;
    }
    if (prefix == nullptr)
        return;
    State()._exceptionLogList.push_back(prefix + logString + "\n" + stacktrace);
}

void AppErrorLogger::Log2ClipBoard() {
    const auto& entries = State()._exceptionLogList;
    std::string text;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        text += *it;
        text += '\n';
    }
    platform::Clipboard::SetText(text);
}
