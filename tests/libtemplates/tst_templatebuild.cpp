/*
 * Follows template data from XML text to the finished CCatalogTemplate and checks the stages one
 * by one. Converter functions come first, then CTemplateBuilder on hand-made CTemplateRawData,
 * then the old and new XML readers filling such raw data, and last CTemplateReader, which picks a
 * reader by folder and builds in one call. The old reader leaves columns in the raw data for the
 * builder to file, the new one puts them into their views; the builder's second argument says
 * which case applies. Ownership runs along the same path: the raw data frees what the build has
 * not taken over.
 */
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatereader.h"
#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/newtemplatexmlreader.h"

#include "libprojectdb/schema/ctabledescriptors.h"

#include "templatecompare.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Tavrin::Templates;

using RawCheck = std::function<void(CTemplateRawData &)>;
// Lets a check function travel through a QtTest data table, which stores its cells as meta types.
// The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(RawCheck)

namespace {

// Number of CountedColumn objects destroyed so far in the process. Tests that do not look at it
// raise it as well, so a test that counts sets it to 0 first.
int g_deleted = 0;

// A text column that reports its own destruction, which makes a leak or a double delete show up as
// a wrong count.
class CountedColumn : public CTextColumn
{
public:
    explicit CountedColumn(int sortOrder = 0) { setSortOrder(sortOrder); }
    ~CountedColumn() override { ++g_deleted; }
};

QString fixture(const char *name)
{
    return QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/") + QLatin1String(name);
}

// Reads and builds in one go and gives null when either step fails. The raw data dies on return,
// so the template must not depend on it afterwards; columnsAssigned has to match the reader, true
// for the new one and false for the old.
std::unique_ptr<CCatalogTemplate> buildFrom(AbstractTemplateXmlReader &reader, const QString &path,
                                            bool columnsAssigned)
{
    CTemplateRawData raw;
    if (!reader.readFile(path, raw))
        return nullptr;
    return std::unique_ptr<CCatalogTemplate>(
            CTemplateBuilder().buildTemplate(raw, columnsAssigned));
}

// Makes a list entry on the heap, to be handed to raw data, which takes ownership on insert.
CListItem *entry(int sortOrder, const QString &item = QString())
{
    auto *e = new CListItem;
    e->setSortOrder(sortOrder);
    e->setItem(item);
    return e;
}

// Lists the bound columns in view order. A null view gives an empty list, so a view that was not
// found fails the caller's comparison instead of crashing.
QStringList boundColumns(const CProgramView *view)
{
    QStringList result;
    for (int i = 0; view && i < view->columnCount(); ++i)
        result.append(view->column(i)->boundColumn());
    return result;
}

} // namespace

class TestTemplateBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void stringToBool_data();
    void stringToBool();
    void stringToColumnType_data();
    void stringToColumnType();
    void freshColumnData();

    void buildColumnDefaults_data();
    void buildColumnDefaults();
    void integerRangeIsTruncated_data();
    void integerRangeIsTruncated();
    void identityIsCopied();
    void columnsAreFiledInSortOrder();
    void columnOfUnknownViewFailsTheBuild();
    void assignedColumnsAreTakenAsTheyAre();
    void listsAreSortedPerName();
    void rawDataDeletesWhatItHolds();

    void bothFormsBuildEqualTemplates();
    void builtSampleHasTheFileContent();

    void oldForm_data();
    void oldForm();
    void newForm_data();
    void newForm();
    void newFormNotWellFormedFails();
    void unreadableFileFails();

    void readerChosenByFolder_data();
    void readerChosenByFolder();
    void missingFileGivesNoTemplate();
    void columnOfNoViewGivesNoTemplate();

private:
    QString write(const QString &content);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestTemplateBuild::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set up once ahead of the tests and taken down in cleanupTestCase(), so the tests in between
    // share the descriptors.
    Tavrin::Database::CTableDescriptors::initialize();
}

void TestTemplateBuild::cleanupTestCase()
{
    Tavrin::Database::CTableDescriptors::finalize();
}

QString TestTemplateBuild::write(const QString &content)
{
    // A fresh number per call keeps a document from overwriting an earlier one, also across the
    // rows of a data table.
    const QString path = m_dir.filePath(QStringLiteral("t%1.xml").arg(++m_files));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
    return path;
}

// Just the exact lower-case word counts as true; other spellings, "1" and a leading blank are
// false without being an error.
void TestTemplateBuild::stringToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("leading blank") << " true" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("false") << "false" << false;
}

void TestTemplateBuild::stringToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QCOMPARE(CTemplateDataConverter::stringToBool(text), value);
    // The QStringRef overload must agree with the QString one for each text.
    QCOMPARE(CTemplateDataConverter::stringToBool(QStringRef(&text)), value);
    const QVariant tavrin = CTemplateDataConverter::stringToTavrinBool(text);
    // Never a variant holding false: a false default is not stored.
    QCOMPARE(tavrin.isValid(), value);
    if (value)
        QCOMPARE(tavrin, QVariant(true));
}

// Text and GUI codes share type 1. An unknown code, including a lower-case one, gives 0, the value
// a fresh CColumnData starts with; the old reader drops a column with such a code.
void TestTemplateBuild::stringToColumnType_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("type");
    QTest::newRow("TXT") << "TXT" << 1;
    QTest::newRow("GUI") << "GUI" << 1;
    QTest::newRow("INT") << "INT" << 2;
    QTest::newRow("DEC") << "DEC" << 3;
    QTest::newRow("BOL") << "BOL" << 4;
    QTest::newRow("DAT") << "DAT" << 5;
    QTest::newRow("TIM") << "TIM" << 6;
    QTest::newRow("lower case") << "txt" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTemplateBuild::stringToColumnType()
{
    QFETCH(QString, code);
    QFETCH(int, type);
    QCOMPARE(CTemplateDataConverter::stringToColumnType(QStringRef(&code)), type);
}

void TestTemplateBuild::freshColumnData()
{
    const CColumnData d;
    QCOMPARE(d.precision, 2);
    // The lower default is -2147483647 and not the smallest 32-bit value; together with the upper
    // one the range is symmetric and fits an int.
    QCOMPARE(d.rangeFrom, -2147483647.0);
    QCOMPARE(d.rangeTo, 2147483647.0);
    QVERIFY(!d.visible && !d.readOnly && !d.mandatory && !d.isVirtual && !d.valueTransfer);
    // 0 is no usable column type, so whoever fills a record has to set the type before
    // buildColumn() can choose a class.
    QCOMPARE(d.columnType, 0);
}

void TestTemplateBuild::buildColumnDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    // An invalid variant differs from QVariant(QString()): the latter is a valid default that
    // happens to be a null text, and hasDefaultValue() is true for it.
    QTest::addColumn<QVariant>("expected"); // invalid: no default value
    QTest::addColumn<bool>("initializeWithNow");

    // A text column bound to OBJ_Type of table NODE gets "NOD" when its record carries no default
    // text.
    QTest::newRow("node type gets NOD") << 1 << "OBJ_Type"
                                        << "NODE" << QString() << QVariant("NOD") << false;
    // The rule also holds when OBJ_Type is reached through a reference, so the last part of the
    // bound name counts and not the whole of it.
    QTest::newRow("from node type gets NOD") << 1 << "OBJ_FromNode_REF.OBJ_Type"
                                             << "NODE" << QString() << QVariant("NOD") << false;
    // A default given in the record wins over the built-in "NOD".
    QTest::newRow("own default kept") << 1 << "OBJ_Type"
                                      << "NODE"
                                      << "MH" << QVariant("MH") << false;
    // Outside the NODE rule a missing text is stored as a null string, so the column still reports
    // a default value.
    QTest::newRow("other table keeps null")
            << 1 << "OBJ_Type"
            << "SECTION" << QString() << QVariant(QString()) << false;
    // Same column and table as in the first row, but of integer type: the "NOD" rule is for text,
    // and a missing text leaves an integer without a default.
    QTest::newRow("integer without text") << 2 << "OBJ_Type"
                                          << "NODE" << QString() << QVariant() << false;
    QTest::newRow("integer") << 2 << "OBJ_Size"
                             << "SECTION"
                             << "200" << QVariant(200) << false;
    // Text that is present but no number becomes 0, which counts as a default; compare the row
    // without text, which has none.
    QTest::newRow("integer not a number") << 2 << "OBJ_Size"
                                          << "SECTION"
                                          << "abc" << QVariant(0) << false;
    QTest::newRow("decimal") << 3 << "OBJ_Length"
                             << "SECTION"
                             << "12.5" << QVariant(12.5) << false;
    // For a decimal an empty text means no default, not 0.
    QTest::newRow("decimal empty") << 3 << "OBJ_Length"
                                   << "SECTION"
                                   << "" << QVariant() << false;
    QTest::newRow("boolean true") << 4 << "OBJ_Flag"
                                  << "SECTION"
                                  << "true" << QVariant(true) << false;
    // A false default is not stored, so the column looks the same as one that never had a default.
    // "True" below ends the same way because the conversion wants the exact word.
    QTest::newRow("boolean false") << 4 << "OBJ_Flag"
                                   << "SECTION"
                                   << "false" << QVariant() << false;
    QTest::newRow("boolean True") << 4 << "OBJ_Flag"
                                  << "SECTION"
                                  << "True" << QVariant() << false;
    // "=Today()" does not become a default value. It sets a flag on the column, so the date can be
    // taken when the column is used and not when the template is built.
    QTest::newRow("date today") << 5 << "INS_Date"
                                << "SECINSP"
                                << "=Today()" << QVariant() << true;
    // A fixed date is not kept at all: neither a default value nor the flag results. Time columns
    // behave likewise.
    QTest::newRow("date fixed") << 5 << "INS_Date"
                                << "SECINSP"
                                << "2020-01-01" << QVariant() << false;
    // The comparison with "=Today()" is case-sensitive.
    QTest::newRow("date today lower") << 5 << "INS_Date"
                                      << "SECINSP"
                                      << "=today()" << QVariant() << false;
    QTest::newRow("time today") << 6 << "INS_Time"
                                << "SECINSP"
                                << "=Today()" << QVariant() << true;
    QTest::newRow("time fixed") << 6 << "INS_Time"
                                << "SECINSP"
                                << "12:00" << QVariant() << false;
}

void TestTemplateBuild::buildColumnDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, bound);
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    QFETCH(bool, initializeWithNow);
    CColumnData d;
    d.columnType = type;
    d.boundColumn = bound;
    d.tableName = table;
    d.defaultValue = text;
    std::unique_ptr<CTemplateColumn> column(CTemplateBuilder::buildColumn(d));
    QVERIFY(column);
    QCOMPARE(int(column->columnType()), type);
    QCOMPARE(column->hasDefaultValue(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(column->defaultValue(), expected);
        // Checked on its own because a null and an empty string compare equal, so the line above
        // could not tell them apart.
        QCOMPARE(column->defaultValue().isNull(), expected.isNull());
    }
    // The flag exists on date and time columns alone. The cast relies on the type comparison
    // above, which returns from the test if the builder chose another class.
    if (type == CTemplateColumn::Date)
        QCOMPARE(static_cast<CDateColumn *>(column.get())->initializeWithNow(), initializeWithNow);
    if (type == CTemplateColumn::Time)
        QCOMPARE(static_cast<CTimeColumn *>(column.get())->initializeWithNow(), initializeWithNow);
}

void TestTemplateBuild::integerRangeIsTruncated_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // 1.9 becomes 1 and -1.9 becomes -1, toward zero and not downward. The lower limit is above
    // the upper one here on purpose to cover both signs; the values are not swapped.
    QTest::newRow("fractions") << 1.9 << -1.9 << 1 << -1;
    // The record's own defaults must come through the double unchanged.
    QTest::newRow("record defaults")
            << CColumnData().rangeFrom << CColumnData().rangeTo << -2147483647 << 2147483647;
    // Values an int cannot hold end at its limits. A plain cast from double would be undefined
    // behaviour for them, so the conversion has to clamp first.
    QTest::newRow("beyond 32 bits") << -1e12 << 1e12 << int(INT32_MIN) << int(INT32_MAX);
}

void TestTemplateBuild::integerRangeIsTruncated()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    CColumnData d;
    d.columnType = CTemplateColumn::Integer;
    d.rangeFrom = from;
    d.rangeTo = to;
    std::unique_ptr<CTemplateColumn> column(CTemplateBuilder::buildColumn(d));
    auto *integer = static_cast<CIntegerColumn *>(column.get());
    QCOMPARE(integer->minimumValue(), minimum);
    QCOMPARE(integer->maximumValue(), maximum);
}

// Every identity field lands in its own field of the template: each raw value is distinct, and
// each flag is tried alone.
void TestTemplateBuild::identityIsCopied()
{
    // One flag is true per pass: with flag 0 it is isSystem, with 1 isEditable, with 2
    // isUpdatable. If two of them were swapped in the copy, a pass would see the wrong one set.
    for (int flag = 0; flag < 3; ++flag) {
        CTemplateRawData raw;
        CTemplateBaseData &base = raw.baseData;
        base.uniqueId = "id";
        base.catalogRef = "catalog";
        base.catalogProfileRef = "profile";
        base.key = "key";
        base.type = "type";
        base.description = "description";
        base.version = "version";
        base.unit = "ft";
        base.listNamePrefix = "prefix";
        base.defaultSecClassName = "class";
        base.defaultSecColorField = "colour";
        base.sortOrder = 17;
        base.isSystem = flag == 0;
        base.isEditable = flag == 1;
        base.isUpdatable = flag == 2;
        std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, false));
        QVERIFY(tpl);
        // The getters are listed in the order of the expected texts, so a field copied into its
        // neighbour shows up as a shifted entry.
        QCOMPARE(QStringList({tpl->uniqueId(), tpl->catalogRef(), tpl->catalogProfileRef(),
                              tpl->key(), tpl->type(), tpl->description(), tpl->version(),
                              tpl->unit(), tpl->listNamePrefix(), tpl->defaultSecClassName(),
                              tpl->defaultSecColorField()}),
                 QStringList({"id", "catalog", "profile", "key", "type", "description", "version",
                              "ft", "prefix", "class", "colour"}));
        QCOMPARE(tpl->sortOrder(), 17);
        QCOMPARE(tpl->isSystem(), flag == 0);
        QCOMPARE(tpl->isEditable(), flag == 1);
        QCOMPARE(tpl->isUpdatable(), flag == 2);
    }
}

void TestTemplateBuild::columnsAreFiledInSortOrder()
{
    CTemplateRawData raw;
    auto *view = new CProgramView;
    view->setKey("grid_so");
    // Views are filed under an id, here "V1", and the columns below refer to that id. The key
    // "grid_so" is a separate property of the view and plays no part in the matching.
    raw.programViews.insert("V1", view);
    // Inserted as 3, 1, 2 under one id, so neither the insertion order nor its reverse happens to
    // be the sorted one.
    raw.columns.insert("V1", new CountedColumn(3));
    raw.columns.insert("V1", new CountedColumn(1));
    raw.columns.insert("V1", new CountedColumn(2));
    std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, false));
    QVERIFY(tpl);
    QCOMPARE(tpl->programViewCount(), 1);
    // The view pointer is still good after the build because the template takes over the same
    // object instead of a copy.
    QCOMPARE(view->columnCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(view->column(i)->sortOrder(), i + 1);
    // Empty containers show that ownership has moved; anything still listed would be deleted a
    // second time by the raw data.
    QVERIFY(raw.programViews.isEmpty());
    QVERIFY(raw.columns.isEmpty());
}

void TestTemplateBuild::columnOfUnknownViewFailsTheBuild()
{
    // Counted after the inner block, since the raw data deletes its remaining columns when it goes
    // out of scope.
    g_deleted = 0;
    {
        CTemplateRawData raw;
        raw.programViews.insert("V1", new CProgramView);
        raw.columns.insert("V1", new CountedColumn);
        // No view has the id "V9", and none has "Z": the first such column ends the build, and the
        // other has to be cleaned up without having been looked at.
        raw.columns.insert("V9", new CountedColumn);
        raw.columns.insert("Z", new CountedColumn);
        QCOMPARE(CTemplateBuilder().buildTemplate(raw, false), nullptr);
    }
    // Filed, dropped and left-over columns are each deleted once.
    QCOMPARE(g_deleted, 3);
}

void TestTemplateBuild::assignedColumnsAreTakenAsTheyAre()
{
    CTemplateRawData raw;
    auto *view = new CProgramView;
    // Already in the view in the order 5, 1, which would turn into 1, 5 if the builder sorted.
    view->setColumns({new CountedColumn(5), new CountedColumn(1)});
    raw.programViews.insert("V1", view);
    // With columnsAssigned set, the loose columns are not looked at: a view id that would fail the
    // other kind of build does no harm here.
    raw.columns.insert("missing view", new CountedColumn);
    std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, true));
    QVERIFY(tpl);
    QCOMPARE(view->column(0)->sortOrder(), 5);
    // The loose column stays in the raw data, which remains its owner and deletes it at the end of
    // the test.
    QCOMPARE(raw.columns.size(), 1);
}

void TestTemplateBuild::listsAreSortedPerName()
{
    CTemplateRawData raw;
    // Two lists are filled in mixed order. Sorting has to happen within a list: the entries of "A"
    // must not end up among those of "Z", whose -1 is the lowest value of the whole set.
    raw.listItems.insert("A", entry(2, "a2"));
    raw.listItems.insert("A", entry(1, "a1"));
    raw.listItems.insert("Z", entry(9, "z9"));
    raw.listItems.insert("Z", entry(-1, "z-1"));
    raw.listItems.insert("Z", entry(4, "z4"));
    raw.listSortings.insert("Z", "OrdinalIndex");
    std::unique_ptr<CCatalogTemplate> tpl(CTemplateBuilder().buildTemplate(raw, false));
    QVERIFY(tpl);
    QStringList a, z;
    for (const CListItem *e : tpl->itemList("A"))
        a.append(e->item());
    for (const CListItem *e : tpl->itemList("Z"))
        z.append(e->item());
    // Entries with ordinals 2 and 1 come out as a1, a2, although no sorting is recorded for "A".
    // Entries held in the raw data thus go by their sort order, unlike the external list files,
    // which fall back to the caption.
    QCOMPARE(a, QStringList({"a1", "a2"}));
    QCOMPARE(z, QStringList({"z-1", "z4", "z9"}));
    // The recorded sorting is carried over into the template as a text of its own.
    QCOMPARE(tpl->valueListSorting("Z"), QString("OrdinalIndex"));
    QVERIFY(raw.listItems.isEmpty());
}

void TestTemplateBuild::rawDataDeletesWhatItHolds()
{
    g_deleted = 0;
    {
        CTemplateRawData raw;
        auto *view = new CProgramView;
        // This column belongs to the view and has to be deleted along with it.
        view->setColumns({new CountedColumn});
        raw.programViews.insert("V1", view);
        raw.columns.insert("V1", new CountedColumn);
        raw.columns.insert("V1", new CountedColumn);
        raw.listItems.insert("L", new CListItem);
        // One column inside the view and two loose ones make 3. clear() must also empty the
        // containers, since the destructor would otherwise delete the same objects again.
        raw.clear();
        QCOMPARE(g_deleted, 3);
        // The object stays usable after clear(): the destructor frees what was added later, which
        // brings the count to 4 and not higher.
        raw.columns.insert("V2", new CountedColumn);
    }
    QCOMPARE(g_deleted, 4);
}

void TestTemplateBuild::bothFormsBuildEqualTemplates()
{
    CTemplateXMLReader oldReader;
    NewTemplateXMLReader newReader;
    // The old reader's columns still have to be filed by the builder; the new reader has put them
    // into the views, which is why the last argument differs.
    const auto fromOld = buildFrom(oldReader, fixture("sample_old.xml"), false);
    const auto fromNew = buildFrom(newReader, fixture("sample_new.xml"), true);
    QVERIFY(fromOld);
    QVERIFY(fromNew);
    // An empty text means no difference. Asking both ways round keeps the check from relying on
    // the comparison being symmetric.
    QCOMPARE(templateDifference(*fromOld, *fromNew), QString());
    QCOMPARE(templateDifference(*fromNew, *fromOld), QString());
}

void TestTemplateBuild::builtSampleHasTheFileContent()
{
    NewTemplateXMLReader reader;
    const auto tpl = buildFrom(reader, fixture("sample_new.xml"), true);
    QVERIFY(tpl);
    QCOMPARE(tpl->uniqueId(), QString("7f1c2a10-0c55-4b7e-9a51-2f0e1b8c9d01"));
    QCOMPARE(tpl->key(), QString("TPL_TEST"));
    QCOMPARE(tpl->listNamePrefix(), QString("TPL_TEST"));
    QCOMPARE(tpl->unit(), QString("m"));
    QCOMPARE(tpl->defaultSecClassName(), QString("Condition"));
    QCOMPARE(tpl->defaultSecColorField(), QString("OBJ_Class;OBJ_Color"));

    const CProgramView *grid = tpl->programViewByKey("grid_so");
    // Also guards the lines below: if the view is not found the list is empty, the comparison
    // fails and the test returns before grid is used.
    QCOMPARE(boundColumns(grid),
             QStringList({"OBJ_Size", "OBJ_Key", "OBJ_Length", "OBJ_Type", "OBJ_Cleaned", "OBJ_Dry",
                          "INS_Date", "INS_Time", "OBJ_PK"}));
    QCOMPARE(grid->column(QString("OBJ_Size"))->defaultValue(), QVariant(200));
    QCOMPARE(grid->column(QString("OBJ_Size"))->typeFlags(), 33);
    QCOMPARE(grid->column(QString("OBJ_Size"))->getControlType(), 3);
    // Group levels are bits: level 1 counts 1 and level 3 counts 4, so 5 stands for both.
    QCOMPARE(grid->column(QString("OBJ_Key"))->groupLevel(), 5);
    QCOMPARE(grid->column(QString("OBJ_Type"))->defaultValue(), QVariant("NOD"));
    QCOMPARE(grid->column(QString("OBJ_Cleaned"))->defaultValue(), QVariant(true));
    // No default is reported, which is also what a default of false would give.
    QVERIFY(!grid->column(QString("OBJ_Dry"))->hasDefaultValue());
    // The static cast needs INS_Date to be a date column; the readers decide that from the data
    // type in the file.
    auto *date = static_cast<CDateColumn *>(grid->column(QString("INS_Date")));
    QVERIFY(date->initializeWithNow());
    QCOMPARE(date->displayFormat(), QString("dd.MM.yyyy"));
    QCOMPARE(grid->column(QString("OBJ_PK"))->dataType(), QString("GUI"));
    QCOMPARE(boundColumns(tpl->programViewByKey("detail_s")),
             QStringList({"OBJ_FromNode_FK.OBJ_Key"}));

    QStringList sizes;
    for (const CListItem *e : tpl->itemList("SizeList"))
        sizes.append(e->item() + "/" + e->internalValue());
    // Written as item/internal value; nothing after the slash means the entry has no internal
    // value.
    QCOMPARE(sizes, QStringList({"100/", "150/0150", "200/"}));
    // The argument picks the legend: false gives the section rows, true the lateral ones.
    const QList<CTemplateLegendDataItem> section = tpl->getLegendOfClassification(false);
    QCOMPARE(section.size(), 2);
    QCOMPARE(section.at(0).color, QString("#ff0000"));
    QCOMPARE(section.at(1).textB, QString("Class 3-5"));
    QCOMPARE(tpl->getLegendOfClassification(true).size(), 1);
}

void TestTemplateBuild::oldForm_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<RawCheck>("check");

    const QString view = "<PROGVIEW><PV_PK>V</PV_PK><PV_Key>k</PV_Key></PROGVIEW>";
    // An unknown root is no error for the old reader. It passes over the whole content, reports
    // success and leaves raw data from which an empty template can still be built;
    // readerChosenByFolder() relies on this.
    QTest::newRow("other root is skipped")
            << "<Other><SYSTPL><TPL_Key>x</TPL_Key></SYSTPL>" + view + "</Other>" << true
            << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.baseData.key, QString());
                   QVERIFY(raw.programViews.isEmpty());
                   std::unique_ptr<CCatalogTemplate> tpl(
                           CTemplateBuilder().buildTemplate(raw, false));
                   QVERIFY(tpl);
                   QCOMPARE(tpl->programViewCount(), 0);
               });
    QTest::newRow("rows directly under the root")
            << "<TavrinTemplate><SYSTPL><TPL_Key>x</TPL_Key></SYSTPL></TavrinTemplate>" << true
            << RawCheck([](CTemplateRawData &raw) { QCOMPARE(raw.baseData.key, QString("x")); });
    // A GUI code gives an ordinary text column, in line with the converter, which maps TXT and GUI
    // to the same type.
    QTest::newRow("GUI column is text")
            << "<TavrinTemplate><SYSCOL><COL_ProgView_FK>V</COL_ProgView_FK>"
               "<COL_DataType>GUI</COL_DataType></SYSCOL></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.columns.size(), 1);
                   QCOMPARE(raw.columns.first()->columnType(), CTemplateColumn::Text);
               });
    // A column that cannot be typed is left out and the read goes on; it does not make the file
    // invalid.
    QTest::newRow("unknown or missing data type dropped")
            << "<TavrinTemplate><SYSCOL><COL_DataType>XYZ</COL_DataType></SYSCOL>"
               "<SYSCOL><COL_Caption>c</COL_Caption></SYSCOL></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) { QVERIFY(raw.columns.isEmpty()); });
    // A list row without a name has no list to go to. It fails the whole read, even though the row
    // before it was complete.
    QTest::newRow("list row without name fails")
            << "<TavrinTemplate><SYSLIST><LIST_Name>L</LIST_Name><LIST_Item>a</LIST_Item></SYSLIST>"
               "<SYSLIST><LIST_Item>b</LIST_Item></SYSLIST></TavrinTemplate>"
            << false << RawCheck();
    QTest::newRow("last value transfer element decides")
            << "<TavrinTemplate><SYSCOL><COL_DataType>TXT</COL_DataType>"
               "<COL_Template_FK>abc</COL_Template_FK><COL_ValueTransfer>true</COL_ValueTransfer>"
               "</SYSCOL><SYSCOL><COL_DataType>TXT</COL_DataType>"
               "<COL_Bound_TableDir_REF>abc</COL_Bound_TableDir_REF></SYSCOL></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   const QList<CTemplateColumn *> columns = raw.columns.values();
                   QCOMPARE(columns.size(), 2);
                   // Neither row names a view, so both columns share one key and their order in
                   // values() is not something to rely on. Adding the two flags checks that
                   // exactly one column transfers its value, whichever comes first.
                   QCOMPARE(columns.at(0)->isValueTransfer() + columns.at(1)->isValueTransfer(), 1);
               });
    // The same exact-word rule as in stringToBool(): "True" and "1" both leave their flag off.
    QTest::newRow("flags need exact true")
            << "<TavrinTemplate><SYSTPL><TPL_IsSystem>True</TPL_IsSystem><TPL_Editable>1"
               "</TPL_Editable><TPL_Updatable>true</TPL_Updatable></SYSTPL></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   QVERIFY(!raw.baseData.isSystem);
                   QVERIFY(!raw.baseData.isEditable);
                   QVERIFY(raw.baseData.isUpdatable);
               });
    QTest::newRow("fields of each row kind")
            << "<TavrinTemplate><SYSTPL><TPL_PK>P</TPL_PK><TPL_Catalog_REF>C</TPL_Catalog_REF>"
               "<TPL_BasedOn_REF>B</TPL_BasedOn_REF><TPL_Type>SEC</TPL_Type>"
               "<TPL_SortOrder>4</TPL_SortOrder></SYSTPL>"
               // A second template row overwrites only what it carries.
               "<SYSTPL><TPL_Type>NOD</TPL_Type></SYSTPL>"
               "<SYSLIST><LIST_PK>E</LIST_PK><LIST_Name>L</LIST_Name><LIST_Name/>"
               "<LIST_Comment>note</LIST_Comment><LIST_Internal> 12 </LIST_Internal></SYSLIST>"
               "<SYSCOL><COL_PK>K</COL_PK><COL_DataType>TXT</COL_DataType></SYSCOL>"
               "</TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.baseData.uniqueId, QString("P"));
                   QCOMPARE(raw.baseData.catalogRef, QString("C"));
                   QCOMPARE(raw.baseData.catalogProfileRef, QString("B"));
                   QCOMPARE(raw.baseData.type, QString("NOD"));
                   // Comes from the first template row; the second one has no sort order and so
                   // does not reset it, while its type replaces the earlier one.
                   QCOMPARE(raw.baseData.sortOrder, 4);
                   // An element without text leaves the list name as it was.
                   QCOMPARE(raw.listItems.keys(), QStringList({"L"}));
                   const CListItem *e = raw.listItems.first();
                   QCOMPARE(e->uniqueId(), QString("E"));
                   QCOMPARE(e->comment(), QString("note"));
                   // Blanks around the value are data and must not be trimmed.
                   QCOMPARE(e->internalValue(), QString(" 12 "));
                   // The row carries no sort order, and -1 stands for that, so it sorts ahead of
                   // entries that start at 0.
                   QCOMPARE(e->sortOrder(), -1);
                   QCOMPARE(raw.columns.size(), 1);
                   QCOMPARE(raw.columns.first()->uniqueId(), QString("K"));
               });
    // The ids collide on purpose: one view remains under "V", and it carries the description of
    // the later row.
    QTest::newRow("second view of an id kept")
            << "<TavrinTemplate><PROGVIEW><PV_PK>V</PV_PK><PV_Description>first</PV_Description>"
               "</PROGVIEW><PROGVIEW><PV_PK>V</PV_PK><PV_Description>second</PV_Description>"
               "</PROGVIEW></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.programViews.size(), 1);
                   QCOMPARE(raw.programViews.value("V")->description(), QString("second"));
               });
    QTest::newRow("legends")
            << "<TavrinTemplate><LegendOfClassification><legendA>lost</legendA>"
               "<class numberFrom=\"7\"/><Section><class id=\"a\" numberFrom=\"1\"/></Section>"
               "<Section><class id=\"b\" color=\"red\" numberFrom=\"x\" numberTo=\"4\">"
               "<legendA>one<!-- c -->two</legendA><legendB>B</legendB></class></Section>"
               "<Lateral><class id=\"c\"/></Lateral></LegendOfClassification></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   // A new Section element discards the section rows gathered before it. That
                   // removes the class with numberFrom 7 and class "a", leaving just "b" from the
                   // second Section.
                   QCOMPARE(raw.sectionLegend.size(), 1);
                   const CTemplateLegendDataItem &b = raw.sectionLegend.first();
                   QCOMPARE(b.id, QString("b"));
                   QCOMPARE(b.color, QString("red"));
                   // "x" is no number and reads as 0, whereas an attribute that is absent leaves
                   // -1, as the lateral row below shows.
                   QCOMPARE(b.numberFrom, 0.0);
                   QCOMPARE(b.numberTo, 4.0);
                   // The comment splits the text into two pieces, and for a legend the later piece
                   // replaces the earlier one.
                   QCOMPARE(b.textA, QString("two"));
                   QCOMPARE(b.textB, QString("B"));
                   QCOMPARE(raw.lateralLegend.size(), 1);
                   QCOMPARE(raw.lateralLegend.first().numberFrom, -1.0);
               });
    // Section rows are what the reader assumes until a Section or Lateral element says otherwise.
    QTest::newRow("class before any section is a section row")
            << "<TavrinTemplate><LegendOfClassification><class id=\"a\"/>"
               "</LegendOfClassification></TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.sectionLegend.size(), 1);
                   QVERIFY(raw.lateralLegend.isEmpty());
               });
    QTest::newRow("comments and whitespace")
            << "<TavrinTemplate>\n  <!-- x -->\n  <SYSTPL>\n <TPL_Key>ab<!-- c -->cd</TPL_Key>\n"
               "  <!-- y --> <TPL_SortOrder> 7</TPL_SortOrder></SYSTPL>\n</TavrinTemplate>"
            << true << RawCheck([](CTemplateRawData &raw) {
                   // Here the comment ends the field: the first piece "ab" is kept and "cd"
                   // ignored, the opposite of what happens to a legend text.
                   QCOMPARE(raw.baseData.key, QString("ab"));
                   // A leading blank does not spoil the number, though texts keep theirs.
                   QCOMPARE(raw.baseData.sortOrder, 7);
               });
    // Ends while a column is half read. The read must report failure, and whatever was gathered
    // must be freed without a build.
    QTest::newRow("breaks off inside a column row")
            << "<TavrinTemplate><SYSCOL><COL_DataType>TXT</COL_DataType><COL_Caption>ca" << false
            << RawCheck();
    // The rows themselves are complete; the missing end of the root alone makes the read fail.
    QTest::newRow("breaks off between rows")
            << "<TavrinTemplate><SYSTPL><TPL_Key>x</TPL_Key></SYSTPL>" << false << RawCheck();
    QTest::newRow("not XML") << "this is not a template" << false << RawCheck();
}

void TestTemplateBuild::oldForm()
{
    QFETCH(QString, xml);
    QFETCH(bool, ok);
    QFETCH(RawCheck, check);
    CTemplateRawData raw;
    CTemplateXMLReader reader;
    QCOMPARE(reader.readFile(write(xml), raw), ok);
    // Rows that expect a failed read pass an empty check. A QCOMPARE inside a check returns from
    // the lambda alone, but the failure is still recorded against the row.
    if (check)
        check(raw);
}

void TestTemplateBuild::newForm_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<RawCheck>("check");

    // Wraps columns into a document with a single view of id "V" and name "grid". The kind matters
    // to the rows on key references, so it can be replaced.
    const auto view = [](const QString &columns, const QString &kind = "Grid") {
        return "<T><Views><View Id=\"V\" Name=\"grid\" Kind=\"" + kind + "\">" + columns
               + "</View></Views></T>";
    };
    // Makes one text column; attributes is mostly used for the ordinal that fixes its place in the
    // view.
    const auto column = [](const QString &inner, const QString &attributes = QString()) {
        return "<Column DataType=\"Text\" " + attributes + ">" + inner + "</Column>";
    };
    // Gives the view with id "V", or null if there is none. The checks capture this helper by
    // value because they run after the data function has returned, when a reference to it would
    // dangle.
    const auto onlyView = [](CTemplateRawData &raw) {
        return raw.programViews.value("V");
    };

    QTest::newRow("view without columns")
            << view(QString()) << RawCheck([=](CTemplateRawData &raw) {
                   QVERIFY(onlyView(raw));
                   QCOMPARE(onlyView(raw)->columnCount(), 0);
               });
    // Two columns with the same ordinal must both survive, so the ordinal may serve for sorting
    // but not as a unique key.
    QTest::newRow("equal ordinals both kept")
            << view(column("", "Ordinal=\"1\"") + column("", "Ordinal=\"1\""))
            << RawCheck([=](CTemplateRawData &raw) { QCOMPARE(onlyView(raw)->columnCount(), 2); });
    // OBJ_Maintenance is dropped for NODE and kept for SECINSP, so the table counts along with the
    // name. The restrictions inside the dropped column must be passed over without upsetting the
    // next one.
    QTest::newRow("excluded column")
            << view(column("<BoundProperty PropertyName=\"OBJ_Maintenance\" ObjectName=\"NODE\"/>"
                           "<VisibilityRestriction/><MandatoryRestriction/>")
                    + column("<BoundProperty PropertyName=\"OBJ_Maintenance\" "
                             "ObjectName=\"SECINSP\"/>"))
            << RawCheck([=](CTemplateRawData &raw) {
                   QCOMPARE(boundColumns(onlyView(raw)), QStringList({"OBJ_Maintenance"}));
                   QCOMPARE(onlyView(raw)->column(0)->tableName(), QString("SECINSP"));
               });
    // A property that refers to another table, used by the next three rows. It is replaced by the
    // displayed property when the column is mandatory and the view is a detail view; with just one
    // of the two it stays as it is.
    const QString foreignKey = "<BoundProperty PropertyName=\"OBJ_Node_FK\" ObjectName=\"SECTION\">"
                               "<RefersTo ObjectName=\"NODE\" DisplayPropertyName=\"OBJ_Key\"/>"
                               "</BoundProperty>";
    QTest::newRow("key reference kept when optional")
            << view(column(foreignKey), "Detail") << RawCheck([=](CTemplateRawData &raw) {
                   QCOMPARE(onlyView(raw)->column(0)->boundColumn(), QString("OBJ_Node_FK"));
                   QCOMPARE(onlyView(raw)->column(0)->tableName(), QString("SECTION"));
               });
    QTest::newRow("key reference kept outside detail views")
            << view(column(foreignKey + "<MandatoryRestriction/>"), "Grid")
            << RawCheck([=](CTemplateRawData &raw) {
                   QCOMPARE(onlyView(raw)->column(0)->boundColumn(), QString("OBJ_Node_FK"));
               });
    QTest::newRow("key reference followed when mandatory in detail")
            << view(column(foreignKey + "<MandatoryRestriction/>"), "Detail")
            << RawCheck([=](CTemplateRawData &raw) {
                   // Both parts change together: the bound name gains the displayed property, and
                   // the table becomes the one referred to.
                   QCOMPARE(onlyView(raw)->column(0)->boundColumn(),
                            QString("OBJ_Node_FK.OBJ_Key"));
                   QCOMPARE(onlyView(raw)->column(0)->tableName(), QString("NODE"));
               });
    // Level1 adds 1 and Level3 adds 4: both give 5, Level3 alone gives 4, and the unknown
    // attribute Other adds nothing. The third restriction lacks Simple="false", so its group level
    // is ignored and the column stays visible.
    QTest::newRow("group levels 1 and 3")
            << view(column("<VisibilityRestriction Simple=\"false\"><GroupLevel Level1=\"true\" "
                           "Level3=\"true\"/></VisibilityRestriction>")
                    + column("<VisibilityRestriction Simple=\"false\"><GroupLevel Level1=\"false\" "
                             "Level3=\"true\" Other=\"true\"/></VisibilityRestriction>",
                             "Ordinal=\"2\"")
                    + column("<VisibilityRestriction><GroupLevel Level1=\"true\"/>"
                             "</VisibilityRestriction>",
                             "Ordinal=\"3\""))
            << RawCheck([=](CTemplateRawData &raw) {
                   QCOMPARE(onlyView(raw)->column(0)->groupLevel(), 5);
                   QCOMPARE(onlyView(raw)->column(1)->groupLevel(), 4);
                   QCOMPARE(onlyView(raw)->column(2)->groupLevel(), 0);
                   QVERIFY(onlyView(raw)->column(2)->isVisible());
               });
    // "Imperial" gives "ft", and a second identifier that says "Metric" leaves it in place.
    QTest::newRow("units")
            << "<T><TemplateIdentifier SystemOfUnits=\"Imperial\"/><TemplateIdentifier "
               "SystemOfUnits=\"Metric\"/></T>"
            << RawCheck([](CTemplateRawData &raw) { QCOMPARE(raw.baseData.unit, QString("ft")); });
    // An unknown spelling sets no unit at all instead of falling back to one.
    QTest::newRow("unit is case-sensitive")
            << "<T><TemplateIdentifier SystemOfUnits=\"imperial\"/></T>"
            << RawCheck([](CTemplateRawData &raw) { QCOMPARE(raw.baseData.unit, QString()); });
    // A list without the attribute gets no entry, as opposed to an entry with an empty text, so
    // later code can tell that nothing was recorded.
    QTest::newRow("list sortings")
            << "<T><ValueList Name=\"A\"/><ValueList Name=\"B\" Sorting=\"OrdinalIndex\"/></T>"
            << RawCheck([](CTemplateRawData &raw) {
                   QVERIFY(!raw.listSortings.contains("A"));
                   QCOMPARE(raw.listSortings.value("B"), QString("OrdinalIndex"));
               });
    // The default values stand before the views in the document, so the reader has to hold them
    // until the columns arrive. They are matched by the view's name, not its id, together with the
    // property and what it refers to.
    QTest::newRow("default of a referred property")
            << "<T><DefaultValues><DefaultValueScope>"
               "<DefaultValueItem View=\"grid\" Value=\"5\"><BoundProperty PropertyName=\"OBJ_N\">"
               "<RefersTo DisplayPropertyName=\"OBJ_Name\"/></BoundProperty></DefaultValueItem>"
               "<DefaultValueItem View=\"nowhere\" Value=\"6\"><BoundProperty "
               "PropertyName=\"OBJ_M\"/>"
               "</DefaultValueItem></DefaultValueScope></DefaultValues>"
               "<Views><View Id=\"V\" Name=\"grid\">"
               "<Column DataType=\"Text\"><BoundProperty PropertyName=\"OBJ_N\" ObjectName=\"S\">"
               "<RefersTo ObjectName=\"N\" "
               "DisplayPropertyName=\"OBJ_Name\"/></BoundProperty></Column>"
               "<Column DataType=\"Text\" Ordinal=\"1\"><BoundProperty PropertyName=\"OBJ_M\"/>"
               "</Column></View></Views></T>"
            << RawCheck([=](CTemplateRawData &raw) {
                   // This reference is followed although the view has no kind and the column no
                   // mandatory restriction, unlike the key references above.
                   QCOMPARE(onlyView(raw)->column(0)->boundColumn(), QString("OBJ_N.OBJ_Name"));
                   QCOMPARE(onlyView(raw)->column(0)->defaultValue(), QVariant("5"));
                   // The second default names a view that does not exist, so the column bound to
                   // OBJ_M must not receive its 6.
                   QVERIFY(onlyView(raw)->column(1)->defaultValue().isNull());
               });
    // The class name and the color fields may come from different presets. The first preset
    // supplies "Cls", but its chapter is not "Color", so its property "X" is not collected.
    QTest::newRow("section presets")
            << "<T><ClassificationColorPresets>"
               "<ClassificationColorPreset Scope=\"Section\" ClassificationColorName=\"Cls\" "
               "Chapter=\"Other\"><PresetProperty PropertyName=\"X\"/></ClassificationColorPreset>"
               "<ClassificationColorPreset Scope=\"Section\" Chapter=\"Color\">"
               "<PresetProperty PropertyName=\"A\"/><PresetProperty PropertyName=\"B\"/>"
               "</ClassificationColorPreset>"
               // Both are known by now: later presets change nothing.
               "<ClassificationColorPreset Scope=\"Section\" ClassificationColorName=\"Late\" "
               "Chapter=\"Color\"><PresetProperty PropertyName=\"Z\"/>"
               "</ClassificationColorPreset></ClassificationColorPresets></T>"
            << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.baseData.defaultSecClassName, QString("Cls"));
                   // The properties of the color preset are joined with ";" in document order.
                   QCOMPARE(raw.baseData.defaultSecColorField, QString("A;B"));
               });
    QTest::newRow("lateral presets passed over")
            << "<T><ClassificationColorPresets>"
               "<ClassificationColorPreset Scope=\"Lateral\" ClassificationColorName=\"Lat\" "
               "Chapter=\"Color\"><PresetProperty PropertyName=\"L\"/>"
               "</ClassificationColorPreset>"
               "<ClassificationColorPreset Scope=\"Section\" Chapter=\"Color\">"
               "<PresetProperty PropertyName=\"S\"/></ClassificationColorPreset>"
               "</ClassificationColorPresets></T>"
            << RawCheck([](CTemplateRawData &raw) {
                   // The lateral preset would have filled both values first; that the name stays
                   // empty and the field is "S" shows it left nothing behind.
                   QCOMPARE(raw.baseData.defaultSecClassName, QString());
                   QCOMPARE(raw.baseData.defaultSecColorField, QString("S"));
               });
    // 12.9 becomes 12 and -3.7 becomes -3, so a negative limit is passed on and not replaced. A
    // restriction without Max gives 0.
    QTest::newRow("text length truncated toward zero") << view(
            column("<TextLengthRestriction Max=\"12.9\"/>")
            + column("<TextLengthRestriction Max=\"-3.7\"/>", "Ordinal=\"1\"")
            + column("<TextLengthRestriction/>",
                     "Ordinal=\"2\"")) << RawCheck([=](CTemplateRawData &raw) {
        // Captures by reference, which is fine here because it is called inside the check that
        // defines it. The cast relies on the columns being of the data type "Text".
        const auto length = [&](int c) {
            return static_cast<CTextColumn *>(onlyView(raw)->column(c))->maximumTextLength();
        };
        QCOMPARE(length(0), 12);
        QCOMPARE(length(1), -3);
        QCOMPARE(length(2), 0);
    });
    QTest::newRow("external list")
            << "<T><ValueList Name=\"L\" CompatibleListClassType=\"4\"/><Views><View Id=\"V\">"
               "<Column DataType=\"Text\"><ValueListName>L</ValueListName>"
               "<ExternalDataSourceSpecification>pipes.mdb</ExternalDataSourceSpecification>"
               "</Column></View></Views></T>"
            << RawCheck([=](CTemplateRawData &raw) {
                   // The external file takes the place of the list name "L" as data source, and it
                   // is under this name that the builder looks the list up.
                   QCOMPARE(onlyView(raw)->column(0)->dataSource(), QString("pipes.mdb"));
                   QCOMPARE(onlyView(raw)->column(0)->typeFlags(), 0x20004);
               });
    QTest::newRow("assigned catalogs")
            << "<T><AssignedCatalogs><Catalog Id=\"c1\" Country=\"CH\" Language=\"DEU\"/>"
               "</AssignedCatalogs></T>"
            << RawCheck([](CTemplateRawData &raw) {
                   QCOMPARE(raw.catalogs.size(), 1);
                   QCOMPARE(raw.catalogs.first().id(), QString("c1"));
                   QCOMPARE(raw.catalogs.first().countryCode(), QString("CH"));
                   QCOMPARE(raw.catalogs.first().languageCode(), QString("DEU"));
               });
}

void TestTemplateBuild::newForm()
{
    QFETCH(QString, xml);
    QFETCH(RawCheck, check);
    CTemplateRawData raw;
    NewTemplateXMLReader reader;
    QVERIFY(reader.readFile(write(xml), raw));
    // Called without a test for emptiness, so a new row has to bring a check: an empty
    // std::function would throw here.
    check(raw);
}

void TestTemplateBuild::newFormNotWellFormedFails()
{
    const QString path = write("<T>\n<View Id=\"V\">\n</T>");
    CTemplateRawData raw;
    NewTemplateXMLReader reader;
    LogCapture capture;
    QVERIFY(!reader.readFile(path, raw));
    QVERIFY(raw.programViews.isEmpty());
    const QStringList lines = capture.lines();
    // One report per failed read, naming the file, and no further messages.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("[Log][error  ]"));
    QVERIFY(lines.first().contains(path));
    // The parser's message, then line and column.
    QVERIFY(lines.first().contains(QRegularExpression(" \\S.* 3 \\d+$")));
}

void TestTemplateBuild::unreadableFileFails()
{
    CTemplateRawData raw;
    raw.baseData.key = "kept";
    NewTemplateXMLReader newReader;
    // The new reader runs first because it leaves the raw data alone when the file cannot be
    // opened. The old one empties it before failing, after which "kept" could no longer be
    // checked.
    QVERIFY(!newReader.readFile(m_dir.filePath("missing.xml"), raw));
    QCOMPARE(raw.baseData.key, QString("kept"));
    CTemplateXMLReader oldReader;
    QVERIFY(!oldReader.readFile(m_dir.filePath("missing.xml"), raw));
    QCOMPARE(raw.baseData.key, QString());
}

// A folder named exactly "templates_new" anywhere above the file selects the new reader. Letter
// case counts, and the file's own name does not.
void TestTemplateBuild::readerChosenByFolder_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("newForm");
    QTest::newRow("in templates_new") << "templates_new/a.xml" << true;
    QTest::newRow("templates_new further up") << "templates_new/sub/a.xml" << true;
    QTest::newRow("other letter case") << "Templates_New/a.xml" << false;
    QTest::newRow("name begins with templates_new") << "sub/templates_new.xml" << false;
    QTest::newRow("plain folder") << "plain/a.xml" << false;
}

// A document of the new form: only the new reader finds its identifier, the old one skips its
// root whole and still builds an (empty) template.
void TestTemplateBuild::readerChosenByFolder()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, newForm);
    const QString path = m_dir.filePath(relativePath);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<T><TemplateIdentifier Id=\"N1\"/><Name>k</Name></T>");
    // The text must be written out before the reader opens the same path.
    file.close();

    LogCapture capture;
    CCatalogTemplate *built = nullptr;
    QVERIFY(CTemplateReader::readFile(path, 0, built));
    // The caller owns the template that comes back through the reference; holding it here frees it
    // even when a comparison below returns early.
    const std::unique_ptr<CCatalogTemplate> owned(built);
    QVERIFY(built);
    QCOMPARE(built->uniqueId(), newForm ? QString("N1") : QString());
    // The log states which reader was chosen. The text is the same for both apart from its first
    // word, so the choice is visible even where the template is empty.
    QCOMPARE(capture.texts("[Log][info", "TemplateReader"),
             QStringList(newForm ? "New templates version used for available projects standards "
                                   "reading"
                                 : "Old templates version used for available projects standards "
                                   "reading"));
}

void TestTemplateBuild::missingFileGivesNoTemplate()
{
    LogCapture capture;
    CCatalogTemplate stale;
    // Starts out pointing at a real object, so the test can see the pointer being set to null on
    // failure. The object lives on the stack, so the reader must not delete it.
    CCatalogTemplate *built = &stale;
    QVERIFY(!CTemplateReader::readFile(m_dir.filePath("nowhere/missing.xml"), 0, built));
    QCOMPARE(built, nullptr);
    const QStringList lines = capture.lines();
    // The choice of reader is logged before the file is opened; the missing file itself adds no
    // line here.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("[Log][info"));
    QVERIFY(lines.first().endsWith(
            "[TemplateReader]Old templates version used for available projects standards "
            "reading"));
}

// The old form files its columns into views only when the template is built.
void TestTemplateBuild::columnOfNoViewGivesNoTemplate()
{
    // The column refers to view "W" while the document has just "V". The read alone succeeds, and
    // the failure comes from the build, which CTemplateReader must pass on as false and a null
    // template.
    const QString path = write("<TavrinTemplate><PROGVIEW><PV_PK>V</PV_PK></PROGVIEW>"
                               "<SYSCOL><COL_ProgView_FK>W</COL_ProgView_FK>"
                               "<COL_DataType>TXT</COL_DataType></SYSCOL></TavrinTemplate>");
    CCatalogTemplate stale;
    CCatalogTemplate *built = &stale;
    QVERIFY(!CTemplateReader::readFile(path, 0, built));
    QCOMPARE(built, nullptr);
}

QTEST_GUILESS_MAIN(TestTemplateBuild)
#include "tst_templatebuild.moc"
