/*
 * Rotates points by angles in radians, evaluates logical implication and tests this for null, all
 * without stored state. Positive angles turn counterclockwise when y points up and clockwise when
 * it points down, as on screen.
 */
#include "tolbak/Geometry.h"
#include "tolbak/Logic.h"
#include "tolbak/ReferenceInterface.h"
#include <math.h>

CGeometry::~CGeometry() {}

double CGeometry::RotateX(double x, double y, double angle)
{
    return cos(angle) * x - sin(angle) * y;
}

double CGeometry::RotateY(double x, double y, double angle)
{
    return sin(angle) * x + cos(angle) * y;
}

void CGeometry::Rotate(int cx, int cy, POINT* points, int count, double angle)
{
    const double c = cos(angle), s = sin(angle);
    for (int i = 0; i < count; ++i)
    {
        // Both offsets are taken before either coordinate is written, as the new y needs the old
        // x. Offset (10, 0) turned by a quarter gives (0, 10).
        const double dx = points[i].x - cx, dy = points[i].y - cy;
        points[i].x = cx + (int)(c * dx - s * dy);
        points[i].y = cy + (int)(c * dy + s * dx);
    }
}

CLogic::~CLogic() {}

bool CLogic::ForwardConditional(bool a, bool b)
{
    // False in one case: a holds and b does not.
    return !a || b;
}

bool CLogic::ReverseConditional(bool a, bool b)
{
    return b || !a;
}

CReferenceInterface::~CReferenceInterface() {}

__attribute__((noinline)) bool CReferenceInterface::IsThisNull() const
{
    // Read through a volatile so that the compiler cannot assume 'this' is non-null.
    const void* volatile self = this;
    return self == NULL;
}
