// The sections of a large network drawn as instances: rendered by Qt 3D with Mesa's software
// OpenGL under an X server of the test's own, they look like the section entities they stand for,
// follow their section when it moves, and a real press on one wakes and selects it.
#include "fixtureadapters.h"
#include "instancedscene.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sectioninstances.h"
#include "renderedframes.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>

using namespace Tavrin::View3d;
using namespace InstancedScene;

namespace {

// A section of a 2 m pipe along those points, as the scene holds it, its control allowed.
Section *sectionAlong(Scene &scene, const QString &id, const QVector<QVector3D> &points)
{
    auto *section = new Section(scene.root, new FixtureSectionAdapter(id, id + QLatin1String("s")));
    section->takeOwnershipOfProps();
    section->setInspectionDirection();
    section->setDiameter(2000.0);
    section->setPoints(points);
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    if (auto *control = qobject_cast<TouchControl *>(section->touchControl()))
        control->allow(true);
    return section;
}

QVector<QVector3D> mirrored(const QVector<QVector3D> &points)
{
    QVector<QVector3D> result;
    for (const QVector3D &point : points)
        result.append(QVector3D(-point.x(), point.y(), point.z()));
    return result;
}

// Where the camera shows those points, 2 m round each.
QRect around(const Scene &scene, const QVector<QVector3D> &points)
{
    QRect area;
    for (const QVector3D &point : points)
        for (const float x : {-2.0f, 2.0f})
            for (const float y : {-2.0f, 2.0f})
                for (const float z : {-2.0f, 2.0f})
                    area |= QRect(scene.onScreen(point + QVector3D(x, y, z)), QSize(1, 1));
    return area.adjusted(-4, -4, 4, 4);
}

struct Lit
{
    int count = 0;
    QColor colour;
};

// The lit pixels of each area, once both show something: the first frames may still be coming.
QVector<Lit> litAreas(Scene &scene, const QVector<QRect> &areas)
{
    QVector<Lit> lit(areas.size());
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QImage frame = scene.frame();
        bool all = true;
        for (int i = 0; i < areas.size(); ++i) {
            lit[i].colour = meanLit(frame, areas.at(i), &lit[i].count);
            all = all && lit[i].count > 200;
        }
        if (all)
            break;
        QTest::qWait(300);
    }
    return lit;
}

int colourDifference(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
           + std::abs(a.blue() - b.blue());
}

struct Cleared
{
    ~Cleared()
    {
        SceneEntities *entities = SceneEntities::instance();
        const QList<Section *> sections = entities->pipeEntities.getPipeEntities();
        for (Section *section : sections)
            entities->pipeEntities.remove(section);
    }
};

// The entities that draw a section's pipe in Qt 3D's scene.
int pieceEntities(const Section *section)
{
    return section->pipe()->findChildren<Qt3DCore::QEntity *>().size();
}

int transformsOf(const Section *section)
{
    return section->findChildren<Qt3DCore::QTransform *>().size();
}

// Every piece's place, its cylinder's and joints' places and radii, and its colour.
QStringList piecesOf(const Section *section)
{
    QStringList pieces;
    const auto text = [](const QMatrix4x4 &matrix) {
        QStringList values;
        for (int i = 0; i < 16; ++i)
            values.append(QString::number(double(matrix.constData()[i]), 'f', 4));
        return values.join(QLatin1Char(' '));
    };
    for (EntitySegment *segment : section->pipe()->segments()) {
        auto *cylinder = qobject_cast<CylinderSegment *>(segment);
        if (!cylinder || !cylinder->transform() || !cylinder->cylinderTransform()) {
            pieces.append(QStringLiteral("no entities"));
            continue;
        }
        QString piece = text(cylinder->transform()->matrix()) + QLatin1String(" | ")
                        + text(cylinder->cylinderTransform()->matrix());
        for (Qt3DCore::QTransform *joint : cylinder->jointTransforms())
            piece += QLatin1String(" | ") + text(joint->matrix());
        auto *gooch = qobject_cast<Qt3DExtras::QGoochMaterial *>(cylinder->material());
        piece += QLatin1String(" | ") + (gooch ? gooch->warm().name() : QStringLiteral("none"));
        pieces.append(piece);
    }
    return pieces;
}

// Where things stand along the pipe: observations, the crawler, the label.
QVector<QMatrix4x4> alongPipe(const Section *section)
{
    QVector<QMatrix4x4> along;
    for (const float at : {0.0f, 2.5f, 6.0f, 9.0f, section->length()})
        along.append(section->pipeTransMatrixAtDistance(at));
    return along;
}

bool sameMatrices(const QVector<QMatrix4x4> &a, const QVector<QMatrix4x4> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        for (int k = 0; k < 16; ++k)
            if (std::abs(a.at(i).constData()[k] - b.at(i).constData()[k]) > 1e-4f)
                return false;
    return true;
}

// The two areas' lit pixels alike in number and colour.
QString unlike(const Lit &a, const Lit &b)
{
    if (a.count <= 200)
        return QStringLiteral("too few lit: %1").arg(a.count);
    if (std::abs(a.count - b.count) > a.count / 10 || colourDifference(a.colour, b.colour) > 24)
        return QStringLiteral("%1 %2 against %3 %4")
                .arg(a.count)
                .arg(a.colour.name())
                .arg(b.count)
                .arg(b.colour.name());
    return QString();
}

enum Change { NewCourse, LongerLastPiece, WiderPipe, OtherColour };

void applyChange(Section *section, int change, const QVector<QVector3D> &course)
{
    switch (change) {
    case NewCourse:
        section->setPoints(course);
        break;
    case LongerLastPiece:
        section->pipe()->lastSegment()->setLength(section->pipe()->lastSegment()->length() + 4);
        break;
    case WiderPipe:
        section->setDiameter(3000.0);
        break;
    case OtherColour:
        section->pipe()->setColor(QColor(255, 60, 60));
        break;
    }
}

} // namespace

class TestSectionInstances : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parkedSectionsLookLikeTheirEntities_data();
    void parkedSectionsLookLikeTheirEntities();
    void parkedSectionIsDrawnWhereItMoves();
    void pressWakesAndSelectsAParkedSection();
    void sectionWithAShapeOfItsOwnStaysInTheScene();
    void parkedSectionHoldsNoPieceEntitiesAndWakesAsItWas();
    void changeWhileParkedIsDrawnParkedAndWoken_data();
    void changeWhileParkedIsDrawnParkedAndWoken();
    void piecesDroppedJustBeforeParkingAreNotDrawn();
};

void TestSectionInstances::initTestCase()
{
    RenderedFrames::collectShaderWarnings();
}

void TestSectionInstances::parkedSectionsLookLikeTheirEntities_data()
{
    QTest::addColumn<QVector<QVector3D>>("points");
    QTest::addColumn<QVector3D>("centre");
    QTest::newRow("straight") << QVector<QVector3D>{{3, 0, -6}, {9, 0, 6}} << QVector3D();
    // Turned pieces, a rise and the joint between them.
    QTest::newRow("bent and rising")
            << QVector<QVector3D>{{3, 0, -8}, {8, 0, -1}, {6, 3, 7}} << QVector3D();
    // The unit shapes at the origin are far out of view: culling goes by the instances.
    QTest::newRow("far from the origin")
            << QVector<QVector3D>{{603, 0, 894}, {609, 0, 906}} << QVector3D(600, 0, 900);
}

// Two sections mirrored across the camera's and the light's plane: one its entities, one drawn
// as instances. Drawn alike, their pixels match in number and colour.
void TestSectionInstances::parkedSectionsLookLikeTheirEntities()
{
    QFETCH(QVector<QVector3D>, points);
    QFETCH(QVector3D, centre);
    Scene scene(centre);
    Cleared cleared;
    QVector<QVector3D> mirror;
    for (const QVector3D &point : points)
        mirror.append(QVector3D(2 * centre.x() - point.x(), point.y(), point.z()));
    sectionAlong(scene, QStringLiteral("i-entity"), points);
    Section *parked = sectionAlong(scene, QStringLiteral("i-parked"), mirror);
    SectionInstances *instances = SectionInstances::of(scene.root);
    QVERIFY(instances->park(parked));
    QVERIFY(parked->isParked());
    QCOMPARE(parked->parentNode(), instances->holder());
    const int pieces = points.size() - 1;
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == pieces; }, 5000));
    QCOMPARE(instances->drawnJoints(), pieces - 1);
    QVERIFY(scene.show());

    const QVector<Lit> lit = litAreas(scene, {around(scene, points), around(scene, mirror)});
    QVERIFY2(RenderedFrames::shaderWarnings().isEmpty(),
             qPrintable(RenderedFrames::shaderWarnings()));
    const Lit &entity = lit.at(0);
    const Lit &instance = lit.at(1);
    QVERIFY2(entity.count > 200, qPrintable(QString::number(entity.count)));
    QVERIFY2(std::abs(entity.count - instance.count) <= entity.count / 10,
             qPrintable(QStringLiteral("%1 %2").arg(entity.count).arg(instance.count)));
    QVERIFY2(colourDifference(entity.colour, instance.colour) <= 24,
             qPrintable(QStringLiteral("%1 against %2")
                                .arg(instance.colour.name(), entity.colour.name())));
}

// Moved while parked, as when its node is dragged, it is drawn at its new place only.
void TestSectionInstances::parkedSectionIsDrawnWhereItMoves()
{
    Scene scene;
    Cleared cleared;
    const QVector<QVector3D> points{{4, 0, -6}, {10, 0, 4}};
    Section *section = sectionAlong(scene, QStringLiteral("i-moved"), points);
    SectionInstances *instances = SectionInstances::of(scene.root);
    QVERIFY(instances->park(section));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 1; }, 5000));
    QVERIFY(scene.show());
    const QRect before = around(scene, points);
    const QRect after = around(scene, mirrored(points));
    QVERIFY(!before.intersects(after));
    QVector<Lit> lit = litAreas(scene, {before});
    QVERIFY2(lit.at(0).count > 200, qPrintable(QString::number(lit.at(0).count)));

    section->setPosition(section->position() - QVector3D(14, 0, 0), 0);
    QVERIFY(section->isParked());
    QTest::qWait(500);
    lit = litAreas(scene, {after});
    QVERIFY2(lit.at(0).count > 200, qPrintable(QString::number(lit.at(0).count)));
    int left = 0;
    meanLit(scene.frame(), before, &left);
    QCOMPARE(left, 0);
}

void TestSectionInstances::pressWakesAndSelectsAParkedSection()
{
    Scene scene;
    Cleared cleared;
    // The press is found through the nodes' instances, which a large network has.
    NodeInstances::of(scene.root);
    const QVector<QVector3D> points{{-4, 0, -6}, {6, 0, 4}};
    Section *section = sectionAlong(scene, QStringLiteral("i-press"), points);
    Section *other = sectionAlong(scene, QStringLiteral("i-other"), {{-12, 0, 6}, {-8, 0, 12}});
    SectionInstances *instances = SectionInstances::of(scene.root);
    section->allowParking();
    other->allowParking();
    QVERIFY(QTest::qWaitFor([&] { return section->isParked() && other->isParked(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 2; }, 5000));
    QVERIFY(scene.show());

    const QPoint at = scene.onScreen((points.at(0) + points.at(1)) / 2);
    QVERIFY(press(scene, at, [&] { return scene.root->isSelected(section->guid()); }));
    QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!section->isParked());
    QCOMPARE(section->parentNode(), scene.root);
    QVERIFY(other->isParked());
    QVERIFY(!scene.root->isSelected(other->guid()));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 1; }, 5000));
    auto *piece = qobject_cast<CylinderSegment *>(section->pipe()->firstSegment());
    QVERIFY(piece);
    auto *gooch = qobject_cast<Qt3DExtras::QGoochMaterial *>(piece->material());
    QVERIFY(gooch);
    QCOMPARE(gooch->warm(), QColor(60, 60, 255));

    // Let go, it parks again.
    scene.root->deselectByDomainGuid(section->guid());
    QVERIFY(QTest::qWaitFor([&] { return section->isParked(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 2; }, 5000));
}

// A shape the instances do not draw (here the direction arrow's mesh) keeps the section in the
// scene; shown later on a parked section, it wakes it.
void TestSectionInstances::sectionWithAShapeOfItsOwnStaysInTheScene()
{
    Scene scene;
    Cleared cleared;
    Section *section = sectionAlong(scene, QStringLiteral("i-own"), {{0, 0, 0}, {0, 0, 5}});
    SectionInstances *instances = SectionInstances::of(scene.root);
    auto *own = new Qt3DCore::QEntity(section);
    auto *mesh = new Qt3DExtras::QCylinderMesh(own);
    mesh->setRadius(3.0f);
    own->addComponent(mesh);
    own->addComponent(new Qt3DExtras::QGoochMaterial(own));
    QVERIFY(!instances->park(section));
    QVERIFY(!section->isParked());
    QCOMPARE(section->parentNode(), scene.root);

    own->setEnabled(false);
    QVERIFY(instances->park(section));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 1; }, 5000));
    own->setEnabled(true);
    QVERIFY(QTest::qWaitFor([&] { return !section->isParked(); }, 5000));
    QCOMPARE(section->parentNode(), scene.root);
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 0; }, 5000));
}

// Parked, a section keeps its pieces as data only; woken (here by being selected) they are
// entities again, placed and coloured as before, and drawn like a twin that never parked.
void TestSectionInstances::parkedSectionHoldsNoPieceEntitiesAndWakesAsItWas()
{
    Scene scene;
    Cleared cleared;
    const QVector<QVector3D> points{{3, 0, -8}, {8, 0, -1}, {6, 3, 7}};
    Section *twin = sectionAlong(scene, QStringLiteral("i-twin"), points);
    Section *section = sectionAlong(scene, QStringLiteral("i-woken"), mirrored(points));
    twin->setDefaultMaterial();
    section->setDefaultMaterial();
    // Two pieces, each its entity and its cylinder's, and the joint between them.
    const int entities = pieceEntities(section);
    const int transforms = transformsOf(section);
    QCOMPARE(entities, 5);
    const QStringList pieces = piecesOf(section);
    const QVector<QMatrix4x4> along = alongPipe(section);
    SectionInstances *instances = SectionInstances::of(scene.root);

    QVERIFY(instances->park(section));
    QCOMPARE(pieceEntities(section), 0);
    // Only the section's own transform is left.
    QCOMPARE(transformsOf(section), 1);
    QCOMPARE(section->pipe()->segmentCount(), 2);
    QVERIFY(sameMatrices(alongPipe(section), along));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 2; }, 5000));
    QCOMPARE(instances->drawnJoints(), 1);
    QVERIFY(scene.show());
    const QRect twinArea = around(scene, points);
    const QRect area = around(scene, mirrored(points));
    QVector<Lit> lit = litAreas(scene, {twinArea, area});
    QVERIFY2(unlike(lit.at(0), lit.at(1)).isEmpty(), qPrintable(unlike(lit.at(0), lit.at(1))));

    section->setSelectedMaterial();
    twin->setSelectedMaterial();
    QVERIFY(!section->isParked());
    QCOMPARE(pieceEntities(section), entities);
    QCOMPARE(transformsOf(section), transforms);
    QVERIFY(sameMatrices(alongPipe(section), along));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 0; }, 5000));
    QTest::qWait(300);
    lit = litAreas(scene, {twinArea, area});
    QVERIFY2(unlike(lit.at(0), lit.at(1)).isEmpty(), qPrintable(unlike(lit.at(0), lit.at(1))));
    QVERIFY2(lit.at(1).colour.blue() > lit.at(1).colour.green() + 40,
             qPrintable(lit.at(1).colour.name()));

    section->setDefaultMaterial();
    twin->setDefaultMaterial();
    QCOMPARE(piecesOf(section), pieces);
    QTest::qWait(300);
    lit = litAreas(scene, {twinArea, area});
    QVERIFY2(unlike(lit.at(0), lit.at(1)).isEmpty(), qPrintable(unlike(lit.at(0), lit.at(1))));
    QVERIFY2(lit.at(1).colour.green() > lit.at(1).colour.blue() + 40,
             qPrintable(lit.at(1).colour.name()));
}

void TestSectionInstances::changeWhileParkedIsDrawnParkedAndWoken_data()
{
    QTest::addColumn<int>("change");
    // Another course, one piece more, as a stored course read again.
    QTest::newRow("new course") << int(NewCourse);
    // As when the pipe is joined to its moved end node.
    QTest::newRow("longer last piece") << int(LongerLastPiece);
    QTest::newRow("wider pipe") << int(WiderPipe);
    QTest::newRow("other colour") << int(OtherColour);
}

// A parked section changed is drawn changed, still without piece entities, and woken its entities
// are the changed ones: alike a twin that took the same change in the scene.
void TestSectionInstances::changeWhileParkedIsDrawnParkedAndWoken()
{
    QFETCH(int, change);
    Scene scene;
    Cleared cleared;
    const QVector<QVector3D> points{{3, 0, -8}, {8, 0, -3}};
    const QVector<QVector3D> course{{3, 0, -8}, {6, 0, -2}, {9, 2, 4}};
    Section *twin = sectionAlong(scene, QStringLiteral("i-twin"), points);
    Section *section = sectionAlong(scene, QStringLiteral("i-changed"), mirrored(points));
    SectionInstances *instances = SectionInstances::of(scene.root);
    QVERIFY(instances->park(section));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 1; }, 5000));
    QVERIFY(scene.show());
    QVector<QVector3D> reach = points + course;
    reach.append(points.last() + 4 * (points.last() - points.first()).normalized());
    const QRect twinArea = around(scene, reach);
    const QRect area = around(scene, mirrored(reach));
    QVERIFY(!twinArea.intersects(area));
    QVERIFY(litAreas(scene, {area}).at(0).count > 200);

    applyChange(twin, change, course);
    applyChange(section, change, mirrored(course));
    QVERIFY(section->isParked());
    const int pieces = twin->pipe()->segmentCount();
    QCOMPARE(section->pipe()->segmentCount(), pieces);
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == pieces; }, 5000));
    QTest::qWait(500);
    QCOMPARE(pieceEntities(section), 0);
    QVector<Lit> lit = litAreas(scene, {twinArea, area});
    QVERIFY2(unlike(lit.at(0), lit.at(1)).isEmpty(), qPrintable(unlike(lit.at(0), lit.at(1))));

    section->wake();
    QCOMPARE(pieceEntities(section), pieceEntities(twin));
    QCOMPARE(section->pipe()->segments().size(), pieces);
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() == 0; }, 5000));
    QTest::qWait(300);
    lit = litAreas(scene, {twinArea, area});
    QVERIFY2(unlike(lit.at(0), lit.at(1)).isEmpty(), qPrintable(unlike(lit.at(0), lit.at(1))));
}

// A course replaced just before the section parks, its old pieces not yet deleted: only the new
// pieces are drawn.
void TestSectionInstances::piecesDroppedJustBeforeParkingAreNotDrawn()
{
    Scene scene;
    Cleared cleared;
    Section *section = sectionAlong(scene, QStringLiteral("i-dropped"),
                                    {{0, 0, 0}, {0, 0, 4}, {3, 0, 8}, {3, 2, 12}});
    SectionInstances *instances = SectionInstances::of(scene.root);
    section->setPoints({{0, 0, 0}, {0, 0, 6}});
    QVERIFY(instances->park(section));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnPieces() > 0; }, 5000));
    QTest::qWait(200);
    QCOMPARE(instances->drawnPieces(), 1);
    QCOMPARE(instances->drawnJoints(), 0);
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestSectionInstances>(argc, argv, "tst_sectioninstances");
}

#include "tst_sectioninstances.moc"
