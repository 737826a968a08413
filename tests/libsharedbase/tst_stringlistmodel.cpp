/*
 * Checks a string list model through its C++ calls, its maxlinenumber property and the signals it
 * emits. The test functions share no state: each builds its own model, so they do not depend on
 * their order. A function ending in _data fills a table, and QtTest runs the function of the same
 * name without that ending once per row. The two line limits are tested together because one is
 * the ceiling for the other.
 */
#include "libsharedbase/types/qmlstringlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Tavrin::Shared::QmlStringListModel;

class TestStringListModel : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void maxLineNumber_data();
    void maxLineNumber();
    void allFavoritesOnlyGrows_data();
    void allFavoritesOnlyGrows();
    void insertions();
    void removal_data();
    void removal();
    void containsCase();
    void setDataResets();
};

void TestStringListModel::defaults()
{
    QmlStringListModel model;
    QCOMPARE(model.getMaxLineNumber(), 3);
    // Read by name too, as QML does: an unknown name would give an invalid QVariant, whose toInt()
    // is 0 and not 3.
    QCOMPARE(model.property("maxlinenumber").toInt(), 3);
    QCOMPARE(model.getMaxLineNumberAllFavorites(), 14);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.parent());
}

void TestStringListModel::maxLineNumber_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("emitted");
    QTest::newRow("zero clamps to one") << QList<int>({0}) << 1 << 1;
    QTest::newRow("negative clamps to one") << QList<int>({-4}) << 1 << 1;
    QTest::newRow("above ceiling") << QList<int>({20}) << 14 << 1;
    QTest::newRow("in range") << QList<int>({5}) << 5 << 1;
    QTest::newRow("same as current") << QList<int>({3}) << 3 << 0;
    // The signal follows the requested value, not the stored one: the first 20 stores 14, and the
    // second 20 differs from 14, so it signals again though 14 stays. Writing 14 twice signals
    // once.
    QTest::newRow("twenty twice signals twice") << QList<int>({20, 20}) << 14 << 2;
    QTest::newRow("ceiling itself") << QList<int>({14, 14}) << 14 << 1;
}

void TestStringListModel::maxLineNumber()
{
    QFETCH(QList<int>, values);
    QFETCH(int, expected);
    QFETCH(int, emitted);
    QmlStringListModel model;
    QSignalSpy spy(&model, &QmlStringListModel::maxLineNumberChanged);
    for (int value : values)
        model.setProperty("maxlinenumber", value);
    QCOMPARE(model.getMaxLineNumber(), expected);
    QCOMPARE(spy.size(), emitted);
}

void TestStringListModel::allFavoritesOnlyGrows_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("emitted");
    QTest::newRow("smaller ignored") << 10 << 14 << 0;
    QTest::newRow("equal ignored") << 14 << 14 << 0;
    QTest::newRow("larger taken") << 20 << 20 << 1;
}

void TestStringListModel::allFavoritesOnlyGrows()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, emitted);
    QmlStringListModel model;
    // 12 lies under the default ceiling of 14, so it is stored as it is and shows below that a
    // ceiling change leaves the current limit alone.
    model.setMaxLineNumber(12);
    QSignalSpy spy(&model, &QmlStringListModel::maxLineNumberAllFavoritesChanged);
    model.setMaxLineNumberAllFavorites(value);
    QCOMPARE(model.getMaxLineNumberAllFavorites(), expected);
    QCOMPARE(spy.size(), emitted);
    QCOMPARE(model.getMaxLineNumber(), 12);
    model.setMaxLineNumber(18);
    // The ceiling in force shows in what it lets through: 18 is cut to 14 where the ceiling
    // stayed, and passes whole where it grew to 20.
    QCOMPARE(model.getMaxLineNumber(), qMin(18, expected));
}

void TestStringListModel::insertions()
{
    QmlStringListModel model;
    // Checks the model's signals and indexes at every change and reports an inconsistency as a
    // test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.push_back("one");
    QCOMPARE(model.stringList(), QStringList({"one"}));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserted.size(), 1);
    model.push_front("two");
    model.push_front("one");
    QCOMPARE(model.stringList(), QStringList({"one", "two", "one"}));
    // The two push_front calls reset the model, while push_back before them only inserted a row.
    // Equal strings are kept as separate rows.
    QCOMPARE(resets.size(), 2);
    model.push_back("three");
    QCOMPARE(model.stringList(), QStringList({"one", "two", "one", "three"}));
}

void TestStringListModel::removal_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("first") << 0 << true << QStringList({"b", "c"});
    QTest::newRow("last") << 2 << true << QStringList({"a", "b"});
    QTest::newRow("minus one") << -1 << false << QStringList({"a", "b", "c"});
    QTest::newRow("row count") << 3 << false << QStringList({"a", "b", "c"});
}

void TestStringListModel::removal()
{
    QFETCH(int, index);
    QFETCH(bool, expected);
    QFETCH(QStringList, remaining);
    QmlStringListModel model;
    model.setStringList({"a", "b", "c"});
    QCOMPARE(model.remove(index), expected);
    QCOMPARE(model.stringList(), remaining);
}

void TestStringListModel::containsCase()
{
    QmlStringListModel model;
    model.push_back("ABC");
    QVERIFY(!model.contains("abc"));
    QVERIFY(!model.contains("abc", Qt::CaseSensitive));
    QVERIFY(model.contains("abc", Qt::CaseInsensitive));
    QVERIFY(model.contains("ABC"));
}

void TestStringListModel::setDataResets()
{
    QmlStringListModel model;
    model.setStringList({"a", "b"});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QVERIFY(model.setData(model.index(1), "x"));
    QCOMPARE(model.stringList(), QStringList({"a", "x"}));
    QCOMPARE(resets.size(), 1);
    // Row 5 is outside the two-row list: the call returns false, yet a reset is still signalled,
    // which brings the count to 2.
    QVERIFY(!model.setData(model.index(5), "y", Qt::EditRole));
    QCOMPARE(resets.size(), 2);
}

QTEST_GUILESS_MAIN(TestStringListModel)
#include "tst_stringlistmodel.moc"
