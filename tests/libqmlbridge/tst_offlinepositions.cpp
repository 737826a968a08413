/*
 * Drives OfflinePositionListModel against a real file in a temporary user folder and compares what
 * lands on disk with what the model lists. Two Python scripts stand at the other end of the file:
 * one writes records for the model to load, the other prints what the model has saved. The path
 * comes from the model itself, so initTestCase has to set the user folder before a test touches
 * the file. init then clears that path, and a test starts with no file and builds its own.
 */
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/models/offlinepositionlistmodel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using Tavrin::QmlWrapper::OfflinePositionListModel;

namespace {

// Asked of the model on each call and not kept, so the user folder set in initTestCase is taken
// into account.
QString path()
{
    return OfflinePositionListModel::filePath();
}

// Runs a script from the test source folder, waits up to ten seconds and returns its standard
// output line by line. The exit code plays no part, so a script that prints nothing gives an empty
// list.
QStringList python(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(CORVANE_TEST_SOURCE_DIR "/") + script} + arguments);
    process.waitForFinished(10000);
    // Trimming drops the last newline, which would otherwise add an empty entry to the split list.
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Splitting an empty string gives a list with one empty string, which would not equal the
    // QStringList() that tests expect for no records.
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

// Gives one "name|latitude|longitude" line per record in file order. Numbers come in Python's
// notation, so a saved 151 reads "151.0".
QStringList readBack()
{
    return python(QStringLiteral("readpositions.py"), {path()});
}

// Takes records as "name:latitude:longitude", optionally followed by "--tail" and its text. The
// file's existence counts as success because init has removed the one from the test before.
bool writeWithPython(const QStringList &records)
{
    // The temporary user folder starts out empty, so the folder for the file may not exist yet.
    QDir().mkpath(QFileInfo(path()).path());
    python(QStringLiteral("writepositions.py"), QStringList{path()} + records);
    return QFile::exists(path());
}

// Names in row order, so a comparison checks the order of the records as well as their presence.
QStringList names(const OfflinePositionListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(OfflinePositionListModel::RoleName).toString();
    return result;
}

} // namespace

// The saved map positions file and its list model; the file is read back and written by Python's
// struct, not by the code under test.
class TestOfflinePositions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests; the slots ending in _data supply the rows for the
    // test of the same name.
    void initTestCase();
    void init();
    void appendAndReadBack();
    void refusedCoordinates_data();
    void refusedCoordinates();
    void readsPythonFile();
    void damagedTail_data();
    void damagedTail();
    void unusableRecordsAreSkipped_data();
    void unusableRecordsAreSkipped();
    void refusedNamesAndRanges_data();
    void refusedNamesAndRanges();
    void selection();
    void deleteSelected();
    void failedAppend();
    void failedRewriteKeepsFile();

private:
    // Holds the files of the whole run and is deleted with the test object.
    QTemporaryDir m_userDir;
};

void TestOfflinePositions::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
}

// Runs before each test and each data row. The second call clears the folder that failedAppend
// puts in place of the file, which QFile::remove cannot delete.
void TestOfflinePositions::init()
{
    QFile::remove(path());
    QDir(path()).removeRecursively();
}

void TestOfflinePositions::appendAndReadBack()
{
    OfflinePositionListModel model;
    QAbstractItemModelTester tester(&model);
    // No file exists at this point, and loading then has to give an empty list.
    model.loadOfflinePositions();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.appendToList("Depot", "47.5", "8.25"), OfflinePositionListModel::SUCCESS);
    // Not in the list until loaded again.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.appendToList("Yard", "-33.125", "151.0"), OfflinePositionListModel::SUCCESS);
    QCOMPARE(readBack(), QStringList({"Depot|47.5|8.25", "Yard|-33.125|151.0"}));

    // A second model has seen none of the appends, so its rows can only come from the file.
    OfflinePositionListModel loaded;
    QSignalSpy positionsLoaded(&loaded, &OfflinePositionListModel::positionsLoaded);
    loaded.loadOfflinePositions();
    QCOMPARE(positionsLoaded.count(), 1);
    QCOMPARE(names(loaded), QStringList({"Depot", "Yard"}));
    // The id follows the row, so "Yard" in the second row has id 1.
    QCOMPARE(loaded.index(1).data(OfflinePositionListModel::RoleId).toInt(), 1);
    QCOMPARE(loaded.index(1).data(OfflinePositionListModel::RoleLat).toDouble(), -33.125);
    QCOMPARE(loaded.index(1).data(OfflinePositionListModel::RoleLong).toDouble(), 151.0);
    QCOMPARE(loaded.index(0).data(OfflinePositionListModel::RoleSelected).toBool(), false);
    // A role number the model does not know and a row past the two loaded both have to give an
    // invalid value.
    QVERIFY(!loaded.index(0).data(Qt::UserRole + 5).isValid());
    QVERIFY(!loaded.index(5).data(OfflinePositionListModel::RoleName).isValid());

    // A name taken is refused, the same name in another case is not.
    QSignalSpy duplicates(&loaded, &OfflinePositionListModel::positionNameDuplicates);
    QCOMPARE(loaded.appendToList("Depot", "1", "2"),
             OfflinePositionListModel::POSITION_NAME_DUPLICATES);
    QCOMPARE(duplicates.count(), 1);
    QCOMPARE(loaded.appendToList("depot", "1", "2"), OfflinePositionListModel::SUCCESS);
    // Three records show that the refused "Depot" left the file alone and "depot" was added at the
    // end.
    QCOMPARE(readBack(), QStringList({"Depot|47.5|8.25", "Yard|-33.125|151.0", "depot|1.0|2.0"}));
}

// The first three rows are no numbers in the C notation. "inf" and "nan" do parse as doubles, so
// they need a check of their own after the conversion.
void TestOfflinePositions::refusedCoordinates_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("longitude");
    QTest::newRow("letters") << "abc"
                             << "8";
    QTest::newRow("empty") << "47"
                           << "";
    QTest::newRow("decimal comma") << "47,5"
                                   << "8";
    QTest::newRow("infinite") << "inf"
                              << "8";
    QTest::newRow("not a number") << "47"
                                  << "nan";
}

void TestOfflinePositions::refusedCoordinates()
{
    QFETCH(QString, lat);
    QFETCH(QString, longitude);
    OfflinePositionListModel model;
    QCOMPARE(model.appendToList("Depot", lat, longitude),
             OfflinePositionListModel::POSITION_INVALID_COORDINATES);
    // A refusal has to come before the file is created.
    QVERIFY(!QFile::exists(path()));
}

// "Süd" checks that a name outside ASCII is decoded as Python encoded it, and its whole numbers
// that negative coordinates keep their sign.
void TestOfflinePositions::readsPythonFile()
{
    QVERIFY(writeWithPython({"North:60.5:10.25", "Süd:-1:-2"}));
    OfflinePositionListModel model;
    model.loadOfflinePositions();
    QCOMPARE(names(model), QStringList({"North", QStringLiteral("Süd")}));
    QCOMPARE(model.index(0).data(OfflinePositionListModel::RoleLat).toDouble(), 60.5);
    QCOMPARE(model.index(1).data(OfflinePositionListModel::RoleLong).toDouble(), -2.0);
}

// Each tail is the start of a further record that cannot be read to its end.
void TestOfflinePositions::damagedTail_data()
{
    QTest::addColumn<QString>("tail");
    QTest::newRow("length past the end") << "7fffffff0041";
    QTest::newRow("odd length") << "00000003004100";
    QTest::newRow("coordinates cut") << "000000020041"
                                        "4047800000";
    QTest::newRow("length cut") << "0000";
}

// Loading keeps the records before the damage. Appending may not simply write behind the tail:
// "Three" would then follow bytes the reader cannot get past.
void TestOfflinePositions::damagedTail()
{
    QFETCH(QString, tail);
    QVERIFY(writeWithPython({"One:1:2", "Two:3:4", "--tail", tail}));
    OfflinePositionListModel model;
    model.loadOfflinePositions();
    QCOMPARE(names(model), QStringList({"One", "Two"}));
    // The next write keeps the good records and drops the damaged tail.
    QCOMPARE(model.appendToList("Three", "5", "6"), OfflinePositionListModel::SUCCESS);
    QCOMPARE(readBack(), QStringList({"One|1.0|2.0", "Two|3.0|4.0", "Three|5.0|6.0"}));
}

void TestOfflinePositions::unusableRecordsAreSkipped_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("zeros");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("a file of zero bytes")
            << QStringList() << QByteArray(4096, '\0') << QStringList();
    // ":3:4" has no name, 90.5 lies past latitude 90 and -180.25 past longitude -180, so these
    // three are dropped. "Pole" and "Two" sit exactly on the limits and stay. A bad record must
    // not end the reading, or "Two" at the end would be lost.
    QTest::newRow("good records around bad ones")
            << QStringList{"One:1:2",      ":3:4",           "Pole:90:180",
                           "North:90.5:0", "West:0:-180.25", "Two:-90:-180"}
            << QByteArray() << QStringList{"One", "Pole", "Two"};
    QTest::newRow("zeros after a good record")
            << QStringList{"One:1:2"} << QByteArray(40, '\0') << QStringList{"One"};
}

void TestOfflinePositions::unusableRecordsAreSkipped()
{
    QFETCH(QStringList, records);
    QFETCH(QByteArray, zeros);
    QFETCH(QStringList, listed);
    // The row without records never calls writeWithPython, so the folder is made here and opening
    // for append creates the file.
    QDir().mkpath(QFileInfo(path()).path());
    if (!records.isEmpty())
        QVERIFY(writeWithPython(records));
    QFile file(path());
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(zeros), qint64(zeros.size()));
    file.close();
    OfflinePositionListModel model;
    model.loadOfflinePositions();
    QCOMPARE(names(model), listed);
}

// Limits are inclusive: 90.001 and -180.5 are refused, while -90 with 180 is saved.
void TestOfflinePositions::refusedNamesAndRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<int>("result");
    const int coordinates = OfflinePositionListModel::POSITION_INVALID_COORDINATES;
    QTest::newRow("no name") << ""
                             << "1"
                             << "2" << int(OfflinePositionListModel::POSITION_NAME_EMPTY);
    QTest::newRow("latitude past the pole") << "A"
                                            << "90.001"
                                            << "2" << coordinates;
    QTest::newRow("longitude past the date line") << "A"
                                                  << "1"
                                                  << "-180.5" << coordinates;
    QTest::newRow("both at their limit") << "A"
                                         << "-90"
                                         << "180" << int(OfflinePositionListModel::SUCCESS);
}

void TestOfflinePositions::refusedNamesAndRanges()
{
    QFETCH(QString, name);
    QFETCH(QString, lat);
    QFETCH(QString, longitude);
    QFETCH(int, result);
    OfflinePositionListModel model;
    QCOMPARE(int(model.appendToList(name, lat, longitude)), result);
    // Appending ".0" matches Python's output because the accepted row has whole numbers: "-90" and
    // "180" read back as "A|-90.0|180.0". After a refusal nothing may be saved.
    QCOMPARE(readBack(), result == OfflinePositionListModel::SUCCESS
                                 ? QStringList{name + "|" + lat + ".0|" + longitude + ".0"}
                                 : QStringList());
}

void TestOfflinePositions::selection()
{
    QVERIFY(writeWithPython({"A:1:1", "B:2:2", "C:3:3"}));
    OfflinePositionListModel model;
    QAbstractItemModelTester tester(&model);
    model.loadOfflinePositions();
    QSignalSpy count(&model, &OfflinePositionListModel::selectedNumChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex b = model.index(1);
    QVERIFY(model.setData(b, true, OfflinePositionListModel::RoleSelected));
    QCOMPARE(model.selectedNum(), 1);
    QCOMPARE(count.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The same state again: true, nothing emitted.
    QVERIFY(model.setData(b, true, OfflinePositionListModel::RoleSelected));
    QCOMPARE(count.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(model.setData(b, false, OfflinePositionListModel::RoleSelected));
    QCOMPARE(model.selectedNum(), 0);
    // Selection is the role under test for writing; a name cannot be set this way, nor can an
    // invalid index.
    QVERIFY(!model.setData(b, "x", OfflinePositionListModel::RoleName));
    QVERIFY(!model.setData(QModelIndex(), true, OfflinePositionListModel::RoleSelected));

    model.selectAllItems(true);
    QCOMPARE(model.selectedNum(), 3);
    QCOMPARE(model.index(2).data(OfflinePositionListModel::RoleSelected).toBool(), true);
    model.selectAllItems(false);
    QCOMPARE(model.selectedNum(), 0);
    QCOMPARE(model.index(2).data(OfflinePositionListModel::RoleSelected).toBool(), false);
    // 260 is Qt::UserRole + 4. Number and name are checked together, so renumbering the roles
    // fails here.
    QCOMPARE(model.roleNames().value(260), QByteArray("modelData_Selected"));
}

// Deleting rewrites the file and announces the list as loaded once. "B" moves up to row 0, where
// "A" was selected, and must not inherit that selection.
void TestOfflinePositions::deleteSelected()
{
    QVERIFY(writeWithPython({"A:1:1", "B:2:2", "C:3:3"}));
    OfflinePositionListModel model;
    model.loadOfflinePositions();
    model.setData(model.index(0), true, OfflinePositionListModel::RoleSelected);
    QSignalSpy loaded(&model, &OfflinePositionListModel::positionsLoaded);
    QVERIFY(model.deleteSelectedPositions());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(names(model), QStringList({"B", "C"}));
    QCOMPARE(model.selectedNum(), 0);
    QCOMPARE(model.index(0).data(OfflinePositionListModel::RoleSelected).toBool(), false);
    QCOMPARE(readBack(), QStringList({"B|2.0|2.0", "C|3.0|3.0"}));
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(path()).path()).entryList({"offlinePosition*"}, QDir::Files),
             QStringList{"offlinePosition.dat"});

    model.selectAllItems();
    QVERIFY(model.deleteSelectedPositions());
    QCOMPARE(model.rowCount(), 0);
    // QFileInfo gives size 0 for an empty file and also for none, so either outcome passes.
    QCOMPARE(QFileInfo(path()).size(), 0);
}

// A folder at the file's path cannot be opened for writing, whoever runs the test. The signal has
// to carry a text that is not empty.
void TestOfflinePositions::failedAppend()
{
    // Something that is no file stands in the way.
    QVERIFY(QDir().mkpath(path()));
    OfflinePositionListModel model;
    QSignalSpy failed(&model, &OfflinePositionListModel::positionsWriteFailed);
    QCOMPARE(model.appendToList("Depot", "1", "2"),
             OfflinePositionListModel::POSITION_WRITE_FAILED);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
}

void TestOfflinePositions::failedRewriteKeepsFile()
{
    // Root is not held back by permission bits, so the write would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0)
        QSKIP("root writes into every folder; runs in the unprivileged test");
    OfflinePositionListModel writer;
    QCOMPARE(writer.appendToList("A", "1", "1"), OfflinePositionListModel::SUCCESS);
    QCOMPARE(writer.appendToList("B", "2", "2"), OfflinePositionListModel::SUCCESS);
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    OfflinePositionListModel model;
    model.loadOfflinePositions();
    model.setData(model.index(0), true, OfflinePositionListModel::RoleSelected);
    const QString folder = QFileInfo(path()).path();
    const QFile::Permissions permissions = QFile::permissions(folder);
    // Without write permission the folder takes no new or renamed entries, though the file in it
    // stays readable. Both the deletion and the append are expected to fail, even though the
    // file's own permissions are unchanged.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QSignalSpy failed(&model, &OfflinePositionListModel::positionsWriteFailed);
    const bool deleted = model.deleteSelectedPositions();
    const OfflinePositionListModel::AppendResults appended = model.appendToList("C", "3", "3");
    // Restored before the results are checked, because a failing check leaves the function at once
    // and the folder would stay read-only for later tests and for cleaning up. That is why both
    // results are held in variables.
    QFile::setPermissions(folder, permissions);
    QVERIFY(!deleted);
    QCOMPARE(appended, OfflinePositionListModel::POSITION_WRITE_FAILED);
    // One failure comes from the deletion and one from the append.
    QCOMPARE(failed.count(), 2);
    // The file, the list and the selection are as they were.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(names(model), QStringList({"A", "B"}));
    QCOMPARE(model.selectedNum(), 1);
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOfflinePositions)

#include "tst_offlinepositions.moc"
