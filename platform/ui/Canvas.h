#pragma once
// Canvases: the roots of interface trees, and the scaler that fits a reference resolution.
//
// A root canvas in screen-space overlay mode (or camera mode without a camera) drives its own
// rectangle each frame: size = screen / scale factor, local scale = scale factor, pivot centred at
// (width / 2, height / 2). So the world coordinates of overlay interface objects are screen pixels.
// In camera mode the canvas fills the camera's view on a plane `PlaneDistance` in front of it. In
// world mode its rectangle is authored like any other object.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class CanvasScaler;
class Engine;
class GameObject;
class RectTransform;

class Canvas : public Component {
public:
    Canvas() = default;
    PLATFORM_COPYABLE_COMPONENT(Canvas)

    RenderMode GetRenderMode() const { return _mode; }
    void SetRenderMode(RenderMode mode) { _mode = mode; }
    // The camera of camera and world canvases (world canvases fall back to the main camera).
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera) { _camera = Ref<Camera>(camera); }
    // World units from the camera to the plane of a camera canvas.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    // Higher draws later, on top, and is hit first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The topmost enabled canvas among this and its ancestors.
    Canvas* RootCanvas();
    // The root canvas's scale factor: its scaler's for the current screen, else 1.
    float ScaleFactor() const;
    // The camera this canvas is seen through: the world camera, or the main camera for world
    // canvases; null for overlays (and camera canvases without a camera).
    Camera* EffectiveCamera() const;
    // Overlay drawing: true for overlays and for camera canvases without a camera.
    bool DrawsAsOverlay() const;

    // Drives a root canvas's rectangle from the screen (see above); then lays out the tree.
    void UpdateCanvas();

    void RemapReferences(const ReferenceRemapper& remap) override { remap(_camera); }

protected:
    // Enabled canvases follow the screen at the start of every frame (the engine's input stage).
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection _frameConnection;
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    CanvasScaler() = default;
    PLATFORM_COPYABLE_COMPONENT(CanvasScaler)

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    // The resolution the layout is authored for, in pixels.
    const Vector2& ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(const Vector2& r) { _reference = r; }
    // 0: match the width ratio, 1: match the height ratio, blended in log space between.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    // The factor of constant pixel size mode.
    float ConstantScaleFactor() const { return _constant; }
    void SetConstantScaleFactor(float s) { _constant = s; }

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _constant = 1.0f;
};

// Group alpha: multiplies the alpha of every graphic below it, and can let pointers pass through.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    PLATFORM_COPYABLE_COMPONENT(CanvasGroup)

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    // False: the graphics below are not hit by pointers.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // False: buttons, toggles and text inputs below ignore pointers.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // True: the groups above do not affect this one.
    bool IgnoreParentGroups() const { return _ignoreParent; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParent = ignore; }

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParent = false;
};

// The combined effect of the groups at and above an object.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};
GroupState GroupStateOf(const GameObject& object);

// Every active, enabled root canvas of the engine, in creation order.
std::vector<Canvas*> RootCanvases(const Engine& engine);
// The same below `roots` into a list the caller keeps (cleared first).
void RootCanvases(const std::vector<GameObject*>& roots, std::vector<Canvas*>& out);
// Brings every root canvas in line with the screen and lays out its tree.
void UpdateCanvases(const Engine& engine);

}  // namespace platform
