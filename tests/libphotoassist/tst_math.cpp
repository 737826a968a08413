#include "libphotoassist/pamath.h"

#include <QMatrix4x4>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <stdexcept>

using namespace Tavrin::PhotoAssistent;

namespace {

// Both matrices element by element, within 1e-5 relative to the larger magnitude.
bool sameMatrix(const Mat4 &a, const QMatrix4x4 &q)
{
    const float *data = q.constData(); // column-major as well
    for (int i = 0; i < 16; ++i) {
        const double scale = std::max({1.0, std::fabs(a.m[i]), std::fabs(double(data[i]))});
        if (std::fabs(a.m[i] - double(data[i])) > 1e-5 * scale) {
            qWarning("element %d: %.9g vs %.9g", i, a.m[i], double(data[i]));
            return false;
        }
    }
    return true;
}

QVector3D toQ(const Vec3 &v)
{
    return QVector3D(float(v.x), float(v.y), float(v.z));
}

} // namespace

class TestMath : public QObject
{
    Q_OBJECT

private slots:
    void normalizing();
    void lengthIsTheRootOfTheSquares();
    void lengthOfTinyVectors_data();
    void lengthOfTinyVectors();
    void componentComparisons();
    void inPlaceAndSphericalOperations();
    void rowByRowElementsAndScaling();
    void indexLimits();
    void qtAgreesOnTransforms_data();
    void qtAgreesOnTransforms();
    void inverse();
    void rotationExactness();
    void perspectiveWithZeroHeight();
    void lookAtWithoutUp();
    void translationKeepsOrDropsTheRotation();
    void pointBehindTheEyeIsMirrored();
    void lookAtReadsBack();
    void scaleValueIsLinear();
    void texts();
};

void TestMath::normalizing()
{
    Vec3 tiny(1e-300, 0, 0);
    tiny.normalize();
    QCOMPARE(tiny.x, 1.0);
    Vec3 zero;
    QVERIFY_EXCEPTION_THROWN(zero.normalize(), std::range_error);
    try {
        zero.normalize();
    } catch (const std::range_error &e) {
        QCOMPARE(QString(e.what()), QString("Trying to normalize a vector with length of zero."));
    }

    Vec2 fuzzyZero(1e-13, 0);
    QVERIFY(fuzzyZero.isZeroLengthVector());
    QVERIFY_EXCEPTION_THROWN(fuzzyZero.normalize(), std::range_error);
    Vec2 small(1e-6, 0);
    small.normalize();
    QCOMPARE(small.x, 1.0);
    QCOMPARE(small.y, 0.0);
}

void TestMath::lengthIsTheRootOfTheSquares()
{
    QRandomGenerator random(20240117);
    for (int i = 0; i < 10000; ++i) {
        const double scale = std::pow(10.0, random.bounded(-6, 7));
        const Vec3 v((random.generateDouble() - 0.5) * scale,
                     (random.generateDouble() - 0.5) * scale,
                     (random.generateDouble() - 0.5) * scale);
        const double expected = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const double actual = v.length();
        quint64 expectedBits = 0;
        quint64 actualBits = 0;
        std::memcpy(&expectedBits, &expected, sizeof expected);
        std::memcpy(&actualBits, &actual, sizeof actual);
        if (actualBits != expectedBits)
            qWarning("(%.17g, %.17g, %.17g): %.17g", v.x, v.y, v.z, actual);
        QCOMPARE(actualBits, expectedBits);
    }
}

void TestMath::lengthOfTinyVectors_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expected");
    QTest::newRow("squares vanish") << 1e-300 << 0.0 << 0.0 << 1e-300;
    QTest::newRow("squares below the normal range") << 3e-160 << 4e-160 << 0.0 << 5e-160;
    QTest::newRow("negative components") << 0.0 << -2e-200 << 0.0 << 2e-200;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 0.0 << 0.0
                                        << std::numeric_limits<double>::denorm_min();
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestMath::lengthOfTinyVectors()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, expected);
    const double length = Vec3(x, y, z).length();
    if (expected == 0.0)
        QCOMPARE(length, 0.0);
    else
        QVERIFY2(std::fabs(length - expected) <= expected * 1e-15,
                 qPrintable(QString::number(length, 'g', 17)));
}

void TestMath::componentComparisons()
{
    QVERIFY(Vec3(1, 2, 3) < Vec3(2, 3, 4));
    QVERIFY(!(Vec3(1, 5, 3) < Vec3(2, 3, 4)));
    QVERIFY(!(Vec3(1, 5, 3) > Vec3(2, 3, 4)));
    QVERIFY(Vec3(1, 2, 3) <= Vec3(1, 2, 3));
    QVERIFY(Vec3(1, 2, 3) != Vec3(1, 2, 3.0000001));
    QVERIFY(Vec3::approxEqual(Vec3(1, 2, 3), Vec3(1.1, 2, 3), 0.1 + 1e-12));
    // Division by a scalar multiplies by its reciprocal; s / a divides s by each component.
    const Vec3 q = 2.0 / Vec3(1, 4, 8);
    QCOMPARE(q.y, 0.5);
    QCOMPARE(q.z, 0.25);
    QCOMPARE(Vec3::cross(Vec3::XAxis, Vec3::YAxis), Vec3::ZAxis);
}

void TestMath::inPlaceAndSphericalOperations()
{
    Vec3 low(1, 5, -2);
    low.setMin(Vec3(2, 3, -4));
    QCOMPARE(low, Vec3(1, 3, -4));
    Vec3 high(1, 5, -2);
    high.setMax(Vec3(2, 3, -4));
    QCOMPARE(high, Vec3(2, 5, -2));

    const Vec3 p = Vec3::fromSphericalCoords(0.7, 1.1, 2.5);
    QVERIFY(Vec3::approxEqual(p,
                              Vec3(2.5 * std::sin(1.1) * std::cos(0.7),
                                   2.5 * std::sin(1.1) * std::sin(0.7), 2.5 * std::cos(1.1)),
                              0));
    double phi = 0, theta = 0, r = 0;
    p.toSphericalCoords(phi, theta, r);
    QVERIFY(std::fabs(phi - 0.7) < 1e-12 && std::fabs(theta - 1.1) < 1e-12);
    QVERIFY(std::fabs(r - 2.5) < 1e-12);
    Vec3().toSphericalCoords(phi, theta, r);
    QCOMPARE(r, 0.0);
    QVERIFY(std::isnan(theta));
}

void TestMath::rowByRowElementsAndScaling()
{
    const Mat4 rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // The first row is m[0], m[4], m[8], m[12]; storage is by columns.
    QCOMPARE(rows.m[4], 2.0);
    QCOMPARE(rows.m[1], 5.0);
    QCOMPARE(rows.m[12], 4.0);
    QCOMPARE(rows.transposed().m[4], 5.0);
    QCOMPARE(rows.m[4], 2.0); // transposed() leaves the matrix alone

    Mat4 kept;
    kept.translation(1, 2, 3, false);
    kept.m[1] = 9;
    kept.scaling(2, 3, 4, true);
    QCOMPARE(kept.m[0], 2.0);
    QCOMPARE(kept.m[1], 0.0);
    QCOMPARE(kept.m[14], 3.0);
    kept.scaling(2, 3, 4, false);
    QCOMPARE(kept.m[14], 0.0);

    Mat4 projection;
    projection.setPerspective(40, 800, 600, 0.1, 10);
    Vec2 screen;
    projection.multiply(Vec3(0.2, -0.1, -2), screen);
    const Vec3 full = projection.multiply(Vec3(0.2, -0.1, -2));
    QCOMPARE(screen.x, full.x);
    QCOMPARE(screen.y, full.y);
}

void TestMath::indexLimits()
{
    Mat4 m;
    m.m[15] = 7;
    QCOMPARE(m[15], 7.0);
    QVERIFY_EXCEPTION_THROWN(m[16], std::out_of_range);
    Vec3 v(1, 2, 3);
    QCOMPARE(v[2], 3.0);
    QVERIFY_EXCEPTION_THROWN(v[3], std::out_of_range);
}

void TestMath::qtAgreesOnTransforms_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("frustum") << "frustum";
    QTest::newRow("lookAt") << "lookAt";
    QTest::newRow("rotation about a free axis") << "rotate";
    QTest::newRow("translation after rotation") << "translate";
    QTest::newRow("chain and inverse") << "inverse";
    QTest::newRow("viewport") << "viewport";
}

void TestMath::qtAgreesOnTransforms()
{
    QFETCH(QString, what);
    Mat4 m;
    QMatrix4x4 q;
    if (what == "frustum") {
        m.setFrustum(-0.3, 0.5, -0.2, 0.25, 0.1, 10);
        q.frustum(-0.3f, 0.5f, -0.2f, 0.25f, 0.1f, 10.0f);
    } else if (what == "lookAt") {
        const Vec3 eye(0.1, -0.2, 0.45), centre(0, 0, 1e6), up(0, -1, 0);
        m.lookAt(eye, centre, up);
        q.lookAt(toQ(eye), toQ(centre), toQ(up));
    } else if (what == "rotate") {
        m.rotate(33, 1, 2, -0.5);
        q.rotate(33, 1, 2, -0.5);
    } else if (what == "translate") {
        m.rotate(-20, 0, 1, 0);
        m.translate(0.3, -1, 2);
        q.rotate(-20, 0, 1, 0);
        q.translate(0.3f, -1, 2);
    } else if (what == "inverse") {
        m.setPerspective(40, 600, 600, 0.1, 10);
        m.rotate(15, 1, 0, 0);
        m.translate(0.2, 0.1, -3);
        q.perspective(40, 1, 0.1f, 10);
        q.rotate(15, 1, 0, 0);
        q.translate(0.2f, 0.1f, -3);
        QVERIFY(sameMatrix(m, q));
        m = m.inverse();
        q = q.inverted();
    } else {
        m.setViewPort(QRect(200, 0, 600, 600));
        q.viewport(200, 0, 600, 600);
        // Qt's viewport keeps y up and maps depth to 0..1 like ours; only the y axis flips.
        QCOMPARE(m.m[0], 300.0);
        QCOMPARE(m.m[5], -300.0);
        QCOMPARE(m.m[12], 500.0);
        QCOMPARE(m.m[13], 300.0);
        QCOMPARE(double(q(0, 0)), m.m[0]);
        QCOMPARE(double(q(1, 1)), -m.m[5]);
        QCOMPARE(double(q(0, 3)), m.m[12]);
        return;
    }
    QVERIFY(sameMatrix(m, q));
}

void TestMath::inverse()
{
    Mat4 singular(1e-11, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    QVERIFY_EXCEPTION_THROWN(singular.inverse(), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(singular.invert(), std::out_of_range);
    Mat4 fine(1e-9, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    fine.invert();
    QCOMPARE(fine.m[0], 1e9);
    // Row-by-row construction, column-major storage.
    Mat4 rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    QCOMPARE(rows.m[4], 2.0);
    QCOMPARE(rows.m[12], 4.0);
    QCOMPARE(rows.m[3], 13.0);
}

void TestMath::rotationExactness()
{
    Mat4 m;
    m.rotation(90, 0, 0, 1, false);
    QCOMPARE(m.m[1], 1.0);
    QCOMPARE(m.m[4], -1.0);
    QCOMPARE(m.m[10], 1.0);
    QCOMPARE(m.m[0], std::cos(M_PI / 2));
    QVERIFY(m.m[0] != 0.0);
    Mat4 doubled;
    doubled.rotation(90, 0, 0, 2, false);
    for (int i = 0; i < 16; ++i)
        QVERIFY(std::fabs(doubled.m[i] - m.m[i]) < 1e-15);
    // Inside the band around unit length the axis is used as it is.
    Mat4 unnormalised;
    unnormalised.rotation(90, 0, 0, 1.00004, false);
    QCOMPARE(unnormalised.m[10], 1.00004 * 1.00004 + (1 - 1.00004 * 1.00004) * std::cos(M_PI / 2));
}

void TestMath::perspectiveWithZeroHeight()
{
    Mat4 m;
    m.setPerspective(37.5, 800, 0, 0.1, 10);
    const double top = std::tan(37.5 * 0.5 * M_PI / 180) * 0.1;
    QCOMPARE(m.m[0], 2 * 0.1 / (2 * top * 800));
    QCOMPARE(m.m[15], 0.0);
}

void TestMath::lookAtWithoutUp()
{
    Mat4 zeroUp;
    zeroUp.lookAt(Vec3(0, 0, 1), Vec3(0, 0, 1e6), Vec3::Zero);
    Mat4 yUp;
    yUp.lookAt(Vec3(0, 0, 1), Vec3(0, 0, 1e6), Vec3::YAxis);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(zeroUp.m[i], yUp.m[i]);
    Mat4 bad;
    QVERIFY_EXCEPTION_THROWN(bad.lookAt(Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3::YAxis),
                             std::range_error);
}

void TestMath::translationKeepsOrDropsTheRotation()
{
    Mat4 m;
    m.rotation(30, 0, 1, 0, false);
    const double c = m.m[0];
    m.translation(1, 2, 3, true);
    QCOMPARE(m.m[0], c);
    QCOMPARE(m.m[13], 2.0);
    m.translation(1, 2, 3, false);
    QCOMPARE(m.m[0], 1.0);
    QCOMPARE(m.m[8], 0.0);
}

void TestMath::pointBehindTheEyeIsMirrored()
{
    Mat4 chain;
    chain.setViewPort(QRectF(0, 0, 600, 600));
    Mat4 projection;
    projection.setPerspective(37.5, 600, 600, 0.1, 10);
    chain.multiply(projection);
    const Vec3 front = chain.multiply(Vec3(0.1, 0.05, -1));
    const Vec3 behind = chain.multiply(Vec3(0.1, 0.05, 1));
    // Same distance from the centre, on the other side.
    QVERIFY(std::fabs((front.x - 300) + (behind.x - 300)) < 1e-9);
    QVERIFY(std::fabs((front.y - 300) + (behind.y - 300)) < 1e-9);
    QVERIFY(front.x > 300);
}

void TestMath::lookAtReadsBack()
{
    Mat4 m;
    const Vec3 eye(0.02, -0.1, 0.44);
    m.lookAt(eye, Vec3(0, 0, 1e6), Vec3(0, -1, 0));
    Vec3 e, dir, up;
    m.getLookAt(e, dir, up);
    QVERIFY(Vec3::approxEqual(e, eye, 1e-12));
    QVERIFY(Vec3::approxEqual(dir, Vec3(0, 0, 1), 1e-6));
    QVERIFY(Vec3::approxEqual(up, Vec3(0, -1, 0), 1e-6));
}

void TestMath::scaleValueIsLinear()
{
    QCOMPARE(scaleValue(0, -85, 85, -1, 1), 0.0);
    QCOMPARE(scaleValue(85, -85, 85, -1, 1), 1.0);
    QCOMPARE(scaleValue(170, -85, 85, -1, 1), 2.0);
}

void TestMath::texts()
{
    QCOMPARE(Vec3(1, -2.5, 0).toString(), QString("(1.000000, -2.500000, 0.000000)"));
    QCOMPARE(Vec3(1, -2.5, 0).toString("%.1f"), QString("(1.0, -2.5, 0.0)"));
}

QTEST_GUILESS_MAIN(TestMath)
#include "tst_math.moc"
