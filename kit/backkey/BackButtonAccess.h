#pragma once
// The way to the back-key manager. Before the first scene AutoCreateInstance makes the manager, on
// its own object "BackButtonManager", kept across scene changes; later calls find it again. Every
// manager, made or adopted from an existing object of that name, asks the facade for permission:
// the PermitBackButton handlers in the order connected (a handler that throws counts as permitting,
// the first that refuses ends the chain) and IsAppWipeWorking (while a screen transition runs only
// the Loading layer and above get the key).

#include <functional>

#include "kit/backkey/BackButtonManager.h"
#include "platform/core/Event.h"

class BackButtonAccess {
public:
    // The remembered manager when it lives, else the one on an object named "BackButtonManager"
    // (adopted), else null (also while no engine runs).
    static BackButtonManager* Instance();
    // The manager, made when there is none; null while no engine runs.
    static BackButtonManager* CreateInstance();
    // The start-up hook run before the first scene: CreateInstance.
    static void AutoCreateInstance();
    // Forward to the manager; nothing while there is none.
    static void AddIfNeeded(BackButtonManager::Task task);
    static void Remove(const BackButtonManager::Task& task);

    // Adds a permission handler; disconnect the connection to remove it.
    static platform::Connection ConnectPermitBackButton(platform::PermissionHook<> handler);
    // Whether a screen transition is in progress; an empty function counts as false.
    static std::function<bool()> IsAppWipeWorking;

private:
    static bool BackButtonPermit();
    static int BackButtonPermitMinimumLayer();
    static void Adopt(BackButtonManager& manager);
};
