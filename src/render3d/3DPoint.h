// A point or vector of the 3D model, in inches, with the rotation convention the tile placement
// and the camera are written in.
#pragma once

#include "units/Constants.h"

class C3DPoint {
public:
    C3DPoint() = default;
    C3DPoint(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    double Length() const;
    double Dot(const C3DPoint& q) const { return x * q.x + y * q.y + z * q.z; }
    static C3DPoint Cross(const C3DPoint& a, const C3DPoint& b);
    // Makes the vector unit length and returns its length before; shorter than 0.00001 it
    // becomes the zero vector instead.
    double Normalize();
    void Translate(double dx, double dy, double dz);
    void Scale(double f);

    // About Z by a, then about Y by b, then about X by c (radians).
    void RotateRadians(double a, double b, double c);
    void RotateDegrees(double a, double b, double c);
    void RotatePrecomputed(double sA, double cA, double sB, double cB, double sC, double cC);

    C3DPoint& operator+=(const C3DPoint& q);
    C3DPoint& operator-=(const C3DPoint& q);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Widens the box min..max so that it also holds the box low..high (a point when both are one).
inline void ExtendBox(C3DPoint& min, C3DPoint& max, const C3DPoint& low, const C3DPoint& high) {
    max.x = high.x > max.x ? high.x : max.x;
    max.y = high.y > max.y ? high.y : max.y;
    max.z = high.z > max.z ? high.z : max.z;
    min.x = low.x < min.x ? low.x : min.x;
    min.y = low.y < min.y ? low.y : min.y;
    min.z = low.z < min.z ? low.z : min.z;
}

inline C3DPoint operator+(C3DPoint a, const C3DPoint& b) {
    return a += b;
}
inline C3DPoint operator-(C3DPoint a, const C3DPoint& b) {
    return a -= b;
}
