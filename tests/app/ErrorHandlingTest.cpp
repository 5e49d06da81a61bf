// The application's last line for unhandled failures: the handler's decision for every kind of
// failure and receiver, fire-and-forget work started through the helper or anywhere through the
// scheduler, and the log collector.

#include <gtest/gtest.h>

#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "app/core/AppErrorLogger.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/core/CancelAppException.h"
#include "app/core/TaskErrorHelper.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/scene/Engine.h"
#include "platform/tasks/Task.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

// Sends failures to the application's error handler and compares what follows with a table row:
// the receiver is called, the engine quits with a code, or neither. Make turns a Kind into an
// exception, which a test hands to HandleException directly or lets Work throw from a task a frame
// later. Each row runs on a fresh Engine, because a quit request, an exit code or a receiver would
// carry over to the next. The derived exception types are there because only the exact
// cancellation types get special treatment. The log collector is tested apart, through the text it
// puts on the clipboard.
struct DerivedCancellation : OperationCanceledException {};
// Without a receiver this quits with 1, where a plain CancelAppException quits with 0.
struct DerivedCancelApp : CancelAppException {
    DerivedCancelApp() : CancelAppException("derived") {}
};

// Invalid for either of two reasons, which the Destroyed and SaysInvalid rows bring about
// separately: the component is no longer alive, or the test has cleared `valid`.
struct Receiver : Component, IApplicationErrorReceiver {
    bool IsValid() const override { return IsAlive() && valid; }
    void OnApplicationException(std::exception_ptr e) override { received.push_back(e); }
    bool valid = true;
    std::vector<std::exception_ptr> received;
};

enum class Kind { ExactCancellation, DerivedCancellation, CancelApp, DerivedCancelApp, Other, NotStd, Null };

// NotStd carries an int, which no handler for std::exception can catch, and Null is an empty
// pointer, so the error handler also meets failures it cannot read as a std::exception.
std::exception_ptr Make(Kind kind) {
    switch (kind) {
        case Kind::ExactCancellation:
            return std::make_exception_ptr(OperationCanceledException());
        case Kind::DerivedCancellation:
            return std::make_exception_ptr(DerivedCancellation());
        case Kind::CancelApp:
            return std::make_exception_ptr(CancelAppException("stop"));
        case Kind::DerivedCancelApp:
            return std::make_exception_ptr(DerivedCancelApp());
        case Kind::Other:
            return std::make_exception_ptr(std::runtime_error("broken"));
        case Kind::NotStd:
            return std::make_exception_ptr(42);
        case Kind::Null:
            return nullptr;
    }
    // Reached only by a value outside the enumeration, since every named Kind returns from the
    // switch.
    return nullptr;
}

// None hands the handler an empty reference; Destroyed and SaysInvalid hand it a real receiver
// that must be passed over when the failure arrives.
enum class ReceiverState { Valid, Destroyed, SaysInvalid, None };

class ErrorHandlingTest : public ::testing::Test {
protected:
    testing_support::LogCapture logs;
};

TEST_F(ErrorHandlingTest, HandleExceptionAsksAValidReceiverOrQuitsWithTheCodeOfTheFailure) {
    // Sets "keeps running" apart from a quit with code 0, which the exact cancellations ask for.
    constexpr int kNoQuit = -1;
    // The rows spell out an order of decisions. An exact OperationCanceledException quits with 0
    // without asking even a valid receiver; the other kinds listed with a valid receiver go to it
    // and nothing quits. With no usable receiver an exact CancelAppException quits with 0 and the
    // rest with 1, so a destroyed receiver gives 0 for CancelApp and 1 for Other.
    struct Case {
        Kind kind;
        ReceiverState receiver;
        bool receiverCalled;
        int exitCode;
    } cases[] = {
        {Kind::ExactCancellation, ReceiverState::Valid, false, 0},
        {Kind::ExactCancellation, ReceiverState::None, false, 0},
        {Kind::DerivedCancellation, ReceiverState::Valid, true, kNoQuit},
        {Kind::DerivedCancellation, ReceiverState::None, false, 1},
        {Kind::CancelApp, ReceiverState::Valid, true, kNoQuit},
        {Kind::CancelApp, ReceiverState::Destroyed, false, 0},
        {Kind::CancelApp, ReceiverState::None, false, 0},
        {Kind::DerivedCancelApp, ReceiverState::None, false, 1},
        {Kind::Other, ReceiverState::Valid, true, kNoQuit},
        {Kind::Other, ReceiverState::Destroyed, false, 1},
        {Kind::Other, ReceiverState::SaysInvalid, false, 1},
        {Kind::Other, ReceiverState::None, false, 1},
        {Kind::NotStd, ReceiverState::None, false, 1},
        {Kind::NotStd, ReceiverState::Valid, true, kNoQuit},
        {Kind::Null, ReceiverState::None, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << ", receiver " << static_cast<int>(c.receiver));
        Engine engine;
        // Made in every row, also for None, so that there is a receiver whose list can be checked
        // to have stayed empty.
        Receiver& receiver = engine.CreateObject("AppSystem").AddComponent<Receiver>();
        ApplicationErrorHandler& handler = ApplicationErrorHandler::Of(engine);
        handler.SetReceiver(c.receiver == ReceiverState::None
                                ? Ref<IApplicationErrorReceiver>()
                                : MakeRef<IApplicationErrorReceiver>(&receiver));
        // The receiver turns invalid only after SetReceiver, so the handler has to ask when the
        // failure arrives, not when the receiver is set.
        receiver.valid = c.receiver != ReceiverState::SaysInvalid;
        if (c.receiver == ReceiverState::Destroyed)
            engine.Destroy(receiver.GetGameObject());
        logs.Clear();
        handler.HandleException(Make(c.kind));
        // No frame is run in this test, so the reference can still be read after Destroy.
        EXPECT_EQ(receiver.received.size(), c.receiverCalled ? 1u : 0u);  // destroyed: freed at frame end
        EXPECT_EQ(engine.QuitRequested(), c.exitCode != kNoQuit);
        // The code also reads 0 when nothing quit, so it takes the check above to tell that from a
        // quit with 0.
        EXPECT_EQ(engine.ExitCode(), c.exitCode == kNoQuit ? 0 : c.exitCode);
        EXPECT_TRUE(logs.messages.empty()) << "the handler never logs";
    }
}

// Waits one frame, then ends as `kind` says (`Null` completes).
Task<void> Work(Kind kind) {
    co_await NextFrame();
    // The token is stopped before the second wait begins, so that the cancellation can come out of
    // the wait itself. Should the wait return, the rethrow below still ends the work with the same
    // kind.
    if (kind == Kind::ExactCancellation) {
        std::stop_source stop;
        stop.request_stop();
        co_await NextFrame(stop.get_token());
    }
    // Null has to be kept out, as rethrowing an empty exception_ptr is undefined behaviour.
    if (kind != Kind::Null)
        std::rethrow_exception(Make(kind));
}

TEST_F(ErrorHandlingTest, ForgottenWorkReachesTheHandlerExceptAnExactCancellation) {
    // An exact cancellation given straight to HandleException quits with 0, but forgotten work
    // that ends in one is dropped: no call, no quit, no log. A derived cancellation still arrives
    // as a failure.
    struct Case {
        Kind kind;
        bool throughScheduler;  // Scheduler::Forget anywhere, with the handler installed
        bool receiverCalled;
    } cases[] = {
        {Kind::Null, false, false},
        {Kind::ExactCancellation, false, false},
        {Kind::DerivedCancellation, false, true},
        {Kind::Other, false, true},
        {Kind::Null, true, false},
        {Kind::ExactCancellation, true, false},
        {Kind::Other, true, true},
        {Kind::NotStd, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << (c.throughScheduler ? " anywhere" : ""));
        Engine engine;
        // Needed by the rows that use the bare scheduler; ForgetWrap reaches the handler without
        // it, as the next test shows.
        TaskErrorHelper::InstallSchedulerFailureHandler(engine);
        Receiver& receiver = engine.CreateObject("AppSystem").AddComponent<Receiver>();
        ApplicationErrorHandler::Of(engine).SetReceiver(MakeRef<IApplicationErrorReceiver>(&receiver));
        logs.Clear();
        if (c.throughScheduler)
            engine.GetScheduler().Forget(Work(c.kind));
        else
            TaskErrorHelper::ForgetWrap(engine, Work(c.kind));
        EXPECT_TRUE(receiver.received.empty()) << "the work runs on";
        // Exact cancellation waits twice and the other kinds once, so three frames let every row
        // finish.
        engine.RunFrames(3);
        EXPECT_EQ(receiver.received.size(), c.receiverCalled ? 1u : 0u);
        EXPECT_FALSE(engine.QuitRequested());
        EXPECT_TRUE(logs.messages.empty());
    }
}

TEST_F(ErrorHandlingTest, ForgottenWorkWithoutAReceiverQuitsWithItsExitCode) {
    // Two rows expect code 0, and `quits` tells them apart: CancelApp ends the application, while
    // an exact cancellation leaves it running.
    struct Case {
        Kind kind;
        bool quits;
        int exitCode;
    } cases[] = {
        {Kind::ExactCancellation, false, 0},
        {Kind::CancelApp, true, 0},
        {Kind::Other, true, 1},
    };
    for (const Case& c : cases) {
        Engine engine;
        TaskErrorHelper::ForgetWrap(engine, Work(c.kind));
        TaskErrorHelper::ForgetWrap(engine, {});  // an empty task counts as done
        EXPECT_EQ(engine.RunUntilQuit(10), c.exitCode) << static_cast<int>(c.kind);
        EXPECT_EQ(engine.QuitRequested(), c.quits) << static_cast<int>(c.kind);
    }
}

TEST_F(ErrorHandlingTest, LogCollectorKeepsErrorsNewestFirstAndIgnoresTheRest) {
    Engine engine;  // whose clipboard takes the text
    AppErrorLogger& logger = AppErrorLogger::Of(engine);
    logger.Initialize();
    // A second subscription would keep "third" twice and spoil the expected text at its second
    // entry.
    logger.Initialize();  // does not subscribe twice
    Log::Info("an info line");
    Log::Warning("a warning");
    Log::Error("first");
    // A direct call can give a stack and the Assert level. Placed between two logged errors, it
    // also shows that both ways in share one order.
    logger.HandleLog("second", "at Caller()", LogLevel::Assert);
    Log::Exception("third");
    logger.Log2ClipBoard();
    // In the check below, rfind with position 0 can match only at the very start, so the newest
    // entry has to come first.
    const std::string text = Clipboard::GetText(engine);
    // The warning and the info line between them were not kept.
    EXPECT_EQ(text.rfind("Exception \nthird\n\nAssert \nsecond\nat Caller()\nError \nfirst\n\n", 0), 0u)
        << text;
}

}  // namespace
