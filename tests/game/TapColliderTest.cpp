// Pointer input through the tap collider's ray, and the dragger that holds one prize.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../prizes/PrizeTestKit.h"
#include "PointerKit.h"
#include "game/PrizeDragger.h"
#include "game/TapCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using platform::Vector3;

namespace {

// A camera over a thin box whose top face is at y = 1 for x and z in -1..1.
struct TapScene {
    // Members are built from top to bottom and destroyed in reverse, so the engine outlives
    // everything made from it. The connections come last and go first, because their handlers
    // capture this and write to the events.
    platform::Engine engine;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Attach(engine);
    platform::InputSystem input{engine};
    game_test::Pointer pointer{engine, input};
    TapCollider* tap = nullptr;
    std::vector<std::string> events;
    std::vector<platform::ScopedConnection> connections;

    TapScene() {
        platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 4.0f, 4.0f});
        cameraObject.GetTransform().SetLocalEulerAngles({45.0f, 180.0f, 0.0f});
        cameraObject.AddComponent<platform::Camera>().SetMain(true);
        platform::GameObject& tapObject = engine.CreateObject("TapCollider");
        // The centre at 0.99 plus half of the 0.02 height puts the top face at exactly y = 1, the
        // height of the points kA and kB. If either number changes, the rays no longer meet the
        // box at the expected points.
        tapObject.GetTransform().SetPosition({0.0f, 0.99f, 0.0f});
        auto& box = tapObject.AddComponent<platform::BoxCollider>();
        box.SetSize({2.0f, 0.02f, 2.0f});
        box.SetIsTrigger(true);
        tap = &tapObject.AddComponent<TapCollider>();
        // Each signal is noted with its own word, so the events list checks the order of the
        // signals as well as their points.
        connections.emplace_back(tap->OnBeginDrag().Connect([this](const Vector3& p) { Note("begin", p); }));
        connections.emplace_back(tap->OnDrag().Connect([this](const Vector3& p) { Note("drag", p); }));
        connections.emplace_back(tap->OnDrop().Connect([this](const Vector3& p) { Note("drop", p); }));
        engine.Step();
    }
    // Points are rounded to tenths, so small errors of the ray do not matter: kB, with x = -0.3
    // and z = -0.6, reads "-3,-6". A plain cast would turn 4.9999 into 4. The height is left out
    // of the note.
    void Note(const char* kind, const Vector3& p) {
        events.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(std::lround(p.x * 10))) +
                         "," + std::to_string(static_cast<int>(std::lround(p.z * 10))));
    }
};

const Vector3 kA{0.5f, 1.0f, 0.2f};
const Vector3 kB{-0.3f, 1.0f, -0.6f};
const Vector3 kOff{0.0f, 1.0f, 3.0f};  // beyond the collider

}  // namespace

TEST(TapCollider, PressDragAndReleaseReportPointsOnTheCollider) {
    // The play functions are plain function pointers, so their lambdas can capture nothing and
    // reach the scene only through the parameter. The expected list is the whole journal in order,
    // so an extra event fails the case too.
    struct Case {
        const char* name;
        void (*play)(TapScene&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"press, move, release",
         [](TapScene& s) {
             s.pointer.Press(kA);
             s.pointer.Move(kB);
             s.pointer.Release(kB);
         },
         {"begin 5,2", "drag -3,-6", "drop -3,-6"}},
        {"a press that misses starts nothing, even moved onto the collider",
         [](TapScene& s) {
             s.pointer.Press(kOff);
             s.pointer.Move(kA);
             s.pointer.Release(kA);
         },
         {}},
        {"leaving the collider: no drag off it, the release reports the last point on it",
         [](TapScene& s) {
             s.pointer.Press(kA);
             s.pointer.Move(kB);
             // kOff is off the box, so this move adds no drag event. The release at kOff then
             // reports kB, the last point that was met, and not "0,30".
             s.pointer.Move(kOff);
             s.pointer.Release(kOff);
         },
         {"begin 5,2", "drag -3,-6", "drop -3,-6"}},
        {"disabling during a drag drops once at the last point; the release then says nothing",
         [](TapScene& s) {
             s.pointer.Press(kA);
             // The drop comes from this call itself, at kA, since the pointer has not moved yet.
             // The move and the release that follow must add nothing to it.
             s.tap->SetEnable(false);
             s.pointer.Move(kB);
             s.pointer.Release(kB);
         },
         {"begin 5,2", "drop 5,2"}},
        {"while disabled nothing is reported",
         [](TapScene& s) {
             s.tap->SetEnable(false);
             s.pointer.Press(kA);
             s.pointer.Release(kA);
             // Enabled again only after the release, so no button is down when the pointer moves.
             // A press made while disabled must not turn into a drag later.
             s.tap->SetEnable(true);
             s.pointer.Move(kB);
         },
         {}},
        {"a press and release within one frame is a whole drag",
         [](TapScene& s) {
             // Begin and drop carry the same point, with no drag between them. The move afterwards
             // shows that no drag was left open.
             s.pointer.ClickScreen(game_test::Pointer::ScreenOf(kA));
             s.pointer.Move(kB);
         },
         {"begin 5,2", "drop 5,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapScene s;
        c.play(s);
        EXPECT_EQ(s.events, c.expected);
        // Holds for each case, whether its drag ended by a release, ended by disabling or never
        // began.
        EXPECT_FALSE(s.tap->IsDragging());
    }
}

// Calls the dragger directly, without a pointer, in three rounds with one prize: a drop, a cancel,
// and a prize destroyed while held.
TEST(PrizeDragger, DropLetsThePrizeFallWhereItIsCancelLeavesItKinematic) {
    prize_test::PoolScene s;
    platform::PhysicsWorld::Attach(s.engine);
    PrizeDragger dragger;
    // Declared before the connections, so it is still there while any handler that writes to it
    // can be called.
    std::vector<std::string> seen;
    const platform::ScopedConnection begin =
        dragger.OnBeginPrizeDrag().Connect([&](const Vector3&, IDraggable&) { seen.push_back("begin"); });
    const platform::ScopedConnection drag =
        dragger.OnPrizeDrag().Connect([&](const Vector3&) { seen.push_back("drag"); });
    const platform::ScopedConnection drop =
        dragger.OnDropPrizeDrag().Connect([&](const Vector3&) { seen.push_back("drop"); });
    const platform::ScopedConnection cancel =
        dragger.OnCancelPrizeDrag().Connect([&](const Vector3&) { seen.push_back("cancel"); });

    MovableObject& coin = s.SpawnPrize(content::kDuckName);
    platform::Rigidbody& body = *coin.GetRigidbody();
    dragger.OnBeginDrag({1.0f, 2.0f, 3.0f}, coin);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(dragger.ControlObject(), &coin);
    // The dragger moves the prize to the drop point and makes it dynamic within this call: no
    // frame is stepped before the checks, so the position can be compared exactly.
    dragger.OnDrop({0.5f, 1.0f, 0.0f});
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(coin.GetTransform().Position(), Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(dragger.ControlObject(), nullptr);

    dragger.OnBeginDrag({1.0f, 2.0f, 3.0f}, coin);
    dragger.OnCancel({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(coin.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f)) << "a cancel moves nothing";
    // No OnDrag call was made up to here, so each "drag" after a "begin" is raised by OnBeginDrag
    // itself. That first drag also brings the prize to the begin point, (1, 2, 3).
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "drop", "begin", "drag", "cancel"}));

    dragger.OnBeginDrag({1.0f, 2.0f, 3.0f}, coin);
    // The prize goes away while the dragger still holds it. From here on the test must not use
    // coin or body, and the dragger has to notice the loss by itself in each of the three calls.
    s.engine.Destroy(coin.GetGameObject());
    seen.clear();
    dragger.OnDrag({0.0f, 0.0f, 0.0f});
    dragger.OnDrop({0.0f, 0.0f, 0.0f});
    dragger.OnCancel({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(seen.empty()) << "a destroyed prize is let go silently";
}
