#include "foundation/curves/CatmullRomSpline.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/curves/HermitePoly.h"

void CatmullRomSpline::SetPoints(std::span<const Vector3> points) {
    // Copy first: `points` may view the list being replaced.
    std::vector<Vector3> copy(points.begin(), points.end());
    _controlPoints.clear();
    _controlPoints.insert(_controlPoints.end(), copy.begin(), copy.end());
}

void CatmullRomSpline::GetControlDataForHermitePoly(float t, Vector3& p0, Vector3& p1, Vector3& p2,
                                                    Vector3& p3, float& weight) const {
    const auto& p = _controlPoints;
    const int n = static_cast<int>(p.size());
    const float s = static_cast<float>(n - 1) * t;
    const float whole = std::floor(s);
    // Checked before any conversion to int, which would be undefined for NaN or huge values.
    if (!std::isfinite(s) || whole < 0.0f)
        throw std::out_of_range("CatmullRomSpline: parameter " + std::to_string(t) + " is outside 0..1");
    int i;
    float w = s - whole;
    if (whole >= static_cast<float>(n - 1)) {
        // At or past the last point: only a whole position counts, as the end of the last segment.
        if (!platform::Approximately(w, 0.0f))
            throw std::out_of_range("CatmullRomSpline: parameter " + std::to_string(t) + " is outside 0..1");
        i = n - 2;
        w = 1.0f;
    } else {
        i = static_cast<int>(whole);
    }
    p0 = p[i];
    p1 = p[i + 1];
    p2 = i <= 0 ? p[i + 1] - p[i] : (p[i + 1] - p[i - 1]) * 0.5f;
    p3 = i < n - 2 ? (p[i + 2] - p[i]) * 0.5f : p[i + 1] - p[i];
    weight = w;
}

platform::Vector3 CatmullRomSpline::GetPoint(float t) const {
    if (_controlPoints.empty())
        return Vector3(0.0f);
    if (_controlPoints.size() == 1)
        return _controlPoints[0];
    Vector3 p0, p1, p2, p3;
    float w = 0.0f;
    GetControlDataForHermitePoly(t, p0, p1, p2, p3, w);
    return HermitePoly::GetPoint(p0, p1, p2, p3, w);
}

platform::Vector3 CatmullRomSpline::GetTangent(float t) const {
    if (_controlPoints.size() < 2)
        return Vector3(0.0f);
    Vector3 p0, p1, p2, p3;
    float w = 0.0f;
    GetControlDataForHermitePoly(t, p0, p1, p2, p3, w);
    return HermitePoly::GetTangent(p0, p1, p2, p3, w);
}

float CatmullRomSpline::GetTotalLength(int division) const {
    if (_controlPoints.size() < 2 || division < 1)
        return 0.0f;
    float length = 0.0f;
    Vector3 previous = GetPoint(0.0f);
    for (int i = 1; i <= division; ++i) {
        const Vector3 current = GetPoint(static_cast<float>(i) / static_cast<float>(division));
        length += glm::length(current - previous);
        previous = current;
    }
    return length;
}
