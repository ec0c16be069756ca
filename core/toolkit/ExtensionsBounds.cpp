/*
 * Computes corrective moves and size changes for boxes and rectangles. The methods take their
 * inputs by value or const reference and return new values, so the caller applies the result. The
 * clamping vectors are offsets to add, while Constrain returns the corrected point itself.
 */
#include "core/toolkit/ExtensionsBounds.h"

#include "core/toolkit/ExtensionsFloat.h"

#include <algorithm>

namespace LGF {

using platform::Bounds;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

Vector3 ExtensionsBounds::GetClampingVector(const Bounds& me, const Bounds& other)
{
    // The box around both reaches past other exactly where me sticks out. With other from 0 to 10
    // and me from -2 to 5, the low overhang is -2 and the high one 0, so the move is +2.
    const Bounds enclosing = Include(other, me);
    const Vector3 lowOverhang = enclosing.Min() - other.Min();
    const Vector3 highOverhang = enclosing.Max() - other.Max();
    return -(lowOverhang + highOverhang);
}

Vector3 ExtensionsBounds::GetClampingVector(const Bounds& me, Vector3 point)
{
    // The signed distance to the nearer face, or 0 between the faces: with limits 0 and 10, 13
    // gives -3 and -4 gives 4.
    auto axis = [](float p, float mn, float mx) {
        if (p < mn) return mn - p;
        if (p > mx) return mx - p;
        return 0.0f;
    };
    const Vector3 mn = me.Min(), mx = me.Max();
    return {axis(point.x, mn.x, mx.x), axis(point.y, mn.y, mx.y), axis(point.z, mn.z, mx.z)};
}

Bounds ExtensionsBounds::Include(const Bounds& me, const Bounds& other)
{
    Bounds out = me;
    out.Encapsulate(other.Min());
    out.Encapsulate(other.Max());
    return out;
}

Rect ExtensionsBounds::Expand(const Rect& me, float expansion) { return Expand(me, Vector2{expansion, expansion}); }

Rect ExtensionsBounds::Expand(const Rect& me, Vector2 expansion)
{
    Rect out{me.x - expansion.x, me.y - expansion.y, me.width + 2.0f * expansion.x, me.height + 2.0f * expansion.y};
    // Shrinking by more than half the width would turn the rectangle inside out, so it collapses
    // onto its centre. From x 0 and width 10, expansion -6 gives x 6 and width -2, then x 5 and
    // width 0.
    if (out.width < 0.0f) {
        out.x += out.width * 0.5f;
        out.width = 0.0f;
    }
    if (out.height < 0.0f) {
        out.y += out.height * 0.5f;
        out.height = 0.0f;
    }
    return out;
}

Vector2 ExtensionsBounds::Constrain(const Rect& me, Vector2 target)
{
    return {ExtensionsFloat::Clamp(target.x, me.xMin(), me.xMax()), ExtensionsFloat::Clamp(target.y, me.yMin(), me.yMax())};
}

} // namespace LGF
