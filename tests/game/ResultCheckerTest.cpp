// Deciding a level from the prizes collected and lost, on the authored templates in their pools.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../prizes/PrizeTestKit.h"
#include "content/prizes/PrizeKinds.h"
#include "content/prizes/PrizeTemplates.h"
#include "game/results/GetMovable.h"
#include "game/results/PushelResultChecker.h"
#include "prizes/PrizePools.h"
#include "support/LogCapture.h"

using ResultCheckers::PushelResultChecker;
using ResultCheckers::TargetBlockType;
using ResultCheckers::TargetData;

namespace {

// Stands in for the game component, whose parts the pools holder and the table of kinds are.
class PoolsOwner : public platform::Component {
public:
    PrizePools prizePools;
    PrizeKindTable kinds;
};

struct CheckerScene {
    testing_support::LogCapture log;
    prize_test::PoolScene pools;
    PoolsOwner& owner = pools.engine.CreateObject("Game").AddComponent<PoolsOwner>();
    PrizePools& prizePools = owner.prizePools;
    PushelResultChecker checker;
    std::vector<platform::ScopedConnection> connections;

    explicit CheckerScene(PrizeKindTable kinds = content::AuthoredPrizeKinds()) {
        owner.kinds = std::move(kinds);
        prizePools.Init(pools.Prizes(), pools.Coins());
        // As the game does: every spawned prize reports its decision to the checker.
        connections.emplace_back(prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) {
            connections.emplace_back(prize.OnDecisionResult().Connect(
                [this, &prize](MovableObject::eGetStatus) { checker.OnDecisionPrizeResult(prize); }));
        }));
        const platform::Ref<PoolsOwner> self = platform::MakeRef(&owner);
        checker.Init({nullptr, platform::MakePartRef(self, prizePools),
                      platform::MakePartRef<const PrizeKindTable>(self, owner.kinds)});
    }
    MovableObject& Spawn(const std::string& name) { return pools.SpawnCoinOrPrize(name); }
    void Target(int count, bool onlyFirstSet, TargetBlockType kind) {
        checker.UpdateTarget(TargetData{ResultCheckers::TargetType::Get, count, onlyFirstSet, kind},
                             PushelGameModeData{});
    }
    // Decides `prizes` by `steps`, one sign each ('+' collected, '-' lost off the machine, '.' left):
    // the checker's answer before any step and after each, success (S), failure (F) or neither (.).
    std::string Play(const std::vector<MovableObject*>& prizes, const std::string& steps) {
        auto answer = [this] { return checker.IsSuccess() ? 'S' : checker.IsFail() ? 'F' : '.'; };
        std::string seen(1, answer());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == '+')
                prizes[i]->OnGet();
            else if (steps[i] == '-')
                prizes[i]->OnOutOfArea();
            seen += answer();
        }
        return seen;
    }
    const ResultCheckers::ICheckCountData& Counts() const {
        return dynamic_cast<const ResultCheckers::ICheckCountData&>(*checker.CurrentCheck());
    }
};

const char* Chest = content::kChestName;
const char* Duck = content::kDuckName;
const char* GoldBar = content::kGoldBarName;
// A kind no authored level counts: the duck, by a row of its own.
constexpr auto kDucks = static_cast<TargetBlockType>(2);

// The authored kinds and the ducks, lost by `failure`.
PrizeKindTable WithDucks(PrizeKindFailure failure) {
    std::vector<PrizeKind> rows = content::AuthoredPrizeKinds().Kinds();
    rows.push_back({Duck, kDucks, failure, {}});
    return PrizeKindTable(std::move(rows));
}

}  // namespace

TEST(ResultChecker, TheOpeningCountTakesThePrizesOfTheCountedKindInEitherPool) {
    struct Case {
        TargetBlockType kind;
        int expected;
    };
    for (const Case& c : {Case{TargetBlockType::None, 3}, Case{TargetBlockType::Chest, 2}}) {
        CheckerScene s;
        for (const char* name : {Chest, Duck, "Coin_00", Chest, "Coin_03", "Coin_07"})
            s.Spawn(name);
        s.pools.Coins().Workings()[0]->ReleaseToPool();  // back in the pool: not in play
        s.Target(1, true, c.kind);
        EXPECT_EQ(s.Counts().TargetCountOnActive(), c.expected) << static_cast<int>(c.kind);
    }
}

TEST(ResultChecker, DecisionsOfPrizesDriveSuccessAndFailure) {
    // Each step decides one opening prize: '+' collected, '-' lost off the machine. After every
    // step the checker answers success (S), failure (F) or neither (.).
    struct Case {
        const char* name;
        std::vector<const char*> opening;
        int count;
        bool onlyFirstSet;
        TargetBlockType kind;
        std::string steps;     // one sign per opening prize, in order
        std::string expected;  // the answer before any step, then after each
    };
    const Case cases[] = {
        {"a count of 0 is reached at once", {"Coin_00"}, 0, false, TargetBlockType::None, "", "S"},
        {"nothing counted in play fails at once", {Chest}, 1, true, TargetBlockType::None, "", "F"},
        {"without the flag a coin level is never lost",
         {"Coin_00", "Coin_01"},
         3,
         false,
         TargetBlockType::None,
         "--",
         "..."},
        {"with the flag it is lost once every opening prize is",
         {"Coin_00", Duck},
         3,
         true,
         TargetBlockType::None,
         "--",
         "..F"},
        {"a collected opening prize keeps a coin level from the loss bound",
         {"Coin_00", Duck},
         3,
         true,
         TargetBlockType::None,
         "+-",
         "..."},
        {"coins are never chests",
         {"Coin_00", "Coin_02", Chest},
         1,
         false,
         TargetBlockType::Chest,
         "+-+",
         "...S"},
        {"a kind-None target ignores exactly the chests",
         {Chest, Duck},
         1,
         false,
         TargetBlockType::None,
         "++",
         "..S"},
        {"two chests needed and one lost: lost at once, with or without the flag",
         {Chest, Chest},
         2,
         false,
         TargetBlockType::Chest,
         "-",
         ".F"},
        {"one chest needed of two: the first loss leaves it winnable",
         {Chest, Chest},
         1,
         true,
         TargetBlockType::Chest,
         "--",
         "..F"},
        {"a collected chest still counts toward the target",
         {Chest, Chest},
         2,
         false,
         TargetBlockType::Chest,
         "+-",
         "..F"},
        {"collected chests reach the target", {Chest, Chest}, 2, true, TargetBlockType::Chest, "++", "..S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckerScene s;
        std::vector<MovableObject*> opening;
        for (const char* name : c.opening)
            opening.push_back(&s.Spawn(name));
        s.Target(c.count, c.onlyFirstSet, c.kind);
        EXPECT_EQ(s.Play(opening, c.steps), c.expected);
    }
}

TEST(ResultChecker, PrizesSpawnedAfterActivationAreCountedButDoNotRaiseTheLossBound) {
    CheckerScene s;
    MovableObject& opening = s.Spawn("Coin_00");
    s.Target(2, true, TargetBlockType::None);
    MovableObject& bought = s.Spawn("Coin_00");
    bought.OnGet();
    EXPECT_EQ(s.Counts().GetCount(), 1);
    opening.OnOutOfArea();
    EXPECT_EQ(s.Counts().MissedCount(), 1);
    EXPECT_TRUE(s.checker.IsFail()) << "one opening prize, one lost";
}

TEST(ResultChecker, WithoutAnActiveCheckNothingIsDecidedAndTheMissIsLogged) {
    CheckerScene s;
    MovableObject& coin = s.Spawn("Coin_00");
    s.checker.UpdateTarget(std::nullopt, PushelGameModeData{});
    EXPECT_TRUE(s.log.Contains("Not found active checker"));
    EXPECT_FALSE(s.checker.IsActive());
    s.log.Clear();
    coin.OnGet();
    EXPECT_FALSE(s.checker.IsSuccess());
    EXPECT_FALSE(s.checker.IsFail());
    EXPECT_EQ(s.log.Count(platform::LogLevel::Error), 2u);

    s.Target(1, true, TargetBlockType::None);
    MovableObject& second = s.Spawn("Coin_01");
    second.OnGet();
    EXPECT_TRUE(s.checker.IsSuccess());
    s.checker.Clear();
    EXPECT_FALSE(s.checker.IsActive());
    s.Target(1, true, TargetBlockType::None);
    EXPECT_EQ(s.Counts().GetCount(), 0) << "a new activation counts afresh";
    EXPECT_EQ(s.Counts().TargetCountOnActive(), 2);
}

// A kind added to the table alone is counted and decided by its row, and leaves the others as they
// were: ducks count for a duck level only, and no longer for a level of every other prize.
TEST(ResultChecker, AKindOfTheTableAloneIsCountedAndDecidedByItsRow) {
    struct Case {
        const char* name;
        PrizeKindFailure failure;
        TargetBlockType kind;
        int count;
        bool onlyFirstSet;
        std::string steps;     // one sign per opening prize below, '+' collected, '-' lost, '.' left
        std::string expected;  // the answer before any step, then after each
    };
    // Opening: a duck, a coin, a gold bar, a chest, a duck.
    const Case cases[] = {
        {"only ducks reach a duck target", PrizeKindFailure::OpeningCount, kDucks, 2, false, "+++++",
         ".....S"},
        {"ducks lost by the opening count", PrizeKindFailure::OpeningCount, kDucks, 1, true, "-+++-",
         ".....F"},
        {"ducks lost once out of reach", PrizeKindFailure::OutOfReach, kDucks, 2, false, "-", ".F"},
        {"out of reach, one duck enough", PrizeKindFailure::OutOfReach, kDucks, 1, false, "-...+", ".....S"},
        {"every other prize leaves ducks out", PrizeKindFailure::OpeningCount, TargetBlockType::None, 2,
         false, "+++", "...S"},
        {"chests keep their own rule", PrizeKindFailure::OpeningCount, TargetBlockType::Chest, 1, false,
         "...-", "....F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckerScene s(WithDucks(c.failure));
        std::vector<MovableObject*> opening;
        for (const char* name : {Duck, "Coin_00", GoldBar, Chest, Duck})
            opening.push_back(&s.Spawn(name));
        s.Target(c.count, c.onlyFirstSet, c.kind);
        EXPECT_EQ(s.Play(opening, c.steps), c.expected);
    }
    CheckerScene authored;
    for (const char* name : {Duck, Duck, "Coin_00"})
        authored.Spawn(name);
    authored.Target(1, true, TargetBlockType::None);
    EXPECT_EQ(authored.Counts().TargetCountOnActive(), 3) << "without the row a duck is every other prize";
}
