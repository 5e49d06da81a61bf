#pragma once
// Turns a polyline into a flat ribbon mesh of a given width and shows it through the mesh renderer of
// its own object. Every segment gets four vertices of its own and two triangles; its start edge
// takes the side direction of the segment before it (the first its own), so that consecutive
// segments meet edge to edge. The normals are the up vector as given.

#include <functional>
#include <span>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

class DynamicLine : public platform::Component {
public:
    DynamicLine() = default;
    PLATFORM_COPYABLE_COMPONENT(DynamicLine)

    // The ribbon with the whole texture (v from 0 to 1) over every (skip_num + 1)-th segment; the
    // others show its v = 1 row along their length. A negative skip_num counts as 0.
    platform::MeshPtr CreateLine(std::span<const platform::Vector3> pos_list, const platform::Vector3& up_vec,
                                 float wd, const platform::Vector3& offset, int skip_num);
    // The ribbon with the texture advancing by tex_scale per segment, whatever its length.
    platform::MeshPtr CreateLineRepeat(std::span<const platform::Vector3> pos_list,
                                       const platform::Vector3& up_vec, float wd,
                                       const platform::Vector3& offset, float tex_scale);

    // The unit side direction of the segment p_0 -> p_1: norm(cross(norm(p_1 - p_0), norm(up_vec))),
    // each normalisation giving zero for a length of 1e-5 or less.
    static platform::Vector3 CalcSideVec(const platform::Vector3& p_0, const platform::Vector3& p_1,
                                         const platform::Vector3& up_vec);

private:
    // v at the start and at the end of segment i (counted from 1), asked for in segment order.
    using SegmentV = std::function<std::pair<float, float>(int i)>;

    // Builds the ribbon (at least two points, else std::invalid_argument) and sets it on the mesh
    // renderer; without one the failure is logged and the mesh is still returned.
    platform::MeshPtr Build(std::span<const platform::Vector3> pos_list, const platform::Vector3& up_vec,
                            float wd, const platform::Vector3& offset, const SegmentV& segmentV);
};
