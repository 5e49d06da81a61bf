#pragma once
// A scripted player, for tests only: it plays a level the way a person would with the mouse, through
// the add-coin button, the bonus-coin button and the tap collider. Each turn it drops the coin of
// the lowest slot holding one over the machine, at the next of a few points across the board (or of
// the points it is told), or behind the chest nearest the front when the target counts chests; with
// no coin in the tray it buys one; without the coins to buy one it holds the bonus button a while.
// It may be told to keep the first slots filled, buying coins into them and never dropping them. Once
// the level is decided it presses the Next button of the result panel shown.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "content/prizes/PrizeTemplates.h"
#include "content/scene/GameInterface.h"
#include "gameui/ResultUIAnimation.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"

namespace game_test {

class ScriptedPlayer {
public:
    struct Outcome {
        CoinPushelGame::GameResultType result = CoinPushelGame::GameResultType::None;
        float seconds = 0.0f;  // simulated, from the start of play to the decision
        int coinsDropped = 0;
        int coinsSpent = 0;  // on coins bought into the tray
    };

    // Simulated seconds a level may take; a chest's hundred bonus coins alone take a hundred.
    static constexpr float kLevelTimeLimit = 420.0f;

    explicit ScriptedPlayer(const GameHands& hands) : _w(hands) {}

    // Plays until the level is decided or `maxSeconds` of game time have passed.
    Outcome PlayToDecision(float maxSeconds) {
        Outcome outcome;
        outcome.result = _w.Game().GameResult();  // a level may be decided in its first frame
        platform::ScopedConnection decision = _w.Game().OnDecisionResultGame().Connect(
            [&](CoinPushelGame::GameResultType r) { outcome.result = r; });
        const double start = _w.engine.Time().time;
        auto elapsed = [&] { return static_cast<float>(_w.engine.Time().time - start); };
        while (outcome.result == CoinPushelGame::GameResultType::None && elapsed() < maxSeconds) {
            if (_w.Game().UIMode() != PushelGameUIControlMode::Game) {
                _w.engine.Step();  // a reached target waits for the board to rest
                continue;
            }
            const int slot = FirstCoinSlot(_kept);
            if (slot >= 0) {
                DropFrom(slot);
                ++outcome.coinsDropped;
                _w.Run(kPause);
            } else if (_w.Game().GetCoinModel().Coin() >= _w.Game().spawnCoinCost) {
                const int before = _w.Game().GetCoinModel().Coin();
                _w.Buy();
                outcome.coinsSpent += std::max(0, before - _w.Game().GetCoinModel().Coin());
            } else {
                _w.pointer.Hold(*_w.scene.ui.bonusCoinButton);
                _w.Run(kShowerHold);
                _w.pointer.ReleaseScreen(Pointer::ScreenOf(*_w.scene.ui.bonusCoinButton));
            }
        }
        outcome.seconds = elapsed();
        return outcome;
    }

    // The first `slots` tray slots are filled and left filled from now on; 0 drops every slot.
    void KeepInTray(int slots) { _kept = slots; }

    // Where the coins are let go from now on, in turn (machine space x and z at the drop line); the
    // player no longer aims at the chests.
    void DropAt(std::vector<platform::Vector2> points) {
        _dropPoints = std::move(points);
        _aimAtChests = false;
    }
    // Points just inside the side walls' ends, over the open sides of the board in front of them.
    static std::vector<platform::Vector2> OverTheOpenSides() {
        const content::DropArea area = content::MachineDropArea();
        const float z = 0.5f * (content::machine::kGutterStartZ + area.maxZ);
        return {{area.minX, z}, {area.maxX, z}};
    }

    // Waits up to `maxSeconds` for the result panel and clicks its Next button once it has shown (and,
    // when given, once `ready` holds, for up to a stroke more); whether the game asked the level loop
    // to go on.
    bool PressNext(float maxSeconds, const std::function<bool()>& ready = {}) {
        bool requested = false;
        platform::ScopedConnection next =
            _w.Game().OnRequestStartFinishGame().Connect([&requested] { requested = true; });
        const bool won = _w.Game().GameResult() == CoinPushelGame::GameResultType::Success;
        const platform::GameObject& panel =
            won ? _w.scene.ui.successPanel->GetGameObject() : _w.scene.ui.failPanel->GetGameObject();
        if (!_w.RunUntil(maxSeconds, [&panel] { return panel.ActiveSelf(); }))
            return false;
        _w.Run(content::interface_layout::kPanelClipLength);
        if (ready && !_w.RunUntil(kFullStroke + 1.0f, ready))
            return false;
        _w.pointer.Click(won ? *_w.scene.ui.successNextButton : *_w.scene.ui.failNextButton);
        return requested;
    }

    static std::string Name(CoinPushelGame::GameResultType result) {
        switch (result) {
            case CoinPushelGame::GameResultType::Success:
                return "success";
            case CoinPushelGame::GameResultType::Fail:
                return "fail";
            default:
                return "undecided";
        }
    }

private:
    // Seconds between drops, and of one hold of the bonus button.
    static constexpr float kPause = 0.4f;
    static constexpr float kShowerHold = 2.0f;
    // Machine space: where the coins are let go, in turn, on the shelf in front of the pusher.
    static constexpr float kShelfZ = 0.9f;
    static std::vector<platform::Vector2> AcrossTheBoard() {
        return {{-0.55f, kShelfZ}, {0.2f, kShelfZ}, {-0.2f, kShelfZ}, {0.55f, kShelfZ}, {0.0f, kShelfZ}};
    }
    // How far behind a chest its coins are let go, machine space z.
    static constexpr float kBehindChest = 0.3f;

    // The first slot from `from` on that holds a coin; the tray keeps any other prize (a chest
    // restored from a save), which goes back to its place when let go over the machine.
    int FirstCoinSlot(int from) const {
        for (int i = from; i < _w.Game().GetSlotModel().SlotCount(); ++i)
            if (dynamic_cast<MergeablePrize*>(_w.Slot(i)) != nullptr)
                return i;
        return -1;
    }
    void DropFrom(int slot) {
        platform::Vector2 at = _dropPoints[static_cast<std::size_t>(_turn) % _dropPoints.size()];
        if (const auto chest = FrontChest(); chest && _aimAtChests) {
            // Behind the chest and toward the nearer side, in turn, for the pusher to shove it on and
            // away from that side's gutter.
            static constexpr float kTowardTheSide[] = {0.0f, 0.08f, 0.16f};
            const content::DropArea area = content::MachineDropArea();
            const float side = chest->x < 0.0f ? -1.0f : 1.0f;
            at = {std::clamp(chest->x + side * kTowardTheSide[_turn % std::size(kTowardTheSide)], area.minX,
                             area.maxX),
                  std::clamp(chest->y - kBehindChest, kShelfZ, area.maxZ)};
        }
        ++_turn;
        _w.pointer.Drag(_w.Anchor(slot), _w.OverMachine(at.x, at.y), 3);
    }
    // Machine space x and z of the chest on the board nearest the front edge, when the level's
    // target counts chests.
    std::optional<platform::Vector2> FrontChest() const {
        const auto& target = _w.Game().TargetData();
        if (!target || target->CountTargetBlockType != ResultCheckers::TargetBlockType::Chest)
            return std::nullopt;
        std::optional<platform::Vector2> front;
        for (const auto& prize : _w.Game().GetPrizePools().MovablePrizePool()->Workings()) {
            if (!prize || prize->PrizeName != content::kChestName ||
                prize->GetStatus() != MovableObject::eGetStatus::None)
                continue;
            const platform::Vector3 p =
                _w.scene.machine.root->GetTransform().InverseTransformPoint(prize->GetTransform().Position());
            const bool onBoard = std::abs(p.x) < 0.5f * content::machine::kBoardWidth &&
                                 std::abs(p.z) < content::machine::kBoardFrontZ && p.y > -0.1f;
            if (onBoard && (!front || p.z > front->y))
                front = platform::Vector2(p.x, p.z);
        }
        return front;
    }

    GameHands _w;
    int _turn = 0;
    int _kept = 0;
    std::vector<platform::Vector2> _dropPoints = AcrossTheBoard();
    bool _aimAtChests = true;
};

}  // namespace game_test
