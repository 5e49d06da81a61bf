#pragma once
// The root of the application's service objects: services sit on its direct children and are found
// by their component type (the interface kit finds the sound group this way).

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {
class Engine;
}

class AppGlobal : public platform::Component {
public:
    AppGlobal() = default;
    PLATFORM_COPYABLE_COMPONENT(AppGlobal)

    // The most recently created root of `engine`, or null before the first one or once it is
    // destroyed.
    static AppGlobal* Instance(const platform::Engine& engine);

    // The first component that is a T (by class, base or interface) on a direct child of `engine`'s
    // root, in child order, inactive children included; null when there is none or no root. The
    // root itself and deeper descendants are not searched. For use within the current call: hold a
    // platform::Ref to keep it.
    template <class T>
    static T* GetChild(const platform::Engine& engine) {
        AppGlobal* root = Instance(engine);
        if (root == nullptr)
            return nullptr;
        for (platform::Transform* child : root->GetTransform().Children())
            if (child->IsAlive())
                if (T* found = child->GetGameObject().GetComponent<T>())
                    return found;
        return nullptr;
    }

protected:
    // The creation step: this root replaces any earlier one of its engine.
    void Awake() override;
};
