#pragma once
// A ribbon left behind a moving object while emitting.

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class TrailRenderer : public Component {
public:
    TrailRenderer() = default;
    PLATFORM_COPYABLE_COMPONENT(TrailRenderer)

    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Seconds a point of the trail lives.
    float TrailTime() const { return _time; }
    void SetTrailTime(float seconds) { _time = seconds; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // Drops the points laid so far.
    void Clear() { ++_clearCount; }
    int ClearCount() const { return _clearCount; }

private:
    bool _emitting = false;
    float _time = 0.25f;
    float _width = 0.1f;
    Color _color;
    int _clearCount = 0;
};

}  // namespace platform
