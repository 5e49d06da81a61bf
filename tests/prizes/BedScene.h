#pragma once
// The payout scene of PayoutTestKit.h with the authored opening bed of coins laid and settled, and the
// way each prize leaves the board followed frame by frame.

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "../content/MachineScenario.h"
#include "PayoutTestKit.h"
#include "content/scene/GameScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "prizes/MergeablePrize.h"
#include "support/OpeningCoins.h"

namespace payout_test {

// Calls its owner's check after every frame.
class FrameWatch : public platform::Component {
public:
    std::function<void()> check;

protected:
    void Update() override { check(); }
};

// The payout scene with the opening bed; every decision and every coin the spawners drop is noted.
struct BedScene : PayoutScene {
    // Counted over every coin and prize, the bed's included.
    int collected = 0;
    int lost = 0;
    int lostOffTheOpenSides = 0;    // of `lost`: those that had gone off an open side into a gutter
    std::vector<double> dropTimes;  // game time of each tier-0 coin spawned after the bed was laid
    // One line for each prize whose centre left the machine other than over the front edge or off an
    // open side, and for each lost one that had not gone off an open side.
    std::vector<std::string> escapes;

    // The drops' points and spins come from the engine's generator, seeded here: the same run for a
    // seed every time.
    explicit BedScene(unsigned seed = 20270101u) {
        platform::Random::Shared().InitState(seed);
        connections.emplace_back(prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) {
            if (bedLaid && prize.PoolIndex() == 0 && dynamic_cast<MergeablePrize*>(&prize) != nullptr)
                dropTimes.push_back(engine.Time().time);
            routes[&prize] = Route{};
            connections.emplace_back(
                prize.OnDecisionResult().Connect([this, &prize](MovableObject::eGetStatus s) {
                    if (s == MovableObject::eGetStatus::Get) {
                        ++collected;
                        return;
                    }
                    ++lost;
                    const Route& route = routes[&prize];
                    if (route.way == Route::OffASide)
                        ++lostOffTheOpenSides;
                    else if (route.way == Route::OnTheBoard)
                        Escaped(prize, "was lost from the board", route.lastOnTheBoard);
                }));
        }));
        engine.CreateObject("FrameWatch").AddComponent<FrameWatch>().check = [this] { FollowRoutes(); };
        testing_support::LayOpeningCoins(prizePools, PayoutSink());
        Run(1.0f);
        bedLaid = true;
        collected = lost = lostOffTheOpenSides = 0;
    }
    bool bedLaid = false;
    // Every prize in use stands between the side walls, on the board (at most hanging over its front
    // edge), falling past that edge below the board's top, or in flight.
    bool AllInsideTheMachine() const {
        auto inside = [](const MovableObject& p) {
            const platform::Vector3 at = p.transform().Position();
            const float overhang = 0.2f;
            return std::abs(at.x) < content::machine::kBoardWidth * 0.5f &&
                   (at.z < content::machine::kBoardFrontZ + overhang || at.y < 0.0f ||
                    p.GetRigidbody()->IsKinematic());
        };
        for (const auto& coin : prizes.pools.coinPool->Workings())
            if (!inside(*coin))
                return false;
        for (const auto& prize : prizes.pools.prizePool->Workings())
            if (!inside(*prize))
                return false;
        return true;
    }

private:
    // How a prize's life left the board so far.
    struct Route {
        enum Way { OnTheBoard, OverTheFront, OffASide, Escaped } way = OnTheBoard;
        platform::Vector3 lastOnTheBoard{0.0f};
    };
    // Over the front edge (a prize tipping over it turns about the edge, its centre a little short of
    // it) or off an open side, a prize on the board may fall anywhere; anywhere else off the board, its
    // centre has gone through a wall, the lid, the back or the board.
    void FollowRoutes() {
        for (const auto& coin : prizes.pools.coinPool->Workings())
            Follow(*coin);
        for (const auto& prize : prizes.pools.prizePool->Workings())
            Follow(*prize);
    }
    void Follow(const MovableObject& prize) {
        Route& route = routes[&prize];
        if (prize.GetStatus() != MovableObject::eGetStatus::None || prize.GetRigidbody()->IsKinematic())
            return;
        const platform::Vector3 at = prize.transform().Position();
        // A prize at a front corner, taken for going over the front, may still leave off the open side:
        // its centre beside the board and short of the front edge, it falls into the gutter.
        if (route.way == Route::OverTheFront && at.y > -0.05f && at.z < content::machine::kBoardFrontZ &&
            machine_test::OffAnOpenSide(at))
            route.way = Route::OffASide;
        if (route.way != Route::OnTheBoard)
            return;
        const float edgeMargin = 0.1f;  // world units: about a coin's radius
        if (at.y > -0.05f && at.z > content::machine::kBoardFrontZ - edgeMargin) {
            route.way = Route::OverTheFront;
        } else if (at.y > -0.05f && machine_test::OffAnOpenSide(at)) {
            route.way = Route::OffASide;
        } else if (!machine_test::MachineScene::OnTheMachine(at)) {
            route.way = Route::Escaped;
            Escaped(prize, "left the machine", at);
        } else {
            route.lastOnTheBoard = at;
        }
    }
    void Escaped(const MovableObject& prize, const char* what, const platform::Vector3& at) {
        escapes.push_back(prize.PrizeName + " " + what + " at (" + std::to_string(at.x) + ", " +
                          std::to_string(at.y) + ", " + std::to_string(at.z) + ") after " +
                          std::to_string(engine.Time().time) + " s");
    }
    std::unordered_map<const MovableObject*, Route> routes;
    std::vector<platform::ScopedConnection> connections;
};

}  // namespace payout_test
