#pragma once
// Meshes of simple shapes, built at run time with normals and uv, centred on the origin.

#include "platform/render/Mesh.h"

namespace platform {

namespace Primitives {
// A box of the given full size.
MeshPtr Box(const Vector3& size = Vector3(1.0f));
// A cylinder around the y axis: `segments` around, with caps. Low counts keep coins cheap to draw.
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
// A flat square in the x-z plane facing +y.
MeshPtr Plane(float width = 1.0f, float depth = 1.0f);
// A flat square in the x-y plane facing -z (towards a camera looking along +z).
MeshPtr Quad(float width = 1.0f, float height = 1.0f);
// A UV sphere.
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
}  // namespace Primitives

}  // namespace platform
