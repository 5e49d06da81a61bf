#pragma once
// The contact pass's broad phase (inside the physics world, shared by its sources only): the pairs
// of geoms whose bounds overlap, found on a uniform grid across the board (world x and z) instead of
// ODE's quadtree, which divides along x and y and so leaves the board's depth undivided. It gives the
// pairs ODE's space would (enabled geoms, not two of one body, layers that meet, bounds that overlap),
// in an order fixed by the geoms' order and where they lie. ODE's space stays for the queries of one
// geom against the world (dSpaceCollide2).

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct BroadPhase {
    explicit BroadPhase(WorldState& s) : state(s) {}

    // Hands each overlapping pair of the world's geoms to `callback` (as dSpaceCollide would). With
    // `skipStill`, it leaves out the pairs that the contact pass makes nothing of: no trigger in the
    // pair and neither geom on an awake dynamic body when the pair comes up (sleepers, static parts,
    // kinematic bodies).
    void Collide(void* data, dNearCallback* callback, bool skipStill);
    // A pair for the contact pass to take up after the broad phase (CollectPairs).
    struct PairFound {
        dGeomID a;
        dGeomID b;
        // Two sleeping dynamic bodies: the pass makes something of them only if it wakes both first.
        bool still;
    };
    // Gathers the pairs that the contact pass may make something of, in the order Collide hands them
    // out (with `skipStill`), into `out`, within its capacity: those with a trigger or an awake dynamic
    // body, and, marked `still`, those of two sleeping dynamic bodies. Whatever else Collide leaves out
    // or hands out, the pass makes nothing of. False, with `out` cut short, when they do not fit.
    bool CollectPairs(std::vector<PairFound>& out);
    // Grows the storage for the world's geoms (outside the step, as geoms are made).
    void Reserve(std::size_t geomCount);

    // One enabled geom of the step at hand: its bounds and what the pair rules read.
    struct Entry {
        dReal bounds[6];  // ODE's order: min x, max x, min y, max y, min z, max z
        dGeomID geom;
        dBodyID body;  // null for a static geom
        unsigned long category;
        unsigned long collide;
        int cellX0, cellX1, cellZ0, cellZ1;  // the cells it covers, inclusive
        bool trigger;
        bool dynamic;  // on a dynamic (not kinematic) body
        bool awake;    // dynamic and awake at the start of the pass
    };

    WorldState& state;
    std::vector<Entry> entries;
    // The entries of each cell, by cell: cellStart[c] to cellStart[c + 1] in cellEntries.
    std::vector<int> cellStart;
    std::vector<int> cellEntries;

private:
    void Gather();
    void Bin();
    // Calls visit(a, b) for each pair of entries that shares a cell (once, in the first cell both
    // cover) and passes ODE's rules for the pairs of a space: not two geoms of one body, layers that
    // meet, bounds that overlap.
    template <class Visit>
    void ForEachPair(Visit&& visit);

    // The grid of the step at hand: its corner (world x, z), its cell size and its cells along x and z.
    double originX = 0.0, originZ = 0.0, cellSize = 1.0;
    int cellsX = 1, cellsZ = 1;
};

}  // namespace platform::physics_detail
