#pragma once
// Wrappers that run an action or a routine on behalf of a caller that wants it timed. They only run
// the work; the template of a timing log line is kept for such a caller.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Scheduler.h"
#include "platform/tasks/Task.h"

class FunctionTimeUtil {
public:
    // {1} the title, {0} the milliseconds; the colour tags are rich-text markup of the log view.
    static constexpr std::string_view timerTemplate = "<color=green>{1} Function Use Time : {0} ms</color>";

    // Runs `_action` (when set).
    static void MeasureAction(const std::function<void()>& _action, const std::string& _title);
    // Starts MeasureCoroutine(`_enumerator`, `_title`) as a routine of `_behaviour`.
    static platform::RoutineHandle MeasureStartCoroutine(platform::Task<void> _enumerator,
                                                         platform::Component& _behaviour,
                                                         const std::string& _title);
    // A routine that runs `_enumerator` to its end as a nested routine.
    static platform::Task<void> MeasureCoroutine(platform::Task<void> _enumerator, const std::string& _title);

private:
    static void RunAction(const std::function<void()>& action, const std::string& title);
    static platform::Task<void> RunCoroutine(platform::Task<void> enumerator, std::string title);
};
