// The contact pass's broad phase: the world's enabled geoms binned by their bounds on a grid of world
// x and z cells, and each pair sharing a cell tested once, in the first cell both cover.
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

namespace {

// A cell's side, world units: about a coin and a half across, so that a coin covers one to four
// cells and a cell of a full board's pile holds a few dozen entries.
constexpr double kCellSize = 0.2;
// Most cells along each axis: a world spread wider gets larger cells (what lies beyond the grid falls
// into its edge cells, and still pairs).
constexpr int kMostCells = 64;
// Cells a geom covers on the average (a coin over a cell corner covers four), for the storage
// reserved up front.
constexpr std::size_t kCellsPerGeom = 4;

// The cell of `v` along an axis of `cells` cells from `origin`, clamped into the grid (a bound that is
// not a number falls into the first cell).
int CellOf(double v, double origin, double size, int cells) {
    const double c = (v - origin) / size;
    if (!(c > 0.0))
        return 0;
    if (c >= double(cells - 1))
        return cells - 1;
    return static_cast<int>(c);
}

}  // namespace

void BroadPhase::Reserve(std::size_t geomCount) {
    if (entries.capacity() < geomCount)
        entries.reserve(2 * geomCount);
    const std::size_t cellEntryCount = kCellsPerGeom * geomCount + std::size_t(kMostCells) * kMostCells;
    if (cellEntries.capacity() < cellEntryCount)
        cellEntries.reserve(2 * cellEntryCount);
    if (cellStart.capacity() < std::size_t(kMostCells) * kMostCells + 1)
        cellStart.reserve(std::size_t(kMostCells) * kMostCells + 1);
}

void BroadPhase::Gather() {
    entries.clear();
    for (auto& record : state.geoms) {
        const dGeomID geom = record->geom;
        if (!dGeomIsEnabled(geom))
            continue;
        Entry& e = entries.emplace_back();
        dGeomGetAABB(geom, e.bounds);
        e.geom = geom;
        e.body = dGeomGetBody(geom);
        e.category = dGeomGetCategoryBits(geom);
        e.collide = dGeomGetCollideBits(geom);
        e.trigger = record->trigger;
        e.dynamic = e.body != nullptr && !dBodyIsKinematic(e.body);
        e.awake = e.dynamic && dBodyIsEnabled(e.body);
    }
}

void BroadPhase::Bin() {
    // The grid spans what moves (the dynamic geoms; everything when nothing does): parts reaching
    // past it fall into its edge cells.
    double minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int pass = 0; pass < 2 && !(minX <= maxX); ++pass)
        for (const Entry& e : entries) {
            if (pass == 0 && !e.dynamic)
                continue;
            if (!std::isfinite(e.bounds[0]) || !std::isfinite(e.bounds[1]) || !std::isfinite(e.bounds[4]) ||
                !std::isfinite(e.bounds[5]))
                continue;
            minX = std::min(minX, e.bounds[0]);
            maxX = std::max(maxX, e.bounds[1]);
            minZ = std::min(minZ, e.bounds[4]);
            maxZ = std::max(maxZ, e.bounds[5]);
        }
    if (!(minX <= maxX)) {
        minX = maxX = minZ = maxZ = 0.0;
    }
    originX = minX;
    originZ = minZ;
    cellSize = std::max({kCellSize, (maxX - minX) / kMostCells, (maxZ - minZ) / kMostCells});
    cellsX = std::clamp(static_cast<int>((maxX - minX) / cellSize) + 1, 1, kMostCells);
    cellsZ = std::clamp(static_cast<int>((maxZ - minZ) / cellSize) + 1, 1, kMostCells);

    const int cells = cellsX * cellsZ;
    cellStart.assign(std::size_t(cells) + 1, 0);
    std::size_t total = 0;
    for (Entry& e : entries) {
        e.cellX0 = CellOf(e.bounds[0], originX, cellSize, cellsX);
        e.cellX1 = std::max(e.cellX0, CellOf(e.bounds[1], originX, cellSize, cellsX));
        e.cellZ0 = CellOf(e.bounds[4], originZ, cellSize, cellsZ);
        e.cellZ1 = std::max(e.cellZ0, CellOf(e.bounds[5], originZ, cellSize, cellsZ));
        for (int z = e.cellZ0; z <= e.cellZ1; ++z)
            for (int x = e.cellX0; x <= e.cellX1; ++x)
                ++cellStart[std::size_t(z) * cellsX + x + 1];
        total += std::size_t(e.cellX1 - e.cellX0 + 1) * (e.cellZ1 - e.cellZ0 + 1);
    }
    for (int c = 0; c < cells; ++c)
        cellStart[c + 1] += cellStart[c];
    cellEntries.resize(total);
    // Filled in the entries' order, so that each cell lists them in the world's order of geoms;
    // cellStart[c] moves on to the end of cell c as it fills, and is put back after.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        for (int z = e.cellZ0; z <= e.cellZ1; ++z)
            for (int x = e.cellX0; x <= e.cellX1; ++x)
                cellEntries[cellStart[std::size_t(z) * cellsX + x]++] = static_cast<int>(i);
    }
    for (int c = cells; c > 0; --c)
        cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;
}

template <class Visit>
void BroadPhase::ForEachPair(Visit&& visit) {
    Gather();
    Bin();
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            const std::size_t cell = std::size_t(z) * cellsX + x;
            const int end = cellStart[cell + 1];
            for (int i = cellStart[cell]; i < end; ++i) {
                const Entry& a = entries[cellEntries[i]];
                for (int j = i + 1; j < end; ++j) {
                    const Entry& b = entries[cellEntries[j]];
                    // Tested in the first cell that both cover only.
                    if (std::max(a.cellX0, b.cellX0) != x || std::max(a.cellZ0, b.cellZ0) != z)
                        continue;
                    // ODE's own rules for the pairs its spaces find.
                    if (a.body == b.body && a.body != nullptr)
                        continue;
                    if (((a.category & b.collide) || (b.category & a.collide)) == 0)
                        continue;
                    const dReal* p = a.bounds;
                    const dReal* q = b.bounds;
                    if (p[0] > q[1] || p[1] < q[0] || p[2] > q[3] || p[3] < q[2] || p[4] > q[5] ||
                        p[5] < q[4])
                        continue;
                    visit(a, b);
                }
            }
        }
}

void BroadPhase::Collide(void* data, dNearCallback* callback, bool skipStill) {
    ForEachPair([&](const Entry& a, const Entry& b) {
        if (skipStill && !a.awake && !b.awake && !a.trigger && !b.trigger) {
            // A body may have been woken by an earlier pair of the pass.
            const bool awakeNow =
                (a.dynamic && dBodyIsEnabled(a.body)) || (b.dynamic && dBodyIsEnabled(b.body));
            if (!awakeNow)
                return;
        }
        callback(data, a.geom, b.geom);
    });
}

bool BroadPhase::CollectPairs(std::vector<PairFound>& out) {
    out.clear();
    bool fits = true;
    ForEachPair([&](const Entry& a, const Entry& b) {
        const bool still = !a.awake && !b.awake && !a.trigger && !b.trigger;
        // A sleeper woken in the pass has its contacts with what is not dynamic made after it
        // (SleepingPass::WokenContacts).
        if (!fits || (still && !(a.dynamic && b.dynamic)))
            return;
        if (out.size() == out.capacity()) {
            fits = false;
            return;
        }
        out.push_back({a.geom, b.geom, still});
    });
    return fits;
}

}  // namespace platform::physics_detail

namespace platform {

namespace {

void NotePair(void* data, dGeomID a, dGeomID b) {
    auto& pairs = *static_cast<std::vector<PhysicsWorld::ColliderPair>*>(data);
    pairs.push_back({static_cast<physics_detail::GeomRecord*>(dGeomGetData(a))->collider,
                     static_cast<physics_detail::GeomRecord*>(dGeomGetData(b))->collider});
}

}  // namespace

void PhysicsWorld::BroadPhasePairs(bool skipStill, std::vector<ColliderPair>& ours,
                                   std::vector<ColliderPair>& odes) {
    ours.clear();
    odes.clear();
    if (_impl->stepping)
        return;
    _impl->broadPhase.Collide(&ours, &NotePair, skipStill);
    dSpaceCollide(_impl->space, &odes, &NotePair);
}

}  // namespace platform
