/*
 * Interpolates keyed positions by blending overlapping weighted quadratics. The returned function
 * rescales time to 0..1 within segment idx and passes the points around it to Calc4, or to Calc3
 * at either end, where one neighbour is lacking.
 */
#include "foundation/keyframes/Lagrange.h"

#include <stdexcept>

using platform::Vector3;

Vector3 Lagrange::Calc3(float t, float k, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const float w1 = (1.0f - t) * (1.0f - 2.0f * t);
    const float w2 = k * t * (1.0f - t);
    const float w3 = t * (2.0f * t - 1.0f);
    // The weights sum to (1 - 2t)^2 + k t (1 - t), which is 1 throughout only for k = 4, hence the
    // division.
    return (w1 * p1 + w2 * p2 + w3 * p3) / (w1 + w2 + w3);
}

Vector3 Lagrange::Calc4(float t, float k, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                        const Vector3& p3) {
    // Both quadratics run from p1 to p2 here: t = 0.5 reads the first at 0.75 and the second at
    // 0.25.
    const Vector3 a = Calc3(0.5f + 0.5f * t, k, p0, p1, p2);
    const Vector3 b = Calc3(0.5f * t, k, p1, p2, p3);
    return 0.5f * (a + b);
}

KeyFrameList::LerpFunc Lagrange::GetLerpFunc(float k) {
    // With k at or below 0 the weights can sum to 0 between the keys.
    if (!(k > 0.0f))
        throw std::invalid_argument("Lagrange: the middle weight must be above 0");
    return [k](float t, const KeyFrameList::List& list, int idx) -> Vector3 {
        const int n = static_cast<int>(list.size());
        if (n == 0)
            throw std::invalid_argument("Lagrange: interpolation over an empty key list");
        if (idx < 0)
            return list.front().pos;
        if (idx >= n - 1)
            return list.back().pos;
        if (n == 2)
            return KeyFrameList::DefaultLerpFunc(t, list, idx);
        const auto P = [&](int i) -> const Vector3& { return list[i].pos; };
        const float u = (t - list[idx].keyframe) / (list[idx + 1].keyframe - list[idx].keyframe);
        // With n = 3, idx 1 ends here and idx 0 below, so P(idx + 2) stays inside the list.
        if (idx == n - 2)
            return Calc3(0.5f + 0.5f * u, k, P(idx - 1), P(idx), P(idx + 1));
        if (idx == 0)
            return Calc3(0.5f * u, k, P(0), P(1), P(2));
        return Calc4(u, k, P(idx - 1), P(idx), P(idx + 1), P(idx + 2));
    };
}
