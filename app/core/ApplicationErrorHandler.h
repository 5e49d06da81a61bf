#pragma once
// The one sink of an engine for failures that no caller handled, on the main thread (a service of
// the engine: each engine has its own receiver).
//
// HandleException decides, in this order:
//   1. an exact OperationCanceledException: quit the engine with exit code 0; the receiver is not
//      asked;
//   2. a valid receiver: it gets the failure, and the handler does nothing more (it does not quit);
//   3. an exact CancelAppException: quit 0;
//   4. anything else, a null or non-standard failure included: quit 1.
// The handler never logs and never rethrows: logging is the receiver's part. Exit codes: 0 for a
// requested stop, 1 for every failure.

#include <exception>
#include <typeinfo>

#include "app/core/IApplicationErrorReceiver.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}

class ApplicationErrorHandler {
public:
    // Made by the engine on first request (Engine::GetOrAddService); use Of.
    explicit ApplicationErrorHandler(platform::Engine& engine) : _engine(engine) {}
    // The handler of `engine`, made on first request.
    static ApplicationErrorHandler& Of(platform::Engine& engine);

    // The registered receiver; empty until the application shell registers itself. Held as a
    // liveness handle, so a destroyed receiver counts as missing.
    const platform::Ref<IApplicationErrorReceiver>& Receiver() const { return _receiver; }
    void SetReceiver(platform::Ref<IApplicationErrorReceiver> receiver);

    void HandleException(std::exception_ptr e);
    // False for an empty or destroyed receiver (which is not asked), else its own answer.
    static bool IsValid(const platform::Ref<IApplicationErrorReceiver>& receiver);

    // The exit code that a failure asks for: 0 for a requested stop (an exact cancellation or an
    // exact CancelAppException), 1 for everything else. The shell's receiver quits with it too.
    static int ExitCodeFor(const std::exception_ptr& e);
    // Whether `e` holds exactly a T (by run-time class, not derivation); false for null.
    template <class T>
    static bool IsExactly(const std::exception_ptr& e);

private:
    platform::Engine& _engine;
    platform::Ref<IApplicationErrorReceiver> _receiver;
};

template <class T>
bool ApplicationErrorHandler::IsExactly(const std::exception_ptr& e) {
    if (!e)
        return false;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return typeid(ex) == typeid(T);
    } catch (...) {
    }
    return false;
}
