/*
 * Builds small scenes in an Engine and checks when component callbacks run, when destroyed things
 * die and when they are freed, and how handles, template copies, quitting and start-up hooks
 * behave. The callback tests attach Recorder components that append to a journal owned by the
 * test. A test acts on the scene or calls Step, then compares the journal with an exact list, so
 * the order of calls counts as much as their presence. Recorder holds only a raw pointer to the
 * journal, so the journal has to be declared before the engine and destroyed after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// Records every callback it receives into a shared journal as "name:Callback".
class Recorder : public Component {
public:
    // The journal is borrowed and must outlive the component. An empty tag makes entries carry the
    // object's name, looked up at each call.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : _journal(journal), _tag(std::move(tag)) {}
    PLATFORM_COPYABLE_COMPONENT(Recorder)
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    // The entry is written before the throw, so the journal shows the call even when it fails.
    void Update() override {
        Note("Update");
        if (throwInUpdate)
            throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // On an object called "a" with no tag, Awake appends "a:Awake". The pointer is used without a
    // null check, so a Recorder needs a real journal.
    void Note(const char* what) { _journal->push_back((_tag.empty() ? Name() : _tag) + ":" + what); }
    std::vector<std::string>* _journal;
    std::string _tag;
};

// Hands over the entries by swapping with an empty vector, which leaves the journal empty. Each
// comparison therefore sees only the calls made since the previous Take.
std::vector<std::string> Take(std::vector<std::string>& journal) {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(SceneLifecycle, AddingToAnActiveObjectAwakensAndEnablesAtOnceAndStartsBeforeTheFirstFrameCall) {
    Lines journal;
    Engine engine;
    engine.SetHeadlessFrameDelta(0.01f);  // half a physics step: the first frame has no step
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<Recorder>(&journal);
    EXPECT_EQ(Take(journal), (Lines{"a:Awake", "a:OnEnable"}));
    // Start is still owed from AddComponent at this point; the first frame delivers it, ahead of
    // Update.
    engine.Step();
    EXPECT_EQ(Take(journal), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    engine.Step();  // 0.02 s accumulated: one physics step, before Update
    EXPECT_EQ(Take(journal), (Lines{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(SceneLifecycle, ActivationFollowsTheHierarchyAndRunsCallbacksSynchronously) {
    Lines journal;  // outlives the engine, whose tear-down still reports OnDisable/OnDestroy
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    // The parent is switched off before the child exists, so the Recorder joins an object that has
    // never been active. On an active one, AddComponent itself would already have run Awake.
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(&journal);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object, not even Awake";

    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"child:Awake", "child:OnEnable"}));
    // No Step has run since activation, so Start is still pending when the object goes inactive.
    // It has to survive the inactive time and come in the first frame after reactivation.
    parent.SetActive(false);
    EXPECT_EQ(Take(journal), (Lines{"child:OnDisable"}));
    engine.Step();
    EXPECT_TRUE(journal.empty()) << "no frame callbacks while inactive; Start waits too";
    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"child:OnEnable"})) << "Awake runs once";
    engine.Step();
    // Only the first entry is compared: the point is that the delayed Start precedes whatever else
    // the frame runs.
    EXPECT_EQ(Take(journal)[0], "child:Start");
}

TEST(SceneLifecycle, DisablingAComponentStopsItsCallbacksButNotItsObject) {
    Lines journal;  // outlives the engine, whose tear-down still reports OnDisable/OnDestroy
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    auto& r = a.AddComponent<Recorder>(&journal);
    // Gets Start and the first frame's calls out of the way, so that the later comparisons see
    // only what SetEnabled causes.
    engine.Step();
    journal.clear();
    r.SetEnabled(false);
    EXPECT_EQ(Take(journal), (Lines{"a:OnDisable"}));
    EXPECT_FALSE(r.IsActiveAndEnabled());
    EXPECT_TRUE(a.ActiveInHierarchy());
    engine.Step();
    EXPECT_TRUE(journal.empty());
    r.SetEnabled(true);
    EXPECT_EQ(Take(journal), (Lines{"a:OnEnable"}));
}

TEST(SceneLifecycle, DestroyMarksAtOnceSkipsLaterCallbacksAndFreesAtTheEndOfTheFrame) {
    Lines journal;  // outlives the engine, whose tear-down still reports OnDisable/OnDestroy
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    GameObject& child = engine.CreateObject("child", &a.GetTransform());
    // The handles are made while everything is alive, because they are what the test asks after
    // the destruction. The plain references a and child dangle once the memory is freed.
    Ref<Recorder> r = platform::MakeRef(&a.AddComponent<Recorder>(&journal));
    Ref<Recorder> rc = platform::MakeRef(&child.AddComponent<Recorder>(&journal));
    Ref<GameObject> handle = platform::MakeRef(&a);
    engine.Step();
    journal.clear();

    // The whole subtree is told in two passes, parent first in each: every OnDisable comes before
    // the first OnDestroy, not both calls object by object.
    engine.Destroy(a);
    EXPECT_EQ(Take(journal), (Lines{"a:OnDisable", "child:OnDisable", "a:OnDestroy", "child:OnDestroy"}));
    EXPECT_FALSE(handle.Alive());
    EXPECT_FALSE(r.Alive());
    EXPECT_FALSE(rc.Alive()) << "children die with their parent";
    // A dead handle answers in two ways: Get gives null, for callers that test it, while the arrow
    // operator throws.
    EXPECT_EQ(r.Get(), nullptr);
    EXPECT_THROW(r->Enabled(), MissingReferenceError);
    EXPECT_EQ(engine.FindObject("child"), nullptr);
    // Lookup and memory part ways here: FindObject no longer sees the child, yet both objects
    // still count until the next Step ends.
    EXPECT_EQ(engine.ObjectCount(), 2u) << "memory is kept until the end of the frame";

    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.ObjectCount(), 0u);
    // The handles stay safe to hold and compare after the memory is gone.
    EXPECT_FALSE(handle.Alive());
    EXPECT_TRUE(handle == handle);
    engine.Destroy(handle.Get());  // null: a no-op
}

namespace {
// Has no tie to Component, so the static type of an IPayout pointer does not tell whether an
// engine object stands behind it.
class IPayout {
public:
    virtual ~IPayout() = default;
    virtual int Coins() const = 0;
};
// The accepted case: an engine component that is also reachable through the interface.
class PayoutComponent : public Component, public IPayout {
public:
    int Coins() const override { return 3; }
};
// Implements the interface without being a component. It serves both as the target a Ref refuses
// and as a part living inside an owner.
class PlainPayout : public IPayout {
public:
    int Coins() const override { return 5; }
};
}  // namespace

TEST(Ref, TakesEngineObjectsThroughTheirInterfacesAndRefusesAnythingElseLoudly) {
    Engine engine;
    auto& component = engine.CreateObject("payout").AddComponent<PayoutComponent>();
    // IPayout is the second base, so this pointer need not equal the component's own address; the
    // handle has to find the engine object from the interface alone.
    Ref<IPayout> viaInterface(static_cast<IPayout*>(&component));
    ASSERT_TRUE(viaInterface.Alive());
    EXPECT_EQ(viaInterface->Coins(), 3);
    EXPECT_TRUE(Ref<IPayout>(nullptr).IsEmpty());
    // A plain object could never test as alive: a handle to it is an error, not a quiet null.
    PlainPayout plain;
    // The braces matter: with parentheses the statement would be parsed as the declaration of a
    // reference named plain, not as the construction of a handle.
    EXPECT_THROW(Ref<IPayout>{&plain}, std::invalid_argument);
    engine.Destroy(component);
    EXPECT_FALSE(viaInterface.Alive());
}

TEST(Ref, APartOfAnObjectLivesAndDiesWithItsOwner) {
    // Holds the payout by value, so the part's memory lasts exactly as long as the component's.
    class Owner : public Component {
    public:
        PlainPayout payout;
    };
    // Kept on the heap so that the test can free the engine while the handle to the part is still
    // in scope.
    auto engine = std::make_unique<Engine>();
    auto& owner = engine->CreateObject("owner").AddComponent<Owner>();
    // The result takes its life from the owner and its address from the part: Alive follows the
    // component, while Get gives &owner.payout.
    const Ref<IPayout> part = MakePartRef<IPayout>(MakeRef(&owner), owner.payout);
    ASSERT_TRUE(part.Alive());
    EXPECT_EQ(part.Get(), &owner.payout);
    EXPECT_EQ(part->Coins(), 5);
    EXPECT_TRUE(MakePartRef(Ref<Owner>(), owner.payout).IsEmpty()) << "no owner, no part";
    engine->Destroy(owner.GetGameObject());
    EXPECT_FALSE(part.Alive());
    EXPECT_EQ(part.Get(), nullptr);
    EXPECT_THROW(part->Coins(), MissingReferenceError);
    // No Step has run since Destroy, so this is what releases the owner. From here on owner
    // dangles and only the handle may be used.
    engine.reset();
    EXPECT_FALSE(part.Alive()) << "safe to hold after the owner's memory is freed";
}

TEST(SceneLifecycle, DestroyingInsideUpdateSkipsTheRestOfTheFrameForThatObject) {
    Lines journal;  // outlives the engine, whose tear-down still reports OnDisable/OnDestroy
    Engine engine;
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { GetEngine().Destroy(victim.Get()); }
    };
    // Creation order matters: the killer comes first, so its Update runs before the victim's. The
    // other way round, "victim:Update" would already be in the journal.
    GameObject& killer = engine.CreateObject("killer");
    GameObject& victim = engine.CreateObject("victim");
    killer.AddComponent<Killer>().victim = platform::MakeRef(&victim);
    victim.AddComponent<Recorder>(&journal);
    engine.Step();
    // Start is present because the Starts of both objects run before the first Update. After the
    // destruction neither Update nor LateUpdate follows for the victim.
    EXPECT_EQ(Take(journal), (Lines{"victim:Awake", "victim:OnEnable", "victim:Start", "victim:OnDisable",
                                    "victim:OnDestroy"}));
}

TEST(SceneLifecycle, DestroyingAComponentLeavesItsObject) {
    Lines journal;  // outlives the engine, whose tear-down still reports OnDisable/OnDestroy
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    auto& r = a.AddComponent<Recorder>(&journal);
    // Drops Awake and OnEnable. No Step has run, so the component is destroyed before its Start,
    // and OnDisable and OnDestroy are still expected.
    journal.clear();
    engine.Destroy(r);
    EXPECT_EQ(Take(journal), (Lines{"a:OnDisable", "a:OnDestroy"}));
    // The lookup stops finding the component at once, before the Step that ends the frame.
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    engine.Step();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_EQ(a.Components().size(), 1u) << "only the transform is left";
}

TEST(SceneLifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    testing_support::LogCapture log;
    Lines journal;
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<Recorder>(&journal).throwInUpdate = true;
    GameObject& b = engine.CreateObject("b");
    b.AddComponent<Recorder>(&journal);
    journal.clear();
    engine.Step();
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains("boom"));
    // Each phase passes over both objects before the next begins. "a:LateUpdate" shows that the
    // component that threw is not switched off for the rest of the frame.
    EXPECT_EQ(journal, (Lines{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST(SceneLifecycle, ComponentsAreFoundByClassBaseOrInterfaceInComponentOrder) {
    struct IThing {
        virtual ~IThing() = default;
        virtual int Id() const = 0;
    };
    // Never attached itself, only through First and Second. That separates GetComponent, which
    // accepts derived classes, from GetComponentExact, which finds nothing for Base.
    struct Base : Component {};
    struct First : Base, IThing {
        int Id() const override { return 1; }
    };
    struct Second : Base, IThing {
        int Id() const override { return 2; }
    };
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& mid = engine.CreateObject("mid", &root.GetTransform());
    GameObject& leaf = engine.CreateObject("leaf", &mid.GetTransform());
    mid.AddComponent<First>();
    mid.AddComponent<Second>();
    leaf.AddComponent<Second>();

    // Both components on mid implement IThing; First was added first, so its Id of 1 is the
    // answer.
    EXPECT_EQ(mid.GetComponent<IThing>()->Id(), 1);
    EXPECT_NE(mid.GetComponent<Base>(), nullptr);
    EXPECT_EQ(mid.GetComponentExact<Base>(), nullptr) << "exact class only";
    EXPECT_EQ(mid.GetComponentExact<Second>()->Id(), 2);
    EXPECT_EQ(mid.GetComponents<IThing>().size(), 2u);
    // The leaf has no First of its own, so the search climbs to mid.
    EXPECT_EQ(leaf.GetComponentInParent<First>(), mid.GetComponent<First>());
    EXPECT_EQ(root.GetComponentInChildren<IThing>()->Id(), 1);
    EXPECT_EQ(root.GetComponentsInChildren<Second>().size(), 2u);
    EXPECT_EQ(root.GetTransform().Find("mid/leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find(""), &root.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("mid/nope"), nullptr);

    // Switching off mid takes leaf out of the active hierarchy too, so the plain search from root
    // finds nothing. Passing true counts inactive objects as well: two components on mid and one
    // on leaf make 3.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<IThing>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<IThing>(true).size(), 3u);
}

namespace {
// A component with settings and references, to check copies of templates.
struct Linked : Component {
    PLATFORM_COPYABLE_COMPONENT(Linked)
    int setting = 0;
    Ref<GameObject> inner;       // points inside the template
    Ref<GameObject> outer;       // points outside it
    Ref<Linked> innerComponent;  // a component inside the template
    std::vector<Ref<Transform>> list;
    // Counts Awake calls per instance, to show that activating the copy wakes the copy and not the
    // template.
    int awakes = 0;
    // Offers each handle to the remapper, which redirects those pointing into the template and
    // leaves the others. A new Ref field has to be added here as well; plain values such as
    // setting are not passed.
    void RemapReferences(const ReferenceRemapper& remap) override {
        remap(inner);
        remap(outer);
        remap(innerComponent);
        remap(list);
    }
    void Awake() override { ++awakes; }
};
}  // namespace

TEST(SceneCopies, CopiesCarrySettingsAndPointInsideTheCopyButKeepOuterReferences) {
    Engine engine;
    GameObject& outside = engine.CreateObject("outside");
    GameObject& tmpl = engine.CreateObject("template");
    // Done before any component is added, so Awake never runs on the template and its awakes stays
    // 0.
    tmpl.SetActive(false);
    tmpl.SetLayer(8);
    GameObject& part = engine.CreateObject("part", &tmpl.GetTransform());
    part.GetTransform().SetLocalPosition({1, 2, 3});
    auto& partLinked = part.AddComponent<Linked>();
    partLinked.setting = 7;
    auto& rootLinked = tmpl.AddComponent<Linked>();
    rootLinked.setting = 42;
    rootLinked.inner = platform::MakeRef(&part);
    rootLinked.outer = platform::MakeRef(&outside);
    rootLinked.innerComponent = platform::MakeRef(&partLinked);
    // One entry points inside the template and one outside, so the remapping has to decide for
    // each element of the vector.
    rootLinked.list = {MakeRef(&part.GetTransform()), MakeRef(&outside.GetTransform())};

    GameObject& holder = engine.CreateObject("holder");
    GameObject& copy = engine.Instantiate(tmpl, &holder.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf()) << "a copy of an inactive template is inactive";
    EXPECT_EQ(copy.Name(), "template");
    EXPECT_EQ(copy.Layer(), 8);
    auto* linked = copy.GetComponent<Linked>();
    ASSERT_NE(linked, nullptr);
    // The copy is inactive, so Instantiate must not have run Awake; that happens on the SetActive
    // below.
    EXPECT_EQ(linked->awakes, 0);
    EXPECT_EQ(linked->setting, 42);
    GameObject* copiedPart = &copy.GetTransform().Find("part")->GetGameObject();
    EXPECT_NE(copiedPart, &part);
    EXPECT_TRUE(linked->inner.Is(copiedPart));
    EXPECT_TRUE(linked->outer.Is(&outside));
    EXPECT_TRUE(linked->innerComponent.Is(copiedPart->GetComponent<Linked>()));
    EXPECT_EQ(linked->innerComponent->setting, 7);
    EXPECT_TRUE(linked->list[0].Is(&copiedPart->GetTransform()));
    EXPECT_TRUE(linked->list[1].Is(&outside.GetTransform()));
    EXPECT_EQ(copiedPart->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());

    copy.SetActive(true);
    EXPECT_EQ(linked->awakes, 1);
    EXPECT_EQ(rootLinked.awakes, 0) << "the template stays untouched";
}

TEST(EngineQuit, ANonZeroExitCodeIsNeverReplacedAndTheLoopEndsAfterTheFrame) {
    Engine engine;
    struct Quitter : Component {
        int frames = 0;
        void Update() override {
            // Asks twice in the third frame, first with 2 and then with 0: the later zero must not
            // hide the failure code.
            if (++frames == 3) {
                GetEngine().Quit(2);
                GetEngine().Quit(0);
            }
        }
    };
    auto& q = engine.CreateObject("q").AddComponent<Quitter>();
    EXPECT_EQ(engine.RunUntilQuit(100), 2);
    // A fourth Update would make this 4, so the count shows that the loop ended with the frame
    // that asked.
    EXPECT_EQ(q.frames, 3);
}

TEST(EngineStartUp, HooksRunOnceInRegistrationOrderBeforeTheFirstScene) {
    std::vector<std::string> ran;
    testing_support::LogCapture logs;
    Engine engine;
    // Replaced further down under the same name, so "first" must not show up in ran. The hooks
    // refer to ran, which is therefore declared before the engine that stores them.
    engine.RegisterBeforeFirstScene("test first", [&](Engine& e) {
        ran.push_back("first");
        e.CreateObject("Survivor");
    });
    // The exception must not reach the caller: it gives the single logged exception, and "second"
    // still runs after it.
    engine.RegisterBeforeFirstScene("test failing", [&](Engine&) -> void {
        ran.push_back("failing");
        throw std::runtime_error("logged, the others still run");
    });
    engine.RegisterBeforeFirstScene("test second", [&](Engine& e) {
        ran.push_back("second");
        // Registered while the hooks are running. Neither the current pass nor the second
        // RunBeforeFirstScene call may run it.
        e.RegisterBeforeFirstScene("test late", [&](Engine&) { ran.push_back("late"); });
    });
    // Registering a name again replaces its hook in its place.
    engine.RegisterBeforeFirstScene("test first", [&](Engine& e) {
        ran.push_back("first again");
        e.CreateObject("Survivor");
    });
    engine.RegisterBeforeFirstScene("test unset", nullptr);
    engine.RunBeforeFirstScene();
    // The repeated call has to do nothing; otherwise the entries in ran would appear twice.
    engine.RunBeforeFirstScene();
    EXPECT_NE(engine.FindObject("Survivor"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first again", "failing", "second"}))
        << "once each, an unset hook skipped, a hook registered by a hook not run";
}
