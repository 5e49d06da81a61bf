// The interface base's collection of buttons and labels, and the sprite tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "kit/ui/Sprites.h"
#include "kit/ui/UIBase.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// Opens the protected collection for the test.
struct TestScreen : UIBase {
    using UIBase::IsSetuped;
    using UIBase::SetupUI;
};

// The objects are built first and collected by one SetupUI call, after which lookups by name read
// the collection and not the scene. Each kind has its own lookup, so a name shared by a button and
// a label causes no clash.
TEST(UIBaseTest, CollectsOnceInDepthFirstOrderAndFindsTheFirstOfAName) {
    Engine engine;
    GameObject& root = engine.CreateObject("Root");
    root.AddComponent<Button>();  // its own object is not examined
    GameObject& panel = engine.CreateObject("Panel", &root.GetTransform());
    // This "Ok" lies one level deeper than the next one but belongs to an earlier child.
    // Depth-first order meets it first, while going level by level would return the other.
    GameObject& deep = engine.CreateObject("Ok", &panel.GetTransform());
    Button& deepOk = deep.AddComponent<Button>();
    GameObject& later = engine.CreateObject("Ok", &root.GetTransform());
    later.AddComponent<Button>();
    later.SetActive(false);
    GameObject& title = engine.CreateObject("Title", &root.GetTransform());
    TextLabel& label = title.AddComponent<TextLabel>();
    GameObject& gone = engine.CreateObject("Gone", &root.GetTransform());
    gone.AddComponent<Button>();
    TestScreen& screen = root.AddComponent<TestScreen>();

    EXPECT_EQ(screen.GetButton("Ok"), nullptr) << "nothing before the collection";
    screen.SetupUI();
    EXPECT_TRUE(screen.IsSetuped());
    EXPECT_EQ(screen.GetButton("Ok"), &deepOk) << "a child's children come before its next sibling";
    EXPECT_EQ(screen.GetButton("Root"), nullptr);
    EXPECT_EQ(screen.GetText("Title"), &label);
    // The object exists but carries just a button, so the label lookup has to give null.
    EXPECT_EQ(screen.GetText("Ok"), nullptr);

    engine.Destroy(gone);
    // The button was collected before its object was destroyed, and the lookup must answer null
    // instead of a dangling pointer.
    EXPECT_EQ(screen.GetButton("Gone"), nullptr);
    GameObject& added = engine.CreateObject("Added", &root.GetTransform());
    added.AddComponent<Button>();
    // A second call does not collect again, so controls created after the first one stay unknown
    // to the screen.
    screen.SetupUI();
    EXPECT_EQ(screen.GetButton("Added"), nullptr) << "the first collection stays";
}

// Listeners come in two kinds: persistent ones, standing for those authored with the scene, and
// run-time ones. AddButtonCallback clears the run-time kind before adding, so calling it twice
// leaves the second callback in place.
TEST(UIBaseTest, AButtonCallbackReplacesTheRunTimeListenersOnly) {
    Engine engine;
    GameObject& root = engine.CreateObject("Root");
    Button& ok = engine.CreateObject("Ok", &root.GetTransform()).AddComponent<Button>();
    std::vector<std::string> calls;
    ok.OnClick().AddPersistentListener([&] { calls.push_back("authored"); });
    TestScreen& screen = root.AddComponent<TestScreen>();
    screen.SetupUI();
    screen.AddButtonCallback("Ok", [&] { calls.push_back("first"); });
    screen.AddButtonCallback("Ok", [&] { calls.push_back("second"); });
    // An unknown name is passed over without an error, and its callback is simply dropped.
    screen.AddButtonCallback("Missing", [&] { calls.push_back("never"); });
    PointerEventData click;
    // Clicks the button directly, so neither an event system nor a canvas is needed.
    ok.OnPointerClick(click);
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "second"}));
    // The persistent listener is not included in this count.
    EXPECT_EQ(ok.OnClick().RuntimeListenerCount(), 1);
}

// Keys compared without regard to case.
struct CaselessSprites : AppScript::Data::KeySprites<std::string> {
protected:
    bool KeyEqual(const std::string& a, const std::string& b) const override {
        // The form of std::equal with both end iterators also compares lengths, so a key that is
        // merely the beginning of another does not match.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    }
};

// Get walks the entries in order and returns the sprite of the first key that KeyEqual accepts, or
// null. A derived table changes the matching by overriding that one comparison.
TEST(SpritesTest, TheFirstEntryOfAKeyWinsAndAMissingKeyGivesNone) {
    auto one = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    AppScript::Data::IntSprites ints;
    EXPECT_EQ(ints.Get(1), nullptr) << "no data";
    // Key 1 appears twice with different sprites, so the result shows which entry was taken.
    ints.data = {{1, one}, {2, other}, {1, other}};
    EXPECT_EQ(ints.Get(1), one);
    EXPECT_EQ(ints.Get(2), other);
    EXPECT_EQ(ints.Get(3), nullptr);

    AppScript::Data::StringSprites strings;
    strings.data = {{"coin", one}, {"Coin", other}};
    EXPECT_EQ(strings.Get("Coin"), other) << "ordinal comparison";
    EXPECT_EQ(strings.Get(""), nullptr);

    CaselessSprites caseless;
    // Both keys equal "COIN" under this comparison, so the order of the entries decides. In the
    // table above the same two keys were distinct.
    caseless.data = {{"coin", one}, {"Coin", other}};
    EXPECT_EQ(caseless.Get("COIN"), one);
}

}  // namespace
