#pragma once
// The one sink for failures that no caller handled, for the whole process, on the main thread.
//
// HandleException decides, in this order:
//   1. an exact OperationCanceledException: quit with exit code 0 while the application runs (an
//      engine exists), else nothing; the receiver is not asked;
//   2. a valid receiver: it gets the failure, and the handler does nothing more (it does not quit);
//   3. no engine running: nothing;
//   4. an exact CancelAppException: quit 0;
//   5. anything else, a null or non-standard failure included: quit 1.
// The handler never logs and never rethrows: logging is the receiver's part. Exit codes: 0 for a
// requested stop, 1 for every failure.

#include <exception>
#include <typeinfo>

#include "app/core/IApplicationErrorReceiver.h"
#include "platform/scene/Object.h"

class ApplicationErrorHandler {
public:
    // The registered receiver; empty until the application shell registers itself. Held as a
    // liveness handle, so a destroyed receiver counts as missing.
    static const platform::Ref<IApplicationErrorReceiver>& Receiver();
    static void SetReceiver(platform::Ref<IApplicationErrorReceiver> receiver);

    static void HandleException(std::exception_ptr e);
    // False for an empty or destroyed receiver (which is not asked), else its own answer.
    static bool IsValid(const platform::Ref<IApplicationErrorReceiver>& receiver);

    // The exit code that a failure asks for: 0 for a requested stop (an exact cancellation or an
    // exact CancelAppException), 1 for everything else. The shell's receiver quits with it too.
    static int ExitCodeFor(const std::exception_ptr& e);
    // Whether `e` holds exactly a T (by run-time class, not derivation); false for null.
    template <class T>
    static bool IsExactly(const std::exception_ptr& e);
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
