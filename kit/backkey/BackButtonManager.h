#pragma once
// Dispatches the back key (Escape, the phone's back key) to registered tasks by layer. Every frame in
// which the key goes down, unless PermitBackButton refuses or the primary pointer button is held
// (the key is then dropped, not deferred), the tasks on the minimum layer or above are offered the
// key: the highest layer first, within a layer the highest SubOrder, among equals the one added last,
// until one returns true. The walk runs over a copy, so a task may add or remove tasks; an exception
// of a task ends that frame's dispatch. Lives on its own object, kept across scene changes
// (BackButtonAccess makes it).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class BackButtonManager : public platform::Component {
public:
    struct BackButtonTask {
        int Layer = 0;     // normally a BackButtonLayer
        int SubOrder = 0;  // larger is offered first within the layer
        // True when it handled the key; may be empty (then skipped).
        std::function<bool()> ButtonTask;
        std::string Name;  // a label; not read
    };
    // Tasks are told apart by identity.
    using Task = std::shared_ptr<BackButtonTask>;

    BackButtonManager() = default;

    // Null permits.
    platform::PermissionHook<> PermitBackButton;
    // The lowest layer offered the key; null means 0.
    std::function<int()> PermitMinimumBackButtonLayer;

    // Appends; duplicates are allowed, null is ignored.
    void Add(Task task);
    // Appends unless the list holds it already.
    void AddIfNeeded(Task task);
    bool ContainsTask(const Task& task) const;
    // Removes the first occurrence.
    void Remove(const Task& task);
    void RemoveAllByLayer(int layer);
    // Removes every task on `layer` or above.
    void RemoveAllByBiggerLayer(int layer);
    void ClearTasks() { tasks.clear(); }
    bool IsPermitBackButton() const;
    int GetPermitMinimumBackButtonLayer() const;

protected:
    void Update() override;

private:
    void RemoveAllWhere(const std::function<bool(const BackButtonTask&)>& match);
    std::vector<Task> tasks;  // in the order added
};
