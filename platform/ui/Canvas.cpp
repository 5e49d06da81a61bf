/*
 * Fits root canvases to the screen and works out what canvases and groups above an object mean for
 * it. While enabled, a canvas updates itself at the input stage of each frame if it is a root: it
 * takes its scale factor from the scaler, sets its rectangle for overlay or camera mode, and then
 * lays out its tree. Roots are found upwards from a canvas or downwards from the scene's root
 * objects, and disabled canvases are passed over both ways. Group state is gathered separately, by
 * walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        for (Canvas* c : t->GetGameObject().GetComponents<Canvas>())
            if (c->Enabled())
                return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        for (Canvas* c : t->GetGameObject().GetComponents<Canvas>())
            if (c->Enabled())
                root = c;
    return root;
}

void Canvas::OnEnable() {
    _frameConnection = GetEngine().Stage(FrameStage::Input).Connect([this] {
        // Tested each frame rather than once, so a nested canvas starts driving itself when the
        // canvas above it is disabled or removed.
        if (IsRootCanvas())
            UpdateCanvas();
    });
    // Brings the rectangle up to date at once instead of waiting for the next input stage.
    UpdateCanvas();
}

void Canvas::OnDisable() {
    _frameConnection.Disconnect();
}

namespace {
void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
    // An inactive object hides its whole subtree, so the search ends here.
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& owned : object.Components()) {
        auto* c = dynamic_cast<Canvas*>(owned.get());
        if (c != nullptr && c->IsAlive() && c->Enabled()) {
            out.push_back(c);
            return;  // canvases below belong to this root
        }
    }
    for (Transform* child : object.GetTransform().Children())
        if (child->IsAlive())
            CollectRootCanvases(child->GetGameObject(), out);
}
}  // namespace

std::vector<Canvas*> RootCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    RootCanvases(engine.Roots(), out);
    return out;
}

void RootCanvases(const std::vector<GameObject*>& roots, std::vector<Canvas*>& out) {
    // Clearing keeps the list's capacity, so a caller that reuses it avoids most allocations.
    out.clear();
    for (GameObject* root : roots)
        CollectRootCanvases(*root, out);
}

void UpdateCanvases(const Engine& engine) {
    for (Canvas* c : RootCanvases(engine))
        c->UpdateCanvas();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    // A world canvas is not sized in pixels, so a scaler on it has no effect.
    if (root->_mode == RenderMode::WorldSpace)
        return 1.0f;
    const CanvasScaler* scaler = root->GetGameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactor(Screen::Width(), Screen::Height())
                                                  : 1.0f;
}

Camera* Canvas::EffectiveCamera() const {
    if (_mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    // A camera set explicitly wins in both camera and world mode; only world mode falls back to
    // the main one.
    if (Camera* c = _camera.Get())
        return c;
    return _mode == RenderMode::WorldSpace ? Camera::Main(GetEngine()) : nullptr;
}

bool Canvas::DrawsAsOverlay() const {
    return EffectiveCamera() == nullptr && _mode != RenderMode::WorldSpace;
}

void Canvas::UpdateCanvas() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr)
        return;
    if (IsRootCanvas() && _mode != RenderMode::WorldSpace) {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        const float s = ScaleFactor();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        // Dividing by the scale gives the size in canvas units: a 1440 x 2560 screen at a scale of
        // 4/3 gives 1080 x 1920.
        rect->SetSizeDelta({w / s, h / s});
        Camera* camera = EffectiveCamera();
        if (camera == nullptr) {
            rect->SetLocalRotation(IdentityQuaternion());
            rect->SetLocalScale(Vector3(s));
            rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
            rect->SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
        } else {
            const Transform& ct = camera->GetTransform();
            // Height of the camera's view at the plane: an orthographic size of 5 gives 10 units;
            // a 60 degree field of view at distance 100 gives about 115.5.
            float visibleHeight =
                camera->Orthographic()
                    ? camera->OrthographicSize() * 2.0f
                    : 2.0f * _planeDistance * std::tan(camera->FieldOfView() * 0.5f * kDeg2Rad);
            // World units per canvas unit, so that the h / s canvas units of height fill the view:
            // 10 units on a 1920 pixel screen at scale 2 gives 20 / 1920, and 960 of those make
            // 10.
            float k = h > 0.0f ? visibleHeight * s / h : 1.0f;
            rect->SetRotation(ct.Rotation());
            rect->SetPosition(ct.Position() + ct.Forward() * _planeDistance);
            Vector3 parentScale = rect->Parent() != nullptr ? rect->Parent()->LossyScale() : Vector3(1.0f);
            // Divides out the parent's scale so the canvas ends up at k in the world; the small
            // floor avoids dividing by zero under a flattened parent.
            rect->SetLocalScale(Vector3(k) / glm::max(glm::abs(parentScale), Vector3(1e-6f)));
            Vector3 local = rect->LocalPosition();
            rect->SetAnchoredPosition({local.x, local.y});
        }
    }
    // Also reached by nested and world canvases, whose rectangles were left as they are.
    rect->UpdateLayout();
}

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _constant > 0.0f ? _constant : 1.0f;
    // A size of zero or less has no usable ratio or logarithm, so the scale stays at 1.
    if (screenWidth <= 0 || screenHeight <= 0 || _reference.x <= 0.0f || _reference.y <= 0.0f)
        return 1.0f;
    float logW = std::log2(static_cast<float>(screenWidth) / _reference.x);
    float logH = std::log2(static_cast<float>(screenHeight) / _reference.y);
    float m = Clamp01(_match);
    // Blending logarithms gives a geometric mean: with ratios of 2 and 1 and a match of 0.5 the
    // result is about 1.41, not 1.5.
    return std::exp2(logW + (logH - logW) * m);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (const auto& owned : t->GetGameObject().Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(owned.get());
            if (g == nullptr || !g->IsAlive() || !g->Enabled())
                continue;
            // Alphas multiply on the way up: 0.5 under a group of 0.8 gives 0.4.
            state.alpha *= g->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
            state.interactable = state.interactable && g->Interactable();
            stop = stop || g->IgnoreParentGroups();
        }
        // Tested after the inner loop, so the other groups on the same object still count before
        // the parents are cut off.
        if (stop)
            break;
    }
    return state;
}

}  // namespace platform
