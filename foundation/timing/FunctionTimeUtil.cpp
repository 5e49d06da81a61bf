/*
 * Hands an action or a coroutine on to a private runner, which executes it and leaves the title
 * unused.
 */
#include "foundation/timing/FunctionTimeUtil.h"

#include <utility>

void FunctionTimeUtil::MeasureAction(const std::function<void()>& _action, const std::string& _title) {
    RunAction(_action, _title);
}

platform::RoutineHandle FunctionTimeUtil::MeasureStartCoroutine(platform::Task<void> _enumerator,
                                                                platform::Component& _behaviour,
                                                                const std::string& _title) {
    return _behaviour.StartRoutine(MeasureCoroutine(std::move(_enumerator), _title));
}

platform::Task<void> FunctionTimeUtil::MeasureCoroutine(platform::Task<void> _enumerator,
                                                        const std::string& _title) {
    return RunCoroutine(std::move(_enumerator), _title);
}

void FunctionTimeUtil::RunAction(const std::function<void()>& action, const std::string&) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (action)
        action();
}

// The parameters are taken by value, so the coroutine frame owns them across suspensions;
// references could dangle once the caller has returned.
platform::Task<void> FunctionTimeUtil::RunCoroutine(platform::Task<void> enumerator, std::string) {
    co_await enumerator;
}
