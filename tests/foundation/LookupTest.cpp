/*
 * Checks path-based lookups of objects, transforms, components and interfaces below a root
 * transform, and the helpers that run an action on whatever was found. The fixture builds a small
 * tree whose components carry different numbers, so a returned value tells which node was reached.
 * An item keeps the result of its first search, hit or miss, and many cases therefore change the
 * tree between two calls to see whether the cached answer or a new search comes back. Captured log
 * messages separate the items, which miss silently, from the action helpers, which log an error on
 * a miss.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/lookup/InterfaceItem.h"
#include "foundation/lookup/ObjectItem.h"
#include "foundation/lookup/ObjectItemUtil.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// Stands in for an interface rectangle: a transform of a derived type.
class MyRect : public Transform {
public:
    PLATFORM_COPYABLE_COMPONENT(MyRect)
};

// Does not derive from Component, so a handle to it has to be obtained through a component that
// implements it as a second base.
class IHasValue {
public:
    virtual ~IHasValue() = default;
    virtual int Value() const = 0;
};

class Valued : public Component, public IHasValue {
public:
    explicit Valued(int initial = 0) : value(initial) {}
    PLATFORM_COPYABLE_COMPONENT(Valued)
    int Value() const override { return value; }
    int value;
};

class Other : public Component {
public:
    PLATFORM_COPYABLE_COMPONENT(Other)
};

// The texts say that the instance, or the cache, was not found. The item's path is appended
// directly after them, without a separator.
const std::string kInstanceMissing = "インスタンスが見つかりません。";
const std::string kCacheMissing = "キャッシュが見つかりません。";

// root
//   a (Valued 1)
//     b (Valued 2)
//   rect (MyRect transform)
class LookupTest : public ::testing::Test {
protected:
    LookupTest()
        : root(engine.CreateObject("root")),
          a(engine.CreateObject("a", &root.GetTransform())),
          b(engine.CreateObject("b", &a.GetTransform())),
          rect(engine.CreateObjectWith<MyRect>("rect", &root.GetTransform())) {
        // The rect object gets no such component, which gives the tests a node that exists but has
        // no value to find.
        root.AddComponent<Valued>(0);
        a.AddComponent<Valued>(1);
        b.AddComponent<Valued>(2);
    }
    Transform* Root() { return &root.GetTransform(); }

    // Each reference below is initialised from the ones before it: the engine first, then the
    // root, then a as the parent of b. The declaration order has to follow that.
    Engine engine;
    GameObject& root;
    GameObject& a;
    GameObject& b;
    GameObject& rect;
    LogCapture log;
};

}  // namespace

TEST_F(LookupTest, BlankPathsNameTheRootAndOtherPathsTheChild) {
    struct Case {
        std::string path;
        GameObject* expected;
    };
    // Spaces, a tab and the full-width space U+3000 all count as blank, so those paths name the
    // root just as an empty one does.
    const std::vector<Case> cases = {
        {"", &root}, {"   ", &root}, {"\t\u3000", &root}, {"a", &a}, {"a/b", &b}, {"rect", &rect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path '" + c.path + "'");
        ObjectItem<Transform> asTransform(c.path);
        ObjectItem<GameObject> asObject(c.path);
        ObjectItem<Valued> asComponent(c.path);
        EXPECT_TRUE(asTransform.Get(Root()).Is(&c.expected->GetTransform()));
        EXPECT_TRUE(asObject.Get(Root()).Is(c.expected));
        // For "rect" both sides are null: the path resolves, but the object has no such component.
        EXPECT_EQ(asComponent.Get(Root()).Get(), c.expected->GetComponent<Valued>());
    }
    EXPECT_TRUE(log.messages.empty()) << "the items themselves never log";
}

TEST_F(LookupTest, MissesGiveNoneWithoutLogging) {
    ObjectItem<Transform> missingChild("a/zzz");
    ObjectItem<Other> missingComponent("a");
    // The object exists but has a plain transform, so a request for the derived type misses. The
    // same request on "rect" succeeds.
    ObjectItem<MyRect> plainAsRect("a");
    ObjectItem<MyRect> realRect("rect");
    ObjectItem<Transform> nullRoot("a");
    // A blank path means the root, so with a null root there is nothing to return.
    ObjectItem<Transform> blankNullRoot("");

    Ref<Transform> t;
    Ref<Other> o;
    Ref<MyRect> r;
    EXPECT_FALSE(missingChild.TryGet(Root(), t));
    EXPECT_FALSE(missingComponent.TryGet(Root(), o));
    EXPECT_FALSE(plainAsRect.TryGet(Root(), r));
    EXPECT_TRUE(realRect.TryGet(Root(), r));
    EXPECT_TRUE(r.Is(dynamic_cast<MyRect*>(&rect.GetTransform())));
    EXPECT_FALSE(nullRoot.TryGet(nullptr, t));
    EXPECT_FALSE(blankNullRoot.TryGet(nullptr, t));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(LookupTest, ADestroyedRootIsNotSearched) {
    ObjectItem<Valued> item("b");
    Transform* aTransform = &a.GetTransform();
    // The address stays readable because no Step follows. Child b is still below a, so the miss
    // comes from the root being destroyed and not from a failed path.
    engine.Destroy(a);  // still in memory until the end of the frame
    Ref<Valued> v;
    EXPECT_FALSE(item.TryGet(aTransform, v));
}

TEST_F(LookupTest, TheFirstLookupIsCachedHitOrMissUntilCleared) {
    // A hit stays cached even when the hierarchy changes under it.
    ObjectItem<GameObject> hit("a/b");
    ASSERT_TRUE(hit.Get(Root()).Is(&b));
    // The path "a/b" no longer matches any child, yet Get still returns the object it found
    // earlier. Only Cache, which searches again, reports the miss.
    b.SetName("renamed");
    EXPECT_TRUE(hit.Get(Root()).Is(&b));
    EXPECT_FALSE(hit.Cache(Root())) << "Cache searches again";

    // A miss stays cached after the child appears, until ClearCache or Cache.
    ObjectItem<GameObject> miss("late");
    Ref<GameObject> found;
    EXPECT_FALSE(miss.TryGet(Root(), found));
    GameObject& late = engine.CreateObject("late", Root());
    // The child exists by now, so false shows that the remembered miss is being reused.
    EXPECT_FALSE(miss.TryGet(Root(), found));
    EXPECT_FALSE(miss.TryGetCache(found));
    miss.ClearCache();
    EXPECT_TRUE(miss.TryGet(Root(), found));
    EXPECT_TRUE(found.Is(&late));

    ObjectItem<GameObject> viaCache("late2");
    EXPECT_FALSE(viaCache.TryGet(Root(), found));
    // Cache replaces a remembered miss in one call, with no ClearCache before it.
    engine.CreateObject("late2", Root());
    EXPECT_TRUE(viaCache.Cache(Root()));
}

TEST_F(LookupTest, SetPathClearsOnlyWhenThePathChanges) {
    ObjectItem<GameObject> item("a");
    ASSERT_TRUE(item.Get(Root()).Is(&a));
    // Setting an equal path must not drop the cached result; only the different path further down
    // does.
    item.SetPath("a");
    Ref<GameObject> cached;
    EXPECT_TRUE(item.TryGetCache(cached));
    EXPECT_TRUE(cached.Is(&a));

    item.SetPath("a/b");
    EXPECT_FALSE(item.TryGetCache(cached));
    EXPECT_TRUE(item.Get(Root()).Is(&b));
    EXPECT_EQ(item.GetPath(), "a/b");

    // The forms that take a path must not answer from the result cached for another path: b is
    // cached at this point, yet rect is returned.
    EXPECT_TRUE(item.Get(Root(), "rect").Is(&rect));
    Ref<GameObject> viaTry;
    EXPECT_TRUE(item.TryGet(Root(), "a", viaTry));
    EXPECT_TRUE(viaTry.Is(&a));
    EXPECT_TRUE(item.Cache(Root(), "a/b"));
    EXPECT_TRUE(item.GetCache().Is(&b));
}

TEST_F(LookupTest, ADestroyedObjectStaysCachedAsAStaleHandleThatCountsAsMissing) {
    ObjectItem<Valued> item("a/b");
    // Kept as an address to compare with. It is not dereferenced after the component is freed.
    Valued* component = b.GetComponent<Valued>();
    ASSERT_EQ(item.Get(Root()).Get(), component);
    engine.Destroy(b);
    engine.Step();  // frees the memory: the handle must not dangle

    // Is compares identity and still matches, while Alive reports false. Callers of Get therefore
    // have to check for life themselves, whereas the Try forms already do.
    EXPECT_TRUE(item.Get(Root()).Is(component)) << "Get returns the stale handle";
    EXPECT_TRUE(item.GetCache().Is(component));
    EXPECT_FALSE(item.Get(Root()).Alive());
    Ref<Valued> out;
    EXPECT_FALSE(item.TryGet(Root(), out));
    EXPECT_FALSE(item.TryGetCache(out));

    bool ran = false;
    ObjectItemUtil::let(&item, Root(), [&](Valued&) { ran = true; });
    EXPECT_FALSE(ran);
    // The single entry comes from the let call; the earlier Get, TryGet and TryGetCache calls on
    // the stale handle logged nothing.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kInstanceMissing + "a/b"}));
}

TEST_F(LookupTest, ACopiedItemCarriesThePathAndSearchesAfresh) {
    ObjectItem<GameObject> original("a");
    ASSERT_TRUE(original.Get(Root()).Is(&a));
    ObjectItem<GameObject> copy = original;
    EXPECT_EQ(copy.path, "a");
    Ref<GameObject> cached;
    EXPECT_FALSE(copy.TryGetCache(cached));
    // There is no "a" below b, so the copy comes back empty. Had it shared the original's cache,
    // it would have returned a.
    EXPECT_TRUE(copy.Get(&b.GetTransform()).IsEmpty()) << "searched below its own root";
}

TEST_F(LookupTest, InterfaceItemFindsAComponentThroughItsInterface) {
    InterfaceItem<IHasValue> item("a/b");
    Ref<IHasValue> found;
    ASSERT_TRUE(item.TryGet(Root(), found));
    EXPECT_EQ(found->Value(), 2);
    EXPECT_EQ(item.GetPath(), "a/b");

    InterfaceItem<IHasValue> blank;
    EXPECT_EQ(blank.Get(Root())->Value(), 0) << "an empty path names the root";

    // SetPath with another path searches again, with the inner item following.
    item.SetPath("a");
    EXPECT_EQ(item.Get(Root())->Value(), 1);
    item.SetPath("a");
    // Setting the same path again keeps the cached interface, as it does for the object item.
    EXPECT_TRUE(item.TryGetCache(found));

    // A miss is cached until cleared.
    InterfaceItem<IHasValue> miss("rect");
    EXPECT_FALSE(miss.TryGet(Root(), found));
    // The object was found before but lacked the interface. Adding it afterwards does not undo the
    // cached miss; the Cache call below does.
    rect.AddComponent<Valued>(5);
    EXPECT_FALSE(miss.TryGet(Root(), found));
    EXPECT_TRUE(miss.Cache(Root()));
    EXPECT_EQ(miss.GetCache()->Value(), 5);

    // Clearing reaches the inner item, which had missed the object itself.
    InterfaceItem<IHasValue> lateChild("late");
    EXPECT_FALSE(lateChild.TryGet(Root(), found));
    engine.CreateObject("late", Root()).AddComponent<Valued>(6);
    EXPECT_TRUE(lateChild.Cache(Root()));
    EXPECT_EQ(lateChild.GetCache()->Value(), 6);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(LookupTest, InterfaceItemFollowsAPathFilledInDirectly) {
    InterfaceItem<IHasValue> item;
    // The field is written without going through the constructor or SetPath, so the item has to
    // pick the path up at lookup time, including for the inner item.
    item.path = "a/b";  // as authored data fills it in
    Ref<IHasValue> found;
    ASSERT_TRUE(item.TryGet(Root(), found));
    EXPECT_EQ(found->Value(), 2);
}

TEST_F(LookupTest, InterfaceItemCountsADestroyedComponentAsMissing) {
    InterfaceItem<IHasValue> item("a");
    ASSERT_TRUE(item.Get(Root()).Alive());
    // Only the component goes. Object a remains and its path still resolves, so the miss must come
    // from the dead interface handle.
    engine.Destroy(a.GetComponent<Valued>());
    engine.Step();

    Ref<IHasValue> out;
    EXPECT_FALSE(item.TryGet(Root(), out));
    EXPECT_FALSE(item.TryGetCache(out));
    // Empty and dead are different states: the handle still refers to something, but that
    // something is no longer alive.
    EXPECT_FALSE(item.GetCache().IsEmpty()) << "the stale handle is kept";
    bool ran = false;
    ObjectItemUtil::let(&item, Root(), [&](IHasValue&) { ran = true; });
    const IReadOnlyInterfaceItem<IHasValue>* readOnly = &item;
    // The read-only form looks only at the cache, hence the second message about the cache while
    // the call above logged the one about the instance.
    ObjectItemUtil::let(readOnly, [&](IHasValue&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kInstanceMissing + "a", kCacheMissing + "a"}));
}

TEST_F(LookupTest, LetRunsTheActionOnAFoundObject) {
    ObjectItem<Valued> item("a/b");
    int seen = -1;
    ObjectItemUtil::let(&item, Root(), [&](Valued& it) { seen = it.value; });
    EXPECT_EQ(seen, 2);

    const IReadOnlyObjectItem<Valued>* readOnly = &item;
    // Works without a root because the let call above has already filled the cache; 2 * 10 gives
    // 20.
    EXPECT_EQ(ObjectItemUtil::let(readOnly, [](Valued& it) { return it.value * 10; }), 20);
    EXPECT_EQ(ObjectItemUtil::let(
                  &item, Root(), [](Valued& it) { return it.value + 1; }, 99),
              3);
    // The default is a string literal while the action returns std::string, so this also covers a
    // default of another type than the result.
    EXPECT_EQ(ObjectItemUtil::let(
                  &item, Root(), [](Valued& it) { return std::to_string(it.value); }, "none"),
              "2");

    InterfaceItem<IHasValue> interfaceItem("a");
    EXPECT_EQ(ObjectItemUtil::let(&interfaceItem, Root(), [](IHasValue& it) { return it.Value(); }), 1);
    const IReadOnlyInterfaceItem<IHasValue>* readOnlyInterface = &interfaceItem;
    EXPECT_EQ(ObjectItemUtil::let(
                  readOnlyInterface, [](IHasValue& it) { return it.Value(); }, 7),
              1);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(LookupTest, LetOnAMissLogsTheFixedMessageAndThePathAndIgnoresTheDefault) {
    ObjectItem<Valued> missing("a/zzz");
    InterfaceItem<IHasValue> missingInterface("nope");
    // The path is valid, but no search is ever run on this item, so the read-only forms have
    // nothing to use.
    ObjectItem<Valued> neverLookedUp("a/b");
    InterfaceItem<IHasValue> interfaceNeverLookedUp("a");
    const IReadOnlyObjectItem<Valued>* readOnly = &neverLookedUp;
    const IReadOnlyInterfaceItem<IHasValue>* readOnlyInterface = &interfaceNeverLookedUp;
    auto value = [](Valued& it) { return it.value; };
    auto interfaceValue = [](IHasValue& it) { return it.Value(); };

    struct Case {
        const char* name;
        // The forms without a result are wrapped with a comma operator: the call runs first, then
        // -100 is returned as a mark that no form could confuse with its own 0 or 7.
        std::function<int()> call;  // returns the result, or -100 for the forms without one
        std::string message;
        int result;
    };
    // On a miss the result is 0 even where a default of 7 is passed. The read-only forms without a
    // result log the cache message, while those with a result log the instance message.
    const std::vector<Case> cases = {
        {"root, no result", [&] { return ObjectItemUtil::let(&missing, Root(), [](Valued&) {}), -100; },
         kInstanceMissing + "a/zzz", -100},
        {"root, result", [&] { return ObjectItemUtil::let(&missing, Root(), value); },
         kInstanceMissing + "a/zzz", 0},
        {"root, result with default", [&] { return ObjectItemUtil::let(&missing, Root(), value, 7); },
         kInstanceMissing + "a/zzz", 0},
        {"read-only, no result", [&] { return ObjectItemUtil::let(readOnly, [](Valued&) {}), -100; },
         kCacheMissing + "a/b", -100},
        {"read-only, result with default", [&] { return ObjectItemUtil::let(readOnly, value, 7); },
         kInstanceMissing + "a/b", 0},
        {"interface root, no result",
         [&] { return ObjectItemUtil::let(&missingInterface, Root(), [](IHasValue&) {}), -100; },
         kInstanceMissing + "nope", -100},
        {"interface root, result with default",
         [&] { return ObjectItemUtil::let(&missingInterface, Root(), interfaceValue, 7); },
         kInstanceMissing + "nope", 0},
        {"interface read-only, no result",
         [&] { return ObjectItemUtil::let(readOnlyInterface, [](IHasValue&) {}), -100; }, kCacheMissing + "a",
         -100},
        {"interface read-only, result",
         [&] { return ObjectItemUtil::let(readOnlyInterface, interfaceValue); }, kInstanceMissing + "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that exactly one message can be demanded per call. The same
        // missing item is used three times, so a remembered miss must be logged again.
        log.Clear();
        EXPECT_EQ(c.call(), c.result);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].message, c.message);
        EXPECT_EQ(log.messages[0].level, LogLevel::Error);
    }
    Ref<Valued> cached;
    EXPECT_FALSE(neverLookedUp.TryGetCache(cached)) << "read-only forms never search";
}

TEST_F(LookupTest, LetWithANullItemOrANullActionDoesNothing) {
    ObjectItem<Valued>* noItem = nullptr;
    const IReadOnlyInterfaceItem<IHasValue>* noReadOnly = nullptr;
    // FAIL returns from its function without a value, so it can only stand in an action that
    // returns void.
    ObjectItemUtil::let(noItem, Root(), [](Valued&) { FAIL(); });
    // A null item yields the default and logs nothing, unlike a miss, where the default is ignored
    // and an error is logged.
    EXPECT_EQ(ObjectItemUtil::let(
                  noItem, Root(), [](Valued& it) { return it.value; }, 7),
              7);
    EXPECT_EQ(ObjectItemUtil::let(
                  noReadOnly, [](IHasValue& it) { return it.Value(); }, 8),
              8);

    ObjectItem<Valued> found("a");
    // The object can be found here, so only the missing action is under test. A plain nullptr and
    // an empty delegate count alike, and the default is returned.
    ObjectItemUtil::let(&found, Root(), nullptr);
    ObjectItemUtil::let(&found, Root(), ObjectItemUtil::LetVoidDelegate<Valued>{});
    EXPECT_EQ(ObjectItemUtil::let(&found, Root(), nullptr, 7), 7);
    EXPECT_EQ(ObjectItemUtil::let(&found, Root(), ObjectItemUtil::LetFuncDelegate<Valued, int>{}, 9), 9);
    EXPECT_TRUE(log.messages.empty());
}
