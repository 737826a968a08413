/*
 * Checks that labels dragged by the operator keep their places per project, in a
 * labelPosition.json in the project's folder. A project change through DomainReader saves the
 * places of the project being left and reads those of the new one; labels made afterwards look up
 * their place under their node's key. The store behind this is one instance for the whole process,
 * so entries last from one test to the next unless they are reset or a project is read. Further
 * tests cover incomplete and oversized files, and the hiding of labels while the camera moves.
 */
#include "scene3dfixture.h"

#include "libscene3d/data/domainreader.h"
#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include "libmisc/boundedjson.h"
#include "testsupport/addressspace.h"
#include "testsupport/sanitized.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DRender/QCamera>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

class TestLabelPositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void movedLabelsStayWithTheirProject();
    void doubleTapForgetsTheStoredPlace();
    void readingStartsEmptyAndFillsMissingCoordinates();
    void readingTakesWhatTheFileHolds_data();
    void readingTakesWhatTheFileHolds();
    void saveWithoutEntriesKeepsTheFile();
    void resetWithoutAProjectIsQuiet();
    void labelsHideWhileTheCameraMoves();

private:
    QSharedPointer<CProjectObject> load(const QString &name, const QString &type);

    // Holds the folders of the fixture projects and is removed with the test object.
    QTemporaryDir m_dir;
};

namespace LabelPositionsTest {

// The file as Python's json module reads it: its keys in file order and each member's names.
QStringList pythonView(const QString &path)
{
    // A second parser checks the file independently of the code that wrote it. With
    // object_pairs_hook=list an object becomes a list of pairs, which keeps the file's order and
    // would also show a key written twice.
    QProcess python;
    // The path is passed as an argument of its own and no shell is involved, so it needs no
    // quoting.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys\n"
                                 "pairs = json.load(open(sys.argv[1]), object_pairs_hook=list)\n"
                                 "for key, value in pairs:\n"
                                 "    print(key, ','.join(k for k, _ in value), "
                                 "' '.join('%g' % v for _, v in value))\n"),
                  path});
    python.waitForFinished(30000);
    // An error in Python becomes a line of its own, so an unreadable or absent file does not look
    // like one without entries, which gives an empty list.
    if (python.exitCode() != 0)
        return {QStringLiteral("python failed: ")
                + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A node labelled under the key and its label dragged across the screen by the operator.
Node *nodeWithMovedLabel(SceneRoot *root, const QString &key, QPointF drag)
{
    // The label does not exist yet when the constructor returns. qWaitFor() runs the event loop
    // until it does; after 5 seconds the node is returned without one and getLabel() stays null.
    auto *node = new Node(root, key);
    // The label is made shortly after, where the camera looks.
    if (!QTest::qWaitFor([node] { return node->getLabel() != nullptr; }, 5000))
        return node;
    // A drag of (0, 0) means no move at all, which is how the tests get a label that the operator
    // never touched.
    if (!drag.isNull())
        static_cast<ImageLabel *>(node->getLabel())
                ->move(QVector3D(float(drag.x()), float(drag.y()), 0), 4);
    return node;
}

// A null label stays null through the cast, so callers can test the result.
ImageLabel *labelOf(Node *node)
{
    return static_cast<ImageLabel *>(node->getLabel());
}

// The line pythonView() gives for an entry with these coordinates. Six significant digits match
// Python's %g, so the two can be compared as text.
QString fileLine(const QString &key, QVector3D v)
{
    return QStringLiteral("%1 x,y,z %2 %3 %4")
            .arg(key)
            .arg(double(v.x()), 0, 'g', 6)
            .arg(double(v.y()), 0, 'g', 6)
            .arg(double(v.z()), 0, 'g', 6);
}

} // namespace LabelPositionsTest

using namespace LabelPositionsTest;

void TestLabelPositions::initTestCase()
{
    // When a check in initTestCase() fails, Qt Test skips the test methods, so none of them runs
    // without a folder.
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestLabelPositions::cleanupTestCase()
{
    Scene3dFixture::activate({});
    CDatabaseLibrary::finalize();
}

// Gives null when the fixture project cannot be created, so callers check the result. The type
// decides whether label positions are read for the project: PRO3D is, STD is not.
QSharedPointer<CProjectObject> TestLabelPositions::load(const QString &name, const QString &type)
{
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(m_dir.path(), name, Scene3dFixture::projectRows(type),
                                           QString(), fixture))
        return {};
    return TestSupport::loadFixtureProject(fixture.folder);
}

void TestLabelPositions::movedLabelsStayWithTheirProject()
{
    QSharedPointer<CProjectObject> a = load(QStringLiteral("A"), QStringLiteral("PRO3D"));
    QSharedPointer<CProjectObject> b = load(QStringLiteral("B"), QStringLiteral("PRO3D"));
    QVERIFY(a && b);
    // Root and camera are declared before the nodes, so the nodes are destroyed first even when a
    // check ends the test early.
    SceneRoot root;
    Qt3DRender::QCamera camera;
    camera.lens()->setPerspectiveProjection(45.0f, 800.0f / 600.0f, 0.1f, 1000.0f);
    camera.setPosition(QVector3D(0, 10, -20));
    camera.setViewCenter(QVector3D(0, 0, 0));
    camera.setUpVector(QVector3D(0, 1, 0));
    root.setCamera(&camera);
    root.setSceneWidth(800);
    root.setSceneHeight(600);
    DomainReader reader;
    // A has to be current before its labels are moved, since the places are saved for the project
    // that is current at the time.
    reader.onProjectChanged(a);
    // Labels of A that the operator moved and that live on past the switch.
    QScopedPointer<Node> second(nodeWithMovedLabel(&root, QStringLiteral("kA2"), {30, -40}));
    QScopedPointer<Node> first(nodeWithMovedLabel(&root, QStringLiteral("kA1"), {15, 20}));
    QScopedPointer<Node> untouched(nodeWithMovedLabel(&root, QStringLiteral("kA3"), {}));
    const QVector3D placeA1 = labelOf(first.data())->placementVector();
    const QVector3D placeA2 = labelOf(second.data())->placementVector();
    // If both drags ended at the same place, a mix-up of the two entries would go unnoticed.
    QVERIFY(placeA1 != placeA2);

    reader.onProjectChanged(b);
    const QString fileA = a->projectPath() + QStringLiteral("/labelPosition.json");
    // kA2 was made before kA1 but the file lists kA1 first, so the entries are ordered by key and
    // not by creation. kA3 was never moved and has no entry.
    QCOMPARE(pythonView(fileA), (QStringList{fileLine(QStringLiteral("kA1"), placeA1),
                                             fileLine(QStringLiteral("kA2"), placeA2)}));
    // A's labels go only now, while B is shown.
    first.reset();
    second.reset();
    untouched.reset();
    QScopedPointer<Node> ofB(nodeWithMovedLabel(&root, QStringLiteral("kB1"), {0, 70}));
    const QVector3D placeB1 = labelOf(ofB.data())->placementVector();
    // An empty project closes B, and B's places are written just as in a switch to another
    // project.
    reader.onProjectChanged({});
    const QString fileB = b->projectPath() + QStringLiteral("/labelPosition.json");
    // Only kB1 may appear. Labels of A were destroyed while B was current, and neither they nor
    // A's entries may end up in B's file.
    QCOMPARE(pythonView(fileB), QStringList{fileLine(QStringLiteral("kB1"), placeB1)});
    ofB.reset();
    // Back in A, its label finds its place again.
    reader.onProjectChanged(a);
    QScopedPointer<Node> again(nodeWithMovedLabel(&root, QStringLiteral("kA2"), {}));
    QVERIFY(labelOf(again.data())->isUserPlaced());
    // Compares the floats themselves, which is stricter than the six digits of the file check: the
    // place must come back from the file without loss.
    QCOMPARE(labelOf(again.data())->placementVector(), placeA2);
    again.reset();
    reader.onProjectChanged({});
    QVERIFY(TestSupport::unloadFixtureProject(a));
    QVERIFY(TestSupport::unloadFixtureProject(b));
}

// A double tap has to undo a stored place in three spots: on the label, in the store for this
// session and in the project's file.
void TestLabelPositions::doubleTapForgetsTheStoredPlace()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("D"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    SceneRoot root;
    Qt3DRender::QCamera camera;
    camera.lens()->setPerspectiveProjection(45.0f, 800.0f / 600.0f, 0.1f, 1000.0f);
    camera.setPosition(QVector3D(0, 10, -20));
    camera.setViewCenter(QVector3D(0, 0, 0));
    camera.setUpVector(QVector3D(0, 1, 0));
    root.setCamera(&camera);
    root.setSceneWidth(800);
    root.setSceneHeight(600);
    DomainReader reader;
    const QString path = project->projectPath() + QStringLiteral("/labelPosition.json");
    reader.onProjectChanged(project);
    QScopedPointer<Node> moved(nodeWithMovedLabel(&root, QStringLiteral("kD1"), {25, 35}));
    QVERIFY(labelOf(moved.data()));
    const QVector3D place = labelOf(moved.data())->placementVector();
    reader.onProjectChanged({});
    moved.reset();
    QCOMPARE(pythonView(path), QStringList{fileLine(QStringLiteral("kD1"), place)});

    // Reopened, the label finds its place; the operator double-taps it back above its node.
    reader.onProjectChanged(project);
    QScopedPointer<Node> again(nodeWithMovedLabel(&root, QStringLiteral("kD1"), {}));
    QVERIFY(labelOf(again.data()) && labelOf(again.data())->isUserPlaced());
    labelOf(again.data())->doubleTapped();
    QVERIFY(!labelOf(again.data())->isUserPlaced());
    // Made again in the same session, it stays above its node.
    again.reset();
    // A new label asks the store again. Had the double tap reset only the old label, this one
    // would return to the dragged place.
    QScopedPointer<Node> remade(nodeWithMovedLabel(&root, QStringLiteral("kD1"), {}));
    QVERIFY(labelOf(remade.data()));
    QVERIFY(!labelOf(remade.data())->isUserPlaced());
    // And the project's file no longer holds the place.
    reader.onProjectChanged({});
    remade.reset();
    // The file must exist and hold no entries, as a missing one would give a line with Python's
    // error. The save therefore has to run even though the last entry is gone.
    QCOMPARE(pythonView(path), QStringList());
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestLabelPositions::readingStartsEmptyAndFillsMissingCoordinates()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("C"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    QFile file(project->projectPath() + QStringLiteral("/labelPosition.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three incomplete entries: k1 lacks y, which becomes 0; k2 is no object, so all its
    // coordinates become 0; far has an x beyond the largest float of about 3.4e38.
    file.write(R"({"k1": {"x": 1, "z": 3}, "k2": 5, "far": {"x": 1e300}})");
    file.close();
    LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
    // Left in the store on purpose: reading a project must first drop what was there, or places of
    // one project would show up in another.
    store->storeLabelPosition(QStringLiteral("stale"), QVector3D(9, 9, 9));
    QSignalSpy reset(store, &LabelsPositionsLoader::labelsPositionsReset);
    store->readLabelsPositionsForProject(project);
    QCOMPARE(reset.size(), 1);
    QVERIFY(!store->getLabelPosition(QStringLiteral("stale")).first);
    QCOMPARE(store->getLabelPosition(QStringLiteral("k1")), qMakePair(true, QVector3D(1, 0, 3)));
    QCOMPARE(store->getLabelPosition(QStringLiteral("k2")), qMakePair(true, QVector3D(0, 0, 0)));
    // Too large for a float: left out rather than placed at infinity.
    QVERIFY(!store->getLabelPosition(QStringLiteral("far")).first);
    // A project that is not a 3D project changes nothing.
    QSharedPointer<CProjectObject> flat = load(QStringLiteral("D"), QStringLiteral("STD"));
    store->readLabelsPositionsForProject(flat);
    // The path still names the 3D project's file, so the call for the other type returned without
    // touching the store.
    QCOMPARE(store->filePath(), file.fileName());
    store->resetLabelsPositions();
    // A reset removes the project's file as well as the entries in memory.
    QVERIFY(!file.exists());
    QVERIFY(TestSupport::unloadFixtureProject(project));
    QVERIFY(TestSupport::unloadFixtureProject(flat));
}

void TestLabelPositions::readingTakesWhatTheFileHolds_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("taken");
    QTest::newRow("small") << 0 << true;
    // Valid JSON all the same: the size alone refuses it.
    QTest::newRow("past the bound") << int(Tavrin::Misc::JsonLimits::DefaultMaximumBytes) << false;
}

// A small file reads in a process that may not grow by 8 MiB: the read takes what the file
// holds, not its bound of 16 MiB. A file past the bound is still refused.
void TestLabelPositions::readingTakesWhatTheFileHolds()
{
    QFETCH(int, padding);
    QFETCH(bool, taken);
    QSharedPointer<CProjectObject> project =
            load(QStringLiteral("Bound%1").arg(padding), QStringLiteral("PRO3D"));
    QVERIFY(project);
    QFile file(project->projectPath() + QStringLiteral("/labelPosition.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The inner object is closed here and the outer one only after the padding. The spaces lie
    // between two tokens, so the document stays valid at any length.
    file.write(R"({"k1": {"x": 1})");
    file.write(QByteArray(padding, ' '));
    file.write("}");
    file.close();
    // True when the result is the expected one, so a refused file passes by leaving k1 out of the
    // store.
    const auto work = [&project, taken] {
        LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
        store->readLabelsPositionsForProject(project);
        return store->getLabelPosition(QStringLiteral("k1")).first == taken;
    };
    if (padding == 0) {
        if (TestSupport::kSanitized)
            QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
        // 8 << 20 bytes are 8 MiB. A buffer of the full 16 MiB bound could not be allocated within
        // that, while the few bytes of the file fit easily.
        QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work),
                 TestSupport::BoundedRun::Passed);
    } else {
        QVERIFY(work());
    }
    // Clears k1 from the shared store, so the place read in one row cannot be taken for a result
    // of the next.
    LabelsPositionsLoader::instance()->resetLabelsPositions();
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// Here no entry was ever read or stored, so the save leaves the file and the path alone. That
// differs from doubleTapForgetsTheStoredPlace(), where an entry was read and then dropped and the
// file has to be rewritten.
void TestLabelPositions::saveWithoutEntriesKeepsTheFile()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("E"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    const QString path = project->projectPath() + QStringLiteral("/labelPosition.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
    store->readLabelsPositionsForProject(project);
    store->saveLabelsPositionsForPreviousProject();
    QVERIFY(QFile::exists(path));
    QVERIFY(!store->filePath().isEmpty());
    store->resetLabelsPositions();
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// After the save the store has no path. A reset then has no project to report on and sends no
// signal, but it must still drop the entry k from memory.
void TestLabelPositions::resetWithoutAProjectIsQuiet()
{
    LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
    // A save with an entry leaves no path behind.
    store->storeLabelPosition(QStringLiteral("x"), QVector3D(1, 2, 3));
    store->saveLabelsPositionsForPreviousProject();
    QVERIFY(store->filePath().isEmpty());
    store->storeLabelPosition(QStringLiteral("k"), QVector3D(1, 1, 1));
    QSignalSpy reset(store, &LabelsPositionsLoader::labelsPositionsReset);
    store->resetLabelsPositions();
    QCOMPARE(reset.size(), 0);
    QVERIFY(!store->getLabelPosition(QStringLiteral("k")).first);
}

void TestLabelPositions::labelsHideWhileTheCameraMoves()
{
    // The router is shared by the process, so the spies are connected just before the first move
    // and count from there.
    LabelsSignalRouter *router = LabelsSignalRouter::instance();
    QSignalSpy hide(router, &LabelsSignalRouter::hideLabels);
    QSignalSpy show(router, &LabelsSignalRouter::showLabels);
    QElapsedTimer sinceLast;
    // Ten moves 100 ms apart last about a second in all. A countdown that began at the first move
    // and was not restarted would end in between and show the labels too early.
    for (int i = 0; i < 10; ++i) {
        router->onLabelPositionChanged();
        sinceLast.start();
        QTest::qWait(100);
    }
    QCOMPARE(hide.size(), 1);
    QVERIFY(show.wait(10000));
    // The clock was restarted at the last move, so this measures the pause after the movement,
    // including the final 100 ms wait of the loop.
    QVERIFY(sinceLast.elapsed() >= 495);
    QCOMPARE(show.size(), 1);
}

QTEST_MAIN(TestLabelPositions)
#include "tst_labelpositions.moc"
