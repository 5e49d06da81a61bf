#pragma once
// A ribbon left behind a moving object while emitting.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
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
    void Clear() {
        ++_clearCount;
        _points.clear();
    }
    int ClearCount() const { return _clearCount; }

    struct Point {
        Vector3 position{0.0f};
        double time = 0.0;  // game time when it was laid
    };
    // The points laid, oldest first; the newest is where the object was after the last frame. Kept in
    // one list whose storage is reused, so a trail allocates nothing once it has been its longest.
    const std::vector<Point>& Points() const { return _points; }
    // A new point is laid when the object has moved this far from the last one (world units).
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

protected:
    void LateUpdate() override;
    // Makes its engine's lists of drawn renderers.
    void OnAttach() override;
    // Joins the drawn trails, with room for its usual points made when the object comes in, not while
    // it moves.
    void OnEnable() override;
    // Leaves them, forgetting its points.
    void OnDisable() override;

private:
    static constexpr std::size_t kReservedPoints = 32;
    bool _emitting = false;
    float _time = 0.25f;
    float _width = 0.1f;
    Color _color;
    int _clearCount = 0;
    float _minVertexDistance = 0.02f;
    std::vector<Point> _points;
};

}  // namespace platform
