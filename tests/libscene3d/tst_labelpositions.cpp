#include "scene3dfixture.h"

#include "libscene3d/data/domainreader.h"
#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/scene/label.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    void readingStartsEmptyAndFillsMissingCoordinates();
    void saveWithoutEntriesKeepsTheFile();
    void resetWithoutAProjectIsQuiet();
    void labelsHideWhileTheCameraMoves();

private:
    QSharedPointer<CProjectObject> load(const QString &name, const QString &type);

    QTemporaryDir m_dir;
};

namespace LabelPositionsTest {

// The file as Python's json module reads it: its keys in file order and each member's names.
QStringList pythonView(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys\n"
                                 "pairs = json.load(open(sys.argv[1]), object_pairs_hook=list)\n"
                                 "for key, value in pairs:\n"
                                 "    print(key, ','.join(k for k, _ in value), "
                                 "' '.join('%g' % v for _, v in value))\n"),
                  path});
    python.waitForFinished(30000);
    if (python.exitCode() != 0)
        return {QStringLiteral("python failed: ")
                + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Label *movedLabel(const QString &key, QVector3D offset)
{
    auto *label = new Label;
    label->setPositionKey(key);
    label->move(offset, 4);
    return label;
}

} // namespace LabelPositionsTest

using namespace LabelPositionsTest;

void TestLabelPositions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestLabelPositions::cleanupTestCase()
{
    Scene3dFixture::activate({});
    CDatabaseLibrary::finalize();
}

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
    DomainReader reader;
    reader.onProjectChanged(a);
    // Labels of A that the operator moved and that live on past the switch.
    QScopedPointer<Label> second(movedLabel(QStringLiteral("kA2"), QVector3D(3, -4, 0)));
    QScopedPointer<Label> first(movedLabel(QStringLiteral("kA1"), QVector3D(1.5f, 2, 0)));
    QScopedPointer<Label> untouched(new Label);
    untouched->setPositionKey(QStringLiteral("kA3"));

    reader.onProjectChanged(b);
    const QString fileA = a->projectPath() + QStringLiteral("/labelPosition.json");
    QCOMPARE(pythonView(fileA), (QStringList{QStringLiteral("kA1 x,y,z 1.5 2 0"),
                                             QStringLiteral("kA2 x,y,z 3 -4 0")}));
    // A's labels go only now, while B is shown.
    first.reset();
    second.reset();
    untouched.reset();
    QScopedPointer<Label> ofB(movedLabel(QStringLiteral("kB1"), QVector3D(0, 7, 0)));
    reader.onProjectChanged({});
    const QString fileB = b->projectPath() + QStringLiteral("/labelPosition.json");
    QCOMPARE(pythonView(fileB), QStringList{QStringLiteral("kB1 x,y,z 0 7 0")});
    // Back in A, its label finds its place again.
    reader.onProjectChanged(a);
    Label again;
    again.setPositionKey(QStringLiteral("kA2"));
    QVERIFY(again.userPlaced());
    QCOMPARE(again.userOffset(), QVector3D(3, -4, 0));
    reader.onProjectChanged({});
    QVERIFY(TestSupport::unloadFixtureProject(a));
    QVERIFY(TestSupport::unloadFixtureProject(b));
}

void TestLabelPositions::readingStartsEmptyAndFillsMissingCoordinates()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("C"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    QFile file(project->projectPath() + QStringLiteral("/labelPosition.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"k1": {"x": 1, "z": 3}, "k2": 5, "far": {"x": 1e300}})");
    file.close();
    LabelsPositionsLoader *store = LabelsPositionsLoader::instance();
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
    QCOMPARE(store->filePath(), file.fileName());
    store->resetLabelsPositions();
    QVERIFY(!file.exists());
    QVERIFY(TestSupport::unloadFixtureProject(project));
    QVERIFY(TestSupport::unloadFixtureProject(flat));
}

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
    LabelsSignalRouter *router = LabelsSignalRouter::instance();
    QSignalSpy hide(router, &LabelsSignalRouter::hideLabels);
    QSignalSpy show(router, &LabelsSignalRouter::showLabels);
    QElapsedTimer sinceLast;
    for (int i = 0; i < 10; ++i) {
        router->onLabelPositionChanged();
        sinceLast.start();
        QTest::qWait(100);
    }
    QCOMPARE(hide.size(), 1);
    QVERIFY(show.wait(10000));
    QVERIFY(sinceLast.elapsed() >= 495);
    QCOMPARE(show.size(), 1);
}

QTEST_MAIN(TestLabelPositions)
#include "tst_labelpositions.moc"
