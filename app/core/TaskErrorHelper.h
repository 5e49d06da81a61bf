#pragma once
// Fire-and-forget work whose failures reach the application error handler.

#include <exception>

#include "platform/tasks/Task.h"

namespace platform {
class Engine;
}

class TaskErrorHelper {
public:
    // Starts `task` on the current engine's scheduler without waiting for it: it runs at once up to
    // its first wait, and the call returns. A failure it ends with goes to ForgetExceptionHandler on
    // the main thread. An empty task counts as already completed. Throws std::logic_error when no
    // engine exists.
    static void ForgetWrap(platform::Task<void> task);
    // Drops an exact OperationCanceledException (no log, no quit); hands anything else, a class
    // derived from it included, to ApplicationErrorHandler::HandleException.
    static void ForgetExceptionHandler(std::exception_ptr ex);
    // Routes the failures of every task started with Scheduler::Forget on `engine`'s scheduler
    // through ForgetExceptionHandler. The program calls it once at start.
    static void InstallSchedulerFailureHandler(platform::Engine& engine);
};
