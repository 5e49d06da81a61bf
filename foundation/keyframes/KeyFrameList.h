#pragma once
// Points keyed by a scalar in ascending order (usually the distance along the polyline through them),
// the search for the segment that holds a key value, and interpolation within it by a pluggable
// function. The operations never sort a list.

#include <functional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

class KeyFrameList {
public:
    class ELEM {
    public:
        float keyframe = 0.0f;
        platform::Vector3 pos{0.0f};
    };
    using List = std::vector<ELEM>;
    // (t, list, idx): the point at key value t within segment idx of the list.
    using LerpFunc = std::function<platform::Vector3(float t, const List& list, int idx)>;

    KeyFrameList() = default;

    // One element per point, keyed by the length of the polyline up to it (the first key is 0);
    // empty for no points.
    static List CreateFromPosList(std::span<const platform::Vector3> pos_list);
    // The index of the last key at or below t: -1 when t lies below the first key (or the list is
    // empty), Count - 1 at or past the last key.
    static int FindIndex(float t, const List& list);
    // Linear within segment idx, the parameter clamped to the segment: the first point below it (idx
    // -1), the last point at or past the last key. An empty list throws std::invalid_argument.
    static platform::Vector3 DefaultLerpFunc(float t, const List& list, int idx);
    // fnc(t, list, FindIndex(t, list)).
    static platform::Vector3 LerpKeyFrame(float t, const List& list, const LerpFunc& fnc);
};
