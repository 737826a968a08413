/*
 * Does the arithmetic that takes a 3D point to window coordinates and, through an inverse matrix,
 * back again. Camera, projection and viewport are each written into a Mat4, joined with multiply
 * and applied to a point with a division by w. Functions such as setFrustum and lookAt overwrite
 * the matrix, while translate, rotate and scale build a temporary one and multiply it in on the
 * right, so the order of those calls decides the result. Zero lengths, singular matrices and bad
 * indexes raise standard exceptions; plain scalar divisions follow floating-point rules instead.
 */
#include "libphotoassist/pamath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Tavrin::PhotoAssistent {

namespace {
constexpr double MathDegToRad = M_PI / 180.0;
}

// The constexpr constructor makes these four constants initialised before any dynamic initialiser
// runs, so static objects in other units can use them.
const Vec3 Vec3::Zero(0.0, 0.0, 0.0);
const Vec3 Vec3::XAxis(1.0, 0.0, 0.0);
const Vec3 Vec3::YAxis(0.0, 1.0, 0.0);
const Vec3 Vec3::ZAxis(0.0, 0.0, 1.0);

bool Vec2::isZeroLengthVector() const
{
    // Tests length + 1 against 1 with a tolerance of 1e-12, so the cut-off is absolute: a length
    // of 1e-13 counts as zero, one of 1e-11 does not.
    const double s = std::sqrt(x * x + y * y) + 1.0;
    return std::fabs(1.0 - s) * 1e12 <= std::min(std::fabs(s), 1.0);
}

void Vec2::normalize()
{
    // Checked before x and y are touched, so a throw leaves the vector as it was.
    if (isZeroLengthVector())
        throw std::range_error("Trying to normalize a 2D vector with length of zero.");
    const double f = 1.0 / std::sqrt(x * x + y * y);
    x *= f;
    y *= f;
}

Vec3 Vec3::add(const Vec3 &a, const Vec3 &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
// The forms with an out parameter compute the whole result by value first and then assign it, so
// out may be the same object as an operand.
void Vec3::add(const Vec3 &a, const Vec3 &b, Vec3 &out)
{
    out = add(a, b);
}
Vec3 Vec3::add(const Vec3 &a, double s)
{
    return {a.x + s, a.y + s, a.z + s};
}
void Vec3::add(const Vec3 &a, double s, Vec3 &out)
{
    out = add(a, s);
}
Vec3 Vec3::subtract(const Vec3 &a, const Vec3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
void Vec3::subtract(const Vec3 &a, const Vec3 &b, Vec3 &out)
{
    out = subtract(a, b);
}
Vec3 Vec3::subtract(const Vec3 &a, double s)
{
    return {a.x - s, a.y - s, a.z - s};
}
void Vec3::subtract(const Vec3 &a, double s, Vec3 &out)
{
    out = subtract(a, s);
}
Vec3 Vec3::subtract(double s, const Vec3 &a)
{
    return {s - a.x, s - a.y, s - a.z};
}
void Vec3::subtract(double s, const Vec3 &a, Vec3 &out)
{
    out = subtract(s, a);
}
Vec3 Vec3::multiply(const Vec3 &a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
void Vec3::multiply(const Vec3 &a, double s, Vec3 &out)
{
    out = multiply(a, s);
}
Vec3 Vec3::divide(const Vec3 &a, const Vec3 &b)
{
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
void Vec3::divide(const Vec3 &a, const Vec3 &b, Vec3 &out)
{
    out = divide(a, b);
}
Vec3 Vec3::divide(const Vec3 &a, double s)
{
    // Multiplies by the reciprocal, which can differ in the last bit from dividing each component.
    // A divisor of 0 raises nothing and gives infinities or NaN.
    const double r = 1.0 / s;
    return {a.x * r, a.y * r, a.z * r};
}
void Vec3::divide(const Vec3 &a, double s, Vec3 &out)
{
    out = divide(a, s);
}
Vec3 Vec3::divide(double s, const Vec3 &a)
{
    return {s / a.x, s / a.y, s / a.z};
}
void Vec3::divide(double s, const Vec3 &a, Vec3 &out)
{
    out = divide(s, a);
}
double Vec3::dot(const Vec3 &a, const Vec3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed product: XAxis with YAxis gives ZAxis, and swapping the operands flips the sign.
// Parallel operands give a zero vector, which lookAt then cannot normalise.
Vec3 Vec3::cross(const Vec3 &a, const Vec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Writing straight into out would break when out is also an operand, because y and z still need
// the old x.
void Vec3::cross(const Vec3 &a, const Vec3 &b, Vec3 &out)
{
    out = cross(a, b);
}
Vec3 Vec3::negate(const Vec3 &a)
{
    return {-a.x, -a.y, -a.z};
}
bool Vec3::approxEqual(const Vec3 &a, const Vec3 &b, double eps)
{
    // The tolerance holds per axis and includes eps itself, so the distance between two accepted
    // points can reach eps times the root of 3. A NaN component makes the result false.
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps
           && std::fabs(a.z - b.z) <= eps;
}
// Angles are in radians: theta is measured from the +z axis and phi around it from +x. With theta
// = 0 the point is (0, 0, r) whatever phi is.
Vec3 Vec3::fromSphericalCoords(double phi, double theta, double r)
{
    return {r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi),
            r * std::cos(theta)};
}

double Vec3::length() const
{
    // The plain root of the squares: the renderer's projections and hits are computed with it
    // to the last bit. Only where the squares fall below the normal range does it lose the
    // length, and (1e-300, 0, 0) must still have one to be normalised: there hypot gives it.
    const double squared = lengthSquared();
    if (squared < std::numeric_limits<double>::min() && (x != 0.0 || y != 0.0 || z != 0.0))
        return std::hypot(x, y, z);
    return std::sqrt(squared);
}

void Vec3::normalize()
{
    // length() goes over to hypot for tiny components, so a vector of length 1e-13, which Vec2
    // would reject, is still normalised here. The throw comes before any component changes.
    const double l = length();
    if (l == 0.0)
        throw std::range_error("Trying to normalize a vector with length of zero.");
    const double f = 1.0 / l;
    x *= f;
    y *= f;
    z *= f;
}

// Together with setMax on a second vector this gathers a bounding box. Start both from a real
// point: a default (0, 0, 0) would pull the origin into the box.
void Vec3::setMin(const Vec3 &v)
{
    x = std::min(x, v.x);
    y = std::min(y, v.y);
    z = std::min(z, v.z);
}

void Vec3::setMax(const Vec3 &v)
{
    x = std::max(x, v.x);
    y = std::max(y, v.y);
    z = std::max(z, v.z);
}

// Inverse of fromSphericalCoords, in radians: theta lies in 0 to pi and phi in -pi to pi. The
// vector must not have zero length, since theta comes from z / r. For (0, 1, 0) the result is r =
// 1 with theta and phi both pi / 2.
void Vec3::toSphericalCoords(double &phi, double &theta, double &r) const
{
    r = length();
    theta = std::acos(z / r);
    phi = std::atan2(y, x);
}

QString Vec3::toString() const
{
    char buffer[100];
    // snprintf bounds the write, so very large values, which %f spells out in full, are cut off at
    // 99 characters.
    std::snprintf(buffer, sizeof buffer, "(%f, %f, %f)", x, y, z);
    return QString::fromLatin1(buffer);
}

// The format is applied to each component in turn and must take exactly one double, such as
// "%.2f".
QString Vec3::toString(const char *format) const
{
    char parts[3][50];
    for (int i = 0; i < 3; ++i)
        std::snprintf(parts[i], sizeof parts[i], format, (*this)[i]);
    // Three parts of at most 49 characters plus 6 for brackets and separators make 153, so the
    // joined text fits.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "(%s, %s, %s)", parts[0], parts[1], parts[2]);
    return QString::fromLatin1(buffer);
}

double &Vec3::operator[](int i)
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    // Negative indexes end up here too.
    default:
        throw std::out_of_range("index too large");
    }
}

double Vec3::operator[](int i) const
{
    // Casting const away is harmless because the other overload only selects a component, and it
    // keeps the range check in one place.
    return const_cast<Vec3 &>(*this)[i];
}

Mat4::Mat4()
{
    identity();
}

Mat4::Mat4(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
           double m13, double m20, double m21, double m22, double m23, double m30, double m31,
           double m32, double m33)
{
    set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

Mat4::Mat4(const Mat4 &o)
{
    set(o);
}

Mat4 &Mat4::operator=(const Mat4 &o)
{
    set(o);
    return *this;
}

void Mat4::set(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
               double m13, double m20, double m21, double m22, double m23, double m30, double m31,
               double m32, double m33)
{
    // The arguments come row by row but the storage runs column by column, so m01 (row 0, column
    // 1) goes to m[4] and the translation column m03, m13, m23 to m[12], m[13], m[14].
    m[0] = m00;
    m[4] = m01;
    m[8] = m02;
    m[12] = m03;
    m[1] = m10;
    m[5] = m11;
    m[9] = m12;
    m[13] = m13;
    m[2] = m20;
    m[6] = m21;
    m[10] = m22;
    m[14] = m23;
    m[3] = m30;
    m[7] = m31;
    m[11] = m32;
    m[15] = m33;
}

void Mat4::set(const Mat4 &o)
{
    std::copy(o.m, o.m + 16, m);
}

Mat4 &Mat4::identity()
{
    std::fill(m, m + 16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return *this;
}

double &Mat4::operator[](int i)
{
    if (i < 0 || i > 15)
        throw std::out_of_range("index too large");
    return m[i];
}

double Mat4::operator[](int i) const
{
    return const_cast<Mat4 &>(*this)[i];
}

void Mat4::multiply(const Mat4 &b)
{
    // The product is collected in a separate array because every element needs the old values of
    // m; this also lets b be the same matrix. As b stands on the right, a point is transformed by
    // b first and by the old matrix afterwards.
    double r[16];
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r[4 * c + row] = m[row] * b.m[4 * c] + m[4 + row] * b.m[4 * c + 1]
                             + m[8 + row] * b.m[4 * c + 2] + m[12 + row] * b.m[4 * c + 3];
        }
    }
    std::copy(r, r + 16, m);
}

Vec3 Mat4::multiply(const Vec3 &v) const
{
    // For affine matrices the bottom row is 0, 0, 0, 1 and w is 1. After a frustum projection it
    // depends on depth; a point in the plane of the eye has a zero divisor and yields infinities
    // or NaN.
    const double w = 1.0 / (m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15]);
    return {(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) * w,
            (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) * w,
            (m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]) * w};
}

// Same result as the Vec3 form without the depth, for callers that need only the position in the
// window.
void Mat4::multiply(const Vec3 &v, Vec2 &out) const
{
    const double w = 1.0 / (m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15]);
    out.x = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) * w;
    out.y = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) * w;
}

Mat4 Mat4::inverse() const
{
    // a(r, c) = m[4c + r]; cofactors from the 2x2 determinants of rows 0-1 and rows 2-3.
    auto a = [this](int r, int c) {
        return m[4 * c + r];
    };
    // s0 to s5 pair the columns of rows 0 and 1, c0 to c5 those of rows 2 and 3. Each is used in
    // several cofactors, so one wrong sign or index spoils many elements of the inverse.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);

    // b[r][c] of the adjugate.
    double b[4][4];
    b[0][0] = a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3;
    b[0][1] = -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3;
    b[0][2] = a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3;
    b[0][3] = -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3;
    b[1][0] = -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1;
    b[1][1] = a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1;
    b[1][2] = -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1;
    b[1][3] = a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1;
    b[2][0] = a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0;
    b[2][1] = -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0;
    b[2][2] = a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0;
    b[2][3] = -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0;
    b[3][0] = -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0;
    b[3][1] = a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0;
    b[3][2] = -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0;
    b[3][3] = a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0;

    // The first column against its cofactors.
    const double det =
            a(0, 0) * b[0][0] + a(1, 0) * b[0][1] + a(2, 0) * b[0][2] + a(3, 0) * b[0][3];
    // The limit is absolute and not relative to the size of the elements: a uniform scaling by
    // 0.0001 has a determinant of 1e-12 and is refused, although it could be inverted
    // mathematically.
    if (std::fabs(det) <= 1e-10)
        throw std::out_of_range("Matrix is singular. Inversion impossible.");
    const double f = 1.0 / det;
    Mat4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out.m[4 * c + r] = b[r][c] * f;
    }
    return out;
}

// inverse() builds a separate matrix, so when it throws this one keeps its old values.
void Mat4::invert()
{
    set(inverse());
}

Mat4 &Mat4::transpose()
{
    for (int r = 0; r < 4; ++r) {
        // Starting at r + 1 visits each pair once; running over all columns would swap every pair
        // back again.
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[4 * c + r], m[4 * r + c]);
    }
    return *this;
}

Mat4 Mat4::transposed() const
{
    Mat4 out(*this);
    out.transpose();
    return out;
}

// The eye looks along -z. The -1 in m[11] makes w equal to -z, and the depth then runs from -1 at
// the near plane to 1 at the far plane. Opposite planes must differ, as their differences are
// divisors.
void Mat4::setFrustum(double left, double right, double bottom, double top, double nearPlane,
                      double farPlane)
{
    std::fill(m, m + 16, 0.0);
    m[0] = 2.0 * nearPlane / (right - left);
    m[5] = 2.0 * nearPlane / (top - bottom);
    m[8] = (right + left) / (right - left);
    m[9] = (top + bottom) / (top - bottom);
    m[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m[11] = -1.0;
    m[14] = -2.0 * farPlane * nearPlane / (farPlane - nearPlane);
}

void Mat4::setPerspective(double fovYDeg, double width, double height, double nearPlane,
                          double farPlane)
{
    // A window of height 0 would divide by zero, so the width alone serves as the aspect ratio.
    const double aspect = height == 0.0 ? width : width / height;
    // Half the vertical angle gives the upper edge of the near plane: 90 degrees with a near plane
    // at 1 gives top = 1. The width follows from the aspect ratio.
    const double top = std::tan(fovYDeg * 0.5 * MathDegToRad) * nearPlane;
    const double right = top * aspect;
    setFrustum(-right, right, -top, top, nearPlane, farPlane);
}

// Maps -1..1 to the rectangle and depth to 0..1. The negative m[5] turns y over because window
// rows count downwards: for 800 x 600 at the origin, (-1, 1) lands on (0, 0) and (1, -1) on (800,
// 600).
void Mat4::setViewPort(const QRectF &r)
{
    std::fill(m, m + 16, 0.0);
    m[0] = r.width() / 2.0;
    m[5] = -r.height() / 2.0;
    m[10] = 0.5;
    m[12] = r.x() + r.width() / 2.0;
    m[13] = r.y() + r.height() / 2.0;
    m[14] = 0.5;
    m[15] = 1.0;
}

void Mat4::setViewPort(const QRect &r)
{
    // QRect::right() and bottom() name the last pixel inside, one less than the edge, hence the +
    // 1 to recover the full width and height.
    setViewPort(QRectF(r.left(), r.top(), r.right() - r.left() + 1, r.bottom() - r.top() + 1));
}

void Mat4::lookAt(const Vec3 &eye, const Vec3 &center, const Vec3 &up)
{
    // f points from the target back to the eye, because the camera looks along its own -z. Equal
    // eye and center leave no direction, and normalize throws.
    Vec3 f = eye - center;
    f.normalize();
    // A zero up vector stands for the y axis: (f.z, 0, -f.x) is exactly the cross product of (0,
    // 1, 0) and f. If up is parallel to f, s has no length and its normalize throws.
    Vec3 s = up == Vec3::Zero ? Vec3(f.z, 0.0, -f.x) : Vec3::cross(up, f);
    Vec3 u = Vec3::cross(f, s);
    s.normalize();
    u.normalize();
    set(s.x, s.y, s.z, -s.dot(eye), u.x, u.y, u.z, -u.dot(eye), f.x, f.y, f.z, -f.dot(eye), 0.0,
        0.0, 0.0, 1.0);
}

void Mat4::lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux,
                  double uy, double uz)
{
    lookAt(Vec3(ex, ey, ez), Vec3(cx, cy, cz), Vec3(ux, uy, uz));
}

// Undoes lookAt, provided the upper 3x3 part is a pure rotation, since only then is its transpose
// its inverse. The up vector returned is the one made perpendicular to the view, not necessarily
// the one passed to lookAt.
void Mat4::getLookAt(Vec3 &eye, Vec3 &direction, Vec3 &up) const
{
    Mat4 rotationOnly(*this);
    // Cleared before transposing; otherwise the translation would move into the bottom row and
    // distort w in the multiply below. With eye (0, 0, 5) looking at the origin, m[14] is -5 and
    // the result is (0, 0, 5) again.
    rotationOnly.m[12] = rotationOnly.m[13] = rotationOnly.m[14] = 0.0;
    rotationOnly.transpose();
    eye = rotationOnly.multiply(Vec3(-m[12], -m[13], -m[14]));
    direction = Vec3(-m[2], -m[6], -m[10]);
    up = Vec3(m[1], m[5], m[9]);
}

// With keep the other elements stay, so an existing rotation or scale survives; without it the
// result is a pure translation.
void Mat4::translation(double x, double y, double z, bool keep)
{
    if (!keep)
        identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void Mat4::translation(const Vec3 &v, bool keep)
{
    translation(v.x, v.y, v.z, keep);
}

void Mat4::rotation(double angleDeg, double x, double y, double z, bool keep)
{
    const double a = angleDeg * MathDegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The three main axes are written out so that their zeros and ones are exact. Only these
    // literal values match; (-1, 0, 0) takes the general branch.
    if (x == 1.0 && y == 0.0 && z == 0.0) {
        m[0] = 1.0, m[4] = 0.0, m[8] = 0.0;
        m[1] = 0.0, m[5] = c, m[9] = -s;
        m[2] = 0.0, m[6] = s, m[10] = c;
    } else if (x == 0.0 && y == 1.0 && z == 0.0) {
        m[0] = c, m[4] = 0.0, m[8] = s;
        m[1] = 0.0, m[5] = 1.0, m[9] = 0.0;
        m[2] = -s, m[6] = 0.0, m[10] = c;
    } else if (x == 0.0 && y == 0.0 && z == 1.0) {
        m[0] = c, m[4] = -s, m[8] = 0.0;
        m[1] = s, m[5] = c, m[9] = 0.0;
        m[2] = 0.0, m[6] = 0.0, m[10] = 1.0;
    } else {
        const double l2 = x * x + y * y + z * z;
        // An axis close enough to unit length is used as it is.
        if (l2 > 1.0001 || (l2 != 0.0 && l2 < 0.9999)) {
            const double f = 1.0 / std::sqrt(l2);
            x *= f;
            y *= f;
            z *= f;
        }
        const double t = 1.0 - c;
        m[0] = x * x + (1.0 - x * x) * c;
        m[1] = x * y * t + z * s;
        m[2] = x * z * t - y * s;
        m[4] = x * y * t - z * s;
        m[5] = y * y + (1.0 - y * y) * c;
        m[6] = y * z * t + x * s;
        m[8] = x * z * t + y * s;
        m[9] = y * z * t - x * s;
        m[10] = z * z + (1.0 - z * z) * c;
    }
    // Both kinds of branch fill only the 3x3 part, so the bottom row is reset here even when the
    // translation is kept.
    m[3] = m[7] = m[11] = 0.0;
    m[15] = 1.0;
    if (!keep)
        m[12] = m[13] = m[14] = 0.0;
}

void Mat4::rotation(double angleDeg, const Vec3 &axis, bool keep)
{
    rotation(angleDeg, axis.x, axis.y, axis.z, keep);
}

void Mat4::scaling(double x, double y, double z, bool keep)
{
    // Saved first because the fill below wipes the translation that keep may ask for.
    const double t[3] = {m[12], m[13], m[14]};
    std::fill(m, m + 16, 0.0);
    m[0] = x;
    m[5] = y;
    m[10] = z;
    m[15] = 1.0;
    if (keep) {
        m[12] = t[0];
        m[13] = t[1];
        m[14] = t[2];
    }
}

void Mat4::scaling(const Vec3 &v, bool keep)
{
    scaling(v.x, v.y, v.z, keep);
}

// Multiplied in on the right, so the shift is measured in the current local axes: after a scale by
// 2, translate(1, 0, 0) moves by 2.
void Mat4::translate(double x, double y, double z)
{
    Mat4 t;
    t.translation(x, y, z, true);
    multiply(t);
}

void Mat4::translate(const Vec3 &v)
{
    translate(v.x, v.y, v.z);
}

void Mat4::rotate(double angleDeg, double x, double y, double z)
{
    Mat4 r;
    r.rotation(angleDeg, x, y, z, false);
    multiply(r);
}

void Mat4::rotate(double angleDeg, const Vec3 &axis)
{
    rotate(angleDeg, axis.x, axis.y, axis.z);
}

void Mat4::scale(double x, double y, double z)
{
    Mat4 s;
    s.scaling(x, y, z, false);
    multiply(s);
}

void Mat4::scale(const Vec3 &v)
{
    scale(v.x, v.y, v.z);
}

double scaleValue(double value, double inMin, double inMax, double outMin, double outMax)
{
    // 5 from 0..10 onto 100..200 gives 150, and 20 gives 300. inMax must differ from inMin, while
    // either range may run backwards.
    return (outMax - outMin) * (value - inMin) / (inMax - inMin) + outMin;
}

} // namespace Tavrin::PhotoAssistent
