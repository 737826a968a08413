/*
 * Checks which address and map position the application settings remember after an object is
 * picked, made active, or the projector reports a move. Expected settings come mainly from the
 * file on disk, read by a separate Python process, so a value that lives only in memory does not
 * pass. Reference coordinates come from the gdaltransform tool rather than from the projector
 * under test. The tests share process-wide singletons: settings, application state, projector and
 * active project. Tests that activate a project therefore build their own fixture, and deactivate
 * it again before unloading it.
 */
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "scene3dfixture.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/capplicationsettings.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Tavrin::View3d::GdalGeoProjector;

class TestLastAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void addressKeys();
    void matchingAddressDecidesTheReset_data();
    void matchingAddressDecidesTheReset();
    void positionIsStoredWithSixDigits();
    void addressTableIsFilled_data();
    void addressTableIsFilled();
    void projectorMoveStoresTheProjectsNode();
    void nodeOfTheActiveProjectWhateverTheRoleNames();
    void activeObjectLeavesItsAddress_data();
    void activeObjectLeavesItsAddress();
    void activeStructureLeavesItsNodesPlace();
    void chosenObjectLeavesItsAddress_data();
    void chosenObjectLeavesItsAddress();

private:
    // Holds the fixture projects of the whole run and is deleted with the test object. Since tests
    // and data rows share it, each fixture needs a name of its own.
    QTemporaryDir m_dir;
    // The shared instance, fetched in initTestCase() and not owned here, so it is not deleted.
    CApplicationSettingsLastAddress *m_memory = nullptr;
};

namespace LastAddressTest {

// The order matters: storedKeys() returns its lines in this order, and addressKeys() takes the
// first three as street, city and country.
const QStringList keys{"LASTADDRESSPOSITIONSTREET",  "LASTADDRESSPOSITIONCITY",
                       "LASTADDRESSPOSITIONCOUNTRY", "LASTADDRESSPOSITIONLAT",
                       "LASTADDRESSPOSITIONLONG",    "LASTMATCHINGLATANDLONGADDRESS"};

// Builds a temporary QSettings only to ask for its path. The organization and application names
// have to match those the application stores under, otherwise the Python reader looks at a
// different file.
QString settingsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
            .fileName();
}

// The stored keys as another program reads the settings file: "KEY=value" lines, "<missing>"
// for a key that is not there.
QStringList storedKeys()
{
    // RawConfigParser leaves percent signs alone, and optionxform = str keeps the keys in upper
    // case; by default the parser would lower them and the printed names would no longer match.
    QProcess python;
    const QStringList head{QStringLiteral("-c"), QStringLiteral(R"(
import configparser, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1])
section = parser["SETTINGS_CUSTOM"] if parser.has_section("SETTINGS_CUSTOM") else {}
for key in sys.argv[2:]:
    value = section.get(key, "<missing>")
    # The settings store quotes a text that holds a comma.
    if len(value) >= 2 and value[0] == value[-1] == '"':
        value = value[1:-1]
    print(key + "=" + value)
)"),
                           settingsFile()};
    // With -c, sys.argv[1] is the settings path and sys.argv[2:] are the keys, so the path has to
    // be the last entry of head.
    python.start(QStringLiteral("/usr/bin/python3"), head + keys);
    // waitForFinished() also returns false when Python cannot be started. The marker line has no
    // "KEY=" prefix, so stored() finds no match and reports the same marker.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed>")};
    // SkipEmptyParts drops the piece after the final newline. A key with an empty value survives,
    // because its line still reads "KEY=".
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The default argument starts a new Python process on each call that omits it. Pass one
// storedKeys() result to check several keys against the same state of the file.
QString stored(const QString &key, const QStringList &lines = storedKeys())
{
    for (const QString &line : lines) {
        // Matching includes the equals sign, so the whole key name has to fit. From
        // "LASTADDRESSPOSITIONLAT=47.1662", cutting the key's length plus one leaves "47.1662".
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    // The script prints a line for each key asked for, so for an entry of keys this point is
    // reached only when the script failed. A key absent from the file gives "<missing>" instead.
    return QStringLiteral("<python failed>");
}

// Latitude and longitude of an ETRS89 / UTM 32N point, as gdaltransform gives them.
QPair<double, double> gdalLatLong(double easting, double northing)
{
    // Runs the tool once per point: one "easting northing" line goes in, one "longitude latitude"
    // line comes back, and the result is returned latitude first.
    QProcess process;
    process.start(QStringLiteral("gdaltransform"),
                  {QStringLiteral("-s_srs"), QStringLiteral("EPSG:25832"), QStringLiteral("-t_srs"),
                   QStringLiteral("EPSG:4326"), QStringLiteral("-output_xy")});
    process.waitForStarted(30000);
    // Fixed notation with three decimals avoids an exponent: 5700020 is sent as "5700020.000",
    // where the default format would give "5.70002e+06".
    process.write(
            QStringLiteral("%1 %2\n").arg(easting, 0, 'f', 3).arg(northing, 0, 'f', 3).toUtf8());
    // Closing the input tells gdaltransform that no more points follow. Without it the tool would
    // keep waiting and the next call would run into its timeout.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QStringList parts =
            QString::fromUtf8(process.readAllStandardOutput()).simplified().split(' ');
    // Missing or failed output becomes 0/0, which lies far outside the tolerances of the callers,
    // so their comparisons fail instead of passing by accident.
    if (parts.size() < 2)
        return {0, 0};
    // gdaltransform writes longitude first.
    return {parts.at(1).toDouble(), parts.at(0).toDouble()};
}

} // namespace LastAddressTest

using namespace LastAddressTest;

void TestLastAddress::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The database library is set up before any test loads a project and is finalized in
    // cleanupTestCase().
    Tavrin::Database::CDatabaseLibrary::initialize();
    m_memory = CApplicationSettingsLastAddress::instance();
    // Once, as the QML bridge does at start-up.
    m_memory->initialize();
}

void TestLastAddress::cleanupTestCase()
{
    // The active project is dropped first, so that none is still active when the database library
    // shuts down.
    Scene3dFixture::activate({});
    Tavrin::Database::CDatabaseLibrary::finalize();
}

// Qt Test calls this before each test function and each data row. The text "old" tells an
// untouched key from one that was overwritten with an empty string.
void TestLastAddress::init()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    for (const QString &key : keys)
        settings->setCustomSetting(key, QStringLiteral("old"));
}

void TestLastAddress::addressKeys()
{
    // Three empty strings count as no address, so the stored one stays.
    m_memory->saveLastAddressPosition(QString(), QString(), QString());
    QCOMPARE(m_memory->loadLastAddressPosition(), (QStringList{"old", "old", "old"}));
    // One filled entry is enough to store all three, and the empty ones then overwrite "old"
    // instead of leaving a mixture of two addresses.
    m_memory->saveLastAddressPosition(QString(), QString(), QStringLiteral("Schweiz"));
    QCOMPARE(storedKeys().mid(0, 3),
             (QStringList{"LASTADDRESSPOSITIONSTREET=", "LASTADDRESSPOSITIONCITY=",
                          "LASTADDRESSPOSITIONCOUNTRY=Schweiz"}));
    m_memory->saveLastAddressPosition(QStringLiteral("Seestrasse 4"), QStringLiteral("Zürich"),
                                      QStringLiteral("Schweiz"));
    QCOMPARE(m_memory->loadLastAddressPosition(),
             (QStringList{"Seestrasse 4", "Zürich", "Schweiz"}));
}

// An empty storedMatch keeps the match text that the test has just saved; a filled one replaces it
// before the comparison.
void TestLastAddress::matchingAddressDecidesTheReset_data()
{
    QTest::addColumn<QString>("storedMatch");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");
    QTest::addColumn<bool>("kept");
    QTest::newRow("same address") << QString() << "Seestrasse"
                                  << "Zug" << true;
    QTest::newRow("other city") << QString() << "Seestrasse"
                                << "Baar" << false;
    // The comparison is on the exact text: "Seestrasse, Zug" differs from the joined
    // "Seestrasse,Zug" by one blank, so the position is reset although street and city are the
    // same.
    QTest::newRow("blank after the comma") << "Seestrasse, Zug"
                                           << "Seestrasse"
                                           << "Zug" << false;
    // Empty street and city leave the position alone, even though the stored match names an
    // address.
    QTest::newRow("nothing to compare") << QString() << QString() << QString() << true;
}

void TestLastAddress::matchingAddressDecidesTheReset()
{
    QFETCH(QString, storedMatch);
    QFETCH(QString, street);
    QFETCH(QString, city);
    QFETCH(bool, kept);
    // Saving a position also records the address it belongs to, street and city joined by a comma
    // without a blank. The reset below is decided against that text.
    m_memory->saveLatAndLongPosition(QStringLiteral("Seestrasse"), QStringLiteral("Zug"),
                                     QStringLiteral("47.1662"), QStringLiteral("8.51554"));
    QCOMPARE(stored(QStringLiteral("LASTMATCHINGLATANDLONGADDRESS")),
             QStringLiteral("Seestrasse,Zug"));
    if (!storedMatch.isEmpty())
        CApplicationSettings::instance()->setCustomSetting(
                QStringLiteral("LASTMATCHINGLATANDLONGADDRESS"), storedMatch);
    m_memory->resetLatAndLongIfNeeded(street, city);
    // A reset leaves both keys present but empty, which is neither "old" nor "<missing>". The
    // result is checked through the loader and again in the file.
    const QStringList expected = kept ? QStringList{"47.1662", "8.51554"} : QStringList{"", ""};
    QCOMPARE(m_memory->loadLatAndLongPosition(), expected);
    const QStringList lines = storedKeys();
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLAT"), lines), expected.at(0));
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLONG"), lines), expected.at(1));
}

void TestLastAddress::positionIsStoredWithSixDigits()
{
    // An invalid variant stores nothing, so callers may pass on a failed position lookup
    // unchecked.
    m_memory->ifVariantIsCorrectLatAndLongThenSave(QVariant());
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLAT")), QStringLiteral("old"));
    // The vector carries latitude in x and longitude in y. Six significant digits turn 47.680296
    // into 47.6803 and 9.1743117 into 9.17431, within what a float can hold.
    m_memory->ifVariantIsCorrectLatAndLongThenSave(
            QVariant::fromValue(QVector3D(47.680296f, 9.1743117f, 400)));
    const QStringList lines = storedKeys();
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLAT"), lines), QStringLiteral("47.6803"));
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLONG"), lines), QStringLiteral("9.17431"));
    // A position saved without an address gets placeholders as its match text, so it no longer
    // counts as belonging to the street and city saved earlier.
    QCOMPARE(stored(QStringLiteral("LASTMATCHINGLATANDLONGADDRESS"), lines),
             QStringLiteral("UNDEFINED_STREET,UNDEFINED_CITY"));
}

void TestLastAddress::addressTableIsFilled_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("filled");
    QTest::newRow("three empty") << QStringList{"", "", ""} << false;
    // Two filled entries are still refused, because a list shorter than three does not count as an
    // address table.
    QTest::newRow("two entries") << QStringList{"Seestrasse", "Zug"} << false;
    // Any one of the first three entries is sufficient; the fourth in the next row is ignored.
    QTest::newRow("only the third") << QStringList{"", "", "Schweiz"} << true;
    QTest::newRow("fourth does not count") << QStringList{"", "", "", "x"} << false;
}

void TestLastAddress::addressTableIsFilled()
{
    QFETCH(QStringList, list);
    QFETCH(bool, filled);
    QCOMPARE(CApplicationSettingsLastAddress::addressTableIsFilled(list), filled);
}

void TestLastAddress::projectorMoveStoresTheProjectsNode()
{
    // The signal is emitted by hand, which stands in for a real move of the projector's origin.
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    // No active project: a move stores nothing.
    emit projector->geoLocationChanged();
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLAT")), QStringLiteral("old"));

    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("LastAddress"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    const auto project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::activate(project);
    QString projection = Scene3dFixture::utm32();
    projector->init(Tavrin::Database::WktPoint(QStringLiteral("500000"), QStringLiteral("5700000"),
                                               QStringLiteral("100"), QStringLiteral("0")),
                    projection);
    QVERIFY(projector->initialized());
    emit projector->geoLocationChanged();

    // N1 is the positioned end of S1, the section of the inspections.
    const auto expected = gdalLatLong(500010, 5700020);
    // Catches a failed gdaltransform run, whose 0/0 would otherwise make the differences below
    // hard to read.
    QVERIFY(expected.first > 51 && expected.first < 52);
    // Six significant digits: four decimals of the latitude, five of the longitude.
    const QStringList lines = storedKeys();
    const QString latitude = stored(QStringLiteral("LASTADDRESSPOSITIONLAT"), lines);
    const QString longitude = stored(QStringLiteral("LASTADDRESSPOSITIONLONG"), lines);
    // Rounding to four decimals is off by at most 0.5e-4, and to five decimals by at most 0.5e-5;
    // the limits add a little slack for the two separate calculations.
    QVERIFY2(qAbs(latitude.toDouble() - expected.first) <= 0.6e-4, qPrintable(latitude));
    QVERIFY2(qAbs(longitude.toDouble() - expected.second) <= 0.6e-5, qPrintable(longitude));
    // Six digits and the decimal point make seven characters, so a longer text means that more
    // digits were stored.
    QVERIFY(latitude.size() <= 7 && longitude.size() <= 7);
    QCOMPARE(stored(QStringLiteral("LASTMATCHINGLATANDLONGADDRESS"), lines),
             QStringLiteral("UNDEFINED_STREET,UNDEFINED_CITY"));
    // The address keys stay.
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONSTREET"), lines), QStringLiteral("old"));
    // The projector is shared by the whole process, so it is returned to its uninitialized state
    // for the following tests.
    projector->deinit();
    Scene3dFixture::activate({});
}

// Two projects are loaded, the second is active and the process-wide data role names the first:
// the position is the second's node.
void TestLastAddress::nodeOfTheActiveProjectWhateverTheRoleNames()
{
    TestSupport::FixtureProject first;
    TestSupport::FixtureProject second;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("RoleFirst"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), first));
    // Only the second project's N1 is moved. It ends up 980 m north of the first one's, close to
    // 0.009 degrees of latitude, so the 1e-4 tolerance below clearly tells the two projects apart.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("RoleSecond"),
            Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
                    + QStringLiteral("UPDATE NODE SET OBJ_Shape_WKT = 'POINT ZM (500500 5701000 "
                                     "101.5 8)' WHERE OBJ_PK = 'n1';"),
            QString(), second));
    auto firstProject = TestSupport::loadFixtureProject(first.folder);
    QVERIFY(firstProject);
    auto secondProject = TestSupport::loadFixtureProject(second.folder);
    QVERIFY(secondProject);
    // Named from a thread of its own: this one may hold a connection to the role's file.
    QThread *thread = QThread::create([&first] {
        Tavrin::Database::ConnectionManager::instance()->setDbName(first.database);
    });
    thread->start();
    // The lambda holds first by reference, so the thread has to finish before this function goes
    // on. Waiting also makes the new name visible to the check below.
    thread->wait();
    delete thread;
    QCOMPARE(Tavrin::Database::ConnectionManager::instance()->dbName(), first.database);
    Scene3dFixture::activate(secondProject);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QString projection = Scene3dFixture::utm32();
    projector->init(Tavrin::Database::WktPoint(QStringLiteral("500000"), QStringLiteral("5700000"),
                                               QStringLiteral("100"), QStringLiteral("0")),
                    projection);
    QVERIFY(projector->initialized());
    // Asks for the position directly, without going through the settings file. The projector must
    // still be initialized here, so deinit() follows only afterwards.
    const QVariant position = m_memory->getLatLongOfNodeFromProject();
    projector->deinit();
    Scene3dFixture::activate({});
    QVERIFY(position.canConvert<QVector3D>());
    const auto expected = gdalLatLong(500500, 5701000);
    const QVector3D latLong = position.value<QVector3D>();
    // A float near 51 has steps of about 4e-6, so 1e-4 leaves room for the narrowing to QVector3D.
    QVERIFY2(qAbs(double(latLong.x()) - expected.first) <= 1e-4, qPrintable(position.toString()));
    QVERIFY2(qAbs(double(latLong.y()) - expected.second) <= 1e-4, qPrintable(position.toString()));
    QVERIFY(TestSupport::unloadFixtureProject(secondProject));
    QVERIFY(TestSupport::unloadFixtureProject(firstProject));
}

// Each row: the object made active, the addresses of the fixture's section S1 and its from-node
// N1, and the street, city and country stored then ("old" where nothing was stored).
void TestLastAddress::activeObjectLeavesItsAddress_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QStringList>("section");
    QTest::addColumn<QStringList>("node");
    QTest::addColumn<QStringList>("expected");
    const QStringList pipe{"Hafenstrasse", "Kiel", "DE"};
    const QStringList manhole{"Lindenweg 12", "Musterstadt", "AT"};
    const QStringList none{"", "", ""};
    const QStringList old{"old", "old", "old"};
    QTest::newRow("structure") << "s1" << pipe << manhole << pipe;
    // A structure without an address does not borrow the one of its node: N1 has one here, yet
    // nothing is stored.
    QTest::newRow("structure without address") << "s1" << none << manhole << old;
    // For an inspection the start node's address comes first, and the section's is used only when
    // that node has none, as the next row shows.
    QTest::newRow("inspection, start node's address") << "i1" << pipe << manhole << manhole;
    QTest::newRow("inspection, start node without one") << "i1" << pipe << none << pipe;
    // Upstream, the inspection starts at N2, which has no address.
    QTest::newRow("upstream inspection") << "i2" << pipe << manhole << pipe;
    QTest::newRow("only the city")
            << "s1" << QStringList{"", "Kiel", ""} << none << QStringList{"", "Kiel", ""};
}

void TestLastAddress::activeObjectLeavesItsAddress()
{
    QFETCH(QString, active);
    QFETCH(QStringList, section);
    QFETCH(QStringList, node);
    QFETCH(QStringList, expected);
    // Builds the SQL that gives one row its address. Passing all the values to a single arg() call
    // replaces them in one pass, so a percent sign inside a value is not taken for another
    // placeholder.
    const auto address = [](const char *table, const char *key, const QStringList &values) {
        return QStringLiteral("UPDATE %1 SET OBJ_Street = '%3', OBJ_City = '%4', OBJ_Country = "
                              "'%5' WHERE OBJ_PK = '%2';")
                .arg(QLatin1String(table), QLatin1String(key), values.at(0), values.at(1),
                     values.at(2));
    };
    // Static, so it counts on across the data rows: the fixtures become Address1, Address2 and so
    // on inside the shared directory.
    static int made = 0;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Address%1").arg(++made),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
                                                      + address("SECTION", "s1", section)
                                                      + address("NODE", "n1", node),
                                              QString(), fixture));
    auto project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::activate(project);
    Scene3dFixture::loadAll(project);
    Tavrin::AppState *state = Tavrin::AppState::instance();
    const auto pipe = project->section(0);
    QVERIFY(pipe);
    if (active == QLatin1String("s1")) {
        QVERIFY(state->setActiveStructure(pipe));
    } else {
        // The section is made active before its inspection, and that step alone already stores the
        // section's address. Resetting the keys afterwards leaves only what setActiveInspection()
        // writes.
        QVERIFY(state->setActiveStructure(pipe));
        // The structure's own address is not the one looked for here.
        CApplicationSettings *settings = CApplicationSettings::instance();
        for (const QString &key : keys)
            settings->setCustomSetting(key, QStringLiteral("old"));
        const auto inspection =
                project->lookupObject(Tavrin::Database::ObjectTypePipeInspection, active);
        QVERIFY(inspection);
        QVERIFY(state->setActiveInspection(inspection));
    }
    // The file is read before the active objects are cleared, so the clean-up cannot change what
    // is compared.
    const QStringList lines = storedKeys();
    const QStringList found{stored(QStringLiteral("LASTADDRESSPOSITIONSTREET"), lines),
                            stored(QStringLiteral("LASTADDRESSPOSITIONCITY"), lines),
                            stored(QStringLiteral("LASTADDRESSPOSITIONCOUNTRY"), lines)};
    state->setActiveInspection({});
    state->setActiveStructure({});
    Scene3dFixture::activate({});
    // QCOMPARE leaves the function on failure, so it comes after the state has been reset; a
    // failing row then does not pass its active objects on to the next.
    QCOMPARE(found, expected);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The scene shows the project: the structure made active leaves the place of its positioned node,
// as the scene holds it, whatever the projector's last move stored.
void TestLastAddress::activeStructureLeavesItsNodesPlace()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("ScenePlace"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    auto project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    auto *root = new Tavrin::View3d::SceneRoot;
    // Called by hand because the root is created with new here and no QML engine completes it.
    root->qmlOnCompleted();
    Scene3dFixture::loadAll(project);
    Scene3dFixture::activate(project);
    // Taken from the scene before the structure is made active, to prove below that the scene
    // really holds a position for s1.
    const QVariant scenePlace =
            Tavrin::View3d::SceneEntities::instance()->getPositionOfAnyNodeFromSection(
                    QStringLiteral("s1"));
    // The same node as the database holds it.
    const QVariant expected = m_memory->getLatLongOfNodeFromProject();
    // Clears what loading and activating may have stored, so that the values read below come from
    // setActiveStructure().
    CApplicationSettings *settings = CApplicationSettings::instance();
    for (const QString &key : keys)
        settings->setCustomSetting(key, QStringLiteral("old"));
    Tavrin::AppState *state = Tavrin::AppState::instance();
    const bool activated = state->setActiveStructure(project->section(0));
    const QStringList lines = storedKeys();
    state->setActiveStructure({});
    Scene3dFixture::activate({});
    // Objects released with deleteLater() normally wait for the event loop. They are deleted here
    // while the root still exists, and the second call below takes those released by the root's
    // own destruction.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete root;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GdalGeoProjector::instance()->deinit();
    QVERIFY(TestSupport::unloadFixtureProject(project));

    // The checks wait until the scene, the projector and the project are gone, so a failure here
    // leaves none of them behind for the next test.
    QVERIFY(activated);
    QVERIFY(scenePlace.canConvert<QVector3D>());
    QVERIFY(expected.canConvert<QVector3D>());
    const QVector3D latLong = expected.value<QVector3D>();
    // Rules out a zero position, which could otherwise match on both sides without a node having
    // been found.
    QVERIFY(latLong.x() != 0 && latLong.y() != 0);
    // Formatted like the stored text, with six significant digits, so the strings can be compared
    // exactly without a tolerance.
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLAT"), lines),
             QString::number(latLong.x(), 'g', 6));
    QCOMPARE(stored(QStringLiteral("LASTADDRESSPOSITIONLONG"), lines),
             QString::number(latLong.y(), 'g', 6));
    QCOMPARE(stored(QStringLiteral("LASTMATCHINGLATANDLONGADDRESS"), lines),
             QStringLiteral("UNDEFINED_STREET,UNDEFINED_CITY"));
}

// Each row: the address of the fixture's node N1, the object chosen by its id, and the street,
// city and country stored then ("old" where nothing was stored).
void TestLastAddress::chosenObjectLeavesItsAddress_data()
{
    QTest::addColumn<QStringList>("node");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("expected");
    const QStringList manhole{"Lindenweg 12", "Musterstadt", "AT"};
    const QStringList none{"", "", ""};
    const QStringList old{"old", "old", "old"};
    QTest::newRow("node with an address") << manhole << "n1" << manhole;
    QTest::newRow("node without one") << none << "n1" << old;
    QTest::newRow("only the city")
            << QStringList{"", "Musterstadt", ""} << "n1" << QStringList{"", "Musterstadt", ""};
    // An id that the project does not hold, like the empty one in the next row, leaves the stored
    // address alone instead of clearing it.
    QTest::newRow("not in the project") << manhole << "gone" << old;
    QTest::newRow("no id") << manhole << "" << old;
}

void TestLastAddress::chosenObjectLeavesItsAddress()
{
    QFETCH(QStringList, node);
    QFETCH(QString, chosen);
    QFETCH(QStringList, expected);
    static int made = 0;
    TestSupport::FixtureProject fixture;
    // The arg() call binds to the UPDATE text alone, before the plus, so percent signs in the
    // fixture's own rows are not touched.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Chosen%1").arg(++made),
            Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
                    + QStringLiteral("UPDATE NODE SET OBJ_Street = '%1', OBJ_City = '%2', "
                                     "OBJ_Country = '%3' WHERE OBJ_PK = 'n1';")
                              .arg(node.at(0), node.at(1), node.at(2)),
            QString(), fixture));
    auto project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::activate(project);
    Scene3dFixture::loadAll(project);
    CApplicationSettings *settings = CApplicationSettings::instance();
    for (const QString &key : keys)
        settings->setCustomSetting(key, QStringLiteral("old"));
    // Only the id is handed over, without an object type, and no object is made active; the
    // address has to be found in the active project.
    m_memory->saveAddressOfObject(chosen);
    const QStringList lines = storedKeys();
    const QStringList found{stored(QStringLiteral("LASTADDRESSPOSITIONSTREET"), lines),
                            stored(QStringLiteral("LASTADDRESSPOSITIONCITY"), lines),
                            stored(QStringLiteral("LASTADDRESSPOSITIONCOUNTRY"), lines)};
    Scene3dFixture::activate({});
    QCOMPARE(found, expected);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The class is declared in a source file, so the moc output has to be included below it for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestLastAddress)
#include "tst_lastaddress.moc"
