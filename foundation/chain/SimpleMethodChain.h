#pragma once
// Runs a list of steps one after another. A step may finish later (after a delay, an animation, an
// answer): it gets an end callback and calls it with true when it succeeded, false when it failed.
// The chain then starts the next step, reports completion after the last one, or reports the index
// of the step that failed.
//
// Every end callback belongs to the run that handed it out: once a new Run has started, or the run
// has failed, or the chain is destroyed, calling it does nothing. Within its run an end call of true
// advances the chain each time it is made. A step that ends before it returns makes the chain go on
// inside that call, so synchronous steps nest inside one another.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tasks/Task.h"

class SimpleMethodChain {
public:
    using ChainMethodEnd = std::function<void(bool _isSuccess)>;
    using ChainMethod = std::function<void(ChainMethodEnd _onEnd)>;
    using CompleteMethod = std::function<void()>;
    using ErrorMethod = std::function<void(int _chainIndex)>;

    SimpleMethodChain();
    ~SimpleMethodChain();
    SimpleMethodChain(const SimpleMethodChain&) = delete;
    SimpleMethodChain& operator=(const SimpleMethodChain&) = delete;

    bool Running() const { return m_running; }
    // The step started last; -1 before the first run.
    int RunningIndex() const { return m_currentIndex; }

    // Appends a step, an empty one too (it is skipped when reached); ignored while running.
    void AddMethod(ChainMethod _method);
    // Removes every step, also while running: the next end call then completes the chain.
    void ClearMethod();
    // Starts a new run at step `_startIndex` (a negative index starts at 0), replacing the callbacks
    // and ending the use of every end callback handed out before. With no step left the chain
    // completes before Run returns. A failed step ends the run: the chain stops running, then
    // `_onErrored` gets the step's index.
    void Run(CompleteMethod _onComplete, ErrorMethod _onErrored, int _startIndex = 0);

    // A step that runs `_action` (when set) and ends with true at once.
    static ChainMethod ActionToChainLambda(std::function<void()> _action);
    // A step that waits `_sec` seconds of game time in a routine of `_caller`, then runs `_chainMethod`
    // with its own end callback (an empty one ends with true). It fails at once when `_caller` is
    // missing or cannot run routines (disabled, or its object inactive); the wait ends with the
    // caller's routines.
    static ChainMethod DelayChain(float _sec, platform::Component* _caller, ChainMethod _chainMethod);
    // A step that waits as DelayChain, then runs `_action` (when set) and ends with true.
    static ChainMethod ActionDelayChainLambda(float _sec, platform::Component* _caller,
                                              std::function<void()> _action);
    // A routine that waits `_sec` seconds of game time, then runs `_action` (when set).
    static platform::Task<void> DelayCallAction(float _sec, std::function<void()> _action);

private:
    void OnEndOnce(bool _result, std::int64_t _key);
    ChainMethodEnd MakeEnd(std::int64_t _key) const;
    static void StartDelayed(const platform::Ref<platform::Component>& caller, float sec,
                             std::function<void()> continuation, const ChainMethodEnd& onEnd);

    std::vector<ChainMethod> m_methods;
    int m_currentIndex = -1;
    CompleteMethod m_onComplete;
    ErrorMethod m_onErrored;
    bool m_running = false;
    // The key of the current run; a 64-bit count never comes round to an earlier run's key.
    std::int64_t m_key = 0;
    // End callbacks reach the chain only while this lives (it dies with the chain).
    std::shared_ptr<SimpleMethodChain*> m_self;
};

namespace SimpleMethodChainUtil {

// Calls `_method(_isSuccess)` when `_method` is set.
void Exec(const SimpleMethodChain::ChainMethodEnd& _method, bool _isSuccess);

}  // namespace SimpleMethodChainUtil
