#pragma once
// Draws a mesh at its object's transform with one material colour.

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    PLATFORM_COPYABLE_COMPONENT(MeshRenderer)

    // Shared between copies of a template: meshes are read-only once built.
    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }
    // The material colour; its alpha fades the renderer.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }

protected:
    // Makes its engine's lists of drawn renderers; joins its kind's list, and leaves it.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshPtr _mesh;
    Color _color;
    bool _castShadows = true;
    bool _receiveShadows = true;
};

}  // namespace platform
