/*
 * Implements the game interface without a scene, physics or interface. Commands append their name,
 * and their argument where it matters, to one list, so a test can compare the order of calls as
 * text; queries leave no entry. CreateLevel copies the tray and coins in, and the export methods
 * hand the current copies back. Results arrive only when the test calls Decide or PressNext, which
 * raise the events behind the two sinks.
 */
#pragma once
// A stand-in for the game component: it records what the level loop asks of it, and the test
// decides the level, pays coins and presses Next by hand.

#include <stdexcept>
#include <string>
#include <vector>

#include "data/user/SlotData.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/ICoinPushelGame.h"
#include "platform/scene/Component.h"

class FakePushelGame : public platform::Component, public ICoinPushelGame {
public:
    void LoadLevelData(int dataMode) override {
        // Recorded before the possible throw, so a failed load still shows in the list.
        calls.push_back("LoadLevelData " + std::to_string(dataMode));
        if (failToLoad)
            throw std::runtime_error("level tables cannot be read");
    }
    void Clear() override {
        calls.push_back("Clear");
        // Only the result is reset; the coins, tray and built levels stay readable after a Clear.
        result = GameResultType::None;
    }
    void CreateLevel(int levelIndex, IPresentPushelSlotData& slotData, IPresentCoin& coinData) override {
        calls.push_back("CreateLevel " + std::to_string(levelIndex));
        coin = coinData.GetCoin();
        const auto slots = slotData.GetSlotDataList();
        // The list is a view of the caller's storage, so the slots are copied; later changes to
        // the caller's records do not reach this tray.
        tray.assign(slots.begin(), slots.end());
        builtLevels.push_back(levelIndex);
    }
    void PlayGame() override { calls.push_back("PlayGame"); }
    void ExportSlotData(IReceivePushelSlotData& receiver) override {
        calls.push_back("ExportSlotData");
        receiver.Update(std::span<const SlotData>(tray));
    }
    void ExportCoinData(IReceiveCoin& receiver) override {
        calls.push_back("ExportCoinData");
        receiver.UpdateCoin(coin);
    }
    void OverrideCoin(int value) override {
        calls.push_back("OverrideCoin " + std::to_string(value));
        // The next ExportCoinData hands out this value: after OverrideCoin(500) the receiver gets
        // 500.
        coin = value;
    }
    GameResultType GameResult() const override { return result; }
    void SetActiveBannerArea(bool active) override { calls.push_back(active ? "Banner on" : "Banner off"); }
    // With coinTiers at 8, tiers 0 to 7 are known, and -1 and 8 are not.
    bool IsKnownCoinTier(int tier) const override { return tier >= 0 && tier < coinTiers; }
    bool IsKnownPrize(const std::string& name) const override {
        for (const auto& p : prizeNames)
            if (p == name)
                return true;
        return false;
    }
    platform::Sink<GameResultType> OnDecisionResultGame() override { return _onDecision; }
    platform::Sink<> OnRequestStartFinishGame() override { return _onFinish; }

    // --- The test's hands ---
    void Decide(GameResultType r) {
        // Set before the event is raised, so a listener that asks GameResult() during the event
        // reads the same result it was handed.
        result = r;
        _onDecision.Raise(r);
    }
    // Raises on each call, whether or not a level has been decided.
    void PressNext() { _onFinish.Raise(); }

    std::vector<std::string> calls;
    std::vector<int> builtLevels;
    int coin = 0;
    std::vector<SlotData> tray;
    GameResultType result = GameResultType::None;
    int coinTiers = 8;
    bool failToLoad = false;
    std::vector<std::string> prizeNames{"Chest", "Duck", "GoldBar", "Coin_00"};

private:
    platform::Event<GameResultType> _onDecision;
    platform::Event<> _onFinish;
};
