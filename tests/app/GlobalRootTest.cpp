// The global root's lookup of services among its direct children, and the name-keyed survivors.

#include <gtest/gtest.h>

#include "app/core/AppGlobal.h"
#include "app/core/GlobalObject.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// Adding a component is what registers an object here, so the order of the AddComponent calls
// decides which root is current and which object of a name survives. The first two tests take the
// root lookup and the name claim one at a time. The last puts both components on one object, where
// a duplicate has to lose its name claim without becoming the root.
struct Service : Component {};
struct DerivedService : Service {};
struct Other : Component {};

TEST(AppGlobalTest, ServicesAreFoundOnDirectChildrenInChildOrder) {
    Engine engine;
    EXPECT_EQ(AppGlobal::GetChild<Service>(engine), nullptr) << "no root yet";
    GameObject& root = engine.CreateObject("Global");
    root.AddComponent<AppGlobal>();
    root.AddComponent<Other>();  // the root itself is not searched
    GameObject& hidden = engine.CreateObject("Hidden", &root.GetTransform());
    hidden.SetActive(false);
    // Hidden is child 0 and Plain child 1, so an exact match on an active object still loses to a
    // derived one on an inactive object.
    DerivedService& derived = hidden.AddComponent<DerivedService>();
    GameObject& plain = engine.CreateObject("Plain", &root.GetTransform());
    plain.AddComponent<Service>();
    // Other now sits on the root and on a grandchild, the two places the lookup must pass over.
    engine.CreateObject("Deep", &plain.GetTransform()).AddComponent<Other>();

    EXPECT_EQ(AppGlobal::GetChild<Service>(engine), &derived)
        << "the lower index wins, inactive and derived included";
    EXPECT_EQ(AppGlobal::GetChild<Other>(engine), nullptr) << "grandchildren are not searched";

    // A later root replaces the first; a destroyed root counts as none.
    GameObject& second = engine.CreateObject("Second");
    AppGlobal& secondRoot = second.AddComponent<AppGlobal>();
    EXPECT_EQ(AppGlobal::Instance(engine), &secondRoot);
    // The new root has no children, and the lookup does not fall back to the first root, which
    // still has its services. Destroying the new root does not bring the first one back either.
    EXPECT_EQ(AppGlobal::GetChild<Service>(engine), nullptr);
    engine.Destroy(second);
    EXPECT_EQ(AppGlobal::Instance(engine), nullptr);
    EXPECT_EQ(AppGlobal::GetChild<Service>(engine), nullptr);
}

TEST(GlobalObjectTest, TheFirstOfANameSurvivesSceneChangesAndLaterOnesAreDestroyed) {
    Engine engine;
    GameObject& first = engine.CreateObject("Services");
    GlobalObject& kept = first.AddComponent<GlobalObject>();
    GameObject& duplicate = engine.CreateObject("Services");
    // Creating a second object of the name is allowed; adding this component destroys it at once,
    // with no frame in between.
    duplicate.AddComponent<GlobalObject>();
    EXPECT_FALSE(duplicate.IsAlive());
    EXPECT_EQ(GlobalObject::GetInstance(engine, "Services"), &kept);
    EXPECT_EQ(GlobalObject::GetInstance(engine, "Other"), nullptr);

    GameObject& sceneOnly = engine.CreateObject("Board");
    engine.DestroySceneObjects();  // a scene change
    EXPECT_TRUE(first.IsAlive());
    EXPECT_FALSE(sceneOnly.IsAlive());
    GameObject& inNextScene = engine.CreateObject("Services");
    inNextScene.AddComponent<GlobalObject>();
    EXPECT_FALSE(inNextScene.IsAlive());

    // The name stays claimed after its survivor is gone.
    engine.Destroy(first);
    // Null here does not mean the name is free, as the next object of that name shows.
    EXPECT_EQ(GlobalObject::GetInstance(engine, "Services"), nullptr);
    GameObject& afterwards = engine.CreateObject("Services");
    afterwards.AddComponent<GlobalObject>();
    EXPECT_FALSE(afterwards.IsAlive());
}

TEST(GlobalObjectTest, ADuplicateRootDoesNotReplaceTheSurvivingRoot) {
    Engine engine;
    auto makeRoot = [&] {
        GameObject& root = engine.CreateObject("Global");
        // While the root is inactive its components do not start, so the second root is complete,
        // with its own Audio child, before the name check destroys it.
        root.SetActive(false);  // authored first, created on activation
        root.AddComponent<GlobalObject>();
        AppGlobal& global = root.AddComponent<AppGlobal>();
        engine.CreateObject("Audio", &root.GetTransform()).AddComponent<Service>();
        root.SetActive(true);
        return &global;
    };
    AppGlobal* survivor = makeRoot();
    // The returned pointer is dropped because it belongs to the root that lost.
    makeRoot();
    EXPECT_EQ(AppGlobal::Instance(engine), survivor);
    EXPECT_NE(AppGlobal::GetChild<Service>(engine), nullptr);
}

}  // namespace
