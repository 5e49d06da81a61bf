#pragma once
// A developer aid: collects the texts of error, assertion and exception log messages in memory and
// copies them, newest first, to the clipboard on request. One per engine (a service), idle until its
// Initialize is called; nothing in the running game calls it. Once subscribed it keeps every such
// message logged in the process (the log is the process's) until its engine ends.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"

namespace platform {
class Engine;
}

class AppErrorLogger {
public:
    // Made by the engine on first request (Engine::GetOrAddService); use Of.
    explicit AppErrorLogger(platform::Engine& engine) : _engine(engine) {}
    // The collector of `engine`, made on first request.
    static AppErrorLogger& Of(platform::Engine& engine);

    // The start-up hook run before the first scene; it does nothing.
    static void OnBeforeSceneLoadRuntimeMethod() {}
    // Subscribes HandleLog to the log's notification; a second call does nothing.
    void Initialize();
    // Appends prefix + message + "\n" + stack trace, the prefix being "Error \n", "Assert \n" or
    // "Exception \n"; info and warning messages are ignored.
    void HandleLog(const std::string& logString, const std::string& stacktrace, platform::LogLevel type);
    // Sets its engine's clipboard to every entry from newest to oldest, each followed by "\n" ("" without
    // any).
    void Log2ClipBoard() const;

private:
    platform::Engine& _engine;                   // whose clipboard takes the text; the collector dies with it
    std::vector<std::string> _exceptionLogList;  // oldest first
    bool _isInitialized = false;
    platform::ScopedConnection _connection;  // dropped with the engine
};
