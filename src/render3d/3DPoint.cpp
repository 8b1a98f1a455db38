// Point arithmetic and the rotations.
#include "render3d/3DPoint.h"

#include <cmath>

// Changes a vector's coordinates in place; both angle-taking rotations end in RotatePrecomputed,
// so a caller turning many points can work out the sines and cosines once.
double C3DPoint::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

C3DPoint C3DPoint::Cross(const C3DPoint& a, const C3DPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double C3DPoint::Normalize() {
    const double length = Length();
    // Dividing by a tiny length would magnify rounding noise. A NaN length fails this test too, so
    // it also gives the zero vector.
    if (length >= 0.00001) {
        x /= length;
        y /= length;
        z /= length;
    } else {
        x = y = z = 0.0;
    }
    return length;
}

void C3DPoint::Translate(double dx, double dy, double dz) {
    x += dx;
    y += dy;
    z += dz;
}

void C3DPoint::Scale(double f) {
    x *= f;
    y *= f;
    z *= f;
}

void C3DPoint::RotateRadians(double a, double b, double c) {
    RotatePrecomputed(std::sin(a), std::cos(a), std::sin(b), std::cos(b), std::sin(c), std::cos(c));
}

void C3DPoint::RotateDegrees(double a, double b, double c) {
    RotateRadians(a * DegreeFactor, b * DegreeFactor, c * DegreeFactor);
}

void C3DPoint::RotatePrecomputed(double sA, double cA, double sB, double cB, double sC, double cC) {
    // Each turn works on the result of the one before, so their order matters. With a at 90
    // degrees and the others 0, (1, 0, 0) becomes (0, -1, 0).
    const double x1 = x * cA + y * sA;
    const double y1 = y * cA - x * sA;
    const double x2 = x1 * cB + z * sB;
    const double z1 = z * cB - x1 * sB;
    const double y2 = y1 * cC + z1 * sC;
    const double z2 = z1 * cC - y1 * sC;
    x = x2;
    y = y2;
    z = z2;
}

C3DPoint& C3DPoint::operator+=(const C3DPoint& q) {
    x += q.x;
    y += q.y;
    z += q.z;
    return *this;
}

C3DPoint& C3DPoint::operator-=(const C3DPoint& q) {
    x -= q.x;
    y -= q.y;
    z -= q.z;
    return *this;
}
