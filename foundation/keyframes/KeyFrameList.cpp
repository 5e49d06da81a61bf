#include "foundation/keyframes/KeyFrameList.h"

#include <stdexcept>

KeyFrameList::List KeyFrameList::CreateFromPosList(std::span<const platform::Vector3> pos_list) {
    List list;
    if (pos_list.empty())
        return list;
    list.reserve(pos_list.size());
    platform::Vector3 prev = pos_list.front();
    float sum = 0.0f;
    for (const platform::Vector3& p : pos_list) {
        sum += glm::length(p - prev);
        list.push_back(ELEM{sum, p});
        prev = p;
    }
    return list;
}

int KeyFrameList::FindIndex(float t, const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].keyframe > t)
            return static_cast<int>(i) - 1;
    return static_cast<int>(list.size()) - 1;
}

platform::Vector3 KeyFrameList::DefaultLerpFunc(float t, const List& list, int idx) {
    if (list.empty())
        throw std::invalid_argument("KeyFrameList: interpolation over an empty key list");
    const int n = static_cast<int>(list.size());
    if (idx < 0)
        return list.front().pos;
    if (idx >= n - 1)
        return list.back().pos;
    const ELEM& a = list[idx];
    const ELEM& b = list[idx + 1];
    const float u = platform::Clamp01((t - a.keyframe) / (b.keyframe - a.keyframe));
    return a.pos + (b.pos - a.pos) * u;
}

platform::Vector3 KeyFrameList::LerpKeyFrame(float t, const List& list, const LerpFunc& fnc) {
    return fnc(t, list, FindIndex(t, list));
}
