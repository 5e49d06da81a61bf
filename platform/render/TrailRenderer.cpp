#include "platform/render/TrailRenderer.h"

#include "platform/scene/Engine.h"

namespace platform {

void TrailRenderer::LateUpdate() {
    double now = Time::TimeAsDouble();
    while (!_points.empty() && now - _points.front().time > _time)
        _points.pop_front();
    if (!_emitting)
        return;
    Vector3 p = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().position, p) >= _minVertexDistance) {
        _points.push_back({p, now});
    } else {
        // Keep the head of the ribbon on the object.
        _points.back().position = p;
        _points.back().time = now;
    }
}

}  // namespace platform
