/*
 * Runs the stored steps one after another, each receiving an end callback through which it reports
 * success or failure. Every report arrives in OnEndOnce, which starts the next step, completes the
 * run or stops it with the failed index. Run enters by the same path, as if a step before the
 * first had succeeded. A key that identifies the run travels in each end callback, so reports from
 * an earlier run are dropped. Delayed steps wait in a routine on a host component before they go
 * on.
 */
#include "foundation/chain/SimpleMethodChain.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Scheduler.h"

// End callbacks hold this pointer weakly, so a report that arrives after the chain is destroyed
// does nothing.
SimpleMethodChain::SimpleMethodChain() : m_self(std::make_shared<SimpleMethodChain*>(this)) {}

SimpleMethodChain::~SimpleMethodChain() = default;

void SimpleMethodChain::AddMethod(ChainMethod _method) {
    if (m_running)
        return;
    m_methods.push_back(std::move(_method));
}

void SimpleMethodChain::ClearMethod() {
    m_methods.clear();
}

void SimpleMethodChain::Run(CompleteMethod _onComplete, ErrorMethod _onErrored, int _startIndex) {
    // One before the first step, since OnEndOnce adds 1: a start index of 2 stores 1 and runs step
    // 2 first. Negative values start at 0, and an index past the last step completes at once.
    m_currentIndex = std::max(_startIndex, 0) - 1;
    m_onComplete = std::move(_onComplete);
    m_onErrored = std::move(_onErrored);
    m_running = true;
    ++m_key;
    OnEndOnce(true, m_key);
}

SimpleMethodChain::ChainMethodEnd SimpleMethodChain::MakeEnd(std::int64_t _key) const {
    return [self = std::weak_ptr<SimpleMethodChain*>(m_self), _key](bool _isSuccess) {
        if (const auto chain = self.lock())
            (*chain)->OnEndOnce(_isSuccess, _key);
    };
}

// Every callback is copied before it is called, and nothing of the chain is touched after it: the
// callback may clear the steps, start a new run or destroy the chain.
void SimpleMethodChain::OnEndOnce(bool _result, std::int64_t _key) {
    if (_key != m_key)
        return;
    if (!_result) {
        m_running = false;
        // Changing the key makes further reports from the failed run stale.
        ++m_key;
        const int failed = m_currentIndex;
        const ErrorMethod errored = m_onErrored;
        if (errored)
            errored(failed);
        return;
    }
    for (;;) {
        const int i = m_currentIndex + 1;
        // The size is read at every report, so clearing the steps during a run makes the next
        // success complete it.
        if (i >= static_cast<int>(m_methods.size())) {
            m_running = false;
            const CompleteMethod complete = m_onComplete;
            if (complete)
                complete();
            return;
        }
        m_currentIndex = i;
        // An empty step counts as done, and the loop moves on to the next index.
        if (!m_methods[i])
            continue;
        const ChainMethod step = m_methods[i];
        // A step may report before it returns, which nests another OnEndOnce call inside this one.
        step(MakeEnd(_key));
        return;
    }
}

SimpleMethodChain::ChainMethod SimpleMethodChain::ActionToChainLambda(std::function<void()> _action) {
    return [_action = std::move(_action)](const ChainMethodEnd& _onEnd) {
        if (_action)
            _action();
        SimpleMethodChainUtil::Exec(_onEnd, true);
    };
}

SimpleMethodChain::ChainMethod SimpleMethodChain::DelayChain(float _sec, platform::Component* _caller,
                                                             ChainMethod _chainMethod) {
    // The caller is kept as a handle because the step may run long after it was built, when the
    // component may be gone.
    return [_sec, caller = platform::Ref<platform::Component>(_caller),
            _chainMethod = std::move(_chainMethod)](const ChainMethodEnd& _onEnd) {
        StartDelayed(
            caller, _sec,
            [_chainMethod, _onEnd] {
                if (_chainMethod) {
                    _chainMethod(_onEnd);
                } else {
                    // Without an inner step the delay is a step of its own and succeeds once the
                    // time has passed.
                    SimpleMethodChainUtil::Exec(_onEnd, true);
                }
            },
            _onEnd);
    };
}

SimpleMethodChain::ChainMethod SimpleMethodChain::ActionDelayChainLambda(float _sec,
                                                                         platform::Component* _caller,
                                                                         std::function<void()> _action) {
    return DelayChain(_sec, _caller, ActionToChainLambda(std::move(_action)));
}

void SimpleMethodChain::StartDelayed(const platform::Ref<platform::Component>& caller, float sec,
                                     std::function<void()> continuation, const ChainMethodEnd& onEnd) {
    platform::Component* host = caller.Get();
    // A host that is gone or inactive fails the step immediately, so the chain ends through its
    // error callback instead of waiting.
    if (host == nullptr || !host->IsActiveAndEnabled()) {
        SimpleMethodChainUtil::Exec(onEnd, false);
        return;
    }
    host->StartRoutine(DelayCallAction(sec, std::move(continuation)));
}

platform::Task<void> SimpleMethodChain::DelayCallAction(float _sec, std::function<void()> _action) {
    co_await platform::WaitForSeconds(_sec);
    if (_action)
        _action();
}

namespace SimpleMethodChainUtil {

void Exec(const SimpleMethodChain::ChainMethodEnd& _method, bool _isSuccess) {
    if (_method)
        _method(_isSuccess);
}

}  // namespace SimpleMethodChainUtil
