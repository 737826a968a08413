/*
 * Checks the model that holds project items and the proxy that sorts it, on rows built in memory
 * with no service involved. Fresh items go from the items() helper into updateModel(), which takes
 * them over, keeps an old row where the id is already known and deletes what it does not need. The
 * tests hold QPointers to see which objects died, and ids() reads the rows back through the item
 * role as a view would. Sorting fills a model the same way and puts the proxy on top of it.
 */
#include "libcloudclient/projectlistitem.h"
#include "libcloudclient/projectlistmodel.h"
#include "libcloudclient/projectmodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Web;

class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void mergeKeepsOldRows();
    void emptyMergeEmptiesTheModel();
    void duplicateFreshItems();
    void selectionAndSizes();
    void formatting_data();
    void formatting();
    void setterNotifiesOnChangeOnly();
    void sorting_data();
    void sorting();

private:
    static QList<ProjectListItem *> items(const QStringList &ids);
    static QStringList ids(const ProjectListModel &model);
};

// The items get no parent, so a list built here has to be handed to a model, which then decides
// which of them live on.
QList<ProjectListItem *> TestLists::items(const QStringList &ids)
{
    QList<ProjectListItem *> result;
    for (const QString &id : ids) {
        auto *item = new ProjectListItem;
        item->setProjectId(id);
        item->setProjectName(id.toLower());
        result << item;
    }
    return result;
}

QStringList TestLists::ids(const ProjectListModel &model)
{
    QStringList result;
    // Goes through index() and data() instead of items(), so a comparison of ids also covers what
    // the item role returns.
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), ProjectListModel::ItemRole)
                          .value<ProjectListItem *>()
                          ->projectId();
    return result;
}

void TestLists::mergeKeepsOldRows()
{
    ProjectListModel model;
    // The tester listens to the model's signals and reports a broken promise, such as a row count
    // that does not fit the announced change, as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel(items({"A", "B", "C"}));
    QPointer<ProjectListItem> a = model.items().at(0);
    QPointer<ProjectListItem> b = model.items().at(1);
    QPointer<ProjectListItem> c = model.items().at(2);
    // Upload id and tick are set on the old object alone, so finding them after the merge proves
    // that the row survived and was not rebuilt from fresh data.
    a->setUploadId(7);
    a->setProjectSelected(true);
    // Against the old rows A, B, C this list keeps A and C, drops B and adds D.
    const QList<ProjectListItem *> fresh = items({"A", "C", "D"});
    QPointer<ProjectListItem> freshA = fresh.at(0);
    QPointer<ProjectListItem> freshD = fresh.at(2);
    model.updateModel(fresh);
    QCOMPARE(ids(model), (QStringList{"A", "C", "D"}));
    // Compares addresses, not contents: the kept rows must be the same objects, while D is the
    // fresh one.
    QCOMPARE(model.items().at(0), a.data());
    QCOMPARE(model.items().at(1), c.data());
    QCOMPARE(model.items().at(2), freshD.data());
    // The unused twin of a kept row and the row that left the list are both deleted by the time
    // updateModel() returns, since no event loop runs in between.
    QVERIFY(freshA.isNull());
    QVERIFY(b.isNull());
    QCOMPARE(a->uploadId(), 7u);
    QVERIFY(a->projectSelected());
    QCOMPARE(model.roleNames().value(ProjectListModel::ItemRole),
             QByteArray("modelData_ProjectItem"));
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
}

void TestLists::emptyMergeEmptiesTheModel()
{
    ProjectListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel(items({"A", "B"}));
    QPointer<ProjectListItem> a = model.items().at(0);
    // Attached after the first fill, so the count covers the empty merge alone, which announces
    // two resets.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.updateModel({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(resets.size(), 2);
    QVERIFY(a.isNull());
    model.updateModel(items({"X"}));
    QPointer<ProjectListItem> x = model.items().at(0);
    model.resetProjectModel();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(x.isNull());
}

void TestLists::duplicateFreshItems()
{
    ProjectListModel model;
    model.updateModel(items({"A"}));
    QPointer<ProjectListItem> a = model.items().at(0);
    // Both fresh items carry the id of a row already there: the old object stays, one row results,
    // and both duplicates are deleted.
    const QList<ProjectListItem *> fresh = items({"A", "A"});
    QPointer<ProjectListItem> f1 = fresh.at(0);
    QPointer<ProjectListItem> f2 = fresh.at(1);
    model.updateModel(fresh);
    QCOMPARE(ids(model), QStringList{"A"});
    QCOMPARE(model.items().at(0), a.data());
    QVERIFY(f1.isNull() && f2.isNull());
}

void TestLists::selectionAndSizes()
{
    ProjectListModel model;
    model.updateModel(items({"A", "B", "C"}));
    model.items().at(0)->setProjectPath("/p/shared");
    model.items().at(2)->setProjectPath("/p/shared");
    // C is ticked before A, yet A must come first in the result: the order follows the rows, not
    // the ticks.
    model.items().at(2)->setProjectSelected(true);
    model.items().at(0)->setProjectSelected(true);
    const QList<ProjectListItem *> selected = model.getSelectedProjects();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0)->projectId(), QStringLiteral("A"));
    // The count follows every tick, also one cleared by a transfer, and rows that go.
    QCOMPARE(model.property("selectedCount").toInt(), 2);
    QSignalSpy counted(&model, SIGNAL(selectedCountChanged()));
    model.items().at(2)->setProjectSelected(false);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(model.property("selectedCount").toInt(), 1);
    // A, still ticked, leaves with this merge, and C was cleared before, so the count drops from 1
    // to 0.
    model.updateModel(items({"B", "C"}));
    QCOMPARE(model.property("selectedCount").toInt(), 0);
    model.items().at(0)->setProjectSelected(true);
    QCOMPARE(model.property("selectedCount").toInt(), 1);
    model.resetProjectModel();
    QCOMPARE(model.property("selectedCount").toInt(), 0);
    model.updateModel(items({"A", "B", "C"}));
    model.items().at(0)->setProjectPath("/p/shared");
    model.items().at(2)->setProjectPath("/p/shared");
    // One answer serves the two rows that share the path, while B keeps 0. As text, 5242880 /
    // 1048576 gives 5.00.
    model.onGotSizeOfPath("/p/shared", 5242880);
    QCOMPARE(model.items().at(0)->diskUsageLocalFormattedString(), QStringLiteral("5.00"));
    QCOMPARE(model.items().at(2)->diskUsageLocal(), 5242880ull);
    QCOMPARE(model.items().at(1)->diskUsageLocal(), 0ull);
}

// The text is the byte count divided by 1048576, with two decimals: 1572864 becomes 1.50.
void TestLists::formatting_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "0.00";
    QTest::newRow("one and a half") << quint64(1572864) << "1.50";
    QTest::newRow("five") << quint64(5242880) << "5.00";
}

void TestLists::formatting()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    ProjectListItem item;
    item.setDiskUsageWeb(bytes);
    QCOMPARE(item.diskUsageWebFormattedString(), text);
}

void TestLists::setterNotifiesOnChangeOnly()
{
    ProjectListItem item;
    QCOMPARE(item.creationDateFormattedString(), QStringLiteral("N/A"));
    QSignalSpy changed(&item, &ProjectListItem::creationDateChanged);
    const QDateTime date(QDate(2024, 3, 5), QTime(10, 0));
    item.setCreationDate(date);
    // The second call brings the same date and must stay silent, which leaves one signal in the
    // spy.
    item.setCreationDate(date);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(item.creationDateFormattedString(), date.date().toString(Qt::TextDate));
}

void TestLists::sorting_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("name ignores case")
            << int(ProjectModel::RoleProjectName) << QStringList{"alpha", "Beta", "gamma"};
    // Beta has 3 << 30 = 3221225472 bytes, more than a signed 32-bit number holds. Cut to 32 bits
    // it would turn negative and sort first instead of last.
    QTest::newRow("local size") << int(ProjectModel::RoleProjectSizeLocal)
                                << QStringList{"alpha", "gamma", "Beta"};
    QTest::newRow("cloud size") << int(ProjectModel::RoleProjectSizeWeb)
                                << QStringList{"Beta", "alpha", "gamma"};
    QTest::newRow("creation date, no date first")
            << int(ProjectModel::RoleCreationDate) << QStringList{"Beta", "gamma", "alpha"};
    // No row is ticked, so the keys are equal and the order of the source rows has to survive the
    // sort.
    QTest::newRow("selected keeps source order")
            << int(ProjectModel::RoleSelected) << QStringList{"gamma", "Beta", "alpha"};
}

void TestLists::sorting()
{
    QFETCH(int, role);
    QFETCH(QStringList, order);
    ProjectListModel model;
    const QList<ProjectListItem *> list = items({"1", "2", "3"});
    list[0]->setProjectName("gamma");
    list[0]->setDiskUsageLocal(20);
    list[1]->setProjectName("Beta");
    list[1]->setDiskUsageLocal(3ull << 30);
    list[2]->setProjectName("alpha");
    list[2]->setDiskUsageLocal(10);
    list[0]->setDiskUsageWeb(7);
    list[1]->setDiskUsageWeb(1);
    list[2]->setDiskUsageWeb(5);
    list[0]->setCreationDate(QDateTime(QDate(2023, 1, 2), QTime(9, 0), Qt::UTC));
    list[2]->setCreationDate(QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC));
    model.updateModel(list);
    ProjectModel proxy;
    proxy.setSourceModel(&model);
    // The role comes before sort(), so that the rows are ordered by the key under test.
    proxy.setSortRole(role);
    proxy.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.data(proxy.index(row, 0), ProjectListModel::ItemRole)
                         .value<ProjectListItem *>()
                         ->projectName();
    QCOMPARE(names, order);
}

// Runs on a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
