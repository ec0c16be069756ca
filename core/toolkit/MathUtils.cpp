/*
 * Evaluates Catmull-Rom splines and tells which side of a line a point is on. Both CatmullRom
 * overloads share one template, and the curve class maps a single 0 to 1 parameter onto its stored
 * points before calling it.
 */
#include "core/toolkit/MathUtils.h"

#include "platform/log/Logger.h"

#include <cmath>

namespace LGF {
namespace {

template <class V>
V CatmullRomOf(V p1, V p2, V p3, V p4, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only p2 remains, and at t = 1 the other terms cancel to leave p3, so consecutive
    // segments meet.
    return (p2 * 2.0f + (p3 - p1) * t + (p1 * 2.0f - p2 * 5.0f + p3 * 4.0f - p4) * t2
            + (-p1 + p2 * 3.0f - p3 * 3.0f + p4) * t3)
         * 0.5f;
}

} // namespace

platform::Vector3 MathUtils::CatmullRom(platform::Vector3 p1, platform::Vector3 p2, platform::Vector3 p3,
                                        platform::Vector3 p4, float t)
{
    return CatmullRomOf(p1, p2, p3, p4, t);
}

platform::Vector2 MathUtils::CatmullRom(platform::Vector2 p1, platform::Vector2 p2, platform::Vector2 p3,
                                        platform::Vector2 p4, float t)
{
    return CatmullRomOf(p1, p2, p3, p4, t);
}

float MathUtils::SideOfLine(platform::Vector2 linePoint, platform::Vector2 lineDirection, platform::Vector2 samplePoint)
{
    // The cross product of the line and the offset to the sample: from (0, 0) to (1, 0), the
    // sample (0, 1) gives 1, the left side.
    const float cross = (lineDirection.x - linePoint.x) * (samplePoint.y - linePoint.y)
                      - (lineDirection.y - linePoint.y) * (samplePoint.x - linePoint.x);
    return cross >= 0.0f ? 1.0f : -1.0f;
}

// Storage is sized once here, and m_addedPoints, not the vector's size, says how many entries are
// in use. A negative maximum counts as 0.
MathUtils::CatmullRomCurve2D::CatmullRomCurve2D(int maxPoints)
    : m_points(static_cast<std::size_t>(maxPoints > 0 ? maxPoints : 0))
{
}

void MathUtils::CatmullRomCurve2D::AddPoint(platform::Vector2 point)
{
    if (m_addedPoints >= static_cast<int>(m_points.size())) {
        platform::Logger::Error("Catmull curve hit max num points.");
        return;
    }
    m_points[static_cast<std::size_t>(m_addedPoints++)] = point;
}

platform::Vector2 MathUtils::CatmullRomCurve2D::GetPos(float t) const
{
    const int n = m_addedPoints;
    if (n <= 0) return platform::Vector2::Zero();
    // A segment takes four control points, so shorter curves stay at their first point.
    if (n <= 3) return m_points[0];
    if (t >= 1.0f) return m_points[static_cast<std::size_t>(n - 1)];
    if (!(t >= 0.0f)) t = 0.0f; // NaN too
    const int segments = n - 3;
    int b = static_cast<int>(t * static_cast<float>(segments));
    if (b > segments - 1) b = segments - 1; // float rounding just below 1
    // Position within the chosen segment: six points make 3 segments, and t = 0.5 gives b = 1 and
    // local (0.5 - 1/3) * 3 = 0.5.
    const float local = (t - static_cast<float>(b) / segments) * static_cast<float>(segments);
    const auto at = [&](int i) { return m_points[static_cast<std::size_t>(i)]; };
    return CatmullRom(at(b), at(b + 1), at(b + 2), at(b + 3), local);
}

} // namespace LGF
