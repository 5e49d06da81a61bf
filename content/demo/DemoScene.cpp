/*
 * Builds a static set of primitive meshes, a camera, a light and a title directly into the engine
 * that is passed in. One component moves: the slider on the pusher block, which recomputes its
 * place from the engine clock on each update. Nothing is returned or kept here, so the objects
 * live on in the engine alone.
 */
#include "content/demo/DemoScene.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

using namespace platform;

// Slides its object along z, to and fro.
class DemoSlider : public Component {
public:
    void Update() override {
        // The sine keeps z between -1.8 and -0.2, with a full stroke about every 4.2 seconds.
        // Taking it from absolute time, not by adding steps, means uneven frames cannot make the
        // block drift.
        float z = -1.0f + 0.8f * std::sin(static_cast<float>(Time::TimeAsDouble()) * 1.5f);
        Vector3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({p.x, p.y, z});
    }
};

MeshRenderer& AddMesh(Engine& engine, const char* name, MeshPtr mesh, const Vector3& position, const Color& color) {
    GameObject& go = engine.CreateObject(name);
    go.GetTransform().SetPosition(position);
    MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
    // Moves only this function's own copy of the pointer, so a caller can pass the same mesh
    // again.
    renderer.SetMesh(std::move(mesh));
    renderer.SetColor(color);
    return renderer;
}

}  // namespace

void BuildDemoScene(Engine& engine) {
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 6.5f, -6.5f});
    cameraObject.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(60.0f);
    camera.SetBackgroundColor({0.12f, 0.14f, 0.22f, 1.0f});

    GameObject& sun = engine.CreateObject("Directional Light");
    sun.GetTransform().SetLocalEulerAngles({45.0f, 150.0f, 0.0f});
    sun.AddComponent<Light>().SetIntensity(0.8f);

    AddMesh(engine, "Floor", Primitives::Box({5.0f, 0.2f, 7.0f}), {0.0f, -0.1f, 0.5f}, {0.55f, 0.6f, 0.7f, 1.0f});
    MeshRenderer& pusher =
        AddMesh(engine, "Pusher", Primitives::Box({5.0f, 0.6f, 2.0f}), {0.0f, 0.3f, -1.0f}, {0.85f, 0.35f, 0.3f, 1.0f});
    pusher.GetGameObject().AddComponent<DemoSlider>();
    // One mesh shared by all twelve coins. Half its 0.1 thickness is the 0.05 height below, which
    // rests the coins on the floor's top at y 0.
    MeshPtr coin = Primitives::Cylinder(0.35f, 0.1f, 16);
    for (int i = 0; i < 12; ++i) {
        // Six coins to a row: i = 7 gives x = -1.8 + 0.72 = -1.08 and z = 1.2 + 0.9 = 2.1. The
        // 0.72 step just clears the 0.7 coin diameter.
        float x = -1.8f + 0.72f * static_cast<float>(i % 6);
        float z = 1.2f + 0.9f * static_cast<float>(i / 6);
        AddMesh(engine, "Coin", coin, {x, 0.05f, z}, {0.95f, 0.78f, 0.2f, 1.0f});
    }

    GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720.0f, 1280.0f});
    GameObject& title = engine.CreateObjectWith<RectTransform>("Title", &canvasObject.GetTransform());
    // The cast holds because the title was created with a RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(title.GetTransform());
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // With the anchors at both top corners, a width delta of 0 means the full width of the canvas;
    // 120 is the height itself.
    rect.SetSizeDelta({0.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, -40.0f});
    TextLabel& label = title.AddComponent<TextLabel>();
    label.SetText("Coin Pushel");
    label.SetFontSize(64);
}

}  // namespace content
