/*
 * Writes five small projects to a temporary folder, lets one CProjectEnumerator list them and
 * checks what CProjectListModel and the sorting CProjectModel make of that list. The enumerator is
 * shared by the tests, while each test builds its own model on it, so ticks do not carry over.
 * Project sizes arrive later through the event loop; tests that depend on them wait with
 * allSizesKnown. The order of the enumerator's rows is not assumed, and rows are looked up by
 * folder.
 */
#include "libapplogic/cprojectenumerator.h"
#include "libqmlbridge/cprojectlistmodel.h"
#include "libqmlbridge/cprojectmodel.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "projectfolders.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::QmlWrapper;
using namespace ProjectFolders;
using Tavrin::AppLogic::CProjectEnumerator;

namespace {

// A set time of day gives localProjectSource a full date and time to compare, not just the day.
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(10, 30));
}

} // namespace

// The folder names "Street", "Same", "Other", "NoPath" and "NoDate" serve as keys throughout. Each
// folder stands for one case of naming, date or data file path.
class TestProjectList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void baseNameOfDataFilePath_data();
    void baseNameOfDataFilePath();
    void rowsOfTheFixtureRoot_data();
    void rowsOfTheFixtureRoot();
    void sizesArriveRowByRow();
    void datesFollowTheLocaleInForce();
    void tickingRows();
    void tickingAllRows();
    void rebuildClearsTicks();
    void sortingByKey_data();
    void sortingByKey();
    void sortDirectionPerKey();
    void localProjectSource();

private:
    bool allSizesKnown() const;
    int rowOf(const QAbstractItemModel &model, const QString &folder) const;
    QStringList column(const QAbstractItemModel &model, int role) const;
    // Declared before the enumerator and so destroyed after it: the folder outlives the object
    // that reads it.
    QTemporaryDir m_dir;
    // Ends with a slash. rowOf and sortingByKey build and cut project paths on that assumption.
    QString m_root;
    // Shared by the tests, so a rebuild in one test can leave sizes still on their way in the
    // next.
    CProjectEnumerator m_enumerator;
};

void TestProjectList::initTestCase()
{
    initializeProjectFiles();
    m_root = m_dir.path() + "/projects/";
    // The arguments are folder, project name, data file path, id, creation date and client. The
    // names here differ from the folder names, so a mix-up of the two shows.
    QVERIFY(writeProject(m_root + "Street", "Street12", "DB\\KA_Street12.db3", "{s}",
                         day(2023, 3, 1), "alpha client"));
    QVERIFY(writeProject(m_root + "Same", "KA_Street12", "DB\\KA_Street12.db3", "{k}",
                         day(2022, 6, 30), "Delta"));
    // A date far in the future leaves room for the project without a date, which sorts as today,
    // to fall before it.
    QVERIFY(writeProject(m_root + "Other", "Other", "DB\\KA_Street12.db3", "{o}", day(2099, 1, 1),
                         "charlie"));
    QVERIFY(writeProject(m_root + "NoPath", "beta", "", "{b}", day(2023, 1, 5), "Bravo"));
    // An invalid date and an empty client test how a row shows and sorts what the project does not
    // state.
    QVERIFY(writeProject(m_root + "NoDate", "Alpha", "plain.db3", "{a}", QDateTime(), ""));
    // Sizes: one and a half mebibytes, 3 GiB and 2 GiB; the rest only their project files.
    QVERIFY(sparseFile(m_root + "Street/DB/KA_Street12.db3",
                       1572864 - QFileInfo(m_root + "Street/project.zd").size()));
    // Both big files exceed the signed 32-bit maximum of 2147483647: 2 GiB is already 2147483648.
    // The 64-bit constants keep the shift itself from overflowing.
    QVERIFY(sparseFile(m_root + "Same/Media/big.mp4", Q_INT64_C(3) << 30));
    QVERIFY(sparseFile(m_root + "Other/Media/big.mp4", Q_INT64_C(2) << 30));
    // Not listed: no project file.
    QVERIFY(QDir().mkpath(m_root + "Logos"));
    // Comes after the files are written, because the project count is checked right after the path
    // is set.
    m_enumerator.setProjectsRootPath(m_root);
    QCOMPARE(m_enumerator.projectCount(), 5);
    // Later rebuilds then see only their own sizes arrive.
    QTRY_VERIFY(allSizesKnown());
}

// Size 0 stands for not yet known. That works because each project has at least its project file,
// so a size that has arrived is above 0.
bool TestProjectList::allSizesKnown() const
{
    for (int i = 0; i < m_enumerator.projectCount(); ++i) {
        if (m_enumerator.projectXMLData(i)->projectSize() == 0)
            return false;
    }
    return true;
}

// Compares whole paths with the closing slash. An unknown folder gives -1, which model.index turns
// into an invalid index.
int TestProjectList::rowOf(const QAbstractItemModel &model, const QString &folder) const
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(CProjectListModel::RoleProjectPath).toString()
            == m_root + folder + '/')
            return row;
    }
    return -1;
}

// Takes the base class so that it reads the sorting proxy as well as the list model, in the row
// order of the one given.
QStringList TestProjectList::column(const QAbstractItemModel &model, int role) const
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

// The last separator of either kind ends the folder part, so "a/b\c/name.db3" gives "name". Then
// the last dot cuts the extension, "x.y.db3" giving "x.y", unless that dot is the first character.
void TestProjectList::baseNameOfDataFilePath_data()
{
    QTest::addColumn<QString>("dataFilePath");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("backslash") << "DB\\KA_Street12.db3"
                               << "KA_Street12";
    QTest::newRow("slash") << "DB/KA_Street12.db3"
                           << "KA_Street12";
    QTest::newRow("both, slash later") << "a/b\\c/name.db3"
                                       << "name";
    QTest::newRow("no separator") << "plain.db3"
                                  << "plain";
    QTest::newRow("only a leading dot") << ".db3"
                                        << ".db3";
    QTest::newRow("two dots") << "DB\\x.y.db3"
                              << "x.y";
    QTest::newRow("no extension") << "DB\\name"
                                  << "name";
    QTest::newRow("ends with separator") << "DB\\"
                                         << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestProjectList::baseNameOfDataFilePath()
{
    QFETCH(QString, dataFilePath);
    QFETCH(QString, baseName);
    QCOMPARE(CProjectListModel::extractProjectNameFromDataFilePath(dataFilePath), baseName);
}

// A day as the unit's locale writes it, the year in full (never Qt's "Wed Mar 1 2023").
static QString localDate(const QDate &day)
{
    // Uses the locale in force when the data rows are built, shortly before the model formats the
    // same dates. Both sides agree only while the locale stays the same between the two.
    return Tavrin::Shared::CLocaleSupport::getCurrentLocale().toString(
            day, Tavrin::Shared::CLocaleSupport::getDateFormat());
}

// The list shows the data file's base name if it ends with the project name: "KA_Street12" ends
// with "Street12" and replaces it. "KA_Street12" does not end with "Other", so that project keeps
// its own name, as does one without a data file path.
void TestProjectList::rowsOfTheFixtureRoot_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("created");
    QTest::newRow("base name ends with the name") << "Street"
                                                  << "KA_Street12"
                                                  << "alpha client" << localDate(QDate(2023, 3, 1));
    QTest::newRow("equal names") << "Same"
                                 << "KA_Street12"
                                 << "Delta" << localDate(QDate(2022, 6, 30));
    QTest::newRow("unrelated name") << "Other"
                                    << "Other"
                                    << "charlie" << localDate(QDate(2099, 1, 1));
    QTest::newRow("empty data file path") << "NoPath"
                                          << "beta"
                                          << "Bravo" << localDate(QDate(2023, 1, 5));
    QTest::newRow("no creation date") << "NoDate"
                                      << "Alpha"
                                      << ""
                                      << "N/A";
}

void TestProjectList::rowsOfTheFixtureRoot()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, client);
    QFETCH(QString, created);
    CProjectListModel model(&m_enumerator);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 5);
    // An unknown folder would give an invalid index, which the next check catches before the index
    // is used.
    const QModelIndex index = model.index(rowOf(model, folder));
    QVERIFY(index.isValid());
    QCOMPARE(index.data(CProjectListModel::RoleProjectName).toString(), name);
    QCOMPARE(index.data(CProjectListModel::RoleClientName).toString(), client);
    QCOMPARE(index.data(CProjectListModel::RoleCreationDate).toString(), created);
    QCOMPARE(index.data(CProjectListModel::RoleSelected), QVariant(false));
    // The values are reached through the model's own roles; a plain item view would find no text
    // to display.
    QVERIFY(!index.data(Qt::DisplayRole).isValid());
    QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
    QVERIFY(!model.index(7).data(CProjectListModel::RoleProjectName).isValid());
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.value(CProjectListModel::RoleProjectName), QByteArray("modelData_ProjectName"));
    // The raw size and date answer through data() and serve as sort keys, but have no name for QML
    // to use.
    QVERIFY(!names.contains(CProjectListModel::RoleProjectSizeRaw));
    QVERIFY(!names.contains(CProjectListModel::RoleCreationDateRaw));
}

// Rebuilding the list forgets the sizes. They come back one at a time, and each arrival may redraw
// just its own row.
void TestProjectList::sizesArriveRowByRow()
{
    CProjectListModel model(&m_enumerator);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    m_enumerator.buildProjectList();
    // Taken after the rebuild, as an index from before it may no longer be valid.
    const QModelIndex street = model.index(rowOf(model, "Street"));
    // The event loop has not run since the rebuild, so the size is still open: an empty text for
    // display and 0 as the raw value.
    QCOMPARE(street.data(CProjectListModel::RoleProjectSize).toString(), QString());
    QCOMPARE(street.data(CProjectListModel::RoleProjectSizeRaw).toULongLong(), 0ull);
    QTRY_VERIFY(allSizesKnown());
    // One signal for each of the five projects, so the rebuild itself may not add a dataChanged of
    // its own.
    QCOMPARE(changed.size(), 5);
    for (const QList<QVariant> &signal : changed) {
        QCOMPARE(signal.at(0).toModelIndex(), signal.at(1).toModelIndex());
        QCOMPARE(signal.at(2).value<QVector<int>>(),
                 QVector<int>{CProjectListModel::RoleProjectSize});
    }
    // Shown in mebibytes with two decimals: 1572864 / 1048576 = 1.50.
    QCOMPARE(street.data(CProjectListModel::RoleProjectSize).toString(), QStringLiteral("1.50"));
    QCOMPARE(street.data(CProjectListModel::RoleProjectSizeRaw).toULongLong(), 1572864ull);
    const QModelIndex same = model.index(rowOf(model, "Same"));
    // More than 3 GiB, because the project file counts along with the media file.
    QVERIFY(same.data(CProjectListModel::RoleProjectSizeRaw).toULongLong() > (3ull << 30));
}

// Rows drawn in one locale are drawn again when another comes into force, as a project opened
// under the list brings its own.
void TestProjectList::datesFollowTheLocaleInForce()
{
    Tavrin::Shared::GlobalLocaleData *locales = Tavrin::Shared::GlobalLocaleData::instance();
    // The locale is global to the process, so it is kept here to be put back for the later tests.
    const QLocale before = locales->locale();
    locales->setDeviceLocale(QLocale(QLocale::German, QLocale::Germany));
    CProjectListModel model(&m_enumerator);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex street = model.index(rowOf(model, "Street"));
    QCOMPARE(street.data(CProjectListModel::RoleCreationDate).toString(),
             QStringLiteral("01.03.2023"));
    // Attached after the switch to German, so what it records begins with the switch to British
    // English.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    locales->setDeviceLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString shown = street.data(CProjectListModel::RoleCreationDate).toString();
    // Put back before the next checks, since a failing check leaves the function at once. The date
    // was read into a variable first, while the British locale was still in force.
    locales->setDeviceLocale(before);
    QCOMPARE(shown, QStringLiteral("01/03/2023"));
    // Putting the old locale back can signal again, so the number is open and the first signal is
    // the one examined. It has to span the rows from first to last.
    QVERIFY(changed.size() >= 1);
    const QList<QVariant> first = changed.first();
    QCOMPARE(first.at(0).toModelIndex().row(), 0);
    QCOMPARE(first.at(1).toModelIndex().row(), model.rowCount() - 1);
    QVERIFY(first.at(2).value<QVector<int>>().contains(CProjectListModel::RoleCreationDate));
}

void TestProjectList::tickingRows()
{
    CProjectListModel model(&m_enumerator);
    QSignalSpy count(&model, &CProjectListModel::selectedNumChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex other = model.index(rowOf(model, "Other"));
    const QModelIndex street = model.index(rowOf(model, "Street"));
    QVERIFY(model.setData(other, true, CProjectListModel::RoleSelected));
    // An integer 1 counts as ticked, just like true.
    QVERIFY(model.setData(street, 1, CProjectListModel::RoleSelected));
    QCOMPARE(model.selectedNum(), 2);
    QCOMPARE(count.size(), 2);
    // The signal carries the new count, not the change.
    QCOMPARE(count.last().first().toInt(), 2);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(2).value<QVector<int>>(),
             QVector<int>{CProjectListModel::RoleSelected});

    // Ticking a ticked row succeeds but changes nothing, so neither signal may fire again.
    QVERIFY(model.setData(other, true, CProjectListModel::RoleSelected));
    QCOMPARE(count.size(), 2);
    QCOMPARE(changed.size(), 2);

    QStringList paths{m_root + "Other/", m_root + "Street/"};
    QStringList names{"Other", "KA_Street12"};
    // Selected projects come in row order, not in the order of ticking. Which of the two rows is
    // first depends on the enumerator, so the expected lists are swapped to match.
    if (other.row() > street.row()) {
        std::swap(paths[0], paths[1]);
        std::swap(names[0], names[1]);
    }
    QCOMPARE(model.getSelectedProjectsPaths(), paths);
    // The names are those the list shows, hence "KA_Street12" and not the project file's
    // "Street12".
    QCOMPARE(model.getSelectedProjectsNames(), names);
    QCOMPARE(other.data(CProjectListModel::RoleSelected), QVariant(true));

    QVERIFY(model.setData(other, false, CProjectListModel::RoleSelected));
    QVERIFY(model.setData(street, false, CProjectListModel::RoleSelected));
    QCOMPARE(model.selectedNum(), 0);
    QCOMPARE(count.last().first().toInt(), 0);

    // An invalid index and a role other than the selection are refused, and the count stays at 0.
    QVERIFY(!model.setData(QModelIndex(), true, CProjectListModel::RoleSelected));
    QVERIFY(!model.setData(other, true, CProjectListModel::RoleProjectName));
    QCOMPARE(model.selectedNum(), 0);
}

void TestProjectList::tickingAllRows()
{
    CProjectListModel model(&m_enumerator);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&model, &CProjectListModel::selectedNumChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.selectAllItems();
    QCOMPARE(model.selectedNum(), 5);
    // One signal covers rows 0 to 4, in place of one per row.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(4));
    QCOMPARE(count.last().first().toInt(), 5);
    QCOMPARE(model.getSelectedProjectsPaths().size(), 5);
    // One row cleared by hand, then all cleared: the count follows both.
    QVERIFY(model.setData(model.index(2), false, CProjectListModel::RoleSelected));
    QCOMPARE(model.selectedNum(), 4);
    model.selectAllItems(false);
    QCOMPARE(model.selectedNum(), 0);
    QVERIFY(model.getSelectedProjectsNames().isEmpty());

    // Declared before its model, so it outlives it. The folder does not exist, which has to give
    // an empty list.
    CProjectEnumerator empty;
    empty.setProjectsRootPath(m_dir.filePath("nothing"));
    CProjectListModel emptyModel(&empty);
    QAbstractItemModelTester emptyTester(&emptyModel,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy emptyCount(&emptyModel, &CProjectListModel::selectedNumChanged);
    QSignalSpy emptyChanged(&emptyModel, &QAbstractItemModel::dataChanged);
    // Without rows there is no range to report, so dataChanged stays silent. The count is still
    // announced on each call, twice in all and both times as 0.
    for (bool check : {false, true}) {
        emptyModel.selectAllItems(check);
        QCOMPARE(emptyModel.selectedNum(), 0);
        QCOMPARE(emptyCount.last().first().toInt(), 0);
    }
    QCOMPARE(emptyCount.size(), 2);
    QCOMPARE(emptyChanged.size(), 0);
}

// Ticks do not survive a rebuild. The rows may stand for other projects afterwards, and an old
// tick would then select the wrong one.
void TestProjectList::rebuildClearsTicks()
{
    CProjectListModel model(&m_enumerator);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.selectAllItems(true);
    QSignalSpy count(&model, &CProjectListModel::selectedNumChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.refreshModel();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.selectedNum(), 0);
    // The count drops from 5 to 0 without selectedNumChanged, so whoever shows it has to read it
    // again on modelReset.
    QCOMPARE(count.size(), 0);
    QVERIFY(model.getSelectedProjectsPaths().isEmpty());
    QCOMPARE(model.index(0).data(CProjectListModel::RoleSelected), QVariant(false));
}

// Each entry is the folder expected at that row. A bar joins folders with equal or nearly equal
// keys, where either may come first.
void TestProjectList::sortingByKey_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("ascending");
    QTest::newRow("name, ignoring case")
            << int(CProjectListModel::RoleProjectName)
            << QStringList{"NoDate", "NoPath", "Same|Street", "Same|Street", "Other"};
    // "NoDate" has an empty client and leads. Then come alpha client, Bravo, charlie and Delta, an
    // order that holds only if case is ignored.
    QTest::newRow("client") << int(CProjectListModel::RoleClientName)
                            << QStringList{"NoDate", "Street", "NoPath", "Other", "Same"};
    // "NoDate" counts as today and so falls between "Street" of 2023 and "Other" of 2099.
    QTest::newRow("creation date, none is today")
            << int(CProjectListModel::RoleCreationDateRaw)
            << QStringList{"Same", "NoPath", "Street", "NoDate", "Other"};
    // The two projects with nothing but a project file are too close to tell apart; 1.5 MiB, 2 GiB
    // and 3 GiB follow.
    QTest::newRow("size") << int(CProjectListModel::RoleProjectSizeRaw)
                          << QStringList{"NoPath|NoDate", "NoPath|NoDate", "Street", "Other",
                                         "Same"};
}

void TestProjectList::sortingByKey()
{
    QFETCH(int, role);
    QFETCH(QStringList, ascending);
    CProjectListModel model(&m_enumerator);
    // rebuildClearsTicks has refreshed the shared list, so sizes may still be arriving and the
    // size key would not be settled.
    QTRY_VERIFY(allSizesKnown());
    CProjectModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&model);
    proxy.setSortRole(role);
    proxy.sort();
    const QStringList paths = column(proxy, CProjectListModel::RoleProjectPath);
    QCOMPARE(paths.size(), ascending.size());
    for (int i = 0; i < paths.size(); ++i) {
        // Cuts the root from the front and the slash from the end: root + "Street/" becomes
        // "Street".
        const QString folder = paths.at(i).mid(m_root.size()).chopped(1);
        QVERIFY2(ascending.at(i).split('|').contains(folder),
                 qPrintable(QStringLiteral("row %1: %2").arg(i).arg(folder)));
    }
}

// The proxy stores a sort direction for each role. toggleSortingOrder flips the one of the current
// role, and sort() applies it.
void TestProjectList::sortDirectionPerKey()
{
    CProjectListModel model(&m_enumerator);
    CProjectModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(CProjectListModel::RoleClientName);
    proxy.toggleSortingOrder();
    // Toggling does not sort; the stored direction wins over the argument.
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(proxy.sortOrder(), Qt::DescendingOrder);
    // Descending by client puts "Delta" first; had the argument counted, the empty client would
    // lead.
    QCOMPARE(proxy.index(0, 0).data(CProjectListModel::RoleClientName).toString(),
             QStringLiteral("Delta"));
    // Another key keeps its own direction.
    proxy.setSortRole(CProjectListModel::RoleProjectName);
    proxy.sort(0, Qt::DescendingOrder);
    QCOMPARE(proxy.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, 0).data(CProjectListModel::RoleProjectName).toString(),
             QStringLiteral("Alpha"));
    // The client key is still descending from its first toggle, so this second one takes it back
    // to ascending and the empty client comes first.
    proxy.setSortRole(CProjectListModel::RoleClientName);
    proxy.toggleSortingOrder();
    proxy.sort();
    QCOMPARE(proxy.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, 0).data(CProjectListModel::RoleClientName).toString(), QString());
    // A key without a stored direction starts ascending, so its first toggle descends.
    proxy.setSortRole(CProjectListModel::RoleDescription);
    proxy.toggleSortingOrder();
    proxy.sort();
    QCOMPARE(proxy.sortOrder(), Qt::DescendingOrder);
}

// Reads the same model through ILocalProjectSource, whose rows match those of the list, so rowOf
// finds the number to ask for.
void TestProjectList::localProjectSource()
{
    CProjectListModel model(&m_enumerator);
    const ILocalProjectSource &source = model;
    QCOMPARE(source.projectsRootPath(), m_root);
    QCOMPARE(source.projectCount(), 5);
    const int street = rowOf(model, "Street");
    QCOMPARE(source.projectId(street), QStringLiteral("{s}"));
    // The cloud gets the project file's name; the list shows the longer one of the data file.
    QCOMPARE(source.projectName(street), QStringLiteral("Street12"));
    QCOMPARE(model.data(model.index(street), CProjectListModel::RoleProjectName).toString(),
             QStringLiteral("KA_Street12"));
    QCOMPARE(source.projectPath(street), m_root + "Street/");
    // Compares date and time together, so the 10:30 has to survive the way through the project
    // file.
    QCOMPARE(source.projectCreationDate(street), day(2023, 3, 1));
    // Row 5 is one past the last and -1 is before the first; both give an empty or invalid value.
    QVERIFY(source.projectId(5).isEmpty());
    QVERIFY(!source.projectCreationDate(-1).isValid());
    // A model without an enumerator has to behave as an empty list. The cast gives the null
    // pointer its type for the constructor call.
    CProjectListModel unattached(static_cast<CProjectEnumerator *>(nullptr));
    QCOMPARE(unattached.rowCount(), 0);
    QVERIFY(unattached.projectsRootPath().isEmpty());
}

// These tests need an event loop for the sizes but no display, which QCoreApplication provides.
QTEST_GUILESS_MAIN(TestProjectList)
#include "tst_projectlist.moc"
