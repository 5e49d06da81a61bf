#pragma once
// Components that keep their object turned toward the scene's main camera, looked up at every call
// (none: nothing changes). Billboard and BillboardLateUpdate copy the camera's rotation, every frame
// and after every frame; BillboardAxissY turns only about its own up axis, after every frame, to
// face the camera's viewing plane. The rules themselves are in BillboardFacing.h.

#include "platform/scene/Component.h"

class Billboard : public platform::Component {
public:
    Billboard() = default;
    PLATFORM_COPYABLE_COMPONENT(Billboard)

protected:
    void Update() override;
};

class BillboardLateUpdate : public platform::Component {
public:
    BillboardLateUpdate() = default;
    PLATFORM_COPYABLE_COMPONENT(BillboardLateUpdate)

protected:
    void LateUpdate() override;
};

class BillboardAxissY : public platform::Component {
public:
    BillboardAxissY() = default;
    PLATFORM_COPYABLE_COMPONENT(BillboardAxissY)

protected:
    void LateUpdate() override { UpdateType1(); }

private:
    void UpdateType1();
};
