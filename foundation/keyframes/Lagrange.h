#pragma once
// Smooth interpolation through keyed points, built from quadratic Lagrange pieces whose middle point
// pulls with an adjustable weight k (k = 4 gives the plain quadratic Lagrange polynomial).

#include "foundation/keyframes/KeyFrameList.h"
#include "platform/core/Math.h"

class Lagrange {
public:
    Lagrange() = default;

    // The weighted quadratic through p1 at t = 0, p2 at t = 0.5 and p3 at t = 1 (for k other than 0);
    // t is not clamped.
    static platform::Vector3 Calc3(float t, float k, const platform::Vector3& p1, const platform::Vector3& p2,
                                   const platform::Vector3& p3);
    // The mean of the two quadratics through p0 p1 p2 and p1 p2 p3, running from p1 at t = 0 to p2 at
    // t = 1.
    static platform::Vector3 Calc4(float t, float k, const platform::Vector3& p0, const platform::Vector3& p1,
                                   const platform::Vector3& p2, const platform::Vector3& p3);
    // An interpolation function for KeyFrameList that carries its own k. It reaches the last point at
    // the last key and stays there; below the first key it gives the first point; between two keys
    // only, it is linear. A k of 0 or below throws std::invalid_argument, and the function throws it
    // for an empty list.
    static KeyFrameList::LerpFunc GetLerpFunc(float k);
};
