#include "platform/physics/WorkerPool.h"

#include <ode/ode.h>

#include <algorithm>

namespace platform::physics_detail {

void WorkerPool::Start(int threads) {
    Stop();
    _stopping = false;
    _threads.reserve(std::size_t(std::max(threads, 0)));
    // A worker waits for the jobs after the ones handed out before it started.
    const std::uint64_t seen = _generation;
    for (int i = 0; i < threads; ++i)
        _threads.emplace_back([this, seen] { Serve(seen); });
}

void WorkerPool::Stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads)
        t.join();
    _threads.clear();
}

void WorkerPool::Run(int count, int chunk, Job job, void* data) {
    chunk = std::max(chunk, 1);
    if (_threads.empty() || count <= chunk) {
        if (count > 0)
            job(data, 0, count);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = job;
        _data = data;
        _count = count;
        _chunk = chunk;
        _next.store(0, std::memory_order_relaxed);
        _working = static_cast<int>(_threads.size());
        ++_generation;
    }
    _wake.notify_all();
    Work();
    // Every worker checks in, the ones that found nothing left included: the next job cannot start
    // while one of them is still looking at this one.
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _working == 0; });
}

void WorkerPool::Work() {
    for (;;) {
        const int begin = _next.fetch_add(_chunk, std::memory_order_relaxed);
        if (begin >= _count)
            return;
        _job(_data, begin, std::min(begin + _chunk, _count));
    }
}

void WorkerPool::Serve(std::uint64_t seen) {
    dAllocateODEDataForThread(dAllocateMaskAll);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping)
                break;
            seen = _generation;
        }
        Work();
        std::lock_guard<std::mutex> lock(_mutex);
        if (--_working == 0)
            _done.notify_one();
    }
    dCleanupODEAllDataForThread();
}

}  // namespace platform::physics_detail
