/*
 * Declares the small value types that the geometry code shares: 2D and 3D vectors and a matrix
 * that transforms them. Vec3 puts its arithmetic in static functions, and the operators and member
 * forms forward to these, so a change there reaches every spelling. A Mat4 starts as the identity,
 * is filled or extended by its members, and turns a Vec3 into another Vec3 or, for window
 * positions, into a Vec2. All data is public and nothing is cached, so fields may be written
 * directly at any time.
 */
#pragma once

#include "libphotoassist/libphotoassist_export.h"

#include <QRect>
#include <QRectF>
#include <QString>

namespace Tavrin::PhotoAssistent {

// Plain double vectors and a column-major 4x4 matrix with the fixed-function OpenGL conventions
// (matrices multiplied on the right, glFrustum and gluLookAt formulas): the pixel a model point
// lands on and the point a touch hits are computed with exactly these numbers.
struct LIBPHOTOASSIST_EXPORT Vec2
{
    double x = 0.0;
    double y = 0.0;

    Vec2() = default;
    Vec2(double x_, double y_) : x(x_), y(y_) { }

    // True for lengths up to about 1e-12, not just for exact zero.
    bool isZeroLengthVector() const;
    // Raises std::range_error for a (fuzzy) zero-length vector.
    void normalize();
};

struct LIBPHOTOASSIST_EXPORT Vec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    static const Vec3 Zero;
    static const Vec3 XAxis;
    static const Vec3 YAxis;
    static const Vec3 ZAxis;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) { }

    // Each function comes in a form that returns the result and, apart from dot, negate,
    // approxEqual and fromSphericalCoords, one that writes to out, which may be an operand.
    static Vec3 add(const Vec3 &a, const Vec3 &b);
    static void add(const Vec3 &a, const Vec3 &b, Vec3 &out);
    static Vec3 add(const Vec3 &a, double s);
    static void add(const Vec3 &a, double s, Vec3 &out);
    static Vec3 subtract(const Vec3 &a, const Vec3 &b);
    static void subtract(const Vec3 &a, const Vec3 &b, Vec3 &out);
    static Vec3 subtract(const Vec3 &a, double s);
    static void subtract(const Vec3 &a, double s, Vec3 &out);
    // The scalar stands on the left here: s minus each component. Swapping the arguments picks the
    // other overload and flips the sign.
    static Vec3 subtract(double s, const Vec3 &a);
    static void subtract(double s, const Vec3 &a, Vec3 &out);
    static Vec3 multiply(const Vec3 &a, double s);
    static void multiply(const Vec3 &a, double s, Vec3 &out);
    static Vec3 divide(const Vec3 &a, const Vec3 &b);
    static void divide(const Vec3 &a, const Vec3 &b, Vec3 &out);
    static Vec3 divide(const Vec3 &a, double s);
    static void divide(const Vec3 &a, double s, Vec3 &out);
    static Vec3 divide(double s, const Vec3 &a);
    static void divide(double s, const Vec3 &a, Vec3 &out);
    static double dot(const Vec3 &a, const Vec3 &b);
    static Vec3 cross(const Vec3 &a, const Vec3 &b);
    static void cross(const Vec3 &a, const Vec3 &b, Vec3 &out);
    static Vec3 negate(const Vec3 &a);
    static bool approxEqual(const Vec3 &a, const Vec3 &b, double eps);
    static Vec3 fromSphericalCoords(double phi, double theta, double r);

    double dot(const Vec3 &b) const { return dot(*this, b); }
    Vec3 cross(const Vec3 &b) const { return cross(*this, b); }
    // Cheaper than length() for comparisons, but the squares can underflow: for (1e-200, 0, 0)
    // this returns 0 although the vector is not zero.
    double lengthSquared() const { return x * x + y * y + z * z; }
    double length() const;
    // Raises std::range_error when the length is exactly 0.
    void normalize();
    void setMin(const Vec3 &v);
    void setMax(const Vec3 &v);
    void toSphericalCoords(double &phi, double &theta, double &r) const;
    QString toString() const;
    // The format is a printf pattern for a single double, used for each of the three components.
    QString toString(const char *format) const;

    Vec3 operator-() const { return negate(*this); }
    Vec3 operator+(const Vec3 &b) const { return add(*this, b); }
    Vec3 operator+(double s) const { return add(*this, s); }
    Vec3 operator-(const Vec3 &b) const { return subtract(*this, b); }
    Vec3 operator-(double s) const { return subtract(*this, s); }
    Vec3 operator*(double s) const { return multiply(*this, s); }
    Vec3 operator/(double s) const { return divide(*this, s); }
    // Exact comparison, which lookAt uses to recognise Vec3::Zero. Use approxEqual for values that
    // have been calculated.
    bool operator==(const Vec3 &b) const { return x == b.x && y == b.y && z == b.z; }
    bool operator!=(const Vec3 &b) const { return !(*this == b); }
    // The four order operators demand the relation on all three axes, which suits box tests but is
    // no total order: for (1, 5, 1) and (2, 3, 2) neither < nor >= holds. Do not sort or key
    // containers with them.
    bool operator>(const Vec3 &b) const { return x > b.x && y > b.y && z > b.z; }
    bool operator<(const Vec3 &b) const { return x < b.x && y < b.y && z < b.z; }
    bool operator>=(const Vec3 &b) const { return x >= b.x && y >= b.y && z >= b.z; }
    bool operator<=(const Vec3 &b) const { return x <= b.x && y <= b.y && z <= b.z; }
    // Raise std::out_of_range above 2.
    double &operator[](int i);
    double operator[](int i) const;
};

// Free functions, because a member operator cannot take a double as its left operand.
// Multiplication gives the same as a * s, while division takes s over each component.
inline Vec3 operator*(double s, const Vec3 &a)
{
    return Vec3::multiply(a, s);
}
inline Vec3 operator/(double s, const Vec3 &a)
{
    return Vec3::divide(s, a);
}

struct LIBPHOTOASSIST_EXPORT Mat4
{
    // Element of row r and column c at m[4c + r].
    double m[16];

    // Starts as the identity, so a new matrix can be multiplied or translated at once.
    Mat4();
    // Row by row.
    Mat4(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
         double m13, double m20, double m21, double m22, double m23, double m30, double m31,
         double m32, double m33);
    Mat4(const Mat4 &o);
    Mat4 &operator=(const Mat4 &o);

    void set(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
             double m13, double m20, double m21, double m22, double m23, double m30, double m31,
             double m32, double m33);
    void set(const Mat4 &o);

    Mat4 &identity();
    // Raise std::out_of_range above 15.
    double &operator[](int i);
    double operator[](int i) const;

    // This = this x b.
    void multiply(const Mat4 &b);
    // The projected point, divided by w (also a negative one).
    Vec3 multiply(const Vec3 &v) const;
    void multiply(const Vec3 &v, Vec2 &out) const;

    // Raise std::out_of_range when |det| <= 1e-10.
    Mat4 inverse() const;
    // Inverts in place and leaves the matrix unchanged if inverse() throws.
    void invert();
    Mat4 &transpose();
    Mat4 transposed() const;

    // These setters replace the whole matrix and do not multiply into it. To go from model to
    // window, combine them as viewport x projection x view, the rightmost acting first.
    void setFrustum(double left, double right, double bottom, double top, double nearPlane,
                    double farPlane);
    // The angle is the full vertical one in degrees; the horizontal one follows from width /
    // height.
    void setPerspective(double fovYDeg, double width, double height, double nearPlane,
                        double farPlane);
    void setViewPort(const QRectF &r);
    void setViewPort(const QRect &r);
    // A zero up vector means the y axis. Raises std::range_error when eye equals center or up
    // gives no sideways direction.
    void lookAt(const Vec3 &eye, const Vec3 &center, const Vec3 &up);
    void lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux,
                double uy, double uz);
    void getLookAt(Vec3 &eye, Vec3 &direction, Vec3 &up) const;

    // These set the matrix. In translation, keep preserves everything except the translation; in
    // rotation and scaling it is the reverse, and only the translation survives. Angles are in
    // degrees, and the axis need not have unit length.
    void translation(double x, double y, double z, bool keep);
    void translation(const Vec3 &v, bool keep);
    void rotation(double angleDeg, double x, double y, double z, bool keep);
    void rotation(double angleDeg, const Vec3 &axis, bool keep);
    void scaling(double x, double y, double z, bool keep);
    void scaling(const Vec3 &v, bool keep);

    // These multiply onto the current matrix from the right, so the call made last acts on a point
    // first: translate followed by rotate turns the point and then shifts it.
    void translate(double x, double y, double z);
    void translate(const Vec3 &v);
    void rotate(double angleDeg, double x, double y, double z);
    void rotate(double angleDeg, const Vec3 &axis);
    void scale(double x, double y, double z);
    void scale(const Vec3 &v);
};

// Linear map of [inMin, inMax] onto [outMin, outMax], not clamped.
LIBPHOTOASSIST_EXPORT double scaleValue(double value, double inMin, double inMax, double outMin,
                                        double outMax);

} // namespace Tavrin::PhotoAssistent
