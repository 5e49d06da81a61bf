/*
 * Runs tasks that nobody awaits and brings their failures to the engine's ApplicationErrorHandler.
 * Wrapped tasks and the scheduler's own failure handler both end in ForgetExceptionHandler, so the
 * two routes treat a cancellation alike.
 */
#include "app/core/TaskErrorHelper.h"

#include <utility>

#include "app/core/ApplicationErrorHandler.h"
#include "platform/scene/Engine.h"

namespace {
// The task is taken by value, so the coroutine owns it until it ends; the engine is only
// referenced and must outlive it.
platform::Task<void> RouteFailure(platform::Engine& engine, platform::Task<void> task) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        // Only stored here: the handler runs after the catch block has ended, not inside it.
        failure = std::current_exception();
    }
    if (failure)
        TaskErrorHelper::ForgetExceptionHandler(engine, failure);
}
}  // namespace

void TaskErrorHelper::ForgetWrap(platform::Engine& engine, platform::Task<void> task) {
    if (!task.Valid())
        return;
    engine.GetScheduler().Forget(RouteFailure(engine, std::move(task)));
}

void TaskErrorHelper::ForgetExceptionHandler(platform::Engine& engine, std::exception_ptr ex) {
    if (ApplicationErrorHandler::IsExactly<platform::OperationCanceledException>(ex))
        return;
    ApplicationErrorHandler::Of(engine).HandleException(ex);
}

void TaskErrorHelper::InstallSchedulerFailureHandler(platform::Engine& engine) {
    // The scheduler is the engine's own, so the handler never outlives the engine it names.
    engine.GetScheduler().SetFailureHandler(
        [&engine](std::exception_ptr ex) { ForgetExceptionHandler(engine, std::move(ex)); });
}
