#pragma once
// A developer aid: collects the texts of error, assertion and exception log messages in memory and
// copies them, newest first, to the clipboard on request. Idle until Initialize is called; nothing
// in the running game calls it. The list grows for the life of the process.

#include <string>

#include "platform/core/Log.h"

class AppErrorLogger {
public:
    // The start-up hook run before the first scene; it does nothing.
    static void OnBeforeSceneLoadRuntimeMethod() {}
    // Subscribes HandleLog to the log's notification; a second call does nothing.
    static void Initialize();
    // Appends prefix + message + "\n" + stack trace, the prefix being "Error \n", "Assert \n" or
    // "Exception \n"; info and warning messages are ignored.
    static void HandleLog(const std::string& logString, const std::string& stacktrace,
                          platform::LogLevel type);
    // Sets the clipboard to every entry from newest to oldest, each followed by "\n" ("" without any).
    static void Log2ClipBoard();
};
