/*
 * Checks how contents lines become a table of contents, from text file to entry list to report
 * data source. Lines written by hand or by a real PDF batch go through CTableOfContentsFile into a
 * CTableOfContentsData, whose entries flatten() turns into strings that can be compared at once.
 * Other tests renumber such a list, write it out and read it again, or give it to
 * CTableOfContentsDataSource and walk its rows. Tests that touch the disk work in their own
 * QTemporaryDir, so they share no files and can run in any order.
 */
#include "memorydatasource.h"

#include "libreporting/creportcontentnames.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/toc/ctableofcontentsdata.h"
#include "libreporting/toc/ctableofcontentsdatasource.h"
#include "libreporting/toc/ctableofcontentsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavrin::Reporting;

namespace {

using Entries = QList<QStringList>;

// Joins each entry as number, description and page, so {"B", 2, 3} becomes "2|B|3". Comparing
// string lists lets a failing QCOMPARE print the differing entry, and the order of the entries is
// checked as well.
QStringList flatten(const CTableOfContentsData &data)
{
    QStringList out;
    for (const CTableOfContentsData::TocEntry &entry : data.entries())
        out << QStringLiteral("%1|%2|%3")
                        .arg(entry.reportNumber)
                        .arg(entry.description)
                        .arg(entry.globalPageNumber);
    return out;
}

// Opens without QIODevice::Text, so line endings such as "\r\n" reach the reader exactly as the
// test data spells them. A failed open or a short write gives false, and the file is closed when
// the function returns, before the reader opens it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// Six tab-separated columns. The expected entries draw on three of them, reportNumber, description
// and globalPageNumber; a data line built on this header needs all six fields.
const QByteArray KitHeader =
        "reportNumber\tindex\tgroupLevel\tdescription\tpageNumber\tglobalPageNumber\n";

} // namespace

class TestTableOfContents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by the _data suffix and runs the test once for each row,
    // so both names must change together.
    void parsing_data();
    void parsing();
    void renumbering_data();
    void renumbering();
    void writeReadsBack();
    void dataSourceRows();
    void dataSourceReadsTheFileOnOpen();
    void contentsOfARealRunRead();
};

void TestTableOfContents::parsing_data()
{
    // Rows with ok set to false leave the entries empty, because parsing() returns before it
    // compares them.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("header only") << KitHeader << true << QStringList();
    QTest::newRow("kit form") << KitHeader + "1\t0\t0\tIntro\t1\t1\n2\t0\t0\tSection S1\t1\t3\n"
                              << true << QStringList{"1|Intro|1", "2|Section S1|3"};
    QTest::newRow("reduced form") << QByteArray(
            "reportNumber\tdescription\tglobalPageNumber\n1\tIntro\t1\n2\tSection S1\t3\n")
                                  << true << QStringList{"1|Intro|1", "2|Section S1|3"};
    // The data line starts with a tab, so its first field is empty and must still count as a
    // field. If it were dropped, 4 would land under x and the other values would move one column
    // too.
    QTest::newRow("columns in any order, others ignored")
            << QByteArray("x\tglobalPageNumber\tdescription\treportNumber\n\t4\tOnly\t1\n") << true
            << QStringList{"1|Only|4"};
    // The numbers run 1, 2, 1, 2. Where they start over, the earlier lines A and B are discarded,
    // so just C on page 1 and D on page 5 remain.
    QTest::newRow("last batch counts")
            << KitHeader
                       + "1\t0\t0\tA\t1\t1\n2\t0\t0\tB\t1\t2\n1\t0\t0\tC\t1\t1\n2\t0\t0\tD\t1\t5\n"
            << true << QStringList{"1|C|1", "2|D|5"};
    // Report 2 has two lines, for pages 5 and 7. The description stays that of the first line
    // while the page is taken from the later one, which gives "2|First|7".
    QTest::newRow("later line of a report sets its page")
            << KitHeader + "1\t0\t0\tA\t1\t1\n2\t0\t0\tFirst\t1\t5\n2\t1\t1\tSecond\t3\t7\n"
            << true << QStringList{"1|A|1", "2|First|7"};
    // Number 5 is kept as it is and not closed up to 3.
    QTest::newRow("gap in report numbers")
            << KitHeader + "1\t0\t0\tA\t1\t1\n2\t0\t0\tB\t1\t2\n5\t0\t0\tE\t1\t9\n"
            << true << QStringList{"1|A|1", "2|B|2", "5|E|9"};
    // The carriage return has to go from the header as well as from the data line, or the last
    // column would be called "globalPageNumber\r" and not be found. The two bytes c3 a4 decode to
    // the single character U+00E4.
    QTest::newRow("utf-8 and carriage returns")
            << QByteArray(
                       "reportNumber\tdescription\tglobalPageNumber\r\n1\tSchacht \xc3\xa4\t1\r\n")
            << true << QStringList{QStringLiteral("1|Schacht \u00e4|1")};
    // Without a header line the read fails, whereas a header with no data lines is a valid, empty
    // table.
    QTest::newRow("empty file") << QByteArray() << false << QStringList();
    QTest::newRow("missing column")
            << QByteArray("reportNumber\tdescription\n1\tA\n") << false << QStringList();
    QTest::newRow("columns differ in case")
            << QByteArray("ReportNumber\tdescription\tglobalPageNumber\n") << false
            << QStringList();
    // Four fields under a header of six. One bad line makes the whole read fail; it is not
    // skipped.
    QTest::newRow("short line") << KitHeader + "1\t0\t0\tA\n" << false << QStringList();
    QTest::newRow("report number zero") << KitHeader + "0\t0\t0\tA\t1\t1\n"
                                        << false << QStringList();
    QTest::newRow("report number not a number") << KitHeader + "x\t0\t0\tA\t1\t1\n"
                                                << false << QStringList();
    QTest::newRow("negative report number") << KitHeader + "-3\t0\t0\tA\t1\t1\n"
                                            << false << QStringList();
    // The fields around the filler take 10 characters: "1\t0\t0\t" is 6 and "\t1\t1" is 4. The
    // filler of 8182 therefore makes a line of exactly 8192 without its line end, the first length
    // that is refused.
    QTest::newRow("line of 8192 characters")
            << KitHeader + "1\t0\t0\t" + QByteArray(8192 - 10, 'a') + "\t1\t1\n"
            << false << QStringList();
    // One character less than the row above and the line is accepted, with its description of 8181
    // characters uncut.
    QTest::newRow("line of 8191 characters")
            << KitHeader + "1\t0\t0\t" + QByteArray(8191 - 10, 'a') + "\t1\t1\n"
            << true
            << QStringList{QStringLiteral("1|%1|1").arg(QString(8191 - 10, QLatin1Char('a')))};
    // Two bytes each: more bytes than the limit, fewer characters.
    const QByteArray umlauts = QString(5000, QChar(0x00e4)).toUtf8();
    // 5010 characters but 10010 bytes, so a limit counted in bytes would refuse it. The short
    // second line shows that reading goes on at the right place after a long one.
    QTest::newRow("long line of two-byte characters")
            << KitHeader + "1\t0\t0\t" + umlauts + "\t1\t1\n2\t0\t0\tB\t1\t4\n"
            << true
            << QStringList{QStringLiteral("1|%1|1").arg(QString(5000, QChar(0x00e4))),
                           QStringLiteral("2|B|4")};
    // With 8182 umlauts and 10 other characters the line reaches 8192 characters and is refused
    // just as the ASCII line of that length is.
    QTest::newRow("line of 8192 two-byte characters")
            << KitHeader + "1\t0\t0\t" + QString(8192 - 10, QChar(0x00e4)).toUtf8() + "\t1\t1\n"
            << false << QStringList();
    QTest::newRow("header of 8192 characters") << QByteArray(8192, 'h') + "\n"
                                               << false << QStringList();
}

void TestTableOfContents::parsing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TavrinTOC.txt"));
    QVERIFY(writeFile(path, content));
    // A pointer that is neither null nor valid, and is never dereferenced. It shows that read()
    // itself sets the result to null on failure; starting from nullptr would hide a read() that
    // leaves its argument alone.
    CTableOfContentsData *data = reinterpret_cast<CTableOfContentsData *>(0x1);
    QCOMPARE(CTableOfContentsFile().read(path, data), ok);
    if (!ok) {
        QVERIFY(!data);
        return;
    }
    QVERIFY(data);
    // The caller owns what read() returns. A failing QCOMPARE returns from the test at once, so
    // the scoped pointer must take the list before the comparison.
    QScopedPointer<CTableOfContentsData> owned(data);
    QCOMPARE(flatten(*data), entries);
}

void TestTableOfContents::renumbering_data()
{
    QTest::addColumn<int>("oldNumber");
    QTest::addColumn<int>("newNumber");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("entries");
    // T moves from 4 to 2 and takes page 3, where B began. B and C each go up one number and move
    // back by the offset of 2 pages, from 3 to 5 and from 8 to 10. A lies before the new place and
    // keeps its page.
    QTest::newRow("contents to second place")
            << 4 << 2 << 2 << QStringList{"1|A|1", "2|T|3", "3|B|5", "4|C|10"};
    // T takes page 1 from A, and the other three entries move by one page: 1 to 2, 3 to 4, 8 to 9.
    QTest::newRow("contents to first place")
            << 4 << 1 << 1 << QStringList{"1|T|1", "2|A|2", "3|B|4", "4|C|9"};
    // When the old and new numbers are equal nothing moves, and the offset of 2 is not applied.
    QTest::newRow("already last") << 4 << 4 << 2
                                  << QStringList{"1|A|1", "2|B|3", "3|C|8", "4|T|12"};
    // Four entries exist, so neither 5 as the old number nor 0 as the new one names a place. Both
    // calls must leave the list untouched.
    QTest::newRow("old number outside")
            << 5 << 2 << 2 << QStringList{"1|A|1", "2|B|3", "3|C|8", "4|T|12"};
    QTest::newRow("new number outside")
            << 4 << 0 << 2 << QStringList{"1|A|1", "2|B|3", "3|C|8", "4|T|12"};
}

void TestTableOfContents::renumbering()
{
    QFETCH(int, oldNumber);
    QFETCH(int, newNumber);
    QFETCH(int, offset);
    QFETCH(QStringList, entries);
    CTableOfContentsData data;
    data.entries() = {{QStringLiteral("A"), 1, 1},
                      {QStringLiteral("B"), 2, 3},
                      {QStringLiteral("C"), 3, 8},
                      {QStringLiteral("T"), 4, 12}};
    data.updateEntryReportNumber(oldNumber, newNumber, offset);
    QCOMPARE(flatten(data), entries);
}

void TestTableOfContents::writeReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("toc.txt"));
    CTableOfContentsData data;
    // The second description holds a character outside ASCII, so the round trip also shows that
    // writer and reader agree on the encoding.
    data.entries() = {{QStringLiteral("Project"), 1, 1}, {QStringLiteral("Section \u00e4"), 2, 4}};
    QVERIFY(CTableOfContentsFile().write(path, data));
    CTableOfContentsData *read = nullptr;
    QVERIFY(CTableOfContentsFile().read(path, read));
    QScopedPointer<CTableOfContentsData> owned(read);
    QCOMPARE(flatten(*read), flatten(data));
    // The folder "missing" does not exist; write() reports failure and does not create it.
    QVERIFY(!CTableOfContentsFile().write(dir.filePath(QStringLiteral("missing/toc.txt")), data));
}

void TestTableOfContents::dataSourceRows()
{
    CTableOfContentsDataSource source(QString(),
                                      CReportContentNames::TABLE_OF_CONTENTS_DATA_SOURCE_ID);
    QCOMPARE(source.id(), QStringLiteral("toc"));
    // Opening succeeds before any entries are set. The source then counts as empty: first() fails,
    // recno() stays at -1 and reading a value clears ok.
    QVERIFY(source.open());
    QVERIFY(!source.first());
    QCOMPARE(source.recno(), -1);
    bool ok = true;
    QVERIFY(!source.value(QStringLiteral("description"), &ok).isValid());
    QVERIFY(!ok);
    QCOMPARE(source.columnCount(), 3);
    QCOMPARE(source.columnTitle(1), QStringLiteral("description"));
    // Columns run from 0 to 2, so index 3 is the first one outside and yields a null name.
    QVERIFY(source.columnName(3).isNull());
    // Column names are matched with their case, and an unknown name gives -1.
    QCOMPARE(source.columnIndexByName(QStringLiteral("Description")), -1);

    auto *data = new CTableOfContentsData;
    data->entries() = {{QStringLiteral("A"), 1, 1}, {QStringLiteral("B"), 2, 3}};
    // The source takes over the list, which is why it is made with new and not deleted here.
    source.setTocData(data);
    QVERIFY(source.first());
    // Column 0 is the report number and comes back as an integer, while primaryKeyValue() gives
    // the same number as text.
    QCOMPARE(source.value(0, &ok), QVariant(1));
    QVERIFY(ok);
    QCOMPARE(source.value(QStringLiteral("description")), QVariant(QStringLiteral("A")));
    QCOMPARE(source.primaryKeyValue(), QStringLiteral("1"));
    QVERIFY(source.hasNext());
    QVERIFY(source.next());
    QCOMPARE(source.value(QStringLiteral("globalPageNumber")), QVariant(3));
    QVERIFY(!source.hasNext());
    // A next() that fails on the last row leaves the position there, so recno() is still 1
    // afterwards.
    QVERIFY(!source.next());
    QCOMPARE(source.recno(), 1);
    QVERIFY(!source.value(5, &ok).isValid());
    QVERIFY(!ok);
    QVERIFY(source.previous());
    QVERIFY(!source.previous());
    // Rows count from 0, so with two entries 2 is one past the end and 1 is the last valid
    // position.
    QVERIFY(!source.seek(2));
    QVERIFY(source.seek(1));
    QVERIFY(source.last());
    QCOMPARE(source.size(), 2);
}

void TestTableOfContents::dataSourceReadsTheFileOnOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TavrinTOC.txt"));
    CTableOfContentsDataSource source(path, QStringLiteral("toc"));
    auto *kept = new CTableOfContentsData;
    kept->entries() = {{QStringLiteral("Kept"), 1, 1}};
    source.setTocData(kept);
    // The file does not exist yet. The failed open() leaves the source closed but keeps the
    // entries set before, hence the size of 1.
    QVERIFY(!source.open());
    QVERIFY(!source.isOpened());
    QCOMPARE(source.size(), 1);
    QVERIFY(writeFile(path, KitHeader + "1\t0\t0\tRead\t1\t2\n"));
    // Now that the file exists, the same source opens and the entries read from it replace the
    // kept ones.
    QVERIFY(source.open());
    QVERIFY(source.first());
    QCOMPARE(source.value(QStringLiteral("description")).toString(), QStringLiteral("Read"));
    QVERIFY(source.close());
    QVERIFY(!source.isOpened());
}

// The contents lines the report layer writes read back as the table of contents.
void TestTableOfContents::contentsOfARealRunRead()
{
    QTemporaryDir dir;
    const QString contents = dir.filePath(QStringLiteral("TavrinTOC.txt"));
    const QString layout = QStringLiteral(R"(<report>
  <reportHeader height="10"><contents source="Caption.title"/></reportHeader>
  <detail dataSource="Rows"><band height="100"><field x="0" y="0" width="50" height="8" source="Rows.name"/></band></detail>
</report>)");
    QList<NCReport *> parts;
    NCReport batch;
    // The name is set on the batch and not on the parts, so the lines of all three parts end up in
    // one file with page numbers that run through the batch.
    batch.setContentsFileName(contents);
    for (int i = 0; i < 3; ++i) {
        // The batch is the parent of its parts, so they are deleted with it, also when a QVERIFY
        // below ends the test early.
        auto *part = new NCReport(&batch);
        QVERIFY(part->setReportDefXml(layout));
        part->addDataSource(new MemoryDataSource(
                QStringLiteral("Caption"),
                {QVariantMap{{QStringLiteral("title"), QStringLiteral("Part %1").arg(i + 1)}}}));
        // Parts get 3, 4 and 5 rows. Three rows fill two pages, so Part 2 begins on page 3; its
        // four rows fill two more, so Part 3 begins on page 5.
        part->addDataSource(new MemoryDataSource(QStringLiteral("Rows"),
                                                 numberedRows(QStringLiteral("R"), 3 + i)));
        batch.addReportToBatch(part);
    }
    // The run has to finish before the contents file is read, since the lines are written while
    // the report is produced.
    QVERIFY(batch.runReportToPdfWriter(dir.filePath(QStringLiteral("out.pdf"))));
    CTableOfContentsData *data = nullptr;
    QVERIFY(CTableOfContentsFile().read(contents, data));
    QScopedPointer<CTableOfContentsData> owned(data);
    // 3, 4 and 5 rows of 100 mm: two rows a page.
    QCOMPARE(flatten(*data), (QStringList{"1|Part 1|1", "2|Part 2|3", "3|Part 3|5"}));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestTableOfContents)
#include "tst_tableofcontents.moc"
