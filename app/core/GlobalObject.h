#pragma once
// Makes the first object of a name survive scene changes and destroys every later object of that
// name, so that an object placed in several scenes exists once. A name stays claimed for the
// engine's life, even after its survivor is destroyed. Put it first on its object, so that the
// object's other components see a doomed object as already destroyed.

#include <string>

#include "platform/scene/Component.h"

class GlobalObject : public platform::Component {
public:
    GlobalObject() = default;
    PLATFORM_COPYABLE_COMPONENT(GlobalObject)

    // The survivor registered under `name` on `engine`; null when none is registered or it has been
    // destroyed.
    static GlobalObject* GetInstance(const platform::Engine& engine, const std::string& name);

protected:
    // The creation step: a claimed name destroys this object; otherwise it is kept across scene
    // changes and claims its name.
    void Awake() override;
};
