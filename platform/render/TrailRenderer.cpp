/*
 * Records the object's path as timed points while the component is enabled. LateUpdate drops
 * expired points, then adds a point or moves the newest.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"

namespace platform {

void TrailRenderer::OnAttach() {
    Renderers::For(GetEngine());
}

void TrailRenderer::OnEnable() {
    if (_points.capacity() < kReservedPoints)
        _points.reserve(kReservedPoints);
    Renderers::Join(*this);
}

void TrailRenderer::OnDisable() {
    // Otherwise re-enabling elsewhere could join the new ribbon to the old one.
    _points.clear();
    Renderers::Leave(*this);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeAsDouble(GetEngine());
    std::size_t expired = 0;
    // Points are in time order, so the scan stops at the first one still young enough. This runs
    // before the emitting test, so a stopped trail still fades.
    while (expired < _points.size() && now - _points[expired].time > _time)
        ++expired;
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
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
