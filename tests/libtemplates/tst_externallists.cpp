/*
 * Checks how external lists travel from a database file through ODBC and ExternalListReader into a
 * built template. The list files are written with SQLite under .mdb names and MdbReader is pointed
 * at the SQLite ODBC driver, so no real Access file is needed. Two pieces of state outlive a
 * single test: the driver chosen in MdbReader, which init() sets again, and the reader's cache,
 * which is keyed by full path. Because of that cache a test has to use a file name no other test
 * reads, or it gets the other test's rows.
 */
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/externallistreader.h"
#include "libtemplates/mdbreader.h"

#include "libmisc/capplicationdirectories.h"

#include "testsupport/logcapture.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

using namespace Tavrin::Templates;

namespace {

// One row of a fixture list; writeListFile() fills the remaining columns with constants or derives
// them from these values. sortOrder is a QVariant so that a test can store NULL or text that is no
// number.
struct Row
{
    QString item;
    QString caption;
    QVariant sortOrder;
};

// A list file as the SQLite ODBC driver reads it: table "Tabelle1" with the ten list columns.
bool writeListFile(const QString &path, const QList<Row> &rows)
{
    // Stays false when the file cannot be opened and turns false on a failing statement. CREATE
    // TABLE fails on a file that already has the table, so a path can be written once unless the
    // file is removed first.
    bool ok = false;
    {
        // The handle and the query live in this inner block because they must be gone before
        // removeDatabase() below; Qt warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec("CREATE TABLE Tabelle1 (LIST_PK TEXT, LIST_Name TEXT, LIST_Item TEXT, "
                            "LIST_Caption TEXT, LIST_Description TEXT, LIST_Comment TEXT, "
                            "LIST_Internal TEXT, LIST_Color TEXT, LIST_Icon_ID TEXT, "
                            "LIST_SortOrder TEXT)");
            int n = 0;
            for (const Row &row : rows) {
                query.prepare("INSERT INTO Tabelle1 VALUES (?, 'L', ?, ?, 'd', 'c', ?, 'red', "
                              "'i', ?)");
                // Keys count up in insertion order: the first row is "pk1", the second "pk2".
                // Tests use them to see which written row ended up where.
                query.addBindValue(QString("pk%1").arg(++n));
                query.addBindValue(row.item);
                query.addBindValue(row.caption);
                query.addBindValue("int-" + row.item);
                // An invalid QVariant is bound as NULL; a number is stored as text because the
                // column is declared TEXT.
                query.addBindValue(row.sortOrder);
                ok = ok && query.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("fixture");
    return ok;
}

QStringList items(const QList<ExternalListItem> &list)
{
    QStringList result;
    for (const ExternalListItem &e : list)
        result.append(e.item);
    return result;
}

} // namespace

class TestExternalLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readsThroughOdbc();
    void sortModes_data();
    void sortModes();
    void missingFileIsLookedForAgain();
    void listIsReadOncePerProcess();
    void sortOrderThatIsNoNumberIsZero();
    void longCaptionIsCut();
    void typedColumnsReadAsText();
    void namesOutsideTheListsFolderAreRejected_data();
    void namesOutsideTheListsFolderAreRejected();
    void specialCharactersInPath();
    void namesTheConnectionTextCannotCarry_data();
    void namesTheConnectionTextCannotCarry();
    void connectionStringBracesValues_data();
    void connectionStringBracesValues();
    void accessDriverIsFoundOnThisMachine();
    void builderReadsFlaggedColumns_data();
    void builderReadsFlaggedColumns();
    void concurrentReadersEachSortTheirOwnCopy();

private:
    QString listPath(const QString &name) const { return m_lists + "/" + name; }

    QTemporaryDir m_dir;
    QString m_lists;
};

void TestExternalLists::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user directory has to be set first: the settings directory is asked for afterwards, and
    // the lists folder below it must be the one ExternalListReader looks in.
    CApplicationDirectories::setUserDir(m_dir.path());
    m_lists = CApplicationDirectories::settingsDirectory() + "lists";
    QVERIFY(QDir().mkpath(m_lists));
}

// QtTest calls this before each test function and each data row, which undoes the driver change
// made by accessDriverIsFoundOnThisMachine().
void TestExternalLists::init()
{
    MdbReader::setDriver("SQLite3", "Database");
}

void TestExternalLists::readsThroughOdbc()
{
    QVERIFY(writeListFile(listPath("plain.mdb"), {{"a", "Alpha", 2}, {"b", "Beta", 1}}));
    // Sorting by caption puts "Alpha" first although its sort order 2 is the higher one, so the
    // first entry is the row with key "pk1".
    const QList<ExternalListItem> list =
            ExternalListReader::readList("plain.mdb", ExternalListReader::SortByCaption);
    QCOMPARE(list.size(), 2);
    const ExternalListItem &alpha = list.first();
    QCOMPARE(alpha.uniqueId, QString("pk1"));
    QCOMPARE(alpha.item, QString("a"));
    QCOMPARE(alpha.caption, QString("Alpha"));
    QCOMPARE(alpha.description, QString("d"));
    QCOMPARE(alpha.comment, QString("c"));
    QCOMPARE(alpha.internalValue, QString("int-a"));
    QCOMPARE(alpha.color, QString("red"));
    QCOMPARE(alpha.iconId, QString("i"));
    QCOMPARE(alpha.sortOrder, 2);
}

void TestExternalLists::sortModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("ordinal") << int(ExternalListReader::SortByOrdinalIndex)
                             << QStringList({"one", "two", "three"});
    QTest::newRow("caption") << int(ExternalListReader::SortByCaption)
                             << QStringList({"two", "three", "one"});
    // The mode is a plain int, so a value outside the two named modes can reach the reader; it
    // falls back to captions.
    QTest::newRow("other mode sorts by caption") << 7 << QStringList({"two", "three", "one"});
}

void TestExternalLists::sortModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    // The data rows of this test share one file; writing it a second time would fail because the
    // table exists.
    if (!QFileInfo::exists(listPath("sorted.mdb"))) {
        // Captions in code-unit order: upper case before lower case.
        QVERIFY(writeListFile(listPath("sorted.mdb"),
                              {{"three", "Zeta", 3}, {"one", "b", 1}, {"two", "A", 2}}));
    }
    // Ordinals 1, 2, 3 give one, two, three. Captions "A" < "Zeta" < "b" give two, three, one; a
    // comparison that ignores case would put "b" before "Zeta".
    QCOMPARE(items(ExternalListReader::readList("sorted.mdb", mode)), order);
}

void TestExternalLists::missingFileIsLookedForAgain()
{
    // The empty result for a missing file must not enter the cache, or the second call would still
    // return nothing after the file has appeared.
    QVERIFY(ExternalListReader::readList("later.mdb", 0).isEmpty());
    QVERIFY(writeListFile(listPath("later.mdb"), {{"x", "X", 1}}));
    QCOMPARE(items(ExternalListReader::readList("later.mdb", 0)), QStringList({"x"}));
}

void TestExternalLists::listIsReadOncePerProcess()
{
    QVERIFY(writeListFile(listPath("once.mdb"), {{"x", "X", 1}}));
    QCOMPARE(items(ExternalListReader::readList("once.mdb", 0)), QStringList({"x"}));
    // The file is replaced under the same path by one with two other rows. That the last read
    // still returns "x" shows the answer comes from the cache and not from the disk.
    QVERIFY(QFile::remove(listPath("once.mdb")));
    QVERIFY(writeListFile(listPath("once.mdb"), {{"y", "Y", 1}, {"z", "Z", 2}}));
    QCOMPARE(items(ExternalListReader::readList("once.mdb", 0)), QStringList({"x"}));
}

void TestExternalLists::sortOrderThatIsNoNumberIsZero()
{
    QVERIFY(writeListFile(listPath("nulls.mdb"),
                          {{"n", "N", QVariant()}, {"t", "T", "abc"}, {"f", "F", 5}}));
    // Mode 0 sorts by caption: "F", "N", "T". That puts the valid 5 first, followed by the NULL
    // and "abc", which both read as 0.
    const QList<ExternalListItem> list = ExternalListReader::readList("nulls.mdb", 0);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).sortOrder, 5);
    QCOMPARE(list.at(1).sortOrder, 0);
    QCOMPARE(list.at(2).sortOrder, 0);
}

void TestExternalLists::longCaptionIsCut()
{
    const QString caption(1500, QLatin1Char('c'));
    QVERIFY(writeListFile(listPath("long.mdb"), {{"l", caption, 1}}));
    const QList<ExternalListItem> list = ExternalListReader::readList("long.mdb", 0);
    QCOMPARE(list.size(), 1);
    // Of 1500 characters the first 1023 remain; the row itself is kept.
    QCOMPARE(list.first().caption, caption.left(1023));
}

void TestExternalLists::typedColumnsReadAsText()
{
    // Columns of other types than text come as the driver writes them; NULL is a null text.
    {
        // Written by hand because writeListFile() declares its columns as TEXT, while this case
        // needs INTEGER and REAL ones. The block again ends before the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "typed");
        db.setDatabaseName(listPath("typed.mdb"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE Tabelle1 (LIST_PK INTEGER, LIST_Name TEXT, "
                           "LIST_Item TEXT, LIST_Caption TEXT, LIST_Description TEXT, "
                           "LIST_Comment TEXT, LIST_Internal REAL, LIST_Color TEXT, "
                           "LIST_Icon_ID TEXT, LIST_SortOrder INTEGER)"));
        QVERIFY(query.exec("INSERT INTO Tabelle1 VALUES (17, 'L', 'x', 'X', NULL, 'c', 2.5, "
                           "'red', 'i', 7)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("typed");
    const QList<ExternalListItem> list = ExternalListReader::readList("typed.mdb", 0);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().uniqueId, QString("17"));
    QCOMPARE(list.first().internalValue, QString("2.5"));
    QCOMPARE(list.first().sortOrder, 7);
    // isNull() and not isEmpty(): a NULL must stay distinguishable from an empty text.
    QVERIFY(list.first().description.isNull());
    QCOMPARE(list.first().comment, QString("c"));
}

void TestExternalLists::namesOutsideTheListsFolderAreRejected_data()
{
    // Names the reader must turn down: paths with either kind of slash, a bare "..", a control
    // character and the empty name.
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../outside.mdb";
    QTest::newRow("absolute") << QString(); // filled in with the real path below
    QTest::newRow("sub folder") << "sub/inner.mdb";
    QTest::newRow("backslash") << "..\\outside.mdb";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("control character") << "out\nside.mdb";
    QTest::newRow("empty") << "";
}

void TestExternalLists::namesOutsideTheListsFolderAreRejected()
{
    QFETCH(QString, name);
    const QString outside = m_dir.filePath("outside.mdb");
    if (!QFileInfo::exists(outside)) {
        // The files behind "absolute" and "sub folder" exist and hold a row, so an empty result
        // comes from refusing the name and not from a missing file.
        QVERIFY(writeListFile(outside, {{"secret", "S", 1}}));
        QVERIFY(QDir().mkpath(listPath("sub")));
        QVERIFY(writeListFile(listPath("sub/inner.mdb"), {{"inner", "I", 1}}));
    }
    if (QTest::currentDataTag() == QLatin1String("absolute"))
        name = outside;
    // Starts after the fixtures are written, so the lines it holds come from the two calls below.
    // A refusal has to leave a trace in the log.
    LogCapture capture;
    QCOMPARE(ExternalListReader::resolvePath(name), QString());
    QVERIFY(ExternalListReader::readList(name, 0).isEmpty());
    QVERIFY(!capture.lines().isEmpty());
}

void TestExternalLists::specialCharactersInPath()
{
    // Braces, a blank and "=" mean something in connection text, yet a list name may contain them
    // and must read like a plain one.
    const QString name = "brace}{ =x.mdb";
    QVERIFY(writeListFile(listPath(name), {{"s", "S", 1}}));
    QCOMPARE(ExternalListReader::resolvePath(name), listPath(name));
    QCOMPARE(items(ExternalListReader::readList(name, 0)), QStringList({"s"}));
}

void TestExternalLists::namesTheConnectionTextCannotCarry_data()
{
    QTest::addColumn<QString>("name");
    // Qt's ODBC driver takes any connection text with ".dsn" in it for a file data source.
    QTest::newRow("dsn in the name") << "pipes.dsn.mdb";
    QTest::newRow("dsn in capitals") << "Old.DSN list.mdb";
    // A ";" would start a new attribute of the connection: the file's own entries, nothing else.
    QTest::newRow("semicolon") << "semi;DSN=x.mdb";
}

void TestExternalLists::namesTheConnectionTextCannotCarry()
{
    QFETCH(QString, name);
    QVERIFY(writeListFile(listPath(name), {{"b", "B", 2}, {"a", "A", 1}}));
    // The name is accepted and resolves normally; the restriction lies in the connection text
    // alone. The read must still deliver both rows sorted by caption, although connectionString()
    // gives no text for a path with a semicolon.
    QCOMPARE(ExternalListReader::resolvePath(name), listPath(name));
    QCOMPARE(items(ExternalListReader::readList(name, 0)), QStringList({"a", "b"}));
}

void TestExternalLists::connectionStringBracesValues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The driver name is put in braces; the path is written as it stands, including braces of its
    // own.
    QTest::newRow("plain") << "/a/b.mdb"
                           << "DRIVER={D};DBQ=/a/b.mdb;";
    QTest::newRow("braces") << "/a}b{.mdb"
                            << "DRIVER={D};DBQ=/a}b{.mdb;";
    // No text is built here, because what follows the ";" would be taken for a further attribute,
    // in this case UID.
    QTest::newRow("semicolon") << "/a;UID=x/b.mdb" << QString();
    QTest::newRow("control character") << "/a\nb.mdb" << QString();
}

void TestExternalLists::connectionStringBracesValues()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(MdbReader::connectionString("D", "DBQ", path), expected);
}

void TestExternalLists::accessDriverIsFoundOnThisMachine()
{
    // The Access driver is installed here, so the read reaches it; it rejects a file that is
    // not an Access file, which is reported, never a missing driver.
    QVERIFY(writeListFile(listPath("notaccess.mdb"), {{"a", "A", 1}}));
    // Empty names drop the SQLite setting and leave the choice of driver to MdbReader. MdbReader
    // is used directly, so the cache of ExternalListReader plays no part.
    MdbReader::setDriver(QString(), QString());
    LogCapture capture;
    QVERIFY(MdbReader(listPath("notaccess.mdb")).read().isEmpty());
    const QString log = capture.lines().join('\n');
    QVERIFY2(!log.contains("No ODBC driver"), qPrintable(log));
    QVERIFY2(log.contains("[MdbReader]Cannot"), qPrintable(log));
}

void TestExternalLists::builderReadsFlaggedColumns_data()
{
    // The recorded sorting of the list chooses the order; only the exact "OrdinalIndex" sorts by
    // the ordinal, anything else by caption.
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("sorting");
    QTest::addColumn<QStringList>("order");
    // Written as item/internal value/key. The rows go in as p3, p1, p2 and so get pk1, pk2, pk3.
    // Captions A, B, C belong to p3, p2, p1, which makes the caption order the exact reverse of
    // the ordinal order.
    const QStringList byOrdinal{"p1/int-p1/pk2", "p2/int-p2/pk3", "p3/int-p3/pk1"};
    const QStringList byCaption{"p3/int-p3/pk1", "p2/int-p2/pk3", "p1/int-p1/pk2"};
    QTest::newRow("OrdinalIndex") << true << "OrdinalIndex" << byOrdinal;
    QTest::newRow("letter case differs") << true << "ordinalindex" << byCaption;
    QTest::newRow("other sorting") << true << "Caption" << byCaption;
    QTest::newRow("no sorting recorded") << false << QString() << byCaption;
}

void TestExternalLists::builderReadsFlaggedColumns()
{
    QFETCH(bool, recorded);
    QFETCH(QString, sorting);
    QFETCH(QStringList, order);
    if (!QFileInfo::exists(listPath("pipes.mdb")))
        QVERIFY(writeListFile(listPath("pipes.mdb"),
                              {{"p3", "A", 3}, {"p1", "C", 1}, {"p2", "B", 2}}));
    CTemplateRawData raw;
    auto *view = new CProgramView;
    // Makes a column whose data source names a list to be read during the build. The flag is what
    // asks for the read; the third column has the same source without it.
    const auto flagged = [](const QString &list) {
        auto *column = new CTextColumn;
        column->setDataSource(list);
        column->setTypeFlags(CTemplateColumn::TypeFlagExternalList);
        return column;
    };
    auto *unflagged = new CTextColumn;
    unflagged->setDataSource("pipes.mdb");
    view->setColumns({flagged("pipes.mdb"), flagged("own"), unflagged});
    raw.programViews.insert("V", view);
    // "own" is a flagged source with no file behind it but with an entry already in the raw data.
    // The build has to keep that entry instead of emptying the list.
    auto *own = new CListItem;
    own->setItem("kept");
    raw.listItems.insert("own", own);
    if (recorded)
        raw.listSortings.insert("pipes.mdb", sorting);
    std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, true));
    QVERIFY(tpl);
    QStringList pipes;
    for (const CListItem *e : tpl->itemList("pipes.mdb"))
        pipes.append(e->item() + "/" + e->internalValue() + "/" + e->uniqueId());
    QCOMPARE(pipes, order);
    QCOMPARE(tpl->itemList("own").size(), 1);
    QCOMPARE(tpl->itemList("own").first()->item(), QString("kept"));
}

void TestExternalLists::concurrentReadersEachSortTheirOwnCopy()
{
    // Row order differs from both sort orders, so a sort done on the cached list shows.
    QVERIFY(writeListFile(listPath("shared.mdb"), {{"m", "M", 1}, {"z", "A", 3}, {"a", "Z", 2}}));
    // Captions A, M, Z belong to z, m, a; ordinals 1, 2, 3 belong to m, a, z.
    const QStringList byCaption{"z", "m", "a"};
    const QStringList byOrder{"m", "a", "z"};
    // Sized before the threads start and written by index, so a thread touches its own element and
    // needs no lock.
    std::vector<QStringList> results(8);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < results.size(); ++i) {
        readers.emplace_back([&results, i] {
            // Odd threads sort by ordinal, even ones by caption, so both orders are asked of one
            // list at the same time. The first calls may also race to load the file, since no
            // other test has read it.
            results[i] = items(ExternalListReader::readList("shared.mdb", int(i % 2)));
            for (int round = 0; round < 20; ++round) {
                // A differing answer overwrites the result instead of being asserted here; the
                // comparison after the join, on the test's own thread, then reports it.
                if (items(ExternalListReader::readList("shared.mdb", int(i % 2))) != results[i])
                    results[i] = QStringList({"changed between calls"});
            }
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    for (std::size_t i = 0; i < results.size(); ++i)
        QCOMPARE(results[i], i % 2 ? byOrder : byCaption);
    ExternalListReader::Cache &cache = ExternalListReader::getCache();
    QMutexLocker locker(&cache.mutex);
    // The cached list must still be in file order m, z, a, whatever orders the threads asked for.
    QCOMPARE(items(cache.lists.value(listPath("shared.mdb"))), QStringList({"m", "z", "a"}));
}

// Runs with a QCoreApplication and no GUI. The moc include has to follow because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestExternalLists)
#include "tst_externallists.moc"
