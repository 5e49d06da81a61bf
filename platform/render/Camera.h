#pragma once
// Cameras: perspective or orthographic projection of the world onto the screen.
//
// Screen points are pixels with the origin at the bottom left and y up; the third component of a
// screen point is the depth in world units along the camera's forward axis. The camera looks along
// its local +z (the world is left-handed, y up).

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera : public Component {
public:
    Camera() = default;
    PLATFORM_COPYABLE_COMPONENT(Camera)

    // The engine's main camera: the first active camera marked main, else the first active camera
    // (the order they were enabled); null when none is active. Without an engine: the current one's.
    static Camera* Main(const Engine& engine);
    static Camera* Main();
    // Every active and enabled camera of the engine (the current one's without), in the order they
    // were enabled.
    static const std::vector<Camera*>& AllCameras(const Engine& engine);
    static const std::vector<Camera*>& AllCameras();

    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // Width / height: the screen's unless set; ResetAspect goes back to the screen's.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    // Where the view's centre falls on the screen: an offset from the screen's centre in halves of its
    // width and height (1 reaches the right or top edge). Moves the picture without turning the camera.
    const Vector2& LensShift() const { return _lensShift; }
    void SetLensShift(const Vector2& shift) { _lensShift = shift; }
    // Cameras draw in ascending depth; the first clears the screen to its background colour.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Bit i set: objects on layer i are drawn.
    unsigned CullingMask() const { return _cullingMask; }
    void SetCullingMask(unsigned mask) { _cullingMask = mask; }

    // (x, y) in screen pixels and z the depth along the camera's forward axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at depth `screen.z` in front of the camera under the screen point (x, y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point (x, y).
    Ray ScreenPointToRay(const Vector2& screen) const;
    // Viewport coordinates: 0..1 across the screen, z the depth.
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    // World to camera space without scale (camera space: x right, y up, z forward).
    Matrix4x4 ViewMatrix() const;
    // Camera space to OpenGL clip space.
    Matrix4x4 ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ScreenSize() const;
    bool _main = false;
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _aspect = 0.0f;
    Vector2 _lensShift{0.0f};
    float _depth = 0.0f;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    unsigned _cullingMask = 0xFFFFFFFFu;
};

}  // namespace platform
