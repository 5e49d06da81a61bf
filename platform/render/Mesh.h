#pragma once
// Mesh data built at run time: vertices, normals, uv channel 0 and the triangles of sub-mesh 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;  // three indices per triangle
    // Bumped by every change so that the drawing backend knows to upload again.
    std::uint64_t version = 0;
    void MarkChanged() { ++version; }
    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
        triangles.clear();
        MarkChanged();
    }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
