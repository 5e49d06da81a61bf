#pragma once
// Fire-and-forget work whose failures reach the application error handler of its engine.

#include <exception>

#include "platform/tasks/Task.h"

namespace platform {
class Engine;
}

class TaskErrorHelper {
public:
    // Starts `task` on `engine`'s scheduler without waiting for it: it runs at once up to its first
    // wait, and the call returns. A failure it ends with goes to ForgetExceptionHandler on the main
    // thread. An empty task counts as already completed.
    static void ForgetWrap(platform::Engine& engine, platform::Task<void> task);
    // Drops an exact OperationCanceledException (no log, no quit); hands anything else, a class
    // derived from it included, to the HandleException of `engine`'s ApplicationErrorHandler.
    static void ForgetExceptionHandler(platform::Engine& engine, std::exception_ptr ex);
    // Routes the failures of every task started with `engine`'s Scheduler::Forget through
    // ForgetExceptionHandler. The program calls it once, when it has made its engine.
    static void InstallSchedulerFailureHandler(platform::Engine& engine);
};
