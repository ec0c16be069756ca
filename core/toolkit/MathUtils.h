#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace LGF {

class MathUtils {
public:
    static constexpr float TWO_PI = 6.2831855f;

    // The uniform Catmull-Rom segment from p2 (t = 0) to p3 (t = 1); t is not clamped.
    static platform::Vector3 CatmullRom(platform::Vector3 p1, platform::Vector3 p2, platform::Vector3 p3,
                                        platform::Vector3 p4, float t);
    static platform::Vector2 CatmullRom(platform::Vector2 p1, platform::Vector2 p2, platform::Vector2 p3,
                                        platform::Vector2 p4, float t);
    // +1 left of (or on) the way from linePoint to the second point lineDirection, -1 right of it.
    static float SideOfLine(platform::Vector2 linePoint, platform::Vector2 lineDirection, platform::Vector2 samplePoint);

    // A curve through up to maxPoints points; the first and last serve as end controls.
    class CatmullRomCurve2D {
    public:
        explicit CatmullRomCurve2D(int maxPoints);
        // Beyond the capacity the point is dropped with an error line.
        void AddPoint(platform::Vector2 point);
        void Clear() { m_addedPoints = 0; }
        platform::Vector2 GetPos(float t) const;
        int Count() const { return m_addedPoints; }

    private:
        std::vector<platform::Vector2> m_points;
        int m_addedPoints = 0;
    };
};

} // namespace LGF
