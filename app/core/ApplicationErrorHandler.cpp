#include "app/core/ApplicationErrorHandler.h"

#include <utility>

#include "app/core/CancelAppException.h"
#include "platform/scene/Engine.h"
#include "platform/tasks/Task.h"

namespace {
platform::Ref<IApplicationErrorReceiver>& StoredReceiver() {
    static platform::Ref<IApplicationErrorReceiver> receiver;
    return receiver;
}

void Quit(int exitCode) {
    if (platform::Engine* engine = platform::Engine::Current())
        engine->Quit(exitCode);
}
}  // namespace

const platform::Ref<IApplicationErrorReceiver>& ApplicationErrorHandler::Receiver() {
    return StoredReceiver();
}

void ApplicationErrorHandler::SetReceiver(platform::Ref<IApplicationErrorReceiver> receiver) {
    StoredReceiver() = std::move(receiver);
}

bool ApplicationErrorHandler::IsValid(const platform::Ref<IApplicationErrorReceiver>& receiver) {
    return receiver.Alive() && receiver->IsValid();
}

int ApplicationErrorHandler::ExitCodeFor(const std::exception_ptr& e) {
    return IsExactly<platform::OperationCanceledException>(e) || IsExactly<CancelAppException>(e) ? 0 : 1;
}

void ApplicationErrorHandler::HandleException(std::exception_ptr e) {
    const bool playing = platform::Engine::Current() != nullptr;
    if (IsExactly<platform::OperationCanceledException>(e)) {
        if (playing)
            Quit(0);
        return;
    }
    if (IsValid(Receiver())) {
        Receiver()->OnApplicationException(e);
        return;
    }
    if (!playing)
        return;
    Quit(ExitCodeFor(e));
}
