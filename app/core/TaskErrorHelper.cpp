#include "app/core/TaskErrorHelper.h"

#include <utility>

#include "app/core/ApplicationErrorHandler.h"
#include "platform/scene/Engine.h"

namespace {
platform::Task<void> RouteFailure(platform::Task<void> task) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        TaskErrorHelper::ForgetExceptionHandler(failure);
}
}  // namespace

void TaskErrorHelper::ForgetWrap(platform::Task<void> task) {
    if (!task.Valid())
        return;
    platform::Engine::Get().GetScheduler().Forget(RouteFailure(std::move(task)));
}

void TaskErrorHelper::ForgetExceptionHandler(std::exception_ptr ex) {
    if (ApplicationErrorHandler::IsExactly<platform::OperationCanceledException>(ex))
        return;
    ApplicationErrorHandler::HandleException(ex);
}

void TaskErrorHelper::InstallSchedulerFailureHandler(platform::Engine& engine) {
    engine.GetScheduler().SetFailureHandler(&TaskErrorHelper::ForgetExceptionHandler);
}
