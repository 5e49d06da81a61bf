/*
 * Keeps the registered tasks in the order added and, on a back-key press, offers the key to them
 * from the top layer down. Update filters and sorts a fresh list for each press, so the stored
 * order is untouched and a changed Layer or SubOrder counts from the next press on.
 */
#include "kit/backkey/BackButtonManager.h"

#include <algorithm>

#include "platform/input/InputSystem.h"

void BackButtonManager::Add(Task task) {
    if (task)
        tasks.push_back(std::move(task));
}

void BackButtonManager::AddIfNeeded(Task task) {
    if (task && !ContainsTask(task))
        tasks.push_back(std::move(task));
}

bool BackButtonManager::ContainsTask(const Task& task) const {
    return task && std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

void BackButtonManager::Remove(const Task& task) {
    auto it = std::find(tasks.begin(), tasks.end(), task);
    if (it != tasks.end())
        tasks.erase(it);
}

void BackButtonManager::RemoveAllWhere(const std::function<bool(const BackButtonTask&)>& match) {
    // Going backwards, an erase shifts only entries that were already checked, so none is skipped.
    for (std::size_t i = tasks.size(); i-- > 0;)
        if (tasks[i] && match(*tasks[i]))
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
}

void BackButtonManager::RemoveAllByLayer(int layer) {
    RemoveAllWhere([layer](const BackButtonTask& t) { return t.Layer == layer; });
}

void BackButtonManager::RemoveAllByBiggerLayer(int layer) {
    RemoveAllWhere([layer](const BackButtonTask& t) { return t.Layer >= layer; });
}

bool BackButtonManager::IsPermitBackButton() const {
    return platform::AskPermission(PermitBackButton, true);
}

int BackButtonManager::GetPermitMinimumBackButtonLayer() const {
    return PermitMinimumBackButtonLayer ? PermitMinimumBackButtonLayer() : 0;
}

void BackButtonManager::Update() {
    const platform::Engine& engine = GetEngine();
    if (!platform::Input::GetKeyDown(engine, platform::KeyCode::Escape))
        return;
    // Permission is asked only in a frame where the key went down, so the handlers do not run
    // every frame.
    if (!IsPermitBackButton())
        return;
    if (platform::Input::GetMouseButton(engine, 0))
        return;
    const int minimum = GetPermitMinimumBackButtonLayer();
    // The shared pointers keep a task alive if an earlier one removes it during the walk; it is
    // still offered the key this time.
    std::vector<Task> offered;
    for (const Task& task : tasks)
        if (task && task->Layer >= minimum)
            offered.push_back(task);
    // Sorted ascending and walked in reverse: A on layer 0, then B and C on layer 10 with equal
    // SubOrder, are offered as C, B, A. The sort must be stable for the later of two equals to
    // come first.
    std::stable_sort(offered.begin(), offered.end(), [](const Task& a, const Task& b) {
        return a->Layer != b->Layer ? a->Layer < b->Layer : a->SubOrder < b->SubOrder;
    });
    for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
        // The function is copied so that a task may replace or clear its own ButtonTask while it
        // runs.
        auto call = (*it)->ButtonTask;
        if (call && call())
            return;
    }
}
