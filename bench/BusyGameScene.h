#pragma once
// The scene the frame benchmarks run: the program's scene with its opening coins topped up to a
// number of coins, one of each prize and an interface layer, settled for two seconds.

#include <memory>
#include <string>

#include "content/scene/GameScene.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace busy_scene {

using namespace platform;

inline RectTransform& AddRect(Engine& engine, const std::string& name, Transform& parent, Vector2 anchor,
                              Vector2 position, Vector2 size) {
    GameObject& go = engine.CreateObjectWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.GetTransform());
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

inline void AddLabel(Engine& engine, Transform& parent, const std::string& text, Vector2 anchor,
                     Vector2 position, int size) {
    auto& rt = AddRect(engine, text, parent, anchor, position, {600.0f, 120.0f});
    auto& label = rt.GetGameObject().AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
}

inline void AddPanel(Engine& engine, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                     Color color) {
    auto& rt = AddRect(engine, "Panel", parent, anchor, position, size);
    auto& image = rt.GetGameObject().AddComponent<Image>();
    image.SetSprite(Sprite::FromTexture(Texture::Solid({1, 1, 1, 1})));
    image.SetColor(color);
}

// The interface's share of a frame: a counter bar, the target, two buttons with their labels.
inline void AddInterface(Engine& engine) {
    GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720.0f, 1280.0f});
    Transform& root = canvasObject.GetTransform();
    AddPanel(engine, root, {0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 120.0f}, {0.1f, 0.1f, 0.2f, 0.7f});
    AddLabel(engine, root, "12345", {0.5f, 1.0f}, {0.0f, -70.0f}, 64);
    AddLabel(engine, root, "Chest 0 / 2", {0.5f, 1.0f}, {0.0f, -170.0f}, 40);
    AddPanel(engine, root, {0.25f, 0.0f}, {0.0f, 90.0f}, {300.0f, 120.0f}, {0.2f, 0.6f, 0.3f, 1.0f});
    AddLabel(engine, root, "+ Coin 10", {0.25f, 0.0f}, {0.0f, 90.0f}, 44);
    AddPanel(engine, root, {0.75f, 0.0f}, {0.0f, 90.0f}, {300.0f, 120.0f}, {0.8f, 0.5f, 0.1f, 1.0f});
    AddLabel(engine, root, "Bonus", {0.75f, 0.0f}, {0.0f, 90.0f}, 44);
}

// The program's scene with its opening coins topped up to `coins` and one of each prize, settled.
inline std::unique_ptr<content::GameScene> BuildBusyScene(Engine& engine, int coins) {
    auto scene = content::BuildGameScene(engine);
    PrizePools& pools = *scene->prizes.prizePools;
    MergeablePrizePool& coinPool = *pools.MergeablePrizePool();
    for (int i = static_cast<int>(coinPool.Workings().size()); i < coins; ++i) {
        const float x = -0.85f + 0.17f * static_cast<float>(i % 11);
        const float z = -0.9f + 0.2f * static_cast<float>((i / 11) % 12);
        const float y = 0.1f + 0.05f * static_cast<float>(i / 132);
        PrizeSpawnerPipline::SpawnForGameMergeable(i % 4, {x, y, z}, scene->payout.get(), coinPool);
    }
    for (int p = 0; p < 3; ++p)
        PrizeSpawnerPipline::SpawnForGameMovable(p, {-0.5f + 0.5f * static_cast<float>(p), 0.4f, 0.2f},
                                                 scene->payout.get(), *pools.MovablePrizePool());
    AddInterface(engine);
    engine.RunFrames(120);
    return scene;
}

}  // namespace busy_scene
