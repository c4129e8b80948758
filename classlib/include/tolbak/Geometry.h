// Point rotation (angles in radians).
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CGeometry
{
public:
    CGeometry() {}
    CGeometry(const CGeometry&) {}
    CGeometry& operator=(const CGeometry&) { return *this; }
    virtual ~CGeometry();

    static double RotateX(double x, double y, double angle);
    static double RotateY(double x, double y, double angle);
    // Rotates each point about (cx, cy).
    static void Rotate(int cx, int cy, POINT* points, int count, double angle);
};
