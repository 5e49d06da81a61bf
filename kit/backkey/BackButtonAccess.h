#pragma once
// The way to an engine's back-key manager (a service of the engine). Before the first scene
// AutoCreateInstance makes the manager, on its own object "BackButtonManager", kept across scene
// changes; later calls find it again. Every manager, made or adopted from an existing object of that
// name, asks its engine's facade for permission: the PermitBackButton handlers in the order connected
// (a handler that throws counts as permitting, the first that refuses ends the chain) and
// IsAppWipeWorking (while a screen transition runs only the Loading layer and above get the key).

#include <functional>

#include "kit/backkey/BackButtonManager.h"
#include "platform/core/Event.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}

class BackButtonAccess {
public:
    // Made by the engine on first request (Engine::GetOrAddService); use Of.
    explicit BackButtonAccess(platform::Engine& engine) : _engine(engine) {}
    // The facade of `engine`, made on first request.
    static BackButtonAccess& Of(platform::Engine& engine);

    // The remembered manager when it lives, else the one on an object named "BackButtonManager"
    // (adopted), else null.
    BackButtonManager* Instance();
    // The manager, made when there is none.
    BackButtonManager* CreateInstance();
    // The start-up hook run before the first scene: CreateInstance on `engine`'s facade.
    static void AutoCreateInstance(platform::Engine& engine);
    // Forward to the manager; nothing while there is none.
    void AddIfNeeded(BackButtonManager::Task task);
    void Remove(const BackButtonManager::Task& task);

    // Adds a permission handler; disconnect the connection to remove it.
    platform::Connection ConnectPermitBackButton(platform::PermissionHook<> handler);
    // Whether a screen transition is in progress; an empty function counts as false.
    std::function<bool()> IsAppWipeWorking = [] { return false; };

private:
    bool BackButtonPermit();
    int BackButtonPermitMinimumLayer() const;
    void Adopt(BackButtonManager& manager);

    platform::Engine& _engine;
    platform::Ref<BackButtonManager> _remembered;
    // Each handler sees whether the chain still permits; one that refuses makes the later ones pass.
    platform::Event<bool&> _permitEvent;
};
