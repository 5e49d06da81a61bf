// Settles the opening beds of the authored levels on the real machine and writes them as the
// placement lists of content/resources/PushelLevelData/BluePrints_00.json (scripts/settle-levels.sh).
//
// A bed is designed below as the coins to pour in, the span of the board to pour them over and the
// prizes to set on them. The tool builds the game scene headless, pours the coins in at the drop line
// with the pusher running, runs the machine idle until nothing has fallen for a long while, sets each
// prize on the pile and settles again, and takes every coin and prize where the machine left it, with
// its rotation. The pusher never stops, so it takes them over half a stroke: what moved along with the
// pusher floor rides on it and is taken where it lies with the pusher at the start of its stroke (the
// game lays it where the pusher stands), the rest lies still on the board. It then starts levels from
// what it took, as the game does, at points spread over the stroke, and leaves them idle: a bed that
// sheds anything is settled on from there and taken again. A prize that the machine sheds while it
// settles is set again a little further back, as a designer would.
//
//   pushel_settle_levels --count                 number of beds
//   pushel_settle_levels --bed N FILE            settles bed N; FILE gets a BluePrints text of that one list
//   pushel_settle_levels --join OUT FILE...      joins one-list texts into the BluePrints resource OUT

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "content/scene/GameScene.h"
#include "data/level/PrizeBluePrints.h"
#include "data/user/UserData.h"
#include "game/CoinPushelGame.h"
#include "game/pushel/Pushel.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/services/Resources.h"
#include "prizes/MovableObject.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace {

using platform::Vector3;

// A prize set on the bed at machine-space x and z.
struct PrizeSpot {
    const char* id;
    float x, z;
};

struct BedDesign {
    std::array<int, 4> coins;  // coins poured in, tiers 0 to 3
    std::vector<PrizeSpot> prizes;
    // The span of machine-space x the coins are poured over, within the drop area: a bed may keep
    // one side of the board bare.
    float pourMinX = -1.0f, pourMaxX = 1.0f;
};

// One bed per placement list of BluePrints_00, in list order (Level_00 says which level plays which:
// the levels go in the order of the effort the beds measured).
const std::vector<BedDesign>& Beds() {
    static const std::vector<BedDesign> beds = {
        {{110, 50, 8, 0}, {}},
        {{110, 50, 8, 3}, {}},
        {{110, 50, 8, 0}, {{content::kDuckName, -0.3f, 1.15f}, {content::kGoldBarName, 0.35f, 1.1f}}},
        {{100, 50, 10, 9}, {}},
        {{110, 50, 6, 0}, {{content::kDuckName, 0.0f, 1.05f}, {content::kGoldBarName, -0.5f, 1.0f}}},
        {{110, 50, 6, 0}, {{content::kChestName, 0.0f, 1.2f}}},
        {{110, 50, 6, 0}, {{content::kChestName, -0.35f, 1.0f}}},
        {{110, 50, 6, 0},
         {{content::kChestName, 0.3f, 0.92f},
          {content::kDuckName, -0.4f, 1.2f},
          {content::kGoldBarName, -0.05f, 1.2f}}},
        // Poured over the left half only: the chest stands on the bare right side past the wall's end.
        {{78, 34, 6, 0}, {{content::kChestName, 0.91f, 1.04f}}, -1.0f, 0.0f},
        {{110, 50, 6, 0}, {{content::kChestName, -0.45f, 1.15f}, {content::kChestName, 0.45f, 1.0f}}},
        {{105, 48, 6, 0}, {{content::kChestName, -0.6f, 1.1f}, {content::kChestName, 0.2f, 0.95f}}},
        {{110, 50, 6, 0}, {{content::kChestName, 0.55f, 0.95f}}},
    };
    return beds;
}

// Seconds between two coins poured in.
constexpr float kPourInterval = 0.2f;
// Game seconds without a prize collected or lost after which the machine counts as settled, and the
// most a settling may take.
constexpr float kQuietSeconds = 90.0f;
constexpr float kMostSettleSeconds = 1500.0f;
// Game seconds a level started from a taken bed is left idle to see whether it sheds anything.
constexpr float kIdleCheckSeconds = 300.0f;
// Times a bed is taken, started and settled on before the tool gives up and writes it as it is.
constexpr int kMostRounds = 6;
// Machine-space height from which a prize is let fall onto the pile.
constexpr float kPrizeDropY = 0.45f;
// How far back (machine-space z) a prize shed while settling is set again, and how often.
constexpr float kPrizeStepBack = 0.06f;
constexpr int kMostPrizeTries = 6;
constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 0.25f * kTwoPi;
// The pusher's phases (radians of its sine, seconds at the default speed) at the back-most and the
// front-most points of its stroke: a bed is taken between the two, at the front-most.
constexpr float kBackMostPhase = kHalfPi;
constexpr float kFrontMostPhase = 3.0f * kHalfPi;
// A prize rides on the pusher floor when it moved along with it by more than this part of the
// floor's travel between the two points (the rest lies still on the board, to within a millimetre).
constexpr float kRidingShare = 0.5f;
// The phases a level is started at on a taken bed to see that it rests wherever the pusher stands:
// twelve spread evenly over the stroke, none at the phase it was taken at, then the twelve halfway
// between them (a bed that rests at four can still shed between them, and one that rests at twelve
// between those).
constexpr int kCheckCount = 24;
constexpr float kCheckStep = kTwoPi / 12.0f;
constexpr std::array<float, kCheckCount> CheckPhases() {
    std::array<float, kCheckCount> phases{};
    for (int i = 0; i < 12; ++i) {
        phases[i] = 0.4f + static_cast<float>(i) * kCheckStep;
        phases[12 + i] = 0.4f + (static_cast<float>(i) + 0.5f) * kCheckStep;
    }
    return phases;
}
constexpr std::array<float, kCheckCount> kCheckPhases = CheckPhases();
// Decimal places the stored positions and rotations keep.
constexpr double kPositionGrain = 1e-4;
constexpr double kRotationGrain = 1e-5;

// A level of the tool's own as the resources of data mode 0 in a folder of their own: one level
// that opens on `bed` and whose target is never reached.
class BedResources {
public:
    explicit BedResources(const PrizeDataBluePrintList& bed)
        : _folder(std::filesystem::temp_directory_path() /
                  ("pushel-settle-" + std::to_string(::getpid()) + "-" + std::to_string(_next++))) {
        std::filesystem::create_directories(_folder / "PushelLevelData");
        PrizeBluePrintsList all;
        all.list.push_back(bed);
        Write("BluePrints_00", PrizeBluePrintsModel::CreateJson(all));
        Write("Level_00", R"({"list":[{"positionDataIndex":0,"targetDataIndex":0,"gameModeDataIndex":0}]})");
        Write(
            "Target_00",
            R"({"list":[{"TargetType":0,"Count":1000000,"TargetBlockOnlyFirstSet":false,"CountTargetBlockType":0}]})");
        Write("Mode_00", R"({"list":[{"modeType":0}]})");
        platform::Resources::SetRoot(_folder.string());
    }
    ~BedResources() {
        platform::Resources::ResetRoot();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    BedResources(const BedResources&) = delete;
    BedResources& operator=(const BedResources&) = delete;

private:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_folder / "PushelLevelData" / (name + ".json")) << text;
    }
    static inline int _next = 0;
    std::filesystem::path _folder;
};

// No saved tray and no coins.
struct NoRecords : IPresentPushelSlotData, IPresentCoin {
    std::vector<SlotData> slots = std::vector<SlotData>(10);
    std::span<const SlotData> GetSlotDataList() override { return slots; }
    int GetCoin() override { return 0; }
};

// The game scene with a level built on a bed, left to run; counts what it sheds.
class IdleMachine {
public:
    explicit IdleMachine(const PrizeDataBluePrintList& bed, float phase = kCheckPhases[0]) : _resources(bed) {
        platform::Screen::SetSize(720, 1280);
        _scene = content::BuildGameScene(_engine);
        Game().LoadLevelData(0);
        _spawns =
            Game().GetPrizePools().OnSpawnPrize().Connect([this](MovableObject& prize) { Watch(prize); });
        while (_scene->prizes.pushel->ElapsedTime() < phase)
            _engine.Step();
        NoRecords records;
        Game().Clear();
        Game().CreateLevel(0, records, records);
    }

    CoinPushelGame& Game() const { return *_scene->game; }
    int Shed() const { return _shed; }
    double Now() const { return _engine.Time().time; }
    void Run(float seconds) {
        const double end = Now() + seconds;
        while (Now() < end)
            _engine.Step();
    }
    // Runs for `seconds` or until something is shed.
    void RunUntilShed(float seconds) {
        const double end = Now() + seconds;
        while (Now() < end && _shed == 0)
            _engine.Step();
    }
    // Runs until nothing has been shed for kQuietSeconds; whether that came within `most` seconds.
    bool RunUntilQuiet(float most) {
        const double end = Now() + most;
        while (Now() < end) {
            if (Now() - _lastShed >= kQuietSeconds)
                return true;
            _engine.Step();
        }
        return false;
    }
    // Runs on to the next time the pusher passes `phase` of its stroke.
    void RunToPhase(float phase) {
        const auto now = [this] { return std::fmod(_scene->prizes.pushel->ElapsedTime(), kTwoPi); };
        while (!(now() >= phase && now() < phase + 0.03f))
            _engine.Step();
    }
    void Spawn(const std::string& id, const Vector3& position, const platform::Quaternion& rotation) {
        MovableObject* prize = PrizeSpawnerPipline::SpawnForGame(id, position, Game().GetMovableResult(),
                                                                 Game().GetPrizePools());
        if (prize != nullptr)
            prize->GetTransform().SetRotation(rotation);
    }
    // Every prize on the board where it lies, prizes before coins, taken over half a stroke from the
    // pusher's back-most point to its front-most: those that rode along with the floor are marked as
    // riding on it and taken where they lie with the pusher at the start of its stroke.
    PrizeDataBluePrintList Take() {
        RunToPhase(kBackMostPhase);
        const Vector3 floorBack = _scene->machine.pushelFloor->GetTransform().Position();
        std::vector<std::pair<const MovableObject*, Vector3>> back;
        ForEachOnBoard([&](const MovableObject& prize, int) {
            back.emplace_back(&prize, prize.GetTransform().Position());
        });
        RunToPhase(kFrontMostPhase);
        const Vector3 travel = _scene->machine.pushelFloor->GetTransform().Position() - floorBack;
        const Vector3 along = platform::SafeNormalize(travel);
        const float riding = kRidingShare * Along(travel, along);
        PrizeDataBluePrintList bed;
        const Vector3 origin = Game().GetTransform().Position();
        ForEachOnBoard([&](const MovableObject& prize, int tier) {
            const auto before =
                std::find_if(back.begin(), back.end(), [&](const auto& b) { return b.first == &prize; });
            if (before == back.end())
                return;  // spawned since: not part of the bed
            const platform::Transform& t = prize.GetTransform();
            PrizeDataBluePrint p;
            p.MergeableTier = tier;
            p.MovableId = prize.PrizeName;
            p.OnPushel = Along(t.Position() - before->second, along) > riding;
            const Vector3 at = t.Position() - origin -
                               (p.OnPushel ? Game().Parts().pushel->FloorDisplacement() : Vector3(0.0f));
            p.localPosition = {Grain(at.x, kPositionGrain), Grain(at.y, kPositionGrain),
                               Grain(at.z, kPositionGrain)};
            platform::Quaternion q = t.Rotation();
            if (q.w < 0)
                q = -q;
            p.localRotation =
                platform::QuaternionXYZW(Grain(q.x, kRotationGrain), Grain(q.y, kRotationGrain),
                                         Grain(q.z, kRotationGrain), Grain(q.w, kRotationGrain));
            p.localScale = t.LocalScale();
            bed.bluePrints.push_back(p);
        });
        return bed;
    }

private:
    static float Along(const Vector3& v, const Vector3& unit) {
        return v.x * unit.x + v.y * unit.y + v.z * unit.z;
    }
    static float Grain(float v, double grain) { return static_cast<float>(std::round(v / grain) * grain); }
    // Calls `fn(prize, tier)` for every prize still in play, prizes (tier -1) before coins.
    template <class F>
    void ForEachOnBoard(F fn) const {
        PrizePools& pools = Game().GetPrizePools();
        for (const auto& prize : pools.MovablePrizePool()->Workings())
            if (prize && prize->GetStatus() == MovableObject::eGetStatus::None)
                fn(*prize, -1);
        for (const auto& coin : pools.MergeablePrizePool()->Workings())
            if (coin && coin->GetStatus() == MovableObject::eGetStatus::None)
                fn(*coin, pools.MergeablePrizePool()->IndexOfPrize(coin->PrizeName));
    }
    void Watch(MovableObject& prize) {
        _decisions.emplace_back(prize.OnDecisionResult().Connect([this](MovableObject::eGetStatus status) {
            if (status != MovableObject::eGetStatus::None) {
                ++_shed;
                _lastShed = Now();
            }
        }));
    }

    BedResources _resources;
    platform::Engine _engine;
    std::unique_ptr<content::GameScene> _scene;
    platform::ScopedConnection _spawns;
    std::vector<platform::ScopedConnection> _decisions;
    int _shed = 0;
    double _lastShed = 0.0;
};

int CountOf(const PrizeDataBluePrintList& bed, const std::string& id) {
    return static_cast<int>(std::count_if(bed.bluePrints.begin(), bed.bluePrints.end(),
                                          [&](const PrizeDataBluePrint& p) { return p.MovableId == id; }));
}

// The design's prizes all on the bed.
bool HoldsPrizes(const PrizeDataBluePrintList& bed, const BedDesign& design) {
    for (const PrizeSpot& spot : design.prizes) {
        const int wanted = static_cast<int>(std::count_if(
            design.prizes.begin(), design.prizes.end(), [&](const PrizeSpot& s) { return s.id == spot.id; }));
        if (CountOf(bed, spot.id) < wanted)
            return false;
    }
    return true;
}

// Pours the design's coins into an empty machine and settles them.
PrizeDataBluePrintList PourCoins(const BedDesign& design, int index) {
    IdleMachine m(PrizeDataBluePrintList{});
    std::vector<int> tiers;
    for (int tier = 0; tier < static_cast<int>(design.coins.size()); ++tier)
        tiers.insert(tiers.end(), design.coins[static_cast<std::size_t>(tier)], tier);
    std::mt19937 random(static_cast<unsigned>(1000 + index));
    std::shuffle(tiers.begin(), tiers.end(), random);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(std::max(area.minX, design.pourMinX),
                                            std::min(area.maxX, design.pourMaxX)),
        z(area.minZ, area.maxZ), tilt(-0.15f, 0.15f);
    for (int tier : tiers) {
        // The last tilt first: the order the beds were settled with, whichever compiler builds this.
        const float lastTilt = tilt(random) * 57.3f;
        const float firstTilt = tilt(random) * 57.3f;
        const platform::Quaternion turn = platform::Euler(firstTilt, 0.0f, lastTilt);
        m.Spawn(content::CoinPrizeName(tier), {x(random), content::machine::kDropLineY, z(random)}, turn);
        m.Run(kPourInterval);
    }
    m.RunUntilQuiet(kMostSettleSeconds);
    std::fprintf(stderr, "bed %d: %zu coins poured, %d shed, settled after %.0f s\n", index, tiers.size(),
                 m.Shed(), m.Now());
    return m.Take();
}

// Sets the design's prizes on a settled coin bed and settles them; none when a prize was shed.
std::optional<PrizeDataBluePrintList> SetPrizes(const PrizeDataBluePrintList& coins,
                                                const std::vector<PrizeSpot>& spots) {
    IdleMachine m(coins);
    for (const PrizeSpot& spot : spots) {
        m.Spawn(spot.id, {spot.x, kPrizeDropY, spot.z}, platform::QuaternionXYZW(0, 0, 0, 1));
        m.Run(1.0f);
    }
    m.RunUntilQuiet(kMostSettleSeconds);
    PrizeDataBluePrintList bed = m.Take();
    BedDesign wanted{{}, spots};
    if (!HoldsPrizes(bed, wanted))
        return std::nullopt;
    return bed;
}

// A bed taken, and whether levels started on it shed nothing idle.
struct TakenBed {
    PrizeDataBluePrintList bed;
    bool atRest = false;
};

// Starts levels on the bed at a few phases of the stroke around a start's and leaves them idle; when
// one sheds anything the machine is settled on from there and the bed taken again. None when the
// machine shed one of the design's prizes meanwhile.
std::optional<TakenBed> Certify(PrizeDataBluePrintList bed, const BedDesign& design, int index) {
    for (int round = 0; round < kMostRounds; ++round) {
        std::unique_ptr<IdleMachine> shedding;
        for (float phase : kCheckPhases) {
            auto m = std::make_unique<IdleMachine>(bed, phase);
            m->RunUntilShed(kIdleCheckSeconds);
            std::fprintf(stderr, "bed %d, round %d, phase %.2f: %zu placed, %s\n", index, round, phase,
                         bed.bluePrints.size(), m->Shed() > 0 ? "sheds" : "at rest");
            if (m->Shed() > 0) {
                shedding = std::move(m);
                break;
            }
        }
        if (!shedding)
            return TakenBed{bed, true};
        shedding->RunUntilQuiet(kMostSettleSeconds);
        bed = shedding->Take();
        if (!HoldsPrizes(bed, design)) {
            std::fprintf(stderr, "bed %d: a prize was shed while the bed was started idle\n", index);
            return std::nullopt;
        }
    }
    return TakenBed{bed, false};
}

int SettleBed(int index, const std::string& file) {
    const BedDesign& design = Beds().at(static_cast<std::size_t>(index));
    const PrizeDataBluePrintList coins = PourCoins(design, index);
    std::vector<PrizeSpot> spots = design.prizes;
    for (int attempt = 0; attempt < kMostPrizeTries; ++attempt) {
        const std::optional<PrizeDataBluePrintList> set =
            spots.empty() ? std::optional<PrizeDataBluePrintList>(coins) : SetPrizes(coins, spots);
        const auto bed = set ? Certify(*set, design, index) : std::nullopt;
        if (bed) {
            PrizeBluePrintsList one;
            one.list.push_back(bed->bed);
            std::ofstream(file) << PrizeBluePrintsModel::CreateJson(one);
            std::printf("bed %d: %zu prizes from %d coins poured, %s\n", index, bed->bed.bluePrints.size(),
                        design.coins[0] + design.coins[1] + design.coins[2] + design.coins[3],
                        bed->atRest ? "at rest" : "NOT AT REST: still sheds when started idle");
            for (const PrizeSpot& s : spots)
                std::printf("bed %d:   %s set at x %.2f z %.2f\n", index, s.id, s.x, s.z);
            return 0;
        }
        for (PrizeSpot& s : spots)
            s.z -= kPrizeStepBack;
        std::fprintf(stderr, "bed %d: shed a prize; setting the prizes %.2f further back\n", index,
                     kPrizeStepBack);
    }
    std::fprintf(stderr, "bed %d: no bed at rest found\n", index);
    return 1;
}

int Join(const std::string& out, const std::vector<std::string>& files) {
    PrizeBluePrintsList all;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<PrizeBluePrintsList> one = PrizeBluePrintsModel::CreateData(text.str());
        if (!one || one->list.size() != 1 || !one->list[0]) {
            std::fprintf(stderr, "%s: not a settled bed\n", file.c_str());
            return 1;
        }
        all.list.push_back(one->list[0]);
    }
    std::ofstream(out) << PrizeBluePrintsModel::CreateJson(all);
    return 0;
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s --count | --bed N FILE | --join OUT FILE...\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--count") {
        std::printf("%zu\n", Beds().size());
        return 0;
    }
    if (args.size() == 3 && args[0] == "--bed") {
        char* end = nullptr;
        const long index = std::strtol(args[1].c_str(), &end, 10);
        if (*end != '\0' || index < 0 || index >= static_cast<long>(Beds().size()))
            return Usage(argv[0]);
        return SettleBed(static_cast<int>(index), args[2]);
    }
    if (args.size() >= 3 && args[0] == "--join")
        return Join(args[1], {args.begin() + 2, args.end()});
    return Usage(argv[0]);
}
