/*
 * Attaches the game components to an already built machine and creates the prize side of the scene
 * under a "Prizes" object. The machine's handles must be set, and each call adds another set of
 * components to it.
 */
#include "content/prizes/PrizeScene.h"

#include "game/pushel/GetArea.h"
#include "game/pushel/PrizeResultSystem.h"
#include "game/pushel/Pushel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace content {

PrizeScene::PrizeScene() = default;
PrizeScene::PrizeScene(PrizeScene&&) noexcept = default;
PrizeScene& PrizeScene::operator=(PrizeScene&&) noexcept = default;
PrizeScene::~PrizeScene() = default;

PrizeScene BuildPrizeScene(platform::Engine& engine, const Machine& machine, platform::Transform* parent) {
    PrizeScene scene;
    auto& pushel = machine.pushel->AddComponent<Pushel>();
    pushel.floor = machine.pushelFloor;
    // With this stroke the floor's back face travels from z = -1.3 to -1.7, 0.1 short of the back
    // stop at -1.8.
    pushel.moveDistance = machine::kPusherStroke;
    scene.pushel = platform::MakeRef(&pushel);
    scene.getArea = platform::MakeRef(&machine.getArea->GetGameObject().AddComponent<GetArea>());

    platform::GameObject& prizes = engine.CreateObject("Prizes", parent);
    scene.resultSystem = platform::MakeRef(&prizes.AddComponent<PrizeResultSystem>());
    scene.templates = BuildPrizeTemplates(engine, &prizes.GetTransform());
    // Needs the templates built just above, since the pools set themselves up from them during
    // this call.
    scene.pools = BuildPrizePools(engine, scene.templates, &prizes.GetTransform());
    return scene;
}

}  // namespace content
