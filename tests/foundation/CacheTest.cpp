/*
 * Exercises the object cache, the fixed-capacity array, the read-only list view, the index search
 * and the validity check. The object cache cases share a fixture that builds a small scene with a
 * tagged template and a pool parent, connects a cache's callbacks to them, and records which
 * objects were initialised or finalised and what was logged. A typical case pops copies, returns
 * or disposes of them, then compares pointers with those records, so order is checked as well as
 * content. The other cases need no scene, except the validity check, which makes its own engine so
 * that it can destroy a component.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/cache/CacheArray.h"
#include "foundation/cache/IValidateUtil.h"
#include "foundation/cache/ListUtil.h"
#include "foundation/cache/ObjectCache.h"
#include "foundation/cache/ReadOnlyListBridge.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// The tag shows whether component data travelled from the template into a copy: the template is
// given 7, so an untouched copy must read 7 as well.
class Tagged : public Component {
public:
    PLATFORM_COPYABLE_COMPONENT(Tagged)
    int tag = 0;
};

const std::string kFailed = "Failed to create new instance";

class ObjectCacheTest : public ::testing::Test {
protected:
    ObjectCacheTest() : prefab(engine.CreateObject("prefab")), parent(engine.CreateObject("pool")) {
        prefab.AddComponent<Tagged>().tag = 7;
        prefab.GetTransform().SetLocalPosition({1, 2, 3});
        parent.GetTransform().SetPosition({100, 0, 0});
    }
    // A cache of copies of `prefab` under `parent`, journaling its callbacks.
    void Wire(Lib::ObjectCache<GameObject>& cache) {
        // The lambdas capture the fixture and run only when the cache calls them, so a cache wired
        // before the template is destroyed still asks for it afterwards. Each cache is a local of
        // its test body and is gone before the fixture it points into.
        cache.GetResource = [this] { return &prefab; };
        cache.GetResourceParent = [this] { return &parent.GetTransform(); };
        cache.InitializeResource = [this](GameObject& o) { initialised.push_back(&o); };
        cache.FinalizeResource = [this](GameObject& o) { finalised.push_back(&o); };
    }

    // Members are initialised in declaration order, so the engine has to stay above the two
    // references obtained from its CreateObject calls.
    Engine engine;
    GameObject& prefab;
    GameObject& parent;
    // Both journals hold plain addresses in callback order. They serve to compare identity, since
    // an address may outlive its object.
    std::vector<GameObject*> initialised;
    std::vector<GameObject*> finalised;
    LogCapture log;
};

}  // namespace

TEST_F(ObjectCacheTest, WithoutALiveTemplateNothingIsCreatedAndTheFailureIsLogged) {
    Lib::ObjectCache<GameObject> noResource;
    EXPECT_EQ(noResource.Pop(), nullptr);
    EXPECT_TRUE(noResource.WorkingList().empty());
    // Two messages are expected below: one from the Pop above and one from this Init. Had Init
    // gone on to try all three copies, there would be four.
    noResource.Init(3, false);  // stops at the first failure
    EXPECT_TRUE(noResource.FreeList().empty());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kFailed, kFailed}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    Lib::ObjectCache<GameObject> destroyedResource;
    Wire(destroyedResource);
    // No Step follows, so the template is marked as destroyed but not yet freed. The cache has to
    // judge it by its alive state, not by a null pointer.
    engine.Destroy(prefab);
    log.Clear();
    EXPECT_EQ(destroyedResource.Pop(), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kFailed}));
    EXPECT_TRUE(initialised.empty());
}

TEST_F(ObjectCacheTest, InitFillsWithInactiveCopiesUnderTheHiddenParent) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    // With true as the second argument the pool parent itself ends up inactive, which the next
    // check reads.
    cache.Init(3, true);

    EXPECT_FALSE(parent.ActiveSelf());
    ASSERT_EQ(parent.GetTransform().ChildCount(), 3);
    ASSERT_EQ(initialised.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = parent.GetTransform().GetChild(i).GetGameObject();
        EXPECT_NE(&copy, &prefab);
        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_EQ(copy.GetComponent<Tagged>()->tag, 7);
        // Ties the order of initialisation to the child order under the parent, so index i means
        // the same copy in both.
        EXPECT_EQ(initialised[static_cast<std::size_t>(i)], &copy);
    }
    // Handed out oldest first, and left inactive for the caller.
    GameObject* first = cache.Pop();
    EXPECT_EQ(first, initialised[0]);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(ObjectCacheTest, ReturnedObjectsAreHandedOutAgainInTheOrderTheyCameBack) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    // Nothing was filled in advance, so each of these two calls has to make a copy.
    GameObject* a = cache.Pop();
    GameObject* b = cache.Pop();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, a);
    EXPECT_EQ(cache.WorkingList().size(), 2u);

    // The caller takes it out, activates and moves it; Return parks it again.
    a->GetTransform().SetParent(nullptr);
    a->SetActive(true);
    a->GetTransform().SetPosition({5, 5, 5});
    // Returning b before a sets the idle order to b, a, which the two Pop calls below must repeat.
    cache.Return(MakeRef(b));
    cache.Return(MakeRef(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &parent.GetTransform());
    // The parent stands at x = 100. If the local position were kept in place of the world one, x
    // would read 105 here.
    EXPECT_NEAR(a->GetTransform().Position().x, 5.0f, 1e-5f) << "the world pose is kept";

    EXPECT_EQ(cache.Pop(), b);
    EXPECT_EQ(cache.Pop(), a);
    EXPECT_EQ(initialised.size(), 2u) << "no copy made while idle ones wait";
}

TEST_F(ObjectCacheTest, ForeignAndRepeatedReturnsChangeNothing) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    GameObject* a = cache.Pop();
    // Only this first Return finds the object in the working list. The second meets an object that
    // is already idle, the third one that was never handed out, and the fourth an empty handle.
    cache.Return(MakeRef(a));
    cache.Return(MakeRef(a));
    cache.Return(MakeRef(&prefab));
    cache.Return(Ref<GameObject>());
    // A size of 1 shows that the repeated return did not queue the object twice, which would let
    // two callers receive the same copy.
    EXPECT_EQ(cache.FreeList().size(), 1u);
    EXPECT_TRUE(cache.WorkingList().empty());
    // The template staying active shows that a refused object is not deactivated either.
    EXPECT_TRUE(prefab.ActiveSelf());
}

TEST_F(ObjectCacheTest, ReturnAllTakesBackTheLastHandedOutFirst) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    GameObject* a = cache.Pop();
    GameObject* b = cache.Pop();
    GameObject* c = cache.Pop();
    // The working list is a, b, c and is emptied from its end, so the idle order becomes c, b, a.
    // Pop then serves the oldest idle entry first, which is c.
    cache.ReturnAll();
    EXPECT_TRUE(cache.WorkingList().empty());
    EXPECT_EQ(cache.Pop(), c);
    EXPECT_EQ(cache.Pop(), b);
    EXPECT_EQ(cache.Pop(), a);
}

TEST_F(ObjectCacheTest, ClearDestroysEverythingFinalisingEachAndTheCacheStaysUsable) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    cache.Init(2, false);
    GameObject* idleFirst = initialised[0];
    GameObject* idleSecond = initialised[1];
    GameObject* w1 = cache.Pop();  // takes idleFirst
    GameObject* w2 = cache.Pop();  // takes idleSecond
    GameObject* w3 = cache.Pop();  // a new copy
    // Leaves w1 and w2 working and w3 idle, so that Clear has both lists to deal with.
    cache.Return(MakeRef(w3));
    // Handles are taken before Clear because they can still be asked about their objects after
    // those are destroyed.
    Ref<GameObject> r1(w1), r3(w3);

    cache.Clear();
    // The working list w1, w2 is walked backwards, giving w2, w1, and the idle w3 follows.
    EXPECT_EQ(finalised, (std::vector<GameObject*>{w2, w1, w3})) << "working last to first, then idle";
    EXPECT_EQ(idleFirst, w1);
    EXPECT_EQ(idleSecond, w2);
    EXPECT_FALSE(r1.Alive());
    EXPECT_FALSE(r3.Alive());
    EXPECT_TRUE(prefab.IsAlive());
    EXPECT_TRUE(cache.WorkingList().empty() && cache.FreeList().empty());
    EXPECT_NE(cache.Pop(), nullptr) << "usable after Clear";
}

TEST_F(ObjectCacheTest, DisposeClearsAndEndsTheCache) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    GameObject* a = cache.Pop();
    Ref<GameObject> handle(a);
    cache.Dispose();
    EXPECT_TRUE(cache.Disposed());
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(cache.Pop(), nullptr);
    EXPECT_TRUE(log.messages.empty()) << "a disposed cache refuses silently";
    // The handle is dead and the cache disposed by now; returning it must not bring an entry back
    // into the idle list.
    cache.Return(handle);
    EXPECT_TRUE(cache.FreeList().empty());
}

TEST_F(ObjectCacheTest, DisposeInstanceDestroysOnlyTheCachesOwnObjects) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    cache.Init(1, false);
    GameObject* idle = initialised[0];
    GameObject* working = cache.Pop();
    GameObject* other = cache.Pop();
    ASSERT_EQ(working, idle);

    // The template is in neither of the cache's lists, so the request is ignored and it stays
    // alive.
    cache.DisposeInstance(MakeRef(&prefab));
    EXPECT_TRUE(prefab.IsAlive());
    cache.DisposeInstance(MakeRef(working));
    EXPECT_FALSE(working->IsAlive());  // marked at once, freed at the end of the frame
    EXPECT_EQ(finalised, (std::vector<GameObject*>{working}));
    EXPECT_EQ(cache.WorkingList().size(), 1u);
    // Moves the second copy to the idle list first, to show that disposal reaches idle objects as
    // well as working ones.
    cache.Return(MakeRef(other));
    cache.DisposeInstance(MakeRef(other));
    EXPECT_TRUE(cache.FreeList().empty());
}

TEST_F(ObjectCacheTest, ObjectsDestroyedFromOutsideAreDroppedNeverHandedOutOrTouched) {
    Lib::ObjectCache<GameObject> cache;
    Wire(cache);
    cache.Init(2, false);
    GameObject* firstIdle = initialised[0];
    GameObject* secondIdle = initialised[1];
    // The cache is not told about this destruction and still holds an entry for the object, which
    // Pop has to notice by itself.
    engine.Destroy(firstIdle);
    engine.Step();  // freed

    EXPECT_EQ(cache.Pop(), secondIdle) << "the dead idle object is skipped";
    // One idle entry was dead and the other has been handed out, so a third copy is made and the
    // initialise count goes from 2 to 3.
    GameObject* fresh = cache.Pop();
    EXPECT_EQ(initialised.size(), 3u);
    Ref<GameObject> freshRef(fresh);
    engine.Destroy(fresh);
    // The dead object leaves the working list without entering the idle one, so of the two handed
    // out only one stays listed.
    cache.Return(freshRef);
    EXPECT_TRUE(cache.FreeList().empty()) << "a dead object is not taken back";
    EXPECT_EQ(cache.WorkingList().size(), 1u);

    // This object is destroyed while it counts as working, so Clear meets a dead entry there and
    // must drop it without calling the finaliser.
    engine.Destroy(secondIdle);
    engine.Step();
    cache.Clear();
    EXPECT_TRUE(finalised.empty()) << "dead objects are not finalised";
    EXPECT_TRUE(cache.WorkingList().empty());
}

TEST_F(ObjectCacheTest, AComponentCacheHandsOutTheCopiesComponent) {
    // Here the cached type is a component, though the copy made is of its whole object. The
    // initialiser adds 1 to the copied 7, so the copy reads 8 while the template keeps 7.
    Lib::ObjectCache<Tagged> cache([this] { return prefab.GetComponent<Tagged>(); },
                                   [this] { return &parent.GetTransform(); }, [](Tagged& t) { t.tag += 1; });
    Tagged* copy = cache.Pop();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prefab.GetComponent<Tagged>());
    EXPECT_EQ(copy->tag, 8) << "initialised after copying";
    EXPECT_EQ(prefab.GetComponent<Tagged>()->tag, 7);
    EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());

    // The handle refers to the object, not the component, since the check is that the owner goes
    // too.
    Ref<GameObject> copyObject(&copy->GetGameObject());
    cache.DisposeInstance(MakeRef(copy));
    EXPECT_FALSE(copyObject.Alive()) << "the component's whole object is destroyed";
}

TEST(CacheArray, FillsAndEmptiesFromTheEndWithinItsCapacity) {
    CacheArray<int> array(2);
    // Add returns the new length, not the index of the element, and so does RemoveLast below.
    EXPECT_EQ(array.Add(10), 1);
    EXPECT_EQ(array.Add(20), 2);
    EXPECT_THROW(array.Add(30), std::out_of_range);
    EXPECT_EQ(array.Size, 2);
    EXPECT_EQ(array.RemoveLast(), 1);
    EXPECT_EQ(array.Length(), 1);
    // Indexing is limited by the used length, now 1, and not by the capacity of 2. Items bypasses
    // that limit and still reaches slot 1.
    EXPECT_THROW(array[1], std::out_of_range);
    EXPECT_EQ(array.Items[1], 20) << "the slot keeps its element";
    EXPECT_EQ(array.IndexOf(20), -1) << "only the used part is searched";
    EXPECT_TRUE(array.Contains(10));
    array[0] = 11;
    EXPECT_EQ(array[0], 11);
    EXPECT_THROW(array[-1], std::out_of_range);
    array.Clear();
    // Removing from an empty array leaves the length at 0 instead of going negative.
    EXPECT_EQ(array.RemoveLast(), 0);
    EXPECT_EQ(array.Length(), 0);
}

TEST(CacheArray, WithoutStorageEveryAccessFails) {
    CacheArray<int> array;
    EXPECT_THROW(array.Add(1), std::out_of_range);
    EXPECT_THROW(array[0], std::out_of_range);
    std::vector<int> source{1};
    EXPECT_THROW(array.AddRange(source), std::out_of_range);
    array.Size = 3;  // set from outside past the storage: still no access beyond it
    EXPECT_THROW(array[0], std::out_of_range);
    EXPECT_EQ(array.IndexOf(0), -1);
}

TEST(CacheArray, CreateCacheIfNeededKeepsContentsUnlessItMustGrow) {
    CacheArray<int> array;
    array.CreateCacheIfNeeded(2);
    array.Add(1);
    array.CreateCacheIfNeeded(2);
    EXPECT_EQ(array.Length(), 1);
    array.CreateCacheIfNeeded(1);
    EXPECT_EQ(array[0], 1);
    // Asking for 2 or 1 kept the storage of 2. Asking for 3 exceeds it, so new storage is made and
    // the contents are dropped.
    array.CreateCacheIfNeeded(3);
    EXPECT_EQ(array.Length(), 0);
    EXPECT_EQ(array.Capacity(), 3);
    // CreateCache replaces the storage whatever its size, so the capacity can also shrink.
    array.CreateCache(1);
    EXPECT_EQ(array.Capacity(), 1);
}

TEST(CacheArray, AddRangeAddsWholeOrNothing) {
    CacheArray<std::string> array(5);
    const std::vector<std::string> abc{"a", "b", "c"};
    // Typed null pointers select the pointer overloads; a null source adds nothing and returns the
    // current length, even with a count of 2.
    const std::vector<std::string>* none = nullptr;
    const CacheArray<std::string>* noArray = nullptr;
    EXPECT_EQ(array.AddRange(none), 0);
    EXPECT_EQ(array.AddRange(none, 2), 0);
    EXPECT_EQ(array.AddRange(noArray), 0);
    EXPECT_EQ(array.AddRange(&abc, 2), 2);
    EXPECT_EQ(array[1], "b");

    EXPECT_THROW(array.AddRange(&abc, 4), std::out_of_range) << "more than the source holds";
    EXPECT_THROW(array.AddRange(&abc, -1), std::out_of_range);
    const std::vector<std::string> four{"w", "x", "y", "z"};
    // Two elements are in use, and 2 + 4 = 6 exceeds the capacity of 5. The checks below show that
    // not even the first three, which would fit, were copied.
    EXPECT_THROW(array.AddRange(four), std::out_of_range) << "past the capacity";
    EXPECT_EQ(array.Length(), 2) << "a refused range adds nothing";
    EXPECT_EQ(array.Items[2], "");

    // The source is the array being extended, so its length of 2 has to be fixed before copying: 2
    // + 2 = 4, with a and b appended once.
    EXPECT_EQ(array.AddRange(array), 4) << "its own used part, as it was";
    EXPECT_EQ(array[2], "a");
    EXPECT_EQ(array[3], "b");

    CacheArray<std::string> other(2);
    other.Add("z");
    EXPECT_EQ(array.AddRange(other), 5);
    EXPECT_EQ(array[4], "z");
}

TEST(ReadOnlyListBridge, ShowsTheCallersListAsItChanges) {
    std::vector<int> list{1, 2};
    Lib::ReadOnlyListBridge<int> view = Lib::ReadOnlyListBridgeHelper::AsReadOnlyListBridge(list);
    // Growing a vector may move its elements, so the view has to go through the list itself and
    // not through remembered element addresses.
    list.push_back(3);
    list[0] = 9;
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view[0], 9);
    EXPECT_EQ(std::vector<int>(view.begin(), view.end()), (std::vector<int>{9, 2, 3}));
    EXPECT_THROW(view[3], std::out_of_range);
    EXPECT_THROW(view[-1], std::out_of_range);
}

TEST(ListUtil, FindIndexGivesTheFirstMatchOrMinusOne) {
    const std::vector<int> list{4, 7, 7, 9};
    const std::vector<int> empty;
    auto isSeven = [](const int& v) { return v == 7; };
    EXPECT_EQ(Lib::ListUtil::FindIndex(list, isSeven), 1);
    EXPECT_EQ(Lib::ListUtil::FindIndex(list, [](const int& v) { return v > 100; }), -1);
    EXPECT_EQ(Lib::ListUtil::FindIndex(empty, isSeven), -1);
    // The element type is spelled out because a bare nullptr gives the compiler nothing to deduce
    // it from.
    EXPECT_EQ(Lib::ListUtil::FindIndex<int>(nullptr, isSeven), -1);
    EXPECT_EQ(Lib::ListUtil::FindIndex(list, nullptr), -1);

    // The test may grow the list: the new elements are searched too.
    std::vector<int> growing{1, 2};
    // Testing 1 appends 11 and testing 2 appends 12. The third test then sees 11 and matches, so
    // the result is index 2, which did not exist when the search began.
    auto grows = [&](const int& v) {
        growing.push_back(v + 10);
        return v == 11;
    };
    EXPECT_EQ(Lib::ListUtil::FindIndex(growing, grows), 2);
}

namespace {
class Validated : public Component, public IValidate {
public:
    bool IsValid() const override { return valid; }
    bool valid = true;
};
}  // namespace

TEST(IValidateUtil, IsValidInstanceIsNullSafeAndNeverAsksADestroyedComponent) {
    EXPECT_FALSE(IValidateUtil::IsValidInstance(nullptr));
    EXPECT_FALSE(IValidateUtil::IsValidInstance(Ref<IValidate>()));

    Engine engine;
    Validated& v = engine.CreateObject("v").AddComponent<Validated>();
    EXPECT_TRUE(IValidateUtil::IsValidInstance(&v));
    Ref<Validated> handle(&v);
    EXPECT_TRUE(IValidateUtil::IsValidInstance(handle));
    v.valid = false;
    EXPECT_FALSE(IValidateUtil::IsValidInstance(&v));
    // Set back to true so that the last false below can only come from the destruction.
    v.valid = true;
    engine.Destroy(v.GetGameObject());
    engine.Step();
    // After Step the component's memory is released, so the question goes through the handle and
    // no longer through the reference.
    EXPECT_FALSE(IValidateUtil::IsValidInstance(handle));
}
