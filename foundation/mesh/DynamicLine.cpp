/*
 * Builds ribbon geometry from a list of points and hands it to the object's mesh renderer. The two
 * public builders differ only in the callback they pass to Build, which walks the segments in
 * order, asks the callback for the v range and carries the side direction on to the next segment.
 */
#include "foundation/mesh/DynamicLine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using platform::Vector2;
using platform::Vector3;

platform::MeshPtr DynamicLine::CreateLine(std::span<const Vector3> pos_list, const Vector3& up_vec, float wd,
                                          const Vector3& offset, int skip_num) {
    // Widened to 64 bits before adding, so the largest int does not overflow. Segments count from
    // 1: a skip_num of 2 gives period 3, and segments 3 and 6 start at v = 0.
    const std::int64_t period = std::int64_t{std::max(skip_num, 0)} + 1;
    return Build(pos_list, up_vec, wd, offset,
                 [period](int i) { return std::pair(i % period == 0 ? 0.0f : 1.0f, 1.0f); });
}

platform::MeshPtr DynamicLine::CreateLineRepeat(std::span<const Vector3> pos_list, const Vector3& up_vec,
                                                float wd, const Vector3& offset, float tex_scale) {
    // Captured by reference, which holds because Build calls the callback before it returns. With
    // tex_scale 0.5 the segments get 0 to 0.5, then 0.5 to 1.
    float v = 0.0f;
    return Build(pos_list, up_vec, wd, offset, [&v, tex_scale](int) {
        const float start = v;
        v += tex_scale;
        return std::pair(start, v);
    });
}

Vector3 DynamicLine::CalcSideVec(const Vector3& p_0, const Vector3& p_1, const Vector3& up_vec) {
    const Vector3 d = platform::SafeNormalize(p_1 - p_0);
    const Vector3 u = platform::SafeNormalize(up_vec);
    return platform::SafeNormalize(glm::cross(d, u));
}

platform::MeshPtr DynamicLine::Build(std::span<const Vector3> pos_list, const Vector3& up_vec, float wd,
                                     const Vector3& offset, const SegmentV& segmentV) {
    // The check also keeps size() - 1 below from wrapping on an empty list.
    if (pos_list.size() < 2)
        throw std::invalid_argument("DynamicLine: a line needs at least two points");
    const float h = wd * 0.5f;
    const std::size_t segments = pos_list.size() - 1;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(4 * segments);
    normals.reserve(4 * segments);
    uv.reserve(4 * segments);
    triangles.reserve(6 * segments);
    Vector3 sidePrev = CalcSideVec(pos_list[0], pos_list[1], up_vec);
    for (std::size_t i = 1; i < pos_list.size(); ++i) {
        // Coinciding points or a segment parallel to up_vec give a zero side, which collapses that
        // edge to zero width.
        const Vector3 side = CalcSideVec(pos_list[i - 1], pos_list[i], up_vec);
        const auto b = static_cast<std::uint32_t>(vertices.size());
        // A joint repeats the positions of the preceding end edge as separate vertices, so v can
        // restart there.
        vertices.insert(vertices.end(),
                        {pos_list[i - 1] - h * sidePrev + offset, pos_list[i - 1] + h * sidePrev + offset,
                         pos_list[i] - h * side + offset, pos_list[i] + h * side + offset});
        const auto [vStart, vEnd] = segmentV(static_cast<int>(i));
        uv.insert(uv.end(), {{0.0f, vStart}, {1.0f, vStart}, {0.0f, vEnd}, {1.0f, vEnd}});
        normals.insert(normals.end(), 4, up_vec);
        // The start edge is b and b + 1, the end edge b + 2 and b + 3; both triangles share the
        // diagonal from b + 1 to b + 2 and wind the same way.
        triangles.insert(triangles.end(), {b + 1, b + 2, b, b + 1, b + 3, b + 2});
        sidePrev = side;
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->normals = std::move(normals);
    mesh->uv = std::move(uv);
    mesh->triangles = std::move(triangles);
    mesh->MarkChanged();
    platform::MeshRenderer* renderer = GetGameObject().GetComponent<platform::MeshRenderer>();
    if (renderer == nullptr) {
        platform::Log::Error("DynamicLine: no mesh renderer to show the line. ObjectName: " +
                             GetGameObject().Name());
        return mesh;
    }
    renderer->SetMesh(mesh);
    return mesh;
}
