// The four interface modes over the scene's real interface, tap collider, tray and target display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/GameTestKit.h"
#include "game/CoinModel.h"
#include "game/PrizeDragger.h"
#include "game/TapCollider.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultUIAnimation.h"
#include "gameui/modes/PushelGameUIController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

using Mode = PushelGameUIControlMode;

namespace {

// Stands in for the game component, whose parts the coin model and the dragger are.
class GameParts : public platform::Component {
public:
    CoinModel coins;
    PrizeDragger dragger;
};

struct ModesScene {
    game_test::GameWorld w;
    // Members are initialised in the order they are declared: the world comes first, then this
    // component made in its engine, then the references to its parts.
    GameParts& parts = w.engine.CreateObject("GameParts").AddComponent<GameParts>();
    CoinModel& coins = parts.coins;
    PrizeDragger& dragger = parts.dragger;
    PushelGameUIController controller;
    // Read through a callback at each query, so a test can change the price after the controller
    // is set up.
    int cost = 10;

    ModesScene() {
        PushelGameUIControllerEnv env;
        env.GameUI = w.scene->ui.gameUI;
        // The coin model is not a component itself, so its reference is paired with one to the
        // component that holds it.
        env.CoinModel = platform::MakePartRef(platform::MakeRef(&parts), coins);
        env.PushelTarget = w.scene->ui.target;
        env.TapCollider = w.scene->area.tapCollider;
        env.PrizeDragger = platform::MakePartRef(platform::MakeRef(&parts), dragger);
        env.CoinSlotPositions = w.scene->area.slotPositions;
        // Captures this scene's address, so the scene must stay where it was built while the
        // controller is in use.
        env.SpawnCoinCost = [this] { return cost; };
        controller.Init(env);
    }
    // What is shown: tap input, add button (and whether enabled), counter, target, tray, message,
    // success panel.
    std::string Shown() const {
        const auto& ui = w.scene->ui;
        std::string s;
        // Writes a dash for whatever is off, so each letter keeps its place. "--eC----" means that
        // only the counter shows, while the hidden button is still enabled.
        auto flag = [&](char c, bool on) { s += on ? c : '-'; };
        // Tap input is judged by the collider being enabled, not by its object being active.
        flag('T',
             w.scene->area.tapCollider->GetGameObject().GetComponent<platform::BoxCollider>()->Enabled());
        flag('A', ui.addCoinButton->GetGameObject().ActiveSelf());
        flag('e', ui.addCoinButton->IsActive());
        flag('C', ui.gameUI->coinValueObject->ActiveSelf());
        flag('G', ui.target->GetGameObject().ActiveSelf());
        flag('S', w.scene->area.slotPositions->GetGameObject().ActiveSelf());
        flag('W', ui.waitingMessage->ActiveSelf());
        flag('P', ui.successPanel->GetGameObject().ActiveSelf());
        return s;
    }
};

// A mode that asks for other modes when it starts, for the chaining of changes.
class Redirecting : public IPushelGameUIControl {
public:
    // The journal is held by reference and must outlive the control. A request of None means that
    // no other mode is asked for.
    explicit Redirecting(std::vector<std::string>& journal, std::string name, Mode request)
        : _journal(journal), _name(std::move(name)), _request(request) {}
    // Must run before a start that makes a request, because the request goes through the pointer
    // kept here.
    void Init(const PushelGameUIControllerEnv&, PushelGameUIControlAccess& access) override {
        _access = &access;
    }
    void Clear() override {}
    void StartMode(IPushelGameUIControl*) override {
        // Noted before the request is made, so the journal shows this start ahead of whatever the
        // request leads to.
        _journal.push_back("start " + _name);
        if (_request != Mode::None)
            _access->RequestChangeMode(_request);
    }
    void FinalizeMode(IPushelGameUIControl*) override { _journal.push_back("end " + _name); }
    void Update(float) override {}
    bool IsValid() const override { return true; }

private:
    std::vector<std::string>& _journal;
    std::string _name;
    Mode _request;
    PushelGameUIControlAccess* _access = nullptr;
};

}  // namespace

TEST(InterfaceModes, EachPathShowsAndHidesWhatItsModesSay) {
    struct Case {
        const char* name;
        std::vector<Mode> path;
        std::vector<std::string> expected;  // after each step
    };
    // With 50 coins against a price of 10 the button stays enabled on every path, so "e" remains
    // even after None has hidden the rest. The counter outlasts the game mode and goes only with
    // None.
    const Case cases[] = {
        {"success",
         {Mode::Game, Mode::DecisionResult, Mode::WaitingAllCoinStopped, Mode::None},
         {"TAeCGS--", "--eC----", "--eC--W-", "--e-----"}},
        {"failure", {Mode::Game, Mode::DecisionResult, Mode::None}, {"TAeCGS--", "--eC----", "--e-----"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so nothing shown by one path leaks into the next.
        ModesScene s;
        s.coins.SetCoin(50);
        std::vector<std::string> seen;
        for (Mode mode : c.path) {
            s.controller.SetMode(mode);
            seen.push_back(s.Shown());
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(InterfaceModes, TheAddCoinButtonFollowsTheCoinsAndTheDragOnlyInTheGameMode) {
    ModesScene s;
    s.coins.SetCoin(9);
    s.controller.SetMode(Mode::Game);
    // Setting the mode it is already in must not add a second subscription.
    s.controller.SetMode(Mode::Game);
    EXPECT_EQ(s.coins.OnCoinChanged().Count(), 1u) << "subscribed once";
    EXPECT_FALSE(s.w.scene->ui.addCoinButton->IsActive()) << "9 coins, price 10";
    // 9 + 1 = 10 equals the price, and that is already enough.
    s.coins.AddCoin(1);
    EXPECT_TRUE(s.w.scene->ui.addCoinButton->IsActive());
    // The new price shows when the coins change next: 0 coins against a price of 0 enables the
    // button, while a remembered price of 10 would disable it.
    s.cost = 0;
    s.coins.SetCoin(0);
    EXPECT_TRUE(s.w.scene->ui.addCoinButton->IsActive()) << "the price asked each time";

    MovableObject& coin = s.w.Game().SpawnSlotCoin(0, 0);
    // A drag hides the button's whole object instead of disabling it. Cancel and drop are separate
    // endings, so each is tried with a drag of its own.
    s.dragger.OnBeginDrag({0.0f, 0.0f, 0.0f}, coin);
    EXPECT_FALSE(s.w.scene->ui.addCoinButton->GetGameObject().ActiveSelf());
    s.dragger.OnCancel({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(s.w.scene->ui.addCoinButton->GetGameObject().ActiveSelf());
    s.dragger.OnBeginDrag({0.0f, 0.0f, 0.0f}, coin);
    s.dragger.OnDrop({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(s.w.scene->ui.addCoinButton->GetGameObject().ActiveSelf());

    s.controller.SetMode(Mode::DecisionResult);
    EXPECT_EQ(s.coins.OnCoinChanged().Count(), 0u);
    // The button is already hidden in this mode. A dragger still connected would bring it back on
    // the cancel, so the drag has to be ended for the check to mean anything.
    s.dragger.OnBeginDrag({0.0f, 0.0f, 0.0f}, coin);
    s.dragger.OnCancel({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(s.w.scene->ui.addCoinButton->GetGameObject().ActiveSelf()) << "no longer listening";
}

TEST(InterfaceModes, ClearFromWaitingEndsItThenEverythingNoneDoes) {
    ModesScene s;
    s.controller.SetMode(Mode::Game);
    s.controller.SetMode(Mode::DecisionResult);
    s.controller.SetMode(Mode::WaitingAllCoinStopped);
    // Shown by hand, so that the last dash proves the panel was hidden and not merely never
    // opened.
    s.w.scene->ui.successPanel->Play();
    s.controller.Clear();
    EXPECT_EQ(s.controller.GetMode(), Mode::None);
    EXPECT_EQ(s.Shown(), "--------") << "the message ended, then None hid the rest and the panel";
    // 4 names no mode, and the change must throw instead of reaching for a control that does not
    // exist.
    EXPECT_THROW(s.controller.SetMode(static_cast<Mode>(4)), std::out_of_range);
}

TEST(InterfaceModes, RequestsRedirectAChangeAndAnEndlessChainIsStopped) {
    // Declared before the controller, so it is destroyed after the controls that write to it.
    std::vector<std::string> journal;
    PushelGameUIController controller;
    PushelGameUIControlAccess& access = controller.Access();
    // Game asks for DecisionResult, which asks for Waiting, which asks for Game again: a loop.
    access.SetControl(Mode::None, std::make_unique<Redirecting>(journal, "none", Mode::None));
    access.SetControl(Mode::Game, std::make_unique<Redirecting>(journal, "game", Mode::DecisionResult));
    // Asks for nothing in this first set, so a change to Game settles here. The endless loop is
    // built further down by replacing this control.
    access.SetControl(Mode::DecisionResult, std::make_unique<Redirecting>(journal, "decision", Mode::None));
    // No control is set for this mode. The change below aims at it but is redirected before it
    // would be started.
    access.SetControl(Mode::WaitingAllCoinStopped, nullptr);
    controller.Init({});

    // Made while no change is running, so it waits and takes the place of the next change's
    // target.
    access.RequestChangeMode(Mode::DecisionResult);
    controller.SetMode(Mode::WaitingAllCoinStopped);
    EXPECT_EQ(controller.GetMode(), Mode::DecisionResult) << "the earlier request replaced the target";
    EXPECT_EQ(journal, (std::vector<std::string>{"end none", "start decision"}));

    // Game makes its request while starting, yet its start completes first. Then it is ended like
    // any other mode, which gives four entries for one call.
    journal.clear();
    controller.SetMode(Mode::Game);
    EXPECT_EQ(controller.GetMode(), Mode::DecisionResult) << "game redirected the change";
    EXPECT_EQ(journal,
              (std::vector<std::string>{"end decision", "start game", "end game", "start decision"}));
    EXPECT_FALSE(controller.IsChangingMode());

    testing_support::LogCapture log;
    // Now Game and DecisionResult ask for each other without end. The new control needs another
    // Init to be given its access.
    access.SetControl(Mode::DecisionResult, std::make_unique<Redirecting>(journal, "decision", Mode::Game));
    controller.Init({});
    // Leaves the loop's modes first, and the journal is cleared afterwards, so the count below
    // covers only the chained changes.
    controller.SetMode(Mode::None);
    journal.clear();
    controller.SetMode(Mode::Game);
    // Each change writes two entries, one end and one start, so the journal's length shows that
    // the chain stopped exactly at the limit.
    EXPECT_EQ(journal.size(), 2u * PushelGameUIController::kMaxChainedChanges);
    EXPECT_TRUE(log.Contains("redirecting"));
    // The flag must be cleared even when the chain is cut off.
    EXPECT_FALSE(controller.IsChangingMode());
}
