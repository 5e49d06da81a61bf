/*
 * Connects four kinds of renderer to their engine's lists: attaching makes the lists, enabling
 * joins the one of the component's own type, and disabling leaves it.
 */
#include "platform/render/Renderers.h"

#include "platform/render/BillboardRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"

namespace platform {

Renderers& Renderers::For(Engine& engine) {
    // Reached first from OnAttach, so the room the lists reserve is made before the renderer is
    // enabled.
    return engine.GetOrAddService<Renderers>();
}

Renderers* Renderers::Find(const Engine& engine) {
    // Looks without creating, so Leave on an engine without lists does nothing.
    return engine.FindService<Renderers>();
}

// A renderer that only draws: it makes its engine's lists, joins its kind's list and leaves it.
#define PLATFORM_DRAWN_ONLY(Type)    \
    void Type::OnAttach() {          \
        Renderers::For(GetEngine()); \
    }                                \
    void Type::OnEnable() {          \
        Renderers::Join(*this);      \
    }                                \
    void Type::OnDisable() {         \
        Renderers::Leave(*this);     \
    }

PLATFORM_DRAWN_ONLY(Light)
PLATFORM_DRAWN_ONLY(MeshRenderer)
PLATFORM_DRAWN_ONLY(BillboardRenderer)
PLATFORM_DRAWN_ONLY(TextMesh)

#undef PLATFORM_DRAWN_ONLY

}  // namespace platform
