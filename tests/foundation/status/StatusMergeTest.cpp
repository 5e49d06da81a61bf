/*
 * Checks StatusMerge, which keeps a set of named flags, merges them by OR and tells its listeners
 * the result. SetStatus, ClearState and ForceUpdate each start a pass over the listeners in the
 * order they were added. A listener is recognised by its identity, not by the callback object,
 * which decides both whether it is added and what a removal takes out. The later tests change the
 * list or a flag from inside a pass, so they fix what a running pass must tolerate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/status/StatusMerge.h"

using AppScript::StatusMerge;

namespace {

// A listener object that notes what it heard, under its name.
struct Listener {
    std::string name;
    std::vector<std::string>* heard = nullptr;
    // Writes to a log shared through a pointer, so the calls of several listeners end up in one
    // sequence and their order can be compared.
    void OnUpdate(bool merged) { heard->push_back(name + (merged ? ":on" : ":off")); }
    void OnOther(bool merged) { heard->push_back(name + (merged ? ":other on" : ":other off")); }
};

// A plain function cannot capture anything, so its log is a global and has to be cleared before
// use.
std::vector<bool> freeHeard;
void FreeListener(bool merged) {
    freeHeard.push_back(merged);
}

using Log = std::vector<std::string>;

}  // namespace

TEST(StatusMerge, MergesByOrAndNotifiesOnEverySet) {
    StatusMerge merge;
    std::vector<bool> heard;
    merge.AddCallback({&heard, [&](bool merged) { heard.push_back(merged); }}, false);
    EXPECT_FALSE(merge.GetStatus());
    merge.SetStatus("a", true);
    merge.SetStatus("b", false);
    EXPECT_TRUE(merge.GetStatus());
    merge.SetStatus("a", false);
    EXPECT_FALSE(merge.GetStatus());
    merge.SetStatus("a", false);  // unchanged: notified all the same
    // One entry per SetStatus call, holding the merged value and not the one just set: setting b
    // to false still reports true because a is on.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(merge.GetStatus("a"));
    EXPECT_FALSE(merge.GetStatus("never set"));
    merge.SetStatus("b", true);
    EXPECT_TRUE(merge.GetStatus("b"));
    heard.clear();
    merge.ForceUpdate();
    merge.ClearState();
    merge.ClearState();  // notifies false with nothing set too
    // The first true comes from b, which is still on; both calls of ClearState then report false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(merge.GetStatus("b"));
}

TEST(StatusMerge, ListenersAreListedOncePerFunctionAndObject) {
    Log heard;
    Listener first{"first", &heard}, second{"second", &heard};
    StatusMerge merge;
    merge.AddCallback({first, &Listener::OnUpdate}, true);  // added: notifies at once
    merge.AddCallback({first, &Listener::OnUpdate}, true);  // listed already: nothing, not even a call
    merge.AddCallback({first, &Listener::OnOther}, false);
    merge.AddCallback({second, &Listener::OnUpdate}, false);
    // Here the identity is the address given as the key. It is the same object as in the member
    // callbacks above, yet it counts as a separate listener.
    merge.AddCallback({&first, [&](bool) { heard.push_back("keyed"); }}, false);
    // A different lambda under a listed key: it is dropped, and the true flag causes no call
    // either.
    merge.AddCallback({&first, [&](bool) { heard.push_back("same key"); }}, true);
    // An empty callback is not listed, and asking for an immediate notification does nothing.
    merge.AddCallback(StatusMerge::Callback(), true);
    EXPECT_EQ(heard, (Log{"first:off"}));
    heard.clear();
    freeHeard.clear();
    merge.AddCallback(FreeListener, false);
    merge.AddCallback(FreeListener, true);
    merge.SetStatus("x", true);
    EXPECT_EQ(heard, (Log{"first:on", "first:other on", "second:on", "keyed"}));
    EXPECT_EQ(freeHeard, (std::vector<bool>{true}));
    // Removal by identity: a new callback naming the same function and object.
    merge.RemoveCallback({first, &Listener::OnUpdate});
    // For a keyed listener the key alone is enough, so the callable may be null. This takes out
    // "keyed" and leaves the member callback OnOther of the same object in place.
    merge.RemoveCallback({&first, nullptr});
    merge.RemoveCallback(FreeListener);
    merge.RemoveCallback({second, &Listener::OnOther});  // never listed
    heard.clear();
    merge.ForceUpdate();
    EXPECT_EQ(heard, (Log{"first:other on", "second:on"}));
    EXPECT_EQ(freeHeard, (std::vector<bool>{true}));
    merge.ClearCallback();
    merge.ForceUpdate();
    // The two entries are from the pass before ClearCallback; the later ForceUpdate added none.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(StatusMerge, ListenersMayChangeTheListDuringANotification) {
    enum class Change { RemoveSelf, RemoveNext, AddNew, ClearAll };
    struct Case {
        Change change;
        Log firstPass, secondPass;
    };
    // The first pass shows the change taking effect at once and the second shows what is left.
    // With AddNew, a adds the same callback again in the second pass, but it is listed already, so
    // "new" is heard once.
    const Case cases[] = {
        {Change::RemoveSelf, {"a", "b", "c"}, {"b", "c"}},  // the next listener is not skipped
        {Change::RemoveNext, {"a", "c"}, {"a", "c"}},
        {Change::AddNew, {"a", "b", "c", "new"}, {"a", "b", "c", "new"}},  // called in the same pass
        {Change::ClearAll, {"a"}, {}},
    };
    for (const Case& c : cases) {
        Log heard;
        StatusMerge merge;
        // Only the addresses matter: each element serves as the identity of one listener.
        int keys[4];
        const StatusMerge::Callback added(&keys[3], [&](bool) { heard.push_back("new"); });
        const StatusMerge::Callback b(&keys[1], [&](bool) { heard.push_back("b"); });
        // Comes after b and added because its lambda refers to both. The action it takes happens
        // while the pass is standing on its own entry.
        const StatusMerge::Callback a(&keys[0], [&](bool) {
            heard.push_back("a");
            switch (c.change) {
                case Change::RemoveSelf:
                    // Removes the entry whose callable is running at this moment. The pass must
                    // then go on with b, which has moved into the freed place.
                    merge.RemoveCallback({&keys[0], nullptr});
                    break;
                case Change::RemoveNext:
                    merge.RemoveCallback(b);
                    break;
                case Change::AddNew:
                    merge.AddCallback(added, false);
                    break;
                case Change::ClearAll:
                    merge.ClearCallback();
                    break;
            }
        });
        merge.AddCallback(a, false);
        merge.AddCallback(b, false);
        merge.AddCallback({&keys[2], [&](bool) { heard.push_back("c"); }}, false);
        merge.ForceUpdate();
        EXPECT_EQ(heard, c.firstPass) << static_cast<int>(c.change);
        heard.clear();
        merge.ForceUpdate();
        EXPECT_EQ(heard, c.secondPass) << static_cast<int>(c.change);
    }
}

TEST(StatusMerge, ANestedNotificationSeesTheNewValue) {
    Log heard;
    StatusMerge merge;
    int keys[2];
    merge.AddCallback({&keys[0],
                       [&](bool merged) {
                           heard.push_back(merged ? "a:on" : "a:off");
                           // The condition ends the recursion: raising a flag makes the merged
                           // value true, so the nested call of this listener does not set anything
                           // again.
                           if (!merged)
                               merge.SetStatus("raised by a", true);
                       }},
                      false);
    merge.AddCallback({&keys[1],
                       [&](bool merged) {
                           heard.push_back(merged ? "b:on" : "b:off");
                           merge.RemoveCallback({&keys[1], nullptr});
                       }},
                      false);
    // The outer pass starts with false. Listener a hears it and raises a flag, which starts an
    // inner pass with true for a and then b. When the outer pass resumes, b is gone, so it never
    // hears the outdated false.
    merge.SetStatus("x", false);
    // The inner pass runs inside a's call; b removes itself there and is not called by the outer pass.
    EXPECT_EQ(heard, (Log{"a:off", "a:on", "b:on"}));
    heard.clear();
    merge.ForceUpdate();
    // The flag raised by a is still set, so the merged value stays true, and a is the only
    // listener left.
    EXPECT_EQ(heard, (Log{"a:on"}));
}
