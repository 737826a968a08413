/*
 * Feeds small catalog XML documents, and a few very large ones, to the parser and compares the
 * records it leaves behind. Most tests save their text as a numbered file in one temporary
 * directory, read it with a new parser and a new item table, then look at the return value and the
 * parser's lists. Items for the catalog tree land in the table passed in by the caller, while
 * profiles, columns, lists and parameters stay in the parser. The style flag has its own entry
 * point and its own tests. The last tests leave XML aside and call the text scrambler and the name
 * lookups directly.
 */
#include "catalogfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalogtextscrambler.h"
#include "libcatalog/catalogxmlparser.h"
#include "libcatalog/ccatalogtokenizer.h"
#include "libmisc/boundedxmlreader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Catalogs;
using Tavrin::Shared::InputField;

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. A new test with rows
// therefore needs both names to match, and its QFETCH names must match the addColumn names.
class TestCatalogFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAndOutcome_data();
    void rowsAndOutcome();
    void failedReadKeepsEarlierRows();
    void fixtureRecords();
    void fixtureItems();
    void columnValues_data();
    void columnValues();
    void booleanCells_data();
    void booleanCells();
    void laterDuplicatesWin();
    void characterisationParent_data();
    void characterisationParent();
    void missingFile();
    void hugeValue();
    void deepNesting();
    void moreNodesThanATreeHolds();
    void styleFlag_data();
    void styleFlag();
    void scrambling_data();
    void scrambling();
    void scramblingRoundTrip();
    void tokens_data();
    void tokens();

private:
    QString write(const QString &xml);
    // Lives as long as the test object. QTemporaryDir deletes the directory with its files when it
    // is destroyed, so the tests do no cleanup of their own.
    QTemporaryDir m_dir;
    // Counts up for the whole run and is not reset between tests, so no two calls of write() share
    // a file name.
    int m_files = 0;
};

// Runs before the other slots. If this check fails, Qt Test does not run the test functions, which
// spares them a series of misleading file errors.
void TestCatalogFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Saves the text under the next free name, cat1.xml for the first call, and returns the full path.
// A failed write gives an empty path, which readFile() refuses with false, as missingFile() shows,
// so a test that expects a good read still fails at its readFile() check.
QString TestCatalogFile::write(const QString &xml)
{
    const QString path = m_dir.filePath(QStringLiteral("cat%1.xml").arg(++m_files));
    if (!writeCatalogFile(path, xml))
        return QString();
    return path;
}

// Counts of what one read leaves behind: profiles, columns kept, list classes, items, result.
void TestCatalogFile::rowsAndOutcome_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("profiles");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("items");

    // The smallest rows that are accepted: a primary key is enough for both kinds. The cases below
    // combine them with a bad row to see what was stored before it and what was not.
    const QString pro = "<CATPRO><PRO_PK>P</PRO_PK></CATPRO>";
    const QString item = "<CLASS><CLASS_PK>C</CLASS_PK></CLASS>";
    // Both spellings of the root are accepted. The profile goes to the parser and the class to the
    // item table, hence 1 profile, 0 columns and 1 item.
    QTest::newRow("root KTCAT") << "<KTCAT>" + pro + item + "</KTCAT>" << true << 1 << 0 << 1;
    QTest::newRow("root KTCat") << "<KTCat>" + pro + item + "</KTCat>" << true << 1 << 0 << 1;
    // A row may itself be the document's root element, without a wrapper around it.
    QTest::newRow("rows at the top") << pro << true << 1 << 0 << 0;
    QTest::newRow("other root: no rows") << "<Other>" + pro + "</Other>" << true << 0 << 0 << 0;
    // An element that is not a root or a row hides the rows inside it. That is no error: the read
    // succeeds with nothing stored. Roots inside roots are the exception, as the nested case below
    // shows.
    QTest::newRow("rows inside CATALOG not read")
            << "<KTCAT><CATALOG>" + pro + "</CATALOG></KTCAT>" << true << 0 << 0 << 0;
    QTest::newRow("rows inside unknown element not read")
            << "<KTCAT><Group>" + pro + item + "</Group></KTCAT>" << true << 0 << 0 << 0;
    QTest::newRow("nested roots") << "<KTCAT><KTCat>" + pro + "</KTCat></KTCAT>" << true << 1 << 0
                                  << 0;
    // A row without content ends the read at once. The good profile after it is not reached, so
    // the count is 0 and not 1.
    QTest::newRow("empty row fails")
            << "<KTCAT><CATPRO/>" + pro + "</KTCAT>" << false << 0 << 0 << 0;
    QTest::newRow("empty tree row fails")
            << "<KTCAT><BASECODE></BASECODE></KTCAT>" << false << 0 << 0 << 0;
    // The bad row stands between two good ones. The profile before it is kept, the class after it
    // is not read, which gives 1 profile and 0 items.
    QTest::newRow("profile without pk fails")
            << "<KTCAT>" + pro + "<CATPRO><PRO_SortOrder>1</PRO_SortOrder></CATPRO>" + item
                       + "</KTCAT>"
            << false << 1 << 0 << 0;
    // An unrecognised data type drops the column quietly and the read goes on. Compare the blank
    // column id below, which fails the whole read.
    QTest::newRow("column with lower-case type dropped")
            << "<KTCAT><COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[A]]</COL_Column_ID>"
               "<COL_DataType>txt</COL_DataType></COL></KTCAT>"
            << true << 0 << 0 << 0;
    QTest::newRow("column kept")
            << "<KTCAT><COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[A]]</COL_Column_ID>"
               "<COL_DataType>TXT</COL_DataType></COL></KTCAT>"
            << true << 0 << 1 << 0;
    // The cell is not empty, yet an id made of blanks counts as missing.
    QTest::newRow("column id of blanks fails")
            << "<KTCAT><COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[   "
               "]]</COL_Column_ID>"
               "<COL_DataType>TXT</COL_DataType></COL></KTCAT>"
            << false << 0 << 0 << 0;
    // A list class can do without its own key but not without its profile. The next case has the
    // key and lacks the profile, and fails.
    QTest::newRow("list class without pk accepted")
            << "<KTCAT><LC><LC_Class_ID>[[X]]</LC_Class_ID><LC_Profile_FK>P</LC_Profile_FK></LC>"
               "</KTCAT>"
            << true << 0 << 0 << 0;
    QTest::newRow("list class without profile fails")
            << "<KTCAT><LC><LC_PK>L</LC_PK><LC_Class_ID>[[X]]</LC_Class_ID></LC></KTCAT>" << false
            << 0 << 0 << 0;
    QTest::newRow("profile extension without profile fails")
            << "<KTCAT><CPX><CPX_PK>X</CPX_PK></CPX></KTCAT>" << false << 0 << 0 << 0;
    QTest::newRow("list entry without class fails")
            << "<KTCAT><LIST><LIST_Item>A</LIST_Item></LIST></KTCAT>" << false << 0 << 0 << 0;
    QTest::newRow("parameter extension without pk fails")
            << "<KTCAT><PARAMX><PX_Param_FK>A</PX_Param_FK></PARAMX></KTCAT>" << false << 0 << 0
            << 0;
    QTest::newRow("unknown columns ignored")
            << "<KTCAT><CATPRO><Foo>bar</Foo><PRO_PK>P</PRO_PK><BC_PK>x</BC_PK></CATPRO></KTCAT>"
            << true << 1 << 0 << 0;
    // The closing tag does not match, so row Q is not complete and is not stored. Only P from
    // before the fault counts.
    QTest::newRow("malformed XML") << "<KTCAT>" + pro + "<CATPRO><PRO_PK>Q</PRO_PK></CATPR></KTCAT>"
                                   << false << 1 << 0 << 0;
    // Here the missing end of the root is the sole fault. The complete row stays, but the result
    // is still false, so a shortened file cannot pass for a whole one.
    QTest::newRow("truncated between rows") << "<KTCAT>" + pro << false << 1 << 0 << 0;
    QTest::newRow("truncated inside a row")
            << "<KTCAT>" + pro + "<CATPRO><PRO_PK>Q" << false << 1 << 0 << 0;
    QTest::newRow("empty file") << "" << false << 0 << 0 << 0;
    QTest::newRow("not XML") << "just text" << false << 0 << 0 << 0;
    // The key is present as an attribute, and the row fails as one without a key. Values must be
    // child elements.
    QTest::newRow("attributes are not read")
            << "<KTCAT><CATPRO PRO_PK=\"P\"><PRO_SortOrder>1</PRO_SortOrder></CATPRO></KTCAT>"
            << false << 0 << 0 << 0;
}

// Parser and table are new for every row of data, so the counts come from this one read. The
// result is compared first, then what was stored, because a failed read may leave rows behind.
void TestCatalogFile::rowsAndOutcome()
{
    QFETCH(QString, xml);
    QFETCH(bool, ok);
    QFETCH(int, profiles);
    QFETCH(int, columns);
    QFETCH(int, items);
    const QString path = write(xml);
    QVERIFY(!path.isEmpty());
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QCOMPARE(parser.readFile(path, table), ok);
    QCOMPARE(parser.profiles.size(), profiles);
    // The columns are grouped by column id, so this counts distinct ids and not COL rows.
    QCOMPARE(parser.columns.size(), columns);
    QCOMPARE(table.size(), items);
}

// A false result does not mean that nothing was stored. Class C and profile P are read before the
// empty profile row, LATER comes after it. A caller that needs all or nothing has to discard the
// parser and the table itself.
void TestCatalogFile::failedReadKeepsEarlierRows()
{
    const QString path = write("<KTCAT><CLASS><CLASS_PK>C</CLASS_PK></CLASS>"
                               "<CATPRO><PRO_PK>P</PRO_PK></CATPRO><CATPRO/>"
                               "<CATPRO><PRO_PK>LATER</PRO_PK></CATPRO></KTCAT>");
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(!parser.readFile(path, table));
    QCOMPARE(parser.profiles.size(), 1);
    QCOMPARE(parser.profiles.first().pk, QStringLiteral("P"));
    QVERIFY(table.contains("C"));
}

void TestCatalogFile::fixtureRecords()
{
    // The positions checked below, such as profiles.at(1), follow the order of rows in
    // standard.xml. Moving or adding rows in that file changes what these checks must expect.
    const QString path = write(readFixture("standard.xml"));
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));

    QCOMPARE(parser.profiles.size(), 3);
    QCOMPARE(parser.profiles.at(1).pk, QStringLiteral("P2"));
    QCOMPARE(parser.profiles.at(1).sortOrder, 1);
    QCOMPARE(parser.profileExtensions.size(), 1);
    QVERIFY(parser.profileExtensions.first().isStart);

    QCOMPARE(parser.columns.keys().size(), 3); // the lower-case type column is dropped
    // The two entries share an id but differ in visibility. The list keeps them both, one after
    // the other, so settings of one do not overwrite those of the other.
    const QList<CatalogParserColumn> width = parser.columns.value("OBS_Width");
    QCOMPARE(width.size(), 2);
    QVERIFY(width.at(0).visible);
    QVERIFY(!width.at(1).visible);
    QCOMPARE(width.at(0).dataType, InputField::DataType::Decimal);
    QVERIFY(parser.columns.value("OBS_Clock").at(1).readOnly);

    QCOMPARE(parser.listClasses.size(), 3);
    QCOMPARE(parser.listClasses.at(0).classId, QStringLiteral("LC_MAT"));
    QCOMPARE(parser.listClasses.at(0).typeFlags, 33);
    QCOMPARE(parser.listItems.value("L1").size(), 2);
    QCOMPARE(parser.listItems.value("L1").at(0).caption, QStringLiteral("Concrete"));
    // The blanks survive as the stored value. Trimming them would turn a value of two spaces into
    // an empty one.
    QCOMPARE(parser.listItems.value("L1").at(0).internal, QStringLiteral("  "));

    // value() returns a default record when the key is absent, so a lost parameter shows up here
    // as an empty caption and not as a crash.
    const CatalogParserParameter width2 = parser.parameters.value("PA2");
    QCOMPARE(width2.caption, QStringLiteral("Width"));
    QCOMPARE(width2.dataType, 3);
    // 4294967297 is 2^32 + 1 and does not fit in 32 bits. The parameter's flags must stay a 64-bit
    // type, unlike those of a list class, which laterDuplicatesWin() shows to be 32 bits wide.
    QCOMPARE(width2.typeFlags, Q_INT64_C(4294967297));
    QCOMPARE(parser.parameters.value("PA1").prefix, QStringLiteral("from"));

    QCOMPARE(parser.parameterExtensions.size(), 5);
    QCOMPARE(parser.parameterExtensions.value("PX1").columnId, QStringLiteral("OBS_Clock"));
    QVERIFY(parser.parameterExtensions.value("PX1").mandatory);
    QCOMPARE(parser.parameterExtensions.value("PX2").rangeTo, QStringLiteral("360"));
    QCOMPARE(parser.parameterExtensions.value("PX2").precision, 2);
    QCOMPARE(parser.parameterExtensions.value("PX4").charExtFk, QStringLiteral("E1"));
}

// Code classes, base codes and characterisations share one table under their keys, here C2, B1 and
// E2. The size is checked before the items are used, since value() gives a null pointer for an
// absent key.
void TestCatalogFile::fixtureItems()
{
    const QString path = write(readFixture("standard.xml"));
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(table.size(), 9);

    const auto c2 = table.value("C2");
    QCOMPARE(c2->caption(), QStringLiteral("Connections"));
    QVERIFY(c2->isVirtual());
    QVERIFY(c2->parentId().isEmpty());

    const auto b1 = table.value("B1");
    QCOMPARE(b1->parentId(), QStringLiteral("C1"));
    QCOMPARE(b1->code(), QStringLiteral("BAB"));
    QCOMPARE(b1->observationText(), QStringLiteral("Crack @CLK, width @W"));
    QCOMPARE(b1->sortOrder(), 3);

    const auto b3 = table.value("B3");
    QVERIFY(b3->typeFlags().testFlag(CatalogItem::LateralConnection));
    QVERIFY(b3->autoPicture());
    QCOMPARE(b3->constructionType(), 4);

    QCOMPARE(table.value("E2")->followers(), QStringLiteral("BABAB"));
    // The parent id is stored as it stands, even when no such item exists. Reading does not check
    // these links; they are resolved later, when the items are joined into a tree.
    QCOMPARE(table.value("E9")->parentId(), QStringLiteral("nowhere"));
}

// One column of each conversion, and the rule that only the first piece of text counts.
void TestCatalogFile::columnValues_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "<PARAM_Unit>mm</PARAM_Unit>"
                           << "mm";
    QTest::newRow("blanks are a value") << "<PARAM_Unit>   </PARAM_Unit>"
                                        << "   ";
    // Blanks around the text belong to the value and must come through unchanged.
    QTest::newRow("not trimmed") << "<PARAM_Unit> mm </PARAM_Unit>"
                                 << " mm ";
    // The comment splits the content in two pieces, "mm" and "xx", and the second is dropped. In
    // the next case the comment comes first, is not a piece of text and is passed over.
    QTest::newRow("cut at a comment") << "<PARAM_Unit>mm<!-- c -->xx</PARAM_Unit>"
                                      << "mm";
    QTest::newRow("comment before text") << "<PARAM_Unit><!-- c -->mm</PARAM_Unit>"
                                         << "mm";
    QTest::newRow("CDATA") << "<PARAM_Unit><![CDATA[a<b]]></PARAM_Unit>"
                           << "a<b";
    QTest::newRow("entities") << "<PARAM_Unit>a&amp;b</PARAM_Unit>"
                              << "a&b";
    QTest::newRow("empty element") << "<PARAM_Unit/>"
                                   << "";
    // Inside a row an unknown element is transparent: the column in it is still read. Outside a
    // row an unknown element hides what it contains, as rowsAndOutcome() shows.
    QTest::newRow("inside unknown wrapper") << "<Wrap><PARAM_Unit>cm</PARAM_Unit></Wrap>"
                                            << "cm";
    QTest::newRow("later wins") << "<PARAM_Unit>a</PARAM_Unit><PARAM_Unit>b</PARAM_Unit>"
                                << "b";
    // BC_Code belongs to another kind of row. Within a PARAM row it is skipped like an unknown
    // name, and the unit keeps its empty default.
    QTest::newRow("other kind's column") << "<BC_Code>x</BC_Code>"
                                         << "";
}

// The fixed PARAM_PK makes the row acceptable whatever the cell holds, and gives the key under
// which the record is found again. An empty unit is thus a result of the cell and not of a refused
// row.
void TestCatalogFile::columnValues()
{
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    const QString path = write("<KTCAT><PARAM><PARAM_PK>A</PARAM_PK>" + cell + "</PARAM></KTCAT>");
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(parser.parameters.value("A").unit, expected);
}

// Letter case does not matter for the two known words. Other text, even "1", reads as false and
// logs an error, yet the read itself succeeds, so the log is the one sign of a bad cell.
void TestCatalogFile::booleanCells_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("logged");
    QTest::newRow("TRUE") << "TRUE" << true << false;
    QTest::newRow("false") << "false" << false << false;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("yes") << "yes" << false << true;
}

void TestCatalogFile::booleanCells()
{
    QFETCH(QString, value);
    QFETCH(bool, result);
    QFETCH(bool, logged);
    // Must exist before the file is read, because it collects the messages written from then on.
    LogCapture log;
    const QString path = write("<KTCAT><CPX><CPX_PK>X</CPX_PK><CPX_Profile_FK>P</CPX_Profile_FK>"
                               "<CPX_IsStart>"
                               + value + "</CPX_IsStart></CPX></KTCAT>");
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(parser.profileExtensions.first().isStart, result);
    QCOMPARE(log.texts("[Log][error  ]", "DataConverter").size(), logged ? 1 : 0);
}

// Which duplicates replace each other depends on the container. Items and parameters are keyed by
// primary key, so the second row takes the place of the first. Columns with one id are collected
// in a list in file order, since they can belong to different profiles.
void TestCatalogFile::laterDuplicatesWin()
{
    const QString path =
            write("<KTCAT><BASECODE><BC_PK>B</BC_PK><BC_Code>[[ONE]]</BC_Code></BASECODE>"
                  "<BASECODE><BC_PK>B</BC_PK><BC_Code>[[TWO]]</BC_Code></BASECODE>"
                  "<PARAM><PARAM_PK>P</PARAM_PK><PARAM_ID>1</PARAM_ID></PARAM>"
                  "<PARAM><PARAM_PK>P</PARAM_PK><PARAM_ID>2</PARAM_ID></PARAM>"
                  "<COL><COL_Profile_FK>A</COL_Profile_FK><COL_Column_ID>[[C]]</COL_Column_ID>"
                  "<COL_DataType>INT</COL_DataType></COL>"
                  "<COL><COL_Profile_FK>B</COL_Profile_FK><COL_Column_ID>[[C]]</COL_Column_ID>"
                  "<COL_DataType>INT</COL_DataType></COL>"
                  "<PARAM><PARAM_PK>T</PARAM_PK><PARAM_DataType>bol</PARAM_DataType></PARAM>"
                  "<PARAM><PARAM_PK>U</PARAM_PK><PARAM_DataType>BOL</PARAM_DataType></PARAM>"
                  "<LC><LC_Class_ID>[[X]]</LC_Class_ID><LC_Profile_FK>P</LC_Profile_FK>"
                  "<LC_TypeFlags>4294967296</LC_TypeFlags></LC></KTCAT>");
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(table.value("B")->code(), QStringLiteral("TWO"));
    QCOMPARE(parser.parameters.value("P").id, QStringLiteral("2"));
    const QList<CatalogParserColumn> both = parser.columns.value("C");
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.at(0).profileFk, QStringLiteral("A"));
    QCOMPARE(both.at(1).profileFk, QStringLiteral("B"));
    // Type names are matched with their case: "BOL" gives 4, while "bol" is unknown and gives 0. A
    // parameter with an unknown type is still stored, unlike a column, which is dropped.
    QCOMPARE(parser.parameters.value("T").dataType, 0);
    QCOMPARE(parser.parameters.value("U").dataType, 4);
    QCOMPARE(parser.listClasses.first().typeFlags, 0); // 32 bits only: out of range reads as 0
}

// A characterisation can name a base code and another characterisation. The reference wins if it
// has a value, wherever it stands in the row.
void TestCatalogFile::characterisationParent_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("parent");
    QTest::newRow("base code only") << "<CE_BaseCode_FK>B</CE_BaseCode_FK>"
                                    << "B";
    QTest::newRow("reference after base code")
            << "<CE_BaseCode_FK>B</CE_BaseCode_FK><CE_CharExt_REF>E</CE_CharExt_REF>"
            << "E";
    // This order is the one that a plain "last column wins" would get wrong: B is read after E and
    // must not replace it.
    QTest::newRow("reference before base code")
            << "<CE_CharExt_REF>E</CE_CharExt_REF><CE_BaseCode_FK>B</CE_BaseCode_FK>"
            << "E";
    // An empty reference counts as no reference, so the base code remains the parent.
    QTest::newRow("empty reference") << "<CE_CharExt_REF/><CE_BaseCode_FK>B</CE_BaseCode_FK>"
                                     << "B";
}

void TestCatalogFile::characterisationParent()
{
    QFETCH(QString, columns);
    QFETCH(QString, parent);
    const QString path = write("<KTCAT><CHAREXT><CE_PK>X</CE_PK>" + columns + "</CHAREXT></KTCAT>");
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(table.value("X")->parentId(), parent);
}

void TestCatalogFile::missingFile()
{
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(!parser.readFile(m_dir.filePath("absent.xml"), table));
    QVERIFY(!parser.readFile(QString(), table));
    QVERIFY(table.isEmpty());
    CatalogXMLParser other;
    // The style reader has no separate error result. An absent file gives 0, the same as a catalog
    // without a style.
    QCOMPARE(other.readCatalogStyleFlag(m_dir.filePath("absent.xml")), Q_INT64_C(0));
}

// Outside input may be large; it must read in one pass without trouble.
void TestCatalogFile::hugeValue()
{
    // 4 * 1024 * 1024 gives 4194304 characters in one cell. The remarks must come back with that
    // full length, neither cut nor refused.
    const QString big(4 * 1024 * 1024, QLatin1Char('A'));
    QString xml = "<KTCAT><BASECODE><BC_PK>B</BC_PK><BC_Remarks>" + big + "</BC_Remarks><BC_Item>"
                  + big.left(1000001) + "</BC_Item></BASECODE>";
    // All 20000 entries name class L and so land in one list. Size and last item together show
    // that none is lost and that the file order holds.
    for (int i = 0; i < 20000; ++i)
        xml += QStringLiteral(
                       "<LIST><LIST_Class_FK>L</LIST_Class_FK><LIST_Item>%1</LIST_Item></LIST>")
                       .arg(i);
    xml += "</KTCAT>";
    const QString path = write(xml);
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QCOMPARE(table.value("B")->remarks().size(), big.size());
    QCOMPARE(parser.listItems.value("L").size(), 20000);
    QCOMPARE(parser.listItems.value("L").last().item, QStringLiteral("19999"));
}

void TestCatalogFile::deepNesting()
{
    // Within the reader's depth bound anything reads; one level more is refused as an error.
    const auto catalog = [](int depth) {
        // Builds two chains of the same depth, one below an unknown element that is skipped and
        // one inside a row that is read. Skipped content therefore counts towards the bound too,
        // as the reader still has to walk through it.
        const QString open = QString("<d>").repeated(depth);
        const QString close = QString("</d>").repeated(depth);
        return "<KTCAT><Unknown>" + open + close + "</Unknown><CATPRO>" + open
               + "<PRO_PK>P</PRO_PK>" + close + "</CATPRO></KTCAT>";
    };
    const int bound = Tavrin::Misc::XmlLimits::DefaultMaximumDepth;
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    // The deepest element is PRO_PK: KTCAT, CATPRO, the d elements and PRO_PK itself make depth +
    // 3 levels. With bound - 3 that is exactly the bound.
    QVERIFY(parser.readFile(write(catalog(bound - 3)), table));
    QCOMPARE(parser.profiles.size(), 1);
    QCOMPARE(parser.profiles.first().pk, QStringLiteral("P"));

    // With bound - 2 the skipped chain has KTCAT, Unknown and bound - 2 levels, which just fits.
    // The row then needs bound + 1 and is refused, so no profile is stored. The depth of 5000 is a
    // far larger excess that must end in the same error.
    for (const int depth : {bound - 2, 5000}) {
        CatalogXMLParser deeper;
        QVERIFY(!deeper.readFile(write(catalog(depth)), table));
        // The test looks into the parser's reader after readFile() has returned, so the reader and
        // its error state have to outlive the call.
        QVERIFY(deeper.reader->hasError());
        QCOMPARE(deeper.reader->errorString(),
                 QStringLiteral("Elements are nested deeper than %1 levels.").arg(bound));
        QVERIFY(deeper.profiles.isEmpty());
    }
}

// The catalog is streamed: the node bound of a whole-document read must not cut a large catalog.
void TestCatalogFile::moreNodesThanATreeHolds()
{
    const int rows = 45000;
    QString xml = QStringLiteral("<KTCAT>");
    // Sets aside room for 14850000 characters up front, so the loop does not copy the growing text
    // again and again. The string can still grow past this.
    xml.reserve(rows * 330);
    for (int i = 0; i < rows; ++i)
        xml += QStringLiteral("<PARAMX><PX_PK>%1</PX_PK><PX_BaseCode_FK>B%2</PX_BaseCode_FK>"
                              "<PX_Param_FK>P%3</PX_Param_FK><PX_Column_ID>C%3</PX_Column_ID>"
                              "<PX_Default>0</PX_Default><PX_InputFmt>#0</PX_InputFmt>"
                              "<PX_DisplayFmt>#0</PX_DisplayFmt><PX_RangeFrom>0</PX_RangeFrom>"
                              "<PX_RangeTo>99</PX_RangeTo><PX_Length>2</PX_Length>"
                              "<PX_Mandatory>false</PX_Mandatory></PARAMX>")
                       .arg(i)
                       .arg(i / 4)
                       .arg(i % 30);
    // The style stands last: its scan skips every row first.
    xml += QStringLiteral("<CATALOG><CAT_Style>2</CAT_Style></CATALOG></KTCAT>");
    // Elements alone exceed the bound, their texts come on top.
    QVERIFY(rows * 12 > Tavrin::Misc::XmlLimits::DefaultMaximumNodes);
    const QString path = write(xml);
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable table;
    QVERIFY(parser.readFile(path, table));
    QVERIFY(!parser.reader->hasError());
    QCOMPARE(parser.parameterExtensions.size(), rows);
    // The last row is number 44999. Its column is C29, because 44999 % 30 is 29, which shows that
    // the rows were read to the end and stored under the right keys.
    const QString last = QString::number(rows - 1);
    QCOMPARE(parser.parameterExtensions.value(last).columnId,
             QStringLiteral("C%1").arg((rows - 1) % 30));
    QCOMPARE(parser.parameterExtensions.value(last).rangeTo, QStringLiteral("99"));
    CatalogXMLParser style;
    QCOMPARE(style.readCatalogStyleFlag(path), Q_INT64_C(2));
}

void TestCatalogFile::styleFlag_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<qint64>("style");
    // 2147483648 is 2^31, one more than a signed 32-bit integer can hold. The result has to be 64
    // bits wide, or this value would come back changed.
    QTest::newRow("bit 31") << "<KTCAT><CATALOG><CAT_Style>2147483648</CAT_Style></CATALOG></KTCAT>"
                            << Q_INT64_C(2147483648);
    QTest::newRow("minus one") << "<KTCAT><CATALOG><CAT_PK>x</CAT_PK><CAT_Style>-1</CAT_Style>"
                                  "</CATALOG></KTCAT>"
                               << Q_INT64_C(-1);
    QTest::newRow("no style") << "<KTCAT><CATALOG><CAT_PK>x</CAT_PK></CATALOG></KTCAT>"
                              << Q_INT64_C(0);
    QTest::newRow("no catalog element")
            << "<KTCAT><CATPRO><PRO_PK>P</PRO_PK></CATPRO></KTCAT>" << Q_INT64_C(0);
    // The value is taken although the CATALOG element is already closed, so the scan does not stop
    // at the end of that element.
    QTest::newRow("style after the catalog element")
            << "<KTCAT><CATALOG><CAT_PK>x</CAT_PK></CATALOG><CAT_Style>7</CAT_Style></KTCAT>"
            << Q_INT64_C(7);
    QTest::newRow("not a number") << "<KTCAT><CATALOG><CAT_Style>abc</CAT_Style></CATALOG></KTCAT>"
                                  << Q_INT64_C(0);
    QTest::newRow("empty style") << "<KTCAT><CATALOG><CAT_Style/></CATALOG></KTCAT>"
                                 << Q_INT64_C(0);
    // A value found before the fault is still returned. In the next case the mismatched tag comes
    // first, the value after it is out of reach and the result is 0.
    QTest::newRow("style before a fault")
            << "<KTCAT><CATALOG><CAT_Style>5</CAT_Style></CATALOG><broken" << Q_INT64_C(5);
    QTest::newRow("fault before style")
            << "<KTCAT><CATALOG><x></y><CAT_Style>5</CAT_Style>" << Q_INT64_C(0);
    // Unknown elements are skipped whole here as well, so a CATALOG inside one does not count.
    QTest::newRow("inside unknown element")
            << "<KTCAT><Group><CATALOG><CAT_Style>9</CAT_Style></CATALOG></Group></KTCAT>"
            << Q_INT64_C(0);
}

void TestCatalogFile::styleFlag()
{
    QFETCH(QString, xml);
    QFETCH(qint64, style);
    const QString path = write(xml);
    CatalogXMLParser parser;
    QCOMPARE(parser.readCatalogStyleFlag(path), style);
}

// Scrambled text uses two hex digits for a byte, so "ABC" takes six characters. Decoding stops at
// the first pair it cannot use and returns what it has so far, without an error.
void TestCatalogFile::scrambling_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("text");
    const QString abc = scrambleCatalogText("ABC");
    QTest::newRow("round trip") << abc << "ABC";
    QTest::newRow("lower-case hex") << abc.toLower() << "ABC";
    QTest::newRow("odd length ignores last") << abc + "F"
                                             << "ABC";
    // mid(6) takes the fourth pair of a longer scrambled text. Usable digits after the 00 must not
    // bring the text back to life.
    QTest::newRow("zero byte ends text")
            << abc + "00" + scrambleCatalogText("ABCD").mid(6) << "ABC";
    // "ZZ" stands in the place of the fourth pair, and mid(8) supplies the pair that belongs in
    // the fifth. Even a pair in its right place is ignored after a bad one.
    QTest::newRow("bad pair ends text")
            << abc + "ZZ" + scrambleCatalogText("ABCDE").mid(8) << "ABC";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("single character") << "A"
                                      << "";
}

void TestCatalogFile::scrambling()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, text);
    QCOMPARE(unscrambleCatalogText(QStringRef(&scrambled)), text);
}

void TestCatalogFile::scramblingRoundTrip()
{
    const QString text = QStringLiteral("Riss längs, Öffnung 5 mm — Ø 300");
    const QString scrambled = scrambleCatalogText(text);
    // The length follows the UTF-8 bytes and not the characters: "ä" has two bytes and so takes
    // four digits.
    QCOMPARE(scrambled.size(), text.toUtf8().size() * 2);
    // Rules out plain hex. Without this check a scrambler that changed nothing would pass the
    // round trip.
    QVERIFY(scrambled != QString::fromLatin1(text.toUtf8().toHex()).toUpper());
    QCOMPARE(unscrambleCatalogText(QStringRef(&scrambled)), text);
    // Every byte value at every position of the schedule comes back.
    for (int position = 0; position < 16; ++position) {
        for (int b = 1; b < 256; ++b) {
            // The leading letters push the tested character to the wanted offset, since the result
            // of scrambling a byte depends on its place in the text.
            QByteArray bytes(position, 'a');
            bytes.append(char(b));
            // Gives one character for each byte. From 128 up that character takes two bytes in
            // UTF-8, for example 0xE4 becomes "ä" and is scrambled as C3 A4.
            const QString latin = QString::fromLatin1(bytes);
            const QString s = scrambleCatalogText(latin);
            QCOMPARE(unscrambleCatalogText(QStringRef(&s)), QString::fromUtf8(latin.toUtf8()));
        }
    }
}

void TestCatalogFile::tokens_data()
{
    // Index into the lookups array in tokens(). The two must stay in step: a new lookup function
    // belongs at the end there, or the numbers here must change.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("token");
    QTest::newRow("KTCat") << 0 << "KTCat" << 1;
    QTest::newRow("PARAMX") << 0 << "PARAMX" << 12;
    // Names are matched with their case, and 0 means that the name is unknown. The CE_PK case
    // shows that a name is known just to the table it belongs to.
    QTest::newRow("lower case row") << 0 << "catpro" << 0;
    QTest::newRow("CAT_Style") << 1 << "CAT_Style" << 11;
    QTest::newRow("COL_SortOrder") << 2 << "COL_SortOrder" << 22;
    QTest::newRow("BC_IsVirtual") << 3 << "BC_IsVirtual" << 15;
    QTest::newRow("CE column in BC table") << 3 << "CE_PK" << 0;
    QTest::newRow("PX_ListClass_ID") << 4 << "PX_ListClass_ID" << 16;
    QTest::newRow("LIST_Param_ID") << 5 << "LIST_Param_ID" << 7;
    QTest::newRow("CE_Construction") << 6 << "CE_Construction" << 15;
    QTest::newRow("empty") << 0 << "" << 0;
}

void TestCatalogFile::tokens()
{
    QFETCH(int, table);
    QFETCH(QString, name);
    QFETCH(int, token);
    // A reference into a longer text, as the reader hands names over.
    const QString around = "<" + name + ">";
    // Leaves out both brackets. A lookup that ignored the length of the reference and ran on into
    // the text behind it would see ">" and miss the name. An empty name gives an empty reference
    // between the brackets.
    const QStringRef ref = around.midRef(1, name.size());
    using Lookup = int (*)(const QStringRef &);
    const Lookup lookups[] = {CCatalogTokenizer::stringToCatalogToken,
                              CCatalogTokenizer::stringToCatalogInfoToken,
                              CCatalogTokenizer::stringToColumnToken,
                              CCatalogTokenizer::stringToBaseCodeToken,
                              CCatalogTokenizer::stringToParameterExtensionToken,
                              CCatalogTokenizer::stringToListItemToken,
                              CCatalogTokenizer::stringToCharacterExtensionToken};
    QCOMPARE(lookups[table](ref), token);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogFile)
#include "tst_catalogfile.moc"
