/*
 * Builds pipes from lists of points and checks their geometry, their bends and the signals sent
 * while live points come in. Pipe::create() turns the points into a chain of segments and places
 * the owner entity at the first point, so many checks compare pipe and owner together.
 * InspectionCommands is tested on top of a pipe, as the layer that takes distances, bends given by
 * angle and clock position, and tilting. Lengths are in metres and rounded to whole centimetres,
 * which explains most expected values and tolerances.
 */
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/inspectioncommands.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/renderable.h"
#include "testsupport/logcapture.h"
#include <memory>

#include <QSignalSpy>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QSphereMesh>
#include <QtMath>
#include <QtTest>

#include <cmath>

using namespace Tavrin::View3d;

namespace PipeTest {

// The smallest Renderable that can carry a pipe. Tests read its position, rotation and transform
// flags to see what the pipe or the commands did to it.
class Owner : public Renderable
{
public:
    using Renderable::Renderable;
    QString renderableType() const override { return QStringLiteral("section"); }
};

// Gives the chain as a list of lengths, so that one comparison checks the number, order and size
// of the segments.
QList<float> segmentLengths(const Pipe &pipe)
{
    QList<float> result;
    for (EntitySegment *segment : pipe.segments())
        result << segment->length();
    return result;
}

// Compares the distance between two points, not each coordinate. The default tolerance is a tenth
// of a millimetre; callers pass a wider one where rounding adds up over several segments.
bool nearPoint(const QVector3D &a, const QVector3D &b, float tolerance = 1e-4f)
{
    return (a - b).length() <= tolerance;
}

// Text for QVERIFY2 messages, since a failing nearPoint() alone would not show the value.
QString vectorText(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

// Every segment begins where its predecessor ends and knows it as its predecessor.
bool chainJoined(const Pipe &pipe)
{
    const auto &segments = pipe.segments();
    // Starts at the second segment, so a chain of one counts as joined.
    for (int i = 1; i < segments.size(); ++i) {
        if (segments.at(i)->prevSegment() != segments.at(i - 1)
            || !nearPoint(segments.at(i)->beginPoint(), segments.at(i - 1)->endPoint(), 1e-3f))
            return false;
    }
    return true;
}

// Records both signals in one list, in order.
struct SignalLog
{
    // The lambdas write into this object, so it has to exist whenever the pipe emits.
    explicit SignalLog(Pipe *pipe)
    {
        QObject::connect(pipe, &Pipe::segmentAdded, pipe, [this](QVector3D, int index, bool r) {
            // The position is left out, and the flag appears as 1 or 0: "added 2 1" is index 2
            // with the flag set.
            lines << QStringLiteral("added %1 %2").arg(index).arg(r);
        });
        QObject::connect(pipe, &Pipe::segmentsRemoved, pipe, [this](int start, int end, bool r) {
            lines << QStringLiteral("removed %1-%2 %3").arg(start).arg(end).arg(r);
        });
    }
    QStringList lines;
};

} // namespace PipeTest

using namespace PipeTest;

// init() and cleanup() run around each test and each data row, so every run has an owner of its
// own.
class TestPipe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void creation();
    void lengthsAreWholeCentimetres();
    void ownerStandsAtTheFirstPoint();
    void verticalSegmentsKeepAnUpAcrossThem();
    void translatingTheChainKeepsItJoined();
    void placingOnOwnersThatAreNotSections();
    void updatingPointsRebuildsAndReplaces();
    void findSegment_data();
    void findSegment();
    void nearestSegmentAction_data();
    void nearestSegmentAction();
    void transformAlongThePipe();
    void bendsAtTheEndAndInside();
    void removingABendRestoresTheCourse();
    void firstSegmentStays();
    void radiusReachesEveryCylinderAndJoint();
    void liveMeasurement_data();
    void liveMeasurement();
    void setDistance_data();
    void setDistance();
    void bendRotation_data();
    void bendRotation();
    void crawlerAndLivePointsThroughCommands();
    void inclinationOfTheFirstSegment_data();
    void inclinationOfTheFirstSegment();

private:
    // Parent of most pipes here. Tests do not delete pipes that have an owner; only the ownerless
    // one is held by a smart pointer.
    Owner *m_owner = nullptr;
};

void TestPipe::init()
{
    m_owner = new Owner;
}

void TestPipe::cleanup()
{
    delete m_owner;
    m_owner = nullptr;
}

void TestPipe::creation()
{
    // Without points the pipe still gets one segment, 1 cm long, from the origin along +z, so
    // firstSegment() has something to return.
    Pipe *empty = Pipe::create(m_owner, {}, 0.3f);
    QCOMPARE(empty->segmentCount(), 1);
    QCOMPARE(empty->firstPoint(), QVector3D(0, 0, 0));
    QVERIFY(nearPoint(empty->lastPoint(), QVector3D(0, 0, 0.01f)));
    QCOMPARE(qobject_cast<CylinderSegment *>(empty->firstSegment())->radius(), 0.3f);

    auto *other = new Owner;
    // A single point gives the same 1 cm stub, starting at that point.
    Pipe *single = Pipe::create(other, {QVector3D(1, 2, 3)}, 0.25f);
    QCOMPARE(single->segmentCount(), 1);
    QCOMPARE(single->firstPoint(), QVector3D(1, 2, 3));
    QVERIFY(nearPoint(single->lastPoint(), QVector3D(1, 2, 3.01f)));
    delete other;
}

void TestPipe::lengthsAreWholeCentimetres()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 1.234f)}, 0.2f);
    EntitySegment *segment = pipe->firstSegment();
    // 1.234 is cut to 1.23, and the end point moves back to fit, so a segment may stop short of
    // the point it was given.
    QCOMPARE(segment->length(), 1.23f);
    QVERIFY(nearPoint(segment->endPoint(), QVector3D(0, 0, 1.23f)));
    auto *cylinder = qobject_cast<CylinderSegment *>(segment);
    QCOMPARE(cylinder->meshLength(), 1.23f);
    // The unit cylinder is stretched to the length and laid from the segment's start.
    QCOMPARE(cylinder->cylinderTransform()->scale3D().y(), 1.23f);
    // Qt's cylinder mesh lies along its own y axis and is centred, so with length 1 its ends are
    // at y = 0.5 and -0.5; these must land on the segment's end and start.
    QVERIFY(nearPoint(cylinder->cylinderTransform()->matrix().map(QVector3D(0, 0.5f, 0)),
                      QVector3D(0, 0, 1.23f)));
    QVERIFY(nearPoint(cylinder->cylinderTransform()->matrix().map(QVector3D(0, -0.5f, 0)),
                      QVector3D(0, 0, 0)));
}

void TestPipe::ownerStandsAtTheFirstPoint()
{
    const QVector<QVector3D> points{QVector3D(5, 1, 2), QVector3D(9, 1, 2), QVector3D(9, -2, 6)};
    Pipe *pipe = Pipe::create(m_owner, points, 0.2f);
    QCOMPARE(m_owner->position(), QVector3D(5, 1, 2));
    // The owner's own +z looks along the first segment, here from (5, 1, 2) to (9, 1, 2) and so
    // along +x.
    QVERIFY(nearPoint(m_owner->transform()->rotation().rotatedVector(QVector3D(0, 0, 1)),
                      QVector3D(1, 0, 0)));
    // Unmoved, the stored shape is where it was drawn.
    const QVector<QVector3D> shape = pipe->getShapePoints();
    QCOMPARE(shape.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(nearPoint(shape.at(i), points.at(i), 1e-3f), qPrintable(vectorText(shape.at(i))));
    // Moving the owner moves the shape with it.
    m_owner->setPosition(QVector3D(15, 1, 2), 8);
    // The owner moved by 10 along x, which takes the last point from (9, -2, 6) to (19, -2, 6).
    QVERIFY2(nearPoint(pipe->getShapePoints().last(), QVector3D(19, -2, 6), 1e-3f),
             qPrintable(vectorText(pipe->getShapePoints().last())));
    // The second argument of setPosition() must be readable here unchanged.
    QCOMPARE(m_owner->transformFlags(), 8);
}

// Straight up or down the scene's up axis cannot serve as the segment's up: it is taken across.
void TestPipe::verticalSegmentsKeepAnUpAcrossThem()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 5, 0)}, 0.2f);
    // A child owner, deleted together with m_owner, keeps this pipe's placement apart from the
    // first one's.
    Pipe *bent = Pipe::create(new Owner(m_owner),
                              {QVector3D(0, 0, 0), QVector3D(3, 0, 0), QVector3D(3, -4, 0)}, 0.2f);
    // In the second case +x turning down to -y carries the former up, +y, onto +x.
    const struct
    {
        EntitySegment *segment;
        QVector3D direction;
        QVector3D up;
    } cases[] = {
            {pipe->firstSegment(), QVector3D(0, 1, 0), QVector3D(-1, 0, 0)},
            {bent->lastSegment(), QVector3D(0, -1, 0), QVector3D(1, 0, 0)},
    };
    for (const auto &c : cases) {
        QVERIFY2(nearPoint(c.segment->upDirection(), c.up),
                 qPrintable(vectorText(c.segment->upDirection())));
        // A segment's rotation takes +z to its direction and +y to its up, so both axes are
        // checked; the direction alone would leave the roll open.
        const QQuaternion turn = c.segment->rotation();
        QVERIFY(nearPoint(turn.rotatedVector(QVector3D(0, 0, 1)), c.direction));
        QVERIFY(nearPoint(turn.rotatedVector(QVector3D(0, 1, 0)), c.up));
    }
}

void TestPipe::translatingTheChainKeepsItJoined()
{
    const QVector<QVector3D> points{QVector3D(0, 0, 0), QVector3D(0, 0, 2), QVector3D(1, 0, 4)};
    Pipe *pipe = Pipe::create(m_owner, points, 0.2f);
    const QVector<QVector3D> before = pipe->getShapePoints();
    const QVector3D delta(0.5f, -1, 3);
    // Shifts the points themselves, so each one has to move by delta, not only the first.
    pipe->translateAllSegments(delta);
    QVERIFY(chainJoined(*pipe));
    const QVector<QVector3D> after = pipe->getShapePoints();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        QVERIFY2(nearPoint(after.at(i), before.at(i) + delta, 1e-3f),
                 qPrintable(vectorText(after.at(i))));
    // The drawn piece follows its points.
    auto *first = qobject_cast<CylinderSegment *>(pipe->firstSegment());
    // The first segment began at the origin, so its transform now maps its own origin exactly to
    // delta.
    QVERIFY(nearPoint(first->transform()->matrix().map(QVector3D()), delta));
}

// A plain entity gets a transform of its own; without any owner the pipe says so.
void TestPipe::placingOnOwnersThatAreNotSections()
{
    auto *plain = new Qt3DCore::QEntity(m_owner);
    Pipe *pipe = Pipe::create(plain, {QVector3D(2, 0, 1), QVector3D(2, 0, 5)}, 0.2f);
    const auto transforms = plain->componentsOfType<Qt3DCore::QTransform>();
    QCOMPARE(transforms.size(), 1);
    QCOMPARE(transforms.first()->translation(), QVector3D(2, 0, 1));
    // The matrix stays the identity although the entity's transform is moved: for an owner that is
    // not a Renderable the placement is in that component.
    QVERIFY(pipe->worldMatrix().isIdentity());
    // The owner turned a quarter round the vertical carries the stored course with it.
    transforms.first()->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 90));
    // The end lies 4 along +z from the start. A quarter turn about y makes that 4 along +x, and
    // adding the start (2, 0, 1) gives (6, 0, 1).
    QVERIFY2(nearPoint(pipe->getShapePoints().last(), QVector3D(6, 0, 1), 1e-3f),
             qPrintable(vectorText(pipe->getShapePoints().last())));

    // Must exist before the pipe is created, since the message comes during creation.
    LogCapture log;
    std::unique_ptr<Pipe> orphan(Pipe::create(nullptr, {}, 0.2f));
    QVERIFY(log.content().contains(QStringLiteral("Object is not Renderable type")));
    QVERIFY(orphan->worldMatrix().isIdentity());
}

void TestPipe::updatingPointsRebuildsAndReplaces()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 2)}, 0.2f);
    // An empty list is ignored and the pipe keeps its course, unlike creation, where an empty list
    // gives a stub.
    pipe->updatePoints({});
    QCOMPARE(segmentLengths(*pipe), QList<float>{2});

    pipe->updatePoints({QVector3D(4, 0, 0), QVector3D(4, 0, 3), QVector3D(4, 0, 7)});
    // The old segment is replaced, not extended: 0 to 3 and 3 to 7 along z give lengths 3 and 4.
    QCOMPARE(segmentLengths(*pipe), (QList<float>{3, 4}));
    QVERIFY(chainJoined(*pipe));
    QCOMPARE(m_owner->position(), QVector3D(4, 0, 0));
    QVERIFY(nearPoint(pipe->getShapePoints().last(), QVector3D(4, 0, 7), 1e-3f));
    // The radius is not part of the points and has to survive the rebuild.
    QCOMPARE(qobject_cast<CylinderSegment *>(pipe->lastSegment())->radius(), 0.2f);
}

void TestPipe::findSegment_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("rest");
    QTest::newRow("inside the first") << 1.5f << 0 << 1.5f;
    // A distance exactly on a joint belongs to the segment that begins there, with nothing left
    // over.
    QTest::newRow("on the joint") << 2.0f << 1 << 0.0f;
    QTest::newRow("inside the second") << 2.5f << 1 << 0.5f;
    // The end of the pipe is already outside it: -1, with a rest of 0. At 6.0 the rest is the 1.0
    // by which the pipe is overshot.
    QTest::newRow("at the end") << 5.0f << -1 << 0.0f;
    QTest::newRow("beyond") << 6.0f << -1 << 1.0f;
}

void TestPipe::findSegment()
{
    QFETCH(float, distance);
    QFETCH(int, index);
    QFETCH(float, rest);
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 2), QVector3D(0, 0, 5)},
                              0.2f);
    QCOMPARE(segmentLengths(*pipe), (QList<float>{2, 3}));
    // The call takes its argument by reference and leaves the rest in it: 2.5 becomes 0.5 after
    // the first segment's 2.
    float d = distance;
    QCOMPARE(pipe->findSegmentIdxByDistance(d), index);
    QVERIFY(qAbs(d - rest) < 1e-5f);
}

void TestPipe::nearestSegmentAction_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("inside");
    // Action 1 stands for a joint. 5 mm past it the index still names the segment before the
    // joint, and the distance inside is counted from that segment's start.
    QTest::newRow("joint within tolerance") << 2.005f << 1 << 0 << 2.005f;
    // Action 2 stands for a place inside a segment: index 1, at 2.5 - 2 = 0.5 from its start.
    QTest::newRow("inside the second") << 2.5f << 2 << 1 << 0.5f;
    // Near the end of the last segment there is no joint to act on, so action 0 and index -1 come
    // back, with 4.995 - 2 = 2.995 left.
    QTest::newRow("end of the last") << 4.995f << 0 << -1 << 2.995f;
    QTest::newRow("beyond") << 7.0f << 0 << -1 << 2.0f;
}

void TestPipe::nearestSegmentAction()
{
    QFETCH(float, distance);
    QFETCH(int, action);
    QFETCH(int, index);
    QFETCH(float, inside);
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 2), QVector3D(0, 0, 5)},
                              0.2f);
    const SegmentModifier::Answer answer = pipe->getActionForNearestSegment(distance);
    QCOMPARE(answer.action, action);
    QCOMPARE(answer.segmentIndex, index);
    QVERIFY(qAbs(answer.distanceInSegment - inside) < 1e-4f);
    // The distance asked for comes back unchanged beside the computed one.
    QCOMPARE(answer.distance, distance);
}

void TestPipe::transformAlongThePipe()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(2, 0, 0), QVector3D(2, 0, 3)},
                              0.2f);
    LogCapture log;
    const QMatrix4x4 inside = pipe->getTransformMatrixAtDistance(1.0f);
    QVERIFY(nearPoint(inside.map(QVector3D()), QVector3D(1, 0, 0)));
    // mapVector() ignores the translation, so mapping +z gives the direction of the pipe at that
    // place.
    QVERIFY(nearPoint(inside.mapVector(QVector3D(0, 0, 1)), QVector3D(1, 0, 0)));
    const QMatrix4x4 second = pipe->getTransformMatrixAtDistance(3.0f);
    // Of the distance 3, the first segment takes 2 along +x and the second 1 along +z.
    QVERIFY(nearPoint(second.map(QVector3D()), QVector3D(2, 0, 1)));
    QVERIFY(nearPoint(second.mapVector(QVector3D(0, 0, 1)), QVector3D(0, 0, 1)));
    // Beyond the end: the end point, along the last segment, and no complaint.
    const QMatrix4x4 beyond = pipe->getTransformMatrixAtDistance(40.0f);
    QVERIFY(nearPoint(beyond.map(QVector3D()), QVector3D(2, 0, 3)));
    QVERIFY(nearPoint(beyond.mapVector(QVector3D(0, 0, 1)), QVector3D(0, 0, 1)));
    QVERIFY(log.content().isEmpty());
    // The variant that answers with the identity past the end, where the other one stays at the
    // end point.
    QVERIFY(pipe->getTransformMatrixAtDistanceOrZero(40.0f).isIdentity());
    QVERIFY(!pipe->getTransformMatrixAtDistanceOrZero(1.0f).isIdentity());
}

void TestPipe::bendsAtTheEndAndInside()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 4)}, 0.2f);
    const QQuaternion up = InspectionCommands::rotationFromClockAndAngle(90, 12);

    // A bend at the end makes a 1 cm segment pointing up.
    EntitySegment *end = pipe->modifySegmentsRotation(up, 4.0f);
    // At 4.0 there is nothing behind the bend to turn, so a short segment is added to hold the
    // direction.
    QCOMPARE(pipe->segmentCount(), 2);
    QCOMPARE(end->length(), 0.01f);
    QVERIFY(nearPoint(end->direction(), QVector3D(0, 1, 0)));

    // A bend inside the straight part splits it; the lengths still add up.
    const QQuaternion right = InspectionCommands::rotationFromClockAndAngle(90, 3);
    EntitySegment *inside = pipe->modifySegmentsRotation(right, 1.504f);
    // 1.504 is rounded to 1.5, splitting the 4 into 1.5 and 2.5; the end bend's segment stays as
    // it was.
    QCOMPARE(segmentLengths(*pipe), (QList<float>{1.5f, 2.5f, 0.01f}));
    QCOMPARE(pipe->segments().at(1), inside);
    // 4 m of straight pipe plus the 1 cm added by the end bend.
    QVERIFY(qAbs(pipe->length() - 4.01f) < 1e-5f);
    QVERIFY(chainJoined(*pipe));
    // Clock position 3 turns level and sideways: no part along y and, at 90 degrees, none along z.
    QVERIFY2(qAbs(inside->direction().y()) < 1e-4f, qPrintable(vectorText(inside->direction())));
    QVERIFY(qAbs(QVector3D::dotProduct(inside->direction(), QVector3D(0, 0, 1))) < 1e-4f);
    // The end bend keeps its own turn relative to the turned part before it.
    QCOMPARE(end->localRotation(), up);

    // Changing the bend at the joint turns the segment after it; no new segment.
    pipe->modifySegmentsRotation(QQuaternion(), 1.5f);
    QCOMPARE(pipe->segmentCount(), 3);
    // The identity as rotation takes the bend out of the direction but keeps the joint, so the
    // straight course is still two segments.
    QVERIFY(nearPoint(inside->direction(), QVector3D(0, 0, 1)));
    QVERIFY(chainJoined(*pipe));
}

void TestPipe::removingABendRestoresTheCourse()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 6)}, 0.2f);
    pipe->modifySegmentsRotation(InspectionCommands::rotationFromClockAndAngle(30, 3), 2.0f);
    pipe->modifySegmentsRotation(InspectionCommands::rotationFromClockAndAngle(20, 12), 4.0f);
    // The first bend splits 6 into 2 and 4, the second splits the 4 into 2 and 2.
    QCOMPARE(segmentLengths(*pipe), (QList<float>{2, 2, 2}));
    const QVector3D endBefore = pipe->lastPoint();

    // A distance inside a straight part names no bend: nothing changes.
    pipe->removeSegmentsRotation(3.0f);
    QCOMPARE(pipe->segmentCount(), 3);
    QCOMPARE(pipe->lastPoint(), endBefore);

    // Removing the first bend merges its part into the first and keeps only the second turn.
    pipe->removeSegmentsRotation(2.004f);
    // 2.004 is near enough to the joint at 2 to mean it; the segments on both sides become one of
    // length 4.
    QCOMPARE(segmentLengths(*pipe), (QList<float>{4, 2}));
    QVERIFY(chainJoined(*pipe));
    QVERIFY(nearPoint(pipe->firstSegment()->direction(), QVector3D(0, 0, 1)));
    // With the first turn gone, the second starts from the plain +z course: 4 straight on, then 2
    // in the turned direction.
    const QVector3D expected =
            QVector3D(0, 0, 4)
            + InspectionCommands::rotationFromClockAndAngle(20, 12).rotatedVector(
                    QVector3D(0, 0, 2));
    QVERIFY2(nearPoint(pipe->lastPoint(), expected, 1e-3f),
             qPrintable(vectorText(pipe->lastPoint())));

    // At the end: the last bend goes.
    pipe->removeSegmentsRotation(6.0f);
    // The end distance stands for the last bend, at 4, whose segment joins the one before it: 4 +
    // 2 = 6.
    QCOMPARE(segmentLengths(*pipe), QList<float>{6});
    QVERIFY(nearPoint(pipe->lastPoint(), QVector3D(0, 0, 6), 1e-3f));
}

void TestPipe::firstSegmentStays()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 2)}, 0.2f);
    LogCapture log;
    // The chain must not become empty, so the call is refused with a log message.
    pipe->removeSegment(0);
    QCOMPARE(pipe->segmentCount(), 1);
    QVERIFY(log.content().contains(QStringLiteral("Trying to remove first segment in chain")));
    // The end of a pipe without bends is valid input and changes nothing.
    pipe->removeSegmentsRotation(2.0f);
    QCOMPARE(pipe->segmentCount(), 1);
}

void TestPipe::radiusReachesEveryCylinderAndJoint()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 2), QVector3D(1, 0, 3)},
                              0.2f);
    auto *second = qobject_cast<CylinderSegment *>(pipe->segments().at(1));
    // Watches the transform that carries the radius, to tell a real change from a repeated value.
    QSignalSpy radius(second->cylinderTransform(), &Qt3DCore::QTransform::scale3DChanged);
    pipe->setRadius(0.2f);
    // Setting the radius it already has must not touch the scene.
    QCOMPARE(radius.count(), 0);
    pipe->setRadius(0.5f);
    QCOMPARE(radius.count(), 1);
    for (EntitySegment *segment : pipe->segments()) {
        auto *cylinder = qobject_cast<CylinderSegment *>(segment);
        // The radius becomes the x and z scale of the unit cylinder; y is left to the length.
        QCOMPARE(cylinder->radius(), 0.5f);
        QCOMPARE(cylinder->cylinderTransform()->scale3D().x(), 0.5f);
        QCOMPARE(cylinder->cylinderTransform()->scale3D().z(), 0.5f);
    }
    // The unit sphere of the joint, scaled alike.
    const QVector<Qt3DCore::QTransform *> joints = second->jointTransforms();
    QCOMPARE(joints.size(), 1);
    QCOMPARE(joints.first()->scale(), 0.5f);
    QCOMPARE(joints.first()->entities().size(), 1);
    QCOMPARE(joints.first()->entities().first()->componentsOfType<Qt3DExtras::QSphereMesh>().size(),
             1);
}

// A live point replaces the course from its segment's start up to the point. Lengths are rounded,
// so (0, 0, 0) to (0.1, 0, 1), about 1.005, is stored as 1.0.
void TestPipe::liveMeasurement_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<float>("distance");
    QTest::addColumn<QStringList>("signalLines");
    QTest::addColumn<QList<float>>("lengthsAfter");
    QTest::addColumn<int>("sensorAfter");
    // Segments 2, 3 and 1 long along +z; the measurement starts at the given distance.
    QTest::newRow("inside the sensor segment")
            << 0.5f << QVector3D(0.1f, 0, 1) << 1.0f
            << QStringList{"added 1 1", "removed 0-1 1", "added 0 1"}
            << QList<float>{1.0f, 1.0f, 3.0f, 1.0f} << 0;
    // The same steps one segment further on: the 3 m segment is split at distance 3 into 1 and 2,
    // and the sensor moves on to segment 1.
    QTest::newRow("in a later segment") << 0.5f << QVector3D(0.1f, 0, 3) << 3.0f
                                        << QStringList{"added 2 1", "removed 1-2 1", "added 1 1"}
                                        << QList<float>{2.0f, 1.0f, 2.0f, 1.0f} << 1;
    // Past the end nothing is split off. The last segment goes, and a new one runs from (0, 0, 5)
    // to the point, about 2.01 long; both signals carry the flag 0.
    QTest::newRow("beyond the end")
            << 2.5f << QVector3D(0.2f, 0, 7) << 7.0f << QStringList{"removed 2-3 0", "added 2 0"}
            << QList<float>{2.0f, 3.0f, 2.01f} << 2;
    // The sensor stands in segment 1, and a point at distance 1 falls in segment 0 behind it, so
    // it is ignored.
    QTest::newRow("before the sensor segment")
            << 2.5f << QVector3D(0, 0, 1) << 1.0f << QStringList() << QList<float>{2.0f, 3.0f, 1.0f}
            << 1;
}

void TestPipe::liveMeasurement()
{
    QFETCH(float, start);
    QFETCH(QVector3D, point);
    QFETCH(float, distance);
    QFETCH(QStringList, signalLines);
    QFETCH(QList<float>, lengthsAfter);
    QFETCH(int, sensorAfter);
    Pipe *pipe = Pipe::create(
            m_owner,
            {QVector3D(0, 0, 0), QVector3D(0, 0, 2), QVector3D(0, 0, 5), QVector3D(0, 0, 6)}, 0.2f);
    // Live points before a measurement has started change nothing.
    SignalLog log(pipe);
    // Returns null and sends no signal until startSensorMeasurement() has been called.
    QVERIFY(!pipe->addPoint(QVector3D(1, 1, 1), 3.0f));
    QCOMPARE(pipe->segmentCount(), 3);
    QVERIFY(log.lines.isEmpty());

    // The start distance picks the sensor's segment: 0.5 lies in segment 0 and 2.5 in segment 1.
    pipe->startSensorMeasurement(Vector3D<double>(0, 0, 0), QVector3D(), start);
    EntitySegment *added = pipe->addPoint(point, distance);
    QCOMPARE(log.lines, signalLines);
    QCOMPARE(segmentLengths(*pipe), lengthsAfter);
    QCOMPARE(pipe->sensorSegmentIdx(), sensorAfter);
    if (signalLines.isEmpty()) {
        QVERIFY(!added);
        return;
    }
    QVERIFY(added);
    // The wide tolerance allows for the rounded length, which can leave the end some millimetres
    // off the point.
    QVERIFY(nearPoint(added->endPoint(), point, 0.01f));
    // The measured point itself is kept exactly, apart from the rounded end of the segment.
    QCOMPARE(pipe->sensorLastPoint(), point);
    for (int i = 1; i < pipe->segmentCount(); ++i)
        QCOMPARE(pipe->segments().at(i)->prevSegment(), pipe->segments().at(i - 1));
}

void TestPipe::setDistance_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("pipeLength");
    // The distance is rounded to centimetres first, and the pipe then grows to the rounded value.
    QTest::newRow("grows the pipe") << 12.345f << true << 12.35f << 12.35f;
    // With extend off the distance may run past the pipe's end while the pipe keeps its 10 m.
    QTest::newRow("real time keeps it") << 12.345f << false << 12.35f << 10.0f;
    QTest::newRow("never shortens") << 4.0f << true << 4.0f << 10.0f;
}

void TestPipe::setDistance()
{
    QFETCH(float, distance);
    QFETCH(bool, extend);
    QFETCH(float, stored);
    QFETCH(float, pipeLength);
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 10)}, 0.2f);
    InspectionCommands commands(pipe, m_owner);
    commands.setDistance(distance, extend);
    QCOMPARE(commands.currDist(), stored);
    QCOMPARE(commands.totalDistance(), pipeLength);
}

void TestPipe::bendRotation_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("clock");
    QTest::addColumn<QVector3D>("forward");
    // At angle 0 the clock position has no effect.
    QTest::newRow("no angle") << 0.0f << 5.0f << QVector3D(0, 0, 1);
    QTest::newRow("up at 12") << 90.0f << 12.0f << QVector3D(0, 1, 0);
    QTest::newRow("down at 6") << 90.0f << 6.0f << QVector3D(0, -1, 0);
    // Half of a right angle splits evenly between forward and up, 0.7071 each.
    QTest::newRow("45 at 12") << 45.0f << 12.0f << QVector3D(0, 0.70710678f, 0.70710678f);
}

void TestPipe::bendRotation()
{
    QFETCH(float, angle);
    QFETCH(float, clock);
    QFETCH(QVector3D, forward);
    const QVector3D turned = InspectionCommands::rotationFromClockAndAngle(angle, clock)
                                     .rotatedVector(QVector3D(0, 0, 1));
    QVERIFY2(nearPoint(turned, forward), qPrintable(vectorText(turned)));
}

void TestPipe::crawlerAndLivePointsThroughCommands()
{
    Pipe *pipe = Pipe::create(m_owner, {QVector3D(0, 0, 0), QVector3D(0, 0, 5)}, 0.2f);
    InspectionCommands commands(pipe, m_owner);
    // Before any distance is set the crawler stands 1 cm into the pipe, not at its very start.
    QVERIFY(nearPoint(commands.crawlerTransformMatrix().map(QVector3D()), QVector3D(0, 0, 0.01f)));
    commands.setDistance(20, false);
    // At 20 on a 5 m pipe that may not grow, the crawler stops at the end point.
    QVERIFY(nearPoint(commands.crawlerTransformMatrix().map(QVector3D()), QVector3D(0, 0, 5)));

    pipe->startSensorMeasurement(Vector3D<double>(0, 0, 0), QVector3D(), 0);
    commands.addPoint(QVector3D(0, 1, 2), 2);
    // The measurement has started, but the commands pass points on only while m_realTimeEnabled is
    // set; the same call then makes the second segment.
    QCOMPARE(pipe->segmentCount(), 1);
    commands.m_realTimeEnabled = true;
    commands.addPoint(QVector3D(0, 1, 2), 2);
    QCOMPARE(pipe->segmentCount(), 2);

    // Adding and modifying the same bend end in the same pipe.
    auto *other = new Owner;
    Pipe *a = Pipe::create(other, {QVector3D(0, 0, 0), QVector3D(0, 0, 5)}, 0.2f);
    InspectionCommands onA(a, other);
    onA.addBend(3, 30, 2);
    auto *another = new Owner;
    Pipe *b = Pipe::create(another, {QVector3D(0, 0, 0), QVector3D(0, 0, 5)}, 0.2f);
    InspectionCommands onB(b, another);
    // This pipe has no joint yet, so modifying has nothing to change and must create the bend just
    // as addBend() did.
    onB.modifyBend(3, 30, 2);
    QCOMPARE(a->getShapePoints(), b->getShapePoints());
    QCOMPARE(a->segmentCount(), 2);
    delete other;
    delete another;
}

void TestPipe::inclinationOfTheFirstSegment_data()
{
    QTest::addColumn<QVector3D>("start");
    QTest::addColumn<QVector3D>("end");
    QTest::addColumn<float>("inclination");
    // A rise of 3 over a level run of 4 is atan(3 / 4), about 36.87 degrees.
    QTest::newRow("rising") << QVector3D(0, 0, 0) << QVector3D(0, 3, 4) << 36.8699f;
    // Starts away from the origin, so an inclination computed from the end point alone, and not
    // from the difference, would be wrong.
    QTest::newRow("falling away from the origin")
            << QVector3D(5, 1, 2) << QVector3D(9, -2, 2) << -36.8699f;
    QTest::newRow("level") << QVector3D(1, 0, 1) << QVector3D(1, 0, -5) << 0.0f;
}

// The rotation tool shows the inclination and tilts the pipe by the negated target.
void TestPipe::inclinationOfTheFirstSegment()
{
    QFETCH(QVector3D, start);
    QFETCH(QVector3D, end);
    QFETCH(float, inclination);
    // The third point continues the line, so the tilt has to carry a second segment too.
    Pipe *pipe = Pipe::create(m_owner, {start, end, end + (end - start)}, 0.2f);
    InspectionCommands commands(pipe, m_owner);
    QVERIFY2(qAbs(commands.inclination() - inclination) < 1e-2f,
             qPrintable(QString::number(commands.inclination())));
    // direction() points from the end back to the start, with the segment's full length; it is
    // negated below for that reason.
    QVERIFY(nearPoint(commands.direction(), start - end, 1e-3f));

    // The heading seen from above. It can be normalised because no row has a vertical first
    // segment.
    const QVector3D level = QVector3D(end.x() - start.x(), 0, end.z() - start.z()).normalized();
    const float length = pipe->firstSegment()->length();
    // The target is given with its sign reversed, so -12.5 leads to an inclination of +12.5.
    commands.rotateToTargetInclination(-12.5f, 8);
    QVERIFY2(qAbs(commands.inclination() - 12.5f) < 1e-2f,
             qPrintable(QString::number(commands.inclination())));
    QCOMPARE(m_owner->transformFlags(), 8);
    // Tilted about its start, keeping its heading and its length.
    QVERIFY(nearPoint(m_owner->position(), start, 1e-4f));
    const QVector3D along = -commands.direction();
    QVERIFY(qAbs(along.length() - length) < 1e-3f);
    QVERIFY(nearPoint(QVector3D(along.x(), 0, along.z()).normalized(), level, 1e-3f));
    // The height gained matches the length and the new angle: for a 5 m segment 5 * sin(12.5°),
    // about 1.08.
    QVERIFY(qAbs(along.y() - length * std::sin(qDegreesToRadians(12.5f))) < 1e-3f);
}

QTEST_MAIN(TestPipe)
#include "tst_pipe.moc"
