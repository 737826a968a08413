/*
 * Checks how observation texts are composed from catalog patterns and column values, and how
 * column ids, clock positions and remarks feed into them. Most tests are table-driven: a _data
 * slot fills rows, and the slot of the same name runs once per row with a fresh provider or
 * fixture. The catalogs are written to one temporary folder and registered by id before the first
 * test, and the tests fetch them through the catalog manager. Expected strings are compared to the
 * exact blank and comma, because the pieces bring their own separators and are joined as they are.
 */
#include "objectcommandfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogfixture.h"
#include "libcatalog/catalogmanager.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/observationremarkhelper.h"
#include "libprojectdb/models/catalogparamcolumnnamemapper.h"
#include "libprojectdb/models/observationtextprovider.h"

using namespace Tavrin::Database;
using Tavrin::Catalogs::CatalogInputField;
using Tavrin::Catalogs::CatalogListItem;
using Tavrin::Shared::InputField;

namespace {

// litecatalog.xml is registered under this id, and liteParameterText and composition_data look it
// up again. The rows that expect the lite wording need the same id in all three places.
const QString liteCatalogId = QStringLiteral("da48e772-191c-4f00-bc0e-d7dd84252323");

// A field from a table row; list entries are written "key=text".
CatalogInputField makeField(const QString &prefix, const QString &unit, const QString &suffix,
                            const QString &displayFormat, int dataType, const QStringList &list)
{
    CatalogInputField field;
    field.setPrefix(prefix);
    field.setUnit(unit);
    field.setSuffix(suffix);
    field.setDisplayFormat(displayFormat);
    field.setDataType(InputField::DataType(dataType));
    QList<CatalogListItem> entries;
    // Only the first '=' separates: "CO=Concrete" becomes key "CO" with text "Concrete", and a
    // further '=' would stay in the text. An entry without '=' becomes a key with an empty text.
    for (const QString &entry : list)
        entries.append(CatalogListItem(entry.section(QLatin1Char('='), 0, 0),
                                       entry.section(QLatin1Char('='), 1), QString(), QString()));
    field.setCatalogItemList(entries);
    return field;
}

// Builds a new hash on each call. The composition test relies on this, because generating a text
// can add keys to the hash it is given.
QHash<QString, QVariant> hashOf(const QVariantMap &map)
{
    QHash<QString, QVariant> hash;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        hash.insert(it.key(), it.value());
    return hash;
}

// Kept as int because the dataType columns are declared as int, and a value streamed into a row
// must have exactly the type of its column. makeField casts back to the enum.
const int text = int(InputField::DataType::Text);
const int decimal = int(InputField::DataType::Decimal);
const int boolean = int(InputField::DataType::Boolean);

} // namespace

// Qt Test finds the private slots by name: initTestCase runs before the tests, cleanupTestCase
// after them, and a slot ending in _data supplies the rows for its namesake. Renaming one of a
// pair breaks that link. The two members are shared by all the tests, so they have to stay valid
// from setup to cleanup.
class TestObservationTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void columnNames_data();
    void columnNames();
    void unknownIdLogsEveryTime();
    void defaultParameterText_data();
    void defaultParameterText();
    void liteParameterText_data();
    void liteParameterText();
    void clockText_data();
    void clockText();
    void composition_data();
    void composition();
    void compositionReadsThroughTheHash();
    void remarkInclusion_data();
    void remarkInclusion();

private:
    Tavrin::Catalogs::CatalogSptr catalog(const QString &id);

    // Holds the catalog files and also the databases that remarkInclusion creates. The folder is
    // deleted together with the test object.
    QTemporaryDir m_dir;
    // The catalog configuration keeps only a pointer to this provider, so it must outlive every
    // catalog lookup. cleanupTestCase takes the pointer back before the object is destroyed.
    TestFileNameProvider m_provider;
};

void TestObservationTexts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Returns a bool instead of checking inside, because QVERIFY leaves its function with a plain
    // return and so does not fit a lambda with a result. The && chain registers the id only once
    // the file has been read and written. The comma expression discards what add() returns and
    // yields true.
    const auto install = [this](const QString &fixture, const QString &id) {
        QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/") + fixture);
        return file.open(QIODevice::ReadOnly)
               && writeCatalogFile(m_dir.filePath(fixture), QString::fromUtf8(file.readAll()))
               && (m_provider.add(id, fixture), true);
    };
    // A failed check here makes Qt Test skip all the test slots, so none of them has to allow for
    // a catalog file that was not installed.
    QVERIFY(install(QStringLiteral("textcatalog.xml"), QStringLiteral("cat-texts")));
    QVERIFY(install(QStringLiteral("litecatalog.xml"), liteCatalogId));
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_provider);
    // QTemporaryDir::path() has no trailing separator, so one is added.
    Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
    CDatabaseLibrary::initialize();
}

void TestObservationTexts::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
    // Clears the pointer to m_provider while the object still exists, so the configuration is not
    // left pointing at a destroyed member.
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
}

Tavrin::Catalogs::CatalogSptr TestObservationTexts::catalog(const QString &id)
{
    return Tavrin::Catalogs::CatalogManager::instance()->getCatalog(id);
}

// An empty name in the pipe or node column means that this kind of observation has no such column.
// columnNames then also expects a log line for that lookup.
void TestObservationTexts::columnNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("node");
    QTest::newRow("clock") << "COL_ID_CLK1"
                           << "OBS_ClockPos1"
                           << "OBS_ClockPos1";
    QTest::newRow("at joint") << "COL_ID_AJ"
                              << "OBS_AtJoint"
                              << "OBS_AtJoint";
    QTest::newRow("altitude") << "COL_ID_ALTITUDE"
                              << "OBS_Altitude"
                              << "OBS_Altitude";
    QTest::newRow("distance is the depth in a node") << "COL_ID_DISTANCE"
                                                     << "OBS_Distance"
                                                     << "OBS_Depth";
    QTest::newRow("grade") << "COL_ID_GRADE"
                           << "OBS_RateValue"
                           << "OBS_GradeH";
    // This id and the one in the next row differ by a single underscore. Each is known to one kind
    // only, yet both lead to OBS_WaterLevel.
    QTest::newRow("pipe water level") << "COL_ID_WATERLEVEL"
                                      << "OBS_WaterLevel" << QString();
    QTest::newRow("node water level") << "COL_ID_WATER_LEVEL" << QString() << "OBS_WaterLevel";
    QTest::newRow("virtual end node") << "COL_ID_END_NODE"
                                      << "V_COL_ID_END_NODE" << QString();
    QTest::newRow("node part") << "COL_ID_NP" << QString() << "OBS_PartType";
    QTest::newRow("misc grade") << "COL_ID_MISC_GRADE" << QString() << "OBS_GradeM";
    QTest::newRow("rehabilitation") << "COL_ID_REHAB_"
                                    << "OBS_Report_REF"
                                    << "OBS_Report_REF";
    QTest::newRow("unit 3") << "COL_ID_UNIT3"
                            << "OBS_U3_Value"
                            << "OBS_U3_Value";
    QTest::newRow("ids are case-sensitive") << "col_id_clk1" << QString() << QString();
}

void TestObservationTexts::columnNames()
{
    QFETCH(QString, id);
    QFETCH(QString, pipe);
    QFETCH(QString, node);
    // Created before the lookups so that it sees their messages, and anew for each row so that the
    // counts do not add up across rows.
    LogCapture log;
    QCOMPARE(CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName(id), pipe);
    QCOMPARE(CatalogParamColumnNameMapper::nodeObservationColumnIdToColumnName(id), node);
    // One message is expected per failed lookup: 0 for COL_ID_GRADE, 1 for COL_ID_WATERLEVEL,
    // which only pipes know, and 2 for col_id_clk1, which neither map knows.
    const int missing = int(pipe.isEmpty()) + int(node.isEmpty());
    QCOMPARE(log.linesContaining(QStringLiteral("Catalog param to database map doesn contains ")
                                 + id)
                     .size(),
             missing);
}

// Asks twice for an id that exists for nodes but not for pipes. Two lines must appear, so a mapper
// that reported an unknown id only the first time would fail here.
void TestObservationTexts::unknownIdLogsEveryTime()
{
    LogCapture log;
    QVERIFY(CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName(
                    QStringLiteral("COL_ID_WATER_LEVEL"))
                    .isEmpty());
    QVERIFY(CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName(
                    QStringLiteral("COL_ID_WATER_LEVEL"))
                    .isEmpty());
    const QStringList lines = log.linesContaining(
            QStringLiteral("[CatalogParamColumnNameMapper]Catalog param to database map doesn "
                           "contains COL_ID_WATER_LEVEL"));
    QCOMPARE(lines.size(), 2);
    // The bracket is left open on purpose, so whatever follows the level inside it does not
    // matter.
    QVERIFY(lines.first().contains(QLatin1String("[error")));
}

// The default text starts with a comma and a blank, then prefix, value, unit and suffix. With
// prefix "width", value 150 and unit "mm" this gives ", width 150 mm".
void TestObservationTexts::defaultParameterText_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    const QStringList materials{QStringLiteral("CO=Concrete"), QStringLiteral("3=Three")};
    QTest::newRow("prefix, value and unit") << "width"
                                            << "mm" << QString() << QString() << decimal << none
                                            << QVariant(150) << ", width 150 mm";
    // The blank after the prefix is written even when the prefix is empty, hence two blanks before
    // the 5.
    QTest::newRow("empty prefix leaves two blanks") << QString() << "mm" << QString() << QString()
                                                    << decimal << none << QVariant(5) << ",  5 mm";
    QTest::newRow("list entry's text, no unit") << "of"
                                                << "mm" << QString() << QString() << text
                                                << materials << QVariant("CO") << ", of Concrete";
    // The value is the integer 3 while the entry's key is the string "3"; they still have to
    // match.
    QTest::newRow("list key compared as variant")
            << "of" << QString() << QString() << QString() << text << materials << QVariant(3)
            << ", of Three";
    // The unit "mm" is missing here as well, so having a list is enough to suppress it, whether or
    // not an entry matches.
    QTest::newRow("no matching entry gives the raw value")
            << "of"
            << "mm" << QString() << QString() << text << materials << QVariant("XX") << ", of XX";
    QTest::newRow("display format") << "width"
                                    << "mm" << QString() << "0.00" << decimal << none
                                    << QVariant("12.5") << ", width 12.50 mm";
    // A value that is not a number skips the format "0.00" and appears as it is, still followed by
    // the unit. The row before shows 12.5 becoming 12.50.
    QTest::newRow("display format, not a number") << "width"
                                                  << "mm" << QString() << "0.00" << decimal << none
                                                  << QVariant("abc") << ", width abc mm";
    QTest::newRow("suffix") << "from" << QString() << "o'clock" << QString() << text << none
                            << QVariant(2) << ", from 2 o'clock";
    // False removes the whole parameter, including the leading comma. The string "false" has to
    // count as a boolean here, just as "true" does in the next row.
    QTest::newRow("boolean false") << "at joint" << QString() << QString() << QString() << boolean
                                   << none << QVariant("false") << QString();
    QTest::newRow("boolean true shows no value")
            << "at joint" << QString() << QString() << QString() << boolean << none
            << QVariant("true") << ", at joint";
    QTest::newRow("boolean true with unit and suffix")
            << "at"
            << "m"
            << "joint" << QString() << boolean << none << QVariant(true) << ", at m joint";
}

void TestObservationTexts::defaultParameterText()
{
    QFETCH(QString, prefix);
    QFETCH(QString, unit);
    QFETCH(QString, suffix);
    QFETCH(QString, format);
    QFETCH(int, dataType);
    QFETCH(QStringList, list);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    ObservationTextProvider provider;
    const CatalogInputField field = makeField(prefix, unit, suffix, format, dataType, list);
    // This method is called before a catalog is set, so it has to work from the field and the
    // value alone.
    QCOMPARE(provider.buildParameterTextDefault(field, value), expected);
    // Outside the lite catalog the dispatch gives the default text.
    provider.setCatalog(catalog(QStringLiteral("cat-texts")));
    QCOMPARE(provider.buildParameterText(field, value), expected);
}

// The lite text is prefix, value, unit and suffix joined by single blanks that stay even where a
// part is empty, with a comma at the end instead of the start. "K" with value 3 and no unit or
// suffix gives "K 3  ,".
void TestObservationTexts::liteParameterText_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const QStringList classes{QStringLiteral("3=Three")};
    // Unlike the default text, this one shows the entry's key "3" and not its text "Three". The
    // unit is dropped for a list field here too.
    QTest::newRow("list entry's key")
            << "K"
            << "mm" << QString() << text << classes << QVariant(3) << "K 3  ,";
    QTest::newRow("value alone keeps its blanks") << QString() << QString() << QString() << text
                                                  << QStringList() << QVariant("2") << " 2  ,";
    // With nothing to show, the three joining blanks remain but the final comma is left out.
    QTest::newRow("every part empty: no comma") << QString() << QString() << QString() << text
                                                << QStringList() << QVariant("") << "   ";
    QTest::newRow("unit and suffix trimmed")
            << "Q"
            << " mm "
            << " x " << decimal << QStringList() << QVariant(5) << "Q 5 mm x,";
    QTest::newRow("boolean false") << "K" << QString() << QString() << boolean << QStringList()
                                   << QVariant(false) << QString();
    // True shows no value, so the three joining blanks stand together between "K" and "yes".
    QTest::newRow("boolean true") << "K" << QString() << "yes" << boolean << QStringList()
                                  << QVariant(true) << "K   yes,";
}

void TestObservationTexts::liteParameterText()
{
    QFETCH(QString, prefix);
    QFETCH(QString, unit);
    QFETCH(QString, suffix);
    QFETCH(int, dataType);
    QFETCH(QStringList, list);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    ObservationTextProvider provider;
    CatalogInputField field = makeField(prefix, unit, suffix, QString(), dataType, list);
    QCOMPARE(provider.buildParameterTextForDanDasLite(field, value), expected);
    // The lite catalog uses this variant for "@Class" only.
    provider.setCatalog(catalog(liteCatalogId));
    field.setObservationTextParamName(QStringLiteral("@Class"));
    QCOMPARE(provider.buildParameterText(field, value), expected);
    // The same field and catalog under another parameter name must fall back to the default text,
    // which shows that the name decides and not the catalog alone.
    field.setObservationTextParamName(QStringLiteral("@Q1"));
    QCOMPARE(provider.buildParameterText(field, value),
             provider.buildParameterTextDefault(field, value));
}

// The first prefix may hold two words split by a semicolon: the first is used for a range, the
// second for a single position. "from;at" gives ", from 2 to 4" with two values and ", at 2 " with
// one. Without a semicolon the prefix serves both cases.
void TestObservationTexts::clockText_data()
{
    QTest::addColumn<QString>("prefix1");
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("prefix2");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("range") << "from;at" << QString() << "to"
                           << "2"
                           << "4"
                           << ", from 2 to 4";
    QTest::newRow("single position keeps the final blank") << "from;at" << QString() << "to"
                                                           << "2" << QString() << ", at 2 ";
    QTest::newRow("prefix without separator, range") << "at" << QString() << "to"
                                                     << "2"
                                                     << "4"
                                                     << ", at 2 to 4";
    QTest::newRow("prefix without separator, single") << "at" << QString() << "to"
                                                      << "2" << QString() << ", at 2 ";
    // The unit follows the first value only. The empty second prefix leaves no extra blank, unlike
    // an empty prefix in the default text.
    QTest::newRow("unit of the first field") << "from;at"
                                             << "h" << QString() << "2"
                                             << "4"
                                             << ", from 2 h 4";
}

void TestObservationTexts::clockText()
{
    QFETCH(QString, prefix1);
    QFETCH(QString, unit1);
    QFETCH(QString, prefix2);
    QFETCH(QString, value1);
    QFETCH(QString, value2);
    QFETCH(QString, expected);
    ObservationTextProvider provider;
    const CatalogInputField field1 =
            makeField(prefix1, unit1, QString(), QString(), text, QStringList());
    const CatalogInputField field2 =
            makeField(prefix2, QString(), QString(), QString(), text, QStringList());
    QCOMPARE(provider.buildClockParameterText(field1, field2, QVariant(value1), QVariant(value2)),
             expected);
}

void TestObservationTexts::composition_data()
{
    QTest::addColumn<QString>("catalogId");
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("expected");
    const QString texts = QStringLiteral("cat-texts");
    // Shortens the rows for the ordinary catalog and converts the literals to QString, the type of
    // their columns. The lite rows and the row without a catalog are added directly because their
    // catalog id differs.
    const auto row = [&](const char *name, const QString &item, const QVariantMap &values,
                         const QString &expected) {
        QTest::newRow(name) << texts << item << values << expected;
    };
    row("quantity and single clock", "B1",
        {{"OBS_Q1_Value", 5}, {"OBS_ClockPos1", 3}, {"OBS_ClockPos2", ""}}, "Crack,  5 mm, at 3");
    // An empty quantity takes its comma and unit with it. OBS_ClockPos2 is absent from the map and
    // counts as empty, so the single-position wording is used.
    row("empty quantity drops its placeholder", "B1", {{"OBS_Q1_Value", ""}, {"OBS_ClockPos1", 3}},
        "Crack, at 3");
    row("clock range", "B1", {{"OBS_Q1_Value", 5}, {"OBS_ClockPos1", 3}, {"OBS_ClockPos2", 5}},
        "Crack,  5 mm, from 3 to 5");
    // Both the number 0 and, in the next row, the string "0" mean that no clock text is written.
    row("clock 0 is no position", "B1", {{"OBS_Q1_Value", 5}, {"OBS_ClockPos1", 0}},
        "Crack,  5 mm");
    row("clock \"0\" is no position", "B1", {{"OBS_Q1_Value", 5}, {"OBS_ClockPos1", "0"}},
        "Crack,  5 mm");
    row("remark inside the text", "B2", {{"OBS_Memo", "see photo"}}, "Crack,  see photo");
    row("empty remark", "B2", {{"OBS_Memo", ""}}, "Crack");
    row("remark without blank is removed", "B3", {{"OBS_Memo", "see photo"}}, "Crack");
    // @Q1 stays in the result literally although OBS_Q1_Value is 5, while the connection node is
    // filled in.
    row("placeholder without blank stays; connection node anywhere", "B4",
        {{"OBS_Q1_Value", 5}, {"V_ConnectionNodeKey", "N7"}}, "@Q1 at N7");
    row("continuous defect 0 removes @CD", "B5", {{"OBS_CD_Code2", "0"}, {"OBS_Q2_Value", 150}},
        "Roots, width 150 mm");
    row("continuous defect under another name", "B5",
        {{"OBS_CD_Code2", "1"}, {"OBS_Q2_Value", 150}}, "Roots @CD, width 150 mm");
    row("placeholder from the list entry", "B6", {{"OBS_MaterialChange", "CO"}},
        "Pipe, of Concrete");
    // The entry chosen by the value decides which placeholder is filled. "CO" names one, "ST" does
    // not, so @Material remains in the text.
    row("list entry without placeholder skips the field", "B6", {{"OBS_MaterialChange", "ST"}},
        "Pipe @Material");
    row("boolean true", "B7", {{"OBS_AtJoint", "true"}}, "Leak, at joint");
    row("boolean false", "B7", {{"OBS_AtJoint", "false"}}, "Leak");
    // With a null item id the item is found through OBS_OpCode, and code BAC leads to the same
    // text as item B2 above.
    row("item by code", QString(), {{"OBS_OpCode", "BAC"}, {"OBS_Memo", "see photo"}},
        "Crack,  see photo");
    row("no code and no id", QString(), {}, QString());
    row("unknown item", "nope", {{"OBS_Memo", "x"}}, QString());
    // An item without a pattern gives a null string, not merely an empty one; composition checks
    // the difference.
    row("empty pattern", "B9", {}, QString());
    // The lite text has no leading comma, so it joins the word before its placeholder.
    QTest::newRow("lite class loses its final comma")
            << liteCatalogId << "G1" << QVariantMap{{"OBS_Q1_Value", ""}, {"OBS_Class", 3}}
            << "GradeK 3";
    QTest::newRow("lite class after a default parameter")
            << liteCatalogId << "G1" << QVariantMap{{"OBS_Q1_Value", 5}, {"OBS_Class", 3}}
            << "Grade,  5 mmK 3";
    QTest::newRow("no catalog") << QString() << "B1" << QVariantMap{{"OBS_Q1_Value", 5}}
                                << QString();
}

void TestObservationTexts::composition()
{
    QFETCH(QString, catalogId);
    QFETCH(QString, itemId);
    QFETCH(QVariantMap, values);
    QFETCH(QString, expected);
    ObservationTextProvider provider;
    if (!catalogId.isEmpty()) {
        provider.setCatalog(catalog(catalogId));
        // Checked first so that a catalog that did not load is reported as such and not as a wrong
        // text.
        QVERIFY(provider.catalog()->IsValid());
    }
    QHash<QString, QVariant> hash = hashOf(values);
    const QString pipeText = provider.generateObservationTextForPipeObservation(hash, itemId);
    QCOMPARE(pipeText, expected);
    // QCOMPARE treats a null and an empty QString as equal, so nullness needs its own check.
    QCOMPARE(pipeText.isNull(), expected.isNull());
    // Rebuilt because the pipe call may have added keys, which the node call must not see.
    hash = hashOf(values);
    QCOMPARE(provider.generateObservationTextForNodeObservation(hash, itemId), expected);
}

// Pins down a side effect: the caller's hash is read in a way that inserts an invalid QVariant for
// each missing column asked for. The generated text is returned only and not stored in the hash.
void TestObservationTexts::compositionReadsThroughTheHash()
{
    ObservationTextProvider provider;
    provider.setCatalog(catalog(QStringLiteral("cat-texts")));

    QHash<QString, QVariant> values{{QStringLiteral("OBS_Q1_Value"), 5},
                                    {QStringLiteral("OBS_Observation"), QStringLiteral("old")}};
    QCOMPARE(provider.generateObservationTextForPipeObservation(values, QStringLiteral("B1")),
             QStringLiteral("Crack,  5 mm"));
    // QHash returns its keys in no fixed order, so they are sorted before the comparison.
    QStringList keys = values.keys();
    keys.sort();
    QCOMPARE(keys,
             (QStringList{"OBS_ClockPos1", "OBS_ClockPos2", "OBS_Observation", "OBS_Q1_Value"}));
    QVERIFY(!values.value(QStringLiteral("OBS_ClockPos1")).isValid());
    // The earlier text is still there, although a new one has just been composed.
    QCOMPARE(values.value(QStringLiteral("OBS_Observation")).toString(), QStringLiteral("old"));

    QHash<QString, QVariant> empty;
    QVERIFY(provider.generateObservationTextForPipeObservation(empty, QString()).isNull());
    // Without an item id only the code is looked up. With no item found, no parameter column is
    // read, so OBS_OpCode is the single key added.
    QCOMPARE(empty.keys(), QStringList{QStringLiteral("OBS_OpCode")});
    QVERIFY(!empty.value(QStringLiteral("OBS_OpCode")).isValid());
}

// A null composed text means that only the inclusion flag is checked, as for photos, sections and
// nodes. Where the remark is not part of the observation text, text() appends it after a slash, so
// "Plain" with memo "note" reads "Plain / note".
void TestObservationTexts::remarkInclusion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("included");
    QTest::addColumn<QString>("composed");
    QTest::newRow("photo of an observation whose item has @REM")
            << int(ObjectTypePipeObservationPhoto) << "p2" << true << QString();
    QTest::newRow("observation itself")
            << int(ObjectTypePipeObservation) << "o2" << true << "Crack, see photo";
    // The stored text "Fallback" comes back without its memo "x", because the item found through
    // code BAC already includes the remark.
    QTest::newRow("unknown item id, code decides")
            << int(ObjectTypePipeObservation) << "o1" << true << "Fallback";
    // The stored text is "Crack " with a trailing blank, yet only one blank stands before the
    // slash.
    QTest::newRow("lower-case @rem")
            << int(ObjectTypePipeObservation) << "o4" << false << "Crack / note";
    QTest::newRow("inspection without catalog")
            << int(ObjectTypePipeObservation) << "o6" << false << "Plain / note";
    // The inspection refers to cat-missing, an id that initTestCase does not register. The remark
    // then counts as not included and is appended.
    QTest::newRow("catalog that cannot load")
            << int(ObjectTypePipeObservation) << "o5" << false << "Missing / note";
    QTest::newRow("photo of a node observation whose item has @REM")
            << int(ObjectTypeNodeObservationPhoto) << "np1" << true << QString();
    QTest::newRow("node observation")
            << int(ObjectTypeNodeObservation) << "no1" << true << "Crack, manhole";
    QTest::newRow("a section") << int(ObjectTypeSection) << "s1" << false << QString();
    QTest::newRow("a node") << int(ObjectTypeNode) << "n1" << false << QString();
}

void TestObservationTexts::remarkInclusion()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, included);
    QFETCH(QString, composed);
    // Gives each row its own database name, R1, R2 and so on, because all of them are created in
    // the same folder.
    static int round = 0;
    TestSupport::ObjectCommandFixture fixture;
    // Adapts the fixture's data to the table: i1, i2 and ni1 use cat-texts, i3 names an
    // unregistered catalog, and the new i4 names none. i4 is inserted before o6, which refers to
    // it. A change to a text or memo here has to be matched in the composed column.
    const QString rows = QStringLiteral(
            "UPDATE SECINSP SET INS_Catalog_REF = 'cat-texts' WHERE INS_PK IN ('i1', 'i2');"
            "UPDATE SECINSP SET INS_Catalog_REF = 'cat-missing' WHERE INS_PK = 'i3';"
            "UPDATE SECOBS SET OBS_Code_REF = 'B2', OBS_Observation = 'Crack, see photo', "
            "OBS_Memo = 'see photo' WHERE OBS_PK = 'o2';"
            "UPDATE NODINSP SET INS_Catalog_REF = 'cat-texts' WHERE INS_PK = 'ni1';"
            "UPDATE NODOBS SET OBS_Code_REF = 'B2', OBS_Observation = 'Crack, manhole', "
            "OBS_Memo = 'manhole' WHERE OBS_PK = 'no1';"
            "UPDATE SECOBS SET OBS_Code_REF = 'gone', OBS_OpCode = 'BAC', "
            "OBS_Observation = 'Fallback', OBS_Memo = 'x' WHERE OBS_PK = 'o1';"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
            "OBS_Observation, OBS_Memo, OBS_Distance, OBS_SortOrder) VALUES "
            "('o4','i2','BAJ','B8','Crack ','note',1,1),"
            "('o5','i3','BAC','B2','Missing','note',1,3);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
            "VALUES ('i4','s2','SEC','I4',4);"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
            "OBS_Observation, OBS_Memo, OBS_Distance, OBS_SortOrder) VALUES "
            "('o6','i4','BAC','B2','Plain','note',1,1);");
    QVERIFY(fixture.create(m_dir.path(), QStringLiteral("R%1").arg(++round), rows));
    QVERIFY(fixture.load());
    const CDomainObjectPointer object = fixture.object(ObjectType(type), id);
    QVERIFY(object);
    QCOMPARE(ObservationRemarkHelper::isIncludedInObservationText(*object), included);
    if (!composed.isNull()) {
        // text() belongs to observations, so the cast must succeed before it is called. Rows for
        // other kinds of object leave composed null and do not get here.
        auto *observation = dynamic_cast<CObservationObject *>(object.data());
        QVERIFY(observation);
        QCOMPARE(observation->text(), composed);
    }
    // Comes last because the object checked above was loaded through this fixture.
    fixture.unload();
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestObservationTexts)
#include "tst_observationtexts.moc"
