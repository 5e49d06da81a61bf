/*
 * Settles a failure by quitting the engine or by handing it to the registered receiver, with
 * IsExactly telling the exception classes apart.
 */
#include "app/core/ApplicationErrorHandler.h"

#include <utility>

#include "app/core/CancelAppException.h"
#include "platform/scene/Engine.h"
#include "platform/tasks/Task.h"

ApplicationErrorHandler& ApplicationErrorHandler::Of(platform::Engine& engine) {
    return engine.GetOrAddService<ApplicationErrorHandler>();
}

void ApplicationErrorHandler::SetReceiver(platform::Ref<IApplicationErrorReceiver> receiver) {
    _receiver = std::move(receiver);
}

bool ApplicationErrorHandler::IsValid(const platform::Ref<IApplicationErrorReceiver>& receiver) {
    // Alive is asked first, so the short circuit keeps an empty or destroyed receiver from being
    // dereferenced.
    return receiver.Alive() && receiver->IsValid();
}

int ApplicationErrorHandler::ExitCodeFor(const std::exception_ptr& e) {
    return IsExactly<platform::OperationCanceledException>(e) || IsExactly<CancelAppException>(e) ? 0 : 1;
}

void ApplicationErrorHandler::HandleException(std::exception_ptr e) {
    if (IsExactly<platform::OperationCanceledException>(e)) {
        _engine.Quit(0);
        return;
    }
    if (IsValid(_receiver)) {
        _receiver->OnApplicationException(e);
        return;
    }
    // Exact cancellations have returned above, so here a CancelAppException gives 0 and, say, a
    // std::runtime_error gives 1.
    _engine.Quit(ExitCodeFor(e));
}
