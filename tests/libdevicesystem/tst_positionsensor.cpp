#include "interfacefakes.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/camerabrt35.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcamerapositionsensor.h"
#include "testsupport/logcapture.h"

#include <QtTest>

#include <cmath>

using namespace Velk::Library;
using Tavrin::View3d::Vector3D;

namespace {

constexpr int PushHead = 108;
constexpr int OtherHead = 8;

// v turned by q, as q v q* written out in doubles.
Vector3D<double> turned(const QQuaternion &q, double x, double y, double z)
{
    const double w = q.scalar(), a = q.x(), b = q.y(), c = q.z();
    const double n = w * w + a * a + b * b + c * c;
    const double r[3][3] = {
            {(w * w + a * a - b * b - c * c) / n, 2 * (a * b - w * c) / n, 2 * (a * c + w * b) / n},
            {2 * (a * b + w * c) / n, (w * w - a * a + b * b - c * c) / n, 2 * (b * c - w * a) / n},
            {2 * (a * c - w * b) / n, 2 * (b * c + w * a) / n,
             (w * w - a * a - b * b + c * c) / n}};
    return Vector3D<double>(r[0][0] * x + r[0][1] * y + r[0][2] * z,
                            r[1][0] * x + r[1][1] * y + r[1][2] * z,
                            r[2][0] * x + r[2][1] * y + r[2][2] * z);
}

bool nearPoint(const Vector3D<double> &a, const Vector3D<double> &b, double tolerance = 1e-5)
{
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance
           && std::abs(a.z - b.z) < tolerance;
}

QString pointText(const Vector3D<double> &v)
{
    return QString("(%1, %2, %3)").arg(v.x, 0, 'g', 10).arg(v.y, 0, 'g', 10).arg(v.z, 0, 'g', 10);
}

} // namespace

class TestPositionSensor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zerosBeforeAnyStart();
    void packagesMustMatchTheReel();
    void mainCourseTakesSteps();
    void pointsFollowTheOrientation();
    void remoteCourseTakesItsReferenceOrientation();
    void remoteCourseRestartsFromItsFirstSample();
    void cameraStopsOnlyWhenBothCoursesStop();
    void onlyThePushCameraAttaches();
    void aCameraWithoutSensorIsNoError();

private:
    // A package from the camera at the reel's own count.
    void feed(const QQuaternion &q, float meters)
    {
        emit m_reel->distanceCounterSectionChanged(meters);
        emit m_camera->sensorPackageDecoded(q, meters);
        QCoreApplication::processEvents();
    }
    QStringList framesOf(const std::function<void()> &call)
    {
        m_f->sent();
        call();
        return m_f->sent();
    }

    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkReel> m_reel;
    std::unique_ptr<CVelkCameraPositionSensor> m_sensor;
    velk::devicelib::CameraBRT35 *m_camera = nullptr;
};

void TestPositionSensor::init()
{
    m_f.reset(new ModelFixture);
    m_reel.reset(new FakeIVelkReel);
    m_sensor.reset(new CVelkCameraPositionSensor(m_f->system.get(), m_reel.get()));
    m_camera = m_f->make<velk::devicelib::CameraBRT35>(PushHead, 25);
    QVERIFY(m_camera);
}

void TestPositionSensor::cleanup()
{
    m_sensor.reset();
    m_reel.reset();
    m_f.reset();
}

void TestPositionSensor::zerosBeforeAnyStart()
{
    feed(QQuaternion(), 3.0f);
    QCOMPARE(m_sensor->getLatestPosition(), Vector3D<double>(0, 0, 0));
    QCOMPARE(m_sensor->getLatestPositionZem(), Vector3D<double>(0, 0, 0));
    QCOMPARE(m_sensor->getLatestDistance(), 0.0f);
    QCOMPARE(m_sensor->getLatestDistanceZem(), 0.0f);
}

void TestPositionSensor::packagesMustMatchTheReel()
{
    m_sensor->startMeasurement3dMainPipe(Vector3D<double>(0, 0, 0), QVector3D(1, 0, 0), 12.0f);
    QSignalSpy moved(m_sensor.get(), &IVelkCameraPositionSensor::latestPositionChanged);
    emit m_reel->distanceCounterSectionChanged(12.30f);
    emit m_camera->sensorPackageDecoded(QQuaternion(), 12.45f);
    QCoreApplication::processEvents();
    QCOMPARE(moved.size(), 0);
    emit m_camera->sensorPackageDecoded(QQuaternion(), 12.35f);
    QCoreApplication::processEvents();
    QCOMPARE(moved.size(), 1);
    QVERIFY(nearPoint(m_sensor->getLatestPosition(), Vector3D<double>(0, 0, 0.35)));
    QCOMPARE(m_sensor->getLatestDistance(), 12.35f);
}

void TestPositionSensor::mainCourseTakesSteps()
{
    QSignalSpy moved(m_sensor.get(), &IVelkCameraPositionSensor::latestPositionChanged);
    m_sensor->startMeasurement3dMainPipe(Vector3D<double>(1, 2, 3), QVector3D(0, 1, 0), 10.0f);
    struct Step
    {
        float meters;
        double z;
        int emitted;
    };
    // Too short, a step, backwards, a step from the last accepted count.
    for (const Step &s : {Step{10.005f, 3.0, 0}, Step{10.02f, 3.02, 1}, Step{10.01f, 3.02, 1},
                          Step{10.05f, 3.05, 2}}) {
        feed(QQuaternion(), s.meters);
        QCOMPARE(moved.size(), s.emitted);
        QVERIFY2(nearPoint(m_sensor->getLatestPosition(), Vector3D<double>(1, 2, s.z)),
                 qPrintable(pointText(m_sensor->getLatestPosition())));
    }
    QCOMPARE(m_sensor->getLatestDistance(), 10.05f);
    QCOMPARE(moved.last().at(1).toFloat(), 10.05f);

    // Stopped: the last point stays, packages no longer move it.
    m_sensor->stopMeasurement3d();
    feed(QQuaternion(), 11.0f);
    QVERIFY(nearPoint(m_sensor->getLatestPosition(), Vector3D<double>(1, 2, 3.05)));
}

void TestPositionSensor::pointsFollowTheOrientation()
{
    const QList<QQuaternion> orientations{
            QQuaternion::fromAxisAndAngle(1, 0, 0, 30),
            QQuaternion::fromAxisAndAngle(0.3f, 1, -0.2f, 75),
            QQuaternion::fromEulerAngles(10, 200, -45),
    };
    // The start direction does not turn the course.
    for (const QVector3D &direction : {QVector3D(0, 0, 1), QVector3D(1, 0, 0)}) {
        m_sensor->startMeasurement3dMainPipe(Vector3D<double>(0, 0, 0), direction, 0.0f);
        Vector3D<double> expected(0, 0, 0);
        float meters = 0.0f;
        for (const QQuaternion &q : orientations) {
            meters += 0.5f;
            feed(q, meters);
            expected = expected + turned(q, 0, 0, 0.5);
            QVERIFY2(nearPoint(m_sensor->getLatestPosition(), expected),
                     qPrintable(pointText(m_sensor->getLatestPosition()) + " "
                                + pointText(expected)));
        }
    }
}

void TestPositionSensor::remoteCourseTakesItsReferenceOrientation()
{
    QSignalSpy moved(m_sensor.get(), &IVelkCameraPositionSensor::latestPositionZemChanged);
    m_sensor->startMeasurement3dMainPipeZem();
    m_sensor->setPositionZem(1, 2, 3);
    // 180 and -90 make the identity: the first sample's orientation becomes "straight on".
    m_sensor->setOrientationZem(180, -90);
    const QQuaternion q = QQuaternion::fromAxisAndAngle(0.4f, 1, 0.1f, 63);
    feed(q, 5.0f);
    QVERIFY(nearPoint(m_sensor->getLatestPositionZem(), Vector3D<double>(1, 2, 3)));
    feed(q, 6.0f);
    QVERIFY2(nearPoint(m_sensor->getLatestPositionZem(), Vector3D<double>(1, 2, 4)),
             qPrintable(pointText(m_sensor->getLatestPositionZem())));
    // Turned in the sensor's own frame, the step turns with it. Backward steps move back.
    const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 1, 0, 90);
    feed(q * turn, 7.0f);
    QVERIFY2(nearPoint(m_sensor->getLatestPositionZem(),
                       Vector3D<double>(1, 2, 4) + turned(turn, 0, 0, 1), 1e-4),
             qPrintable(pointText(m_sensor->getLatestPositionZem())));
    feed(q, 6.5f);
    QCOMPARE(m_sensor->getLatestDistanceZem(), 6.5f);
    QCOMPARE(moved.size(), 4);
}

void TestPositionSensor::remoteCourseRestartsFromItsFirstSample()
{
    m_sensor->startMeasurement3dMainPipeZem();
    feed(QQuaternion(), 1.0f);
    feed(QQuaternion(), 3.0f);
    QVERIFY(nearPoint(m_sensor->getLatestPositionZem(), Vector3D<double>(0, 0, 2)));
    m_sensor->stopMeasurement3dZem();
    feed(QQuaternion(), 8.0f);

    // The reel moved on while stopped: that distance is not the camera's travel in this run.
    m_sensor->startMeasurement3dLateralZem();
    feed(QQuaternion(), 10.0f);
    QVERIFY2(nearPoint(m_sensor->getLatestPositionZem(), Vector3D<double>(0, 0, 2)),
             qPrintable(pointText(m_sensor->getLatestPositionZem())));
    QCOMPARE(m_sensor->getLatestDistanceZem(), 10.0f);
    feed(QQuaternion(), 11.0f);
    QVERIFY(nearPoint(m_sensor->getLatestPositionZem(), Vector3D<double>(0, 0, 3)));
}

void TestPositionSensor::cameraStopsOnlyWhenBothCoursesStop()
{
    const QStringList stop = framesOf([&] { m_camera->stopMeasurement3d(); });
    const QStringList main = framesOf([&] { m_camera->startMeasurement3dMainPipe(); });
    const QStringList lateral = framesOf([&] { m_camera->startMeasurement3dLateral(); });
    m_sensor->startMeasurement3dMainPipe(Vector3D<double>(0, 0, 0), QVector3D(0, 0, 1), 0.0f);
    QCOMPARE(m_f->sent(), main);
    m_sensor->startMeasurement3dLateralZem();
    QCOMPARE(m_f->sent(), lateral);
    m_sensor->stopMeasurement3d();
    QVERIFY(m_f->sent().isEmpty());
    m_sensor->stopMeasurement3dZem();
    QCOMPARE(m_f->sent(), stop);
    // While the remote course stands, each package that passes repeats the stop.
    feed(QQuaternion(), 0.5f);
    QCOMPARE(m_f->sent(), stop);
}

void TestPositionSensor::onlyThePushCameraAttaches()
{
    LogCapture log;
    QVERIFY(m_f->make<velk::devicelib::Camera>(OtherHead, 26));
    QVERIFY(log.content().contains(
            "onAddedRealDeviceCamera Camera Position Sensor not present or already assigned"));
    // The push camera stays the one measuring.
    const QStringList main = framesOf([&] { m_camera->startMeasurement3dMainPipe(); });
    m_sensor->startMeasurement3dMainPipeZem();
    QCOMPARE(m_f->sent(), main);
}

// A crawler's camera head, reported before any push camera, carries no sensor: told as
// information, not as the start-up error of a missing or doubled device.
void TestPositionSensor::aCameraWithoutSensorIsNoError()
{
    m_sensor.reset(new CVelkCameraPositionSensor(m_f->system.get(), m_reel.get()));
    LogCapture log;
    QVERIFY(m_f->make<velk::devicelib::Camera>(OtherHead, 26));
    const QString content = log.content();
    QVERIFY2(!content.contains("not present or already assigned"), qPrintable(content));
    QVERIFY2(content.contains("has no position sensor"), qPrintable(content));
    QVERIFY(log.texts("[Log][error  ]", QStringLiteral("Start-up CAN nodeID")).isEmpty());
}

QTEST_GUILESS_MAIN(TestPositionSensor)
#include "tst_positionsensor.moc"
