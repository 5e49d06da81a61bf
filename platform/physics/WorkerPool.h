#pragma once
// Worker threads for the parts of the step that split into independent pieces (inside the physics
// world, shared by its sources only): one job at a time over a range of indices, handed out in
// chunks to the workers and to the calling thread, which returns once every index is done. A job
// writes only what its own indices own, so the result does not depend on which thread ran what.
// Starting and stopping threads allocates; running a job does not.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::physics_detail {

class WorkerPool {
public:
    // Runs indices [begin, end) of the job at hand.
    using Job = void (*)(void* data, int begin, int end);

    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() { Stop(); }

    // Stops the workers there are, then starts `threads` (0: none, every job runs on the caller).
    // Each worker takes part in ODE's per-thread data for as long as it runs: ODE must be set up
    // (a physics world made) before and stay so until Stop.
    void Start(int threads);
    void Stop();
    int Threads() const { return static_cast<int>(_threads.size()); }

    // Runs `job` over [0, count) in chunks of `chunk` indices. With no workers, or no more than one
    // chunk, the caller runs it all.
    void Run(int count, int chunk, Job job, void* data);

private:
    void Serve(std::uint64_t seen);
    void Work();

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::uint64_t _generation = 0;  // counts the jobs handed out
    bool _stopping = false;
    int _working = 0;  // workers that have not yet finished the job at hand
    std::atomic<int> _next{0};
    int _count = 0;
    int _chunk = 1;
    Job _job = nullptr;
    void* _data = nullptr;
};

}  // namespace platform::physics_detail
