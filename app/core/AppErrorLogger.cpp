/*
 * Turns log messages into stored texts: Initialize connects HandleLog to the log, HandleLog
 * filters by level and appends, and Log2ClipBoard joins the entries into one text.
 */
#include "app/core/AppErrorLogger.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/scene/Engine.h"

AppErrorLogger& AppErrorLogger::Of(platform::Engine& engine) {
    return engine.GetOrAddService<AppErrorLogger>();
}

void AppErrorLogger::Initialize() {
    if (_isInitialized)
        return;
    // The lambda holds `this`; the connection is a member, so the subscription ends with the
    // collector.
    _connection = platform::Log::MessageReceived().Connect(
        [this](const platform::LogMessage& m) { HandleLog(m.message, m.stackTrace, m.level); });
    _isInitialized = true;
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
    // A level that matches no case leaves the prefix null and is dropped as well.
    if (prefix == nullptr)
        return;
    // An error "Boom" with the trace "at X" is stored as "Error \nBoom\nat X".
    _exceptionLogList.push_back(prefix + logString + "\n" + stacktrace);
}

void AppErrorLogger::Log2ClipBoard() const {
    const auto& entries = _exceptionLogList;
    std::string text;
    // Entries A and then B come out as "B\nA\n".
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        text += *it;
        text += '\n';
    }
    platform::Clipboard::SetText(_engine, text);
}
