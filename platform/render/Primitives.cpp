/*
 * Builds vertex, normal, uv and index arrays for simple shapes at run time. Flat faces all come
 * from one helper that appends a quad to a mesh, while the cylinder and the sphere compute their
 * rings from angles. Vertices are repeated wherever normals or uv must differ, so box edges stay
 * hard and textures can wrap. Each shape calls MarkChanged once its arrays are complete.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Appends one quad with centre c and half-extents u and v. The winding follows v cross u, so
// callers pick the signs of u and v to make that point along n: for the +x face of the box, y
// cross z gives +x.
void AddFace(Mesh& m, const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vector3 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

MeshPtr Primitives::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vector3 h = size * 0.5f;
    AddFace(*m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    AddFace(*m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    AddFace(*m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    AddFace(*m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    AddFace(*m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    AddFace(*m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    m->MarkChanged();
    return m;
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(segments, 3);
    // Fewer than 3 segments would enclose no volume, so lower counts are raised.
    const float hy = height * 0.5f;
    // Side: two rings with outward normals.
    for (int i = 0; i <= segments; ++i) {
        // The loop runs to i == segments, so the first column is repeated at the end with u = 1;
        // without it the last strip would run its texture backwards from near 1 to 0.
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 n{std::cos(a), 0.0f, std::sin(a)};
        float u = static_cast<float>(i) / static_cast<float>(segments);
        m->vertices.push_back({n.x * radius, -hy, n.z * radius});
        m->normals.push_back(n);
        m->uv.push_back({u, 0.0f});
        m->vertices.push_back({n.x * radius, hy, n.z * radius});
        m->normals.push_back(n);
        m->uv.push_back({u, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i owns vertices 2i (bottom) and 2i + 1 (top), so b + 2 and b + 3 are the next
        // column. This relies on the side being added first, from vertex 0.
        auto b = static_cast<std::uint32_t>(i * 2);
        m->triangles.insert(m->triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // Caps: a centre and a ring each.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? hy : -hy;
        Vector3 n{0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f};
        // Caps get their own rings because their normals point along y, not outwards. With 16
        // segments that makes 34 side vertices and 17 per cap, 68 in all.
        auto center = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({0.0f, y, 0.0f});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            m->vertices.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = center + 1 + static_cast<std::uint32_t>(i);
            // The ring has no repeated vertex, so the last wedge wraps to the first: with 16
            // segments, i = 15 joins 15 to 0.
            std::uint32_t b = center + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            // The two caps face opposite ways, so their triangles run in opposite orders.
            if (cap == 0)
                m->triangles.insert(m->triangles.end(), {center, b, a});
            else
                m->triangles.insert(m->triangles.end(), {center, a, b});
        }
    }
    m->MarkChanged();
    return m;
}

MeshPtr Primitives::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    AddFace(*m, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0});
    m->MarkChanged();
    return m;
}

MeshPtr Primitives::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    AddFace(*m, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1});
    m->MarkChanged();
    return m;
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        float phi = 3.1415927f * static_cast<float>(r) / static_cast<float>(rings);
        // Each ring has segments + 1 vertices, the last on top of the first but with u = 1. The
        // default 16 by 8 sphere has 17 * 9 = 153 vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is on ring r and b directly below it on ring r + 1. At the poles a whole ring
            // falls on one point, so one triangle of each pair there has no area.
            auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
            auto b = a + static_cast<std::uint32_t>(segments + 1);
            m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m->MarkChanged();
    return m;
}

}  // namespace platform
