#pragma once
// The directional light: it shines along its object's forward axis and casts simple shadows. It lights
// only the renderers on the layers of its culling mask; the rest get the ambient light alone and cast
// none of its shadows.

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class Light : public Component {
public:
    Light() = default;
    PLATFORM_COPYABLE_COMPONENT(Light)

    // Brightness factor of the light's colour; 0 switches it off.
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool Shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }
    // 0: shadows invisible, 1: shadowed surfaces get only ambient light.
    float ShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    // Bit n set: renderers on layer n are lit by it. Every layer by default.
    unsigned CullingMask() const { return _cullingMask; }
    void SetCullingMask(unsigned mask) { _cullingMask = mask; }

protected:
    // Makes its engine's lists of drawn renderers; joins its kind's list, and leaves it.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _intensity = 1.0f;
    Color _color;
    bool _shadows = true;
    float _shadowStrength = 0.6f;
    unsigned _cullingMask = ~0u;
};

}  // namespace platform
