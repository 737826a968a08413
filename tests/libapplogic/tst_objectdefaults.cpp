/*
 * Checks which default values a provider gives for an object type and a catalogue template. The
 * type selects a program view key, the key selects a view in the template, and the columns of that
 * view supply the values. Fixed rules then add or replace a few entries, such as the inspection
 * key, the imperial flag and the node type of a lateral. The fixture builder makes a small
 * template for most cases, and the data functions feed type, key and unit combinations to the
 * tests beside them. The last test follows the change signals, where the order of the setter calls
 * decides the expected counts.
 */
#include "libapplogic/cobjectdefaultvalueprovider.h"
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctimecolumn.h"

#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::Templates;
using Tavrin::AppLogic::CObjectDefaultValueProvider;

namespace {

// Builds a column on the heap and returns the bare pointer; the tests hand it to setColumns and
// never delete it. An invalid QVariant as default value stands for a column without a default.
template<typename Column>
Column *column(const QString &bound, const QVariant &defaultValue = QVariant(), bool visible = true,
               bool mandatory = false)
{
    auto *c = new Column;
    c->setBoundColumn(bound);
    c->setDefaultValue(defaultValue);
    c->setVisible(visible);
    c->setMandatory(mandatory);
    return c;
}

// Adds the start-with-now switch to a plain visible column without a default. It compiles just for
// column types that have setInitializeWithNow, here the date and time columns.
template<typename Column>
Column *nowColumn(const QString &bound, bool now, bool mandatory)
{
    auto *c = column<Column>(bound, QVariant(), true, mandatory);
    c->setInitializeWithNow(now);
    return c;
}

// Fixture templates: a section, a lateral and an inspection view.
QSharedPointer<CCatalogTemplate> fixtureTemplate(const QString &key, const QString &unit,
                                                 bool lateralToNodeType = true)
{
    // Each call makes a new template object. changeSignals depends on that: two calls with equal
    // arguments still give two different pointers.
    auto catalogTemplate = QSharedPointer<CCatalogTemplate>::create();
    catalogTemplate->setKey(key);
    catalogTemplate->setUnit(unit);
    auto *section = new CProgramView;
    section->setKey("detail_s");
    // OBJ_Material is bound twice on purpose for the later check: "PVC" comes first and "Clay"
    // second, and the later column must win. Changing the order of these two entries changes the
    // expected value.
    QList<CTemplateColumn *> sectionColumns = {
            column<CIntegerColumn>("OBJ_FlowDir", 1, false),
            column<CTextColumn>("OBJ_Hidden", "h", false),
            column<CTextColumn>("OBJ_HiddenNoDefault", QVariant(), false),
            column<CTextColumn>("OBJ_Material", "PVC"),
            column<CBooleanColumn>("OBJ_Flag", true),
            column<CTextColumn>("OBJ_Material", "Clay"),
            nowColumn<CDateColumn>("OBJ_Date", true, false),
            nowColumn<CDateColumn>("OBJ_MandatoryDate", false, true),
            nowColumn<CTimeColumn>("OBJ_MandatoryTime", false, true),
            nowColumn<CTimeColumn>("OBJ_Time", false, false),
    };
    // The extra column is what lateralToNode switches off, to see whether a lateral replaces a
    // template value or adds one by itself.
    if (lateralToNodeType)
        sectionColumns << column<CTextColumn>("OBJ_ToNode_REF.OBJ_Type", "MH");
    section->setColumns(sectionColumns);
    auto *inspection = new CProgramView;
    inspection->setKey("detail_s_inspection");
    inspection->setColumns({column<CTextColumn>("INS_Operator", "Op")});
    catalogTemplate->setProgramViews({section, inspection});
    return catalogTemplate;
}

} // namespace

class TestObjectDefaults : public QObject
{
    Q_OBJECT

private slots:
    void programViewKeys_data();
    void programViewKeys();
    void sectionDefaults();
    void imperialFlag_data();
    void imperialFlag();
    void inspectionKey_data();
    void inspectionKey();
    void lateralToNode();
    void changeSignals();
};

void TestObjectDefaults::programViewKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("logged");
    // Types 3 and 4 share one key. That lets a change from one to the other alter the type without
    // altering the view.
    const QList<QPair<int, QString>> keys = {{1, "detail_p"},
                                             {2, "detail_job"},
                                             {3, "detail_s"},
                                             {4, "detail_s"},
                                             {5, "detail_s_inspection"},
                                             {7, "detail_n"},
                                             {8, "detail_n_inspection"},
                                             {10, "detail_participant"},
                                             {12, "detail_operator"},
                                             {13, "detail_equipment"},
                                             {26, "detail_n_part"},
                                             {27, "detail_n_entry"}};
    for (const auto &entry : keys)
        QTest::newRow(qPrintable(QString::number(entry.first)))
                << entry.first << entry.second << false;
    // These types have no view, so the key is empty and the lookup must log one line for them.
    for (int type : {0, 6, 9, 11, 14, 25})
        QTest::newRow(qPrintable(QString::number(type))) << type << QString() << true;
    // Type 28 also gives an empty key, but this time the lookup must stay silent, so an empty key
    // alone does not imply a log line.
    QTest::newRow("28") << 28 << QString() << false;
}

void TestObjectDefaults::programViewKeys()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(bool, logged);
    // The capture has to exist before the lookup, or the line the lookup logs would be missed.
    LogCapture capture;
    QCOMPARE(CObjectDefaultValueProvider::programViewKeyForObjectType(ObjectType(type)), key);
    // The filter matches substrings, so the text for type 1 would also match a line about type 11.
    // One data row looks up one type before the lines are read, which keeps the count exact.
    const QStringList lines = capture.lines().filter("Cannot find program view for ObjectType: "
                                                     + QString::number(type));
    QCOMPARE(lines.size(), logged ? 1 : 0);
    // For the logged types even a filled template must lead to no defaults, since no view can be
    // chosen from it.
    if (logged) {
        QVERIFY(lines.first().contains("[ObjectDefaultValueProvider]"));
        CObjectDefaultValueProvider provider;
        provider.setObjectType(ObjectType(type));
        provider.setCatalogTemplate(fixtureTemplate("PACP-7", "ft"));
        QVERIFY(provider.queryDefaultValues().isEmpty());
    }
}

void TestObjectDefaults::sectionDefaults()
{
    CObjectDefaultValueProvider provider;
    provider.setObjectType(ObjectTypeSection);
    provider.setCatalogTemplate(fixtureTemplate("EN13508", "m"));
    // The times before and after the query enclose the moment the provider reads the clock, so the
    // time value can be checked without a fixed tolerance.
    const QDateTime before = QDateTime::currentDateTime();
    const QVariantMap values = provider.queryDefaultValues();
    const QDateTime after = QDateTime::currentDateTime();
    // OBJ_FlowDir is hidden and has the default 1, and OBJ_Hidden is hidden with the default "h".
    // The first is expected in the result and the second is not, so being hidden does not decide
    // alone.
    QCOMPARE(values.value("OBJ_FlowDir"), QVariant(1));
    QVERIFY(!values.contains("OBJ_Hidden"));
    QVERIFY(!values.contains("OBJ_HiddenNoDefault"));
    QCOMPARE(values.value("OBJ_Material").toString(), QStringLiteral("Clay"));
    QCOMPARE(values.value("OBJ_Flag"), QVariant(true));
    // A date column that starts with now gives today at 00:00, as a date and time and not as a
    // bare date.
    QCOMPARE(values.value("OBJ_Date").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Mandatory alone does not fill a date column, whereas the mandatory time column below gets
    // the present moment though its now switch is off.
    QVERIFY(!values.contains("OBJ_MandatoryDate"));
    const QDateTime time = values.value("OBJ_MandatoryTime").toDateTime();
    QVERIFY(time >= before && time <= after);
    QVERIFY(!values.contains("OBJ_Time"));
    // No fixed defaults for sections.
    QVERIFY(!values.contains("INS_Key"));
    QCOMPARE(values.value("OBJ_ToNode_REF.OBJ_Type").toString(), QStringLiteral("MH"));
    // No template, or a template without the view: nothing, and nothing logged.
    LogCapture capture;
    // The empty braces make a null template pointer, which must give an empty map.
    QVERIFY(CObjectDefaultValueProvider::queryTemplateDefaultValues(ObjectTypeSection, {})
                    .isEmpty());
    // The fixture holds views for sections and their inspections but none for nodes, so the view
    // is not found in an otherwise valid template.
    QVERIFY(CObjectDefaultValueProvider::queryTemplateDefaultValues(ObjectTypeNode,
                                                                    fixtureTemplate("X", "m"))
                    .isEmpty());
    QVERIFY(capture.lines().isEmpty());
}

void TestObjectDefaults::imperialFlag_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("unit");
    // The expected value is a QVariant so that a row can ask for true, for false, or, with an
    // invalid one, for no entry at all.
    QTest::addColumn<QVariant>("imperial");
    QTest::newRow("PACP ft") << 5 << "PACP-7"
                             << "ft" << QVariant(true);
    QTest::newRow("LACP m") << 5 << "LACP"
                            << "m" << QVariant(false);
    // The fixture has no view for type 8, so the flag cannot come from a column; template key and
    // unit are enough to set it.
    QTest::newRow("MACP node inspection ft") << 8 << "MACP"
                                             << "ft" << QVariant(true);
    // A known key with a unit other than "ft" or "m" gives no flag, not false.
    QTest::newRow("MACP inch") << 5 << "MACP"
                               << "inch" << QVariant();
    // The key is compared with its case, so "pacp" does not count as "PACP".
    QTest::newRow("pacp lower case") << 5 << "pacp"
                                     << "ft" << QVariant();
    QTest::newRow("EN13508") << 5 << "EN13508"
                             << "m" << QVariant();
    // Key and unit would fit here, but a section gets no flag.
    QTest::newRow("section") << 3 << "PACP"
                             << "ft" << QVariant();
}

void TestObjectDefaults::imperialFlag()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, unit);
    QFETCH(QVariant, imperial);
    CObjectDefaultValueProvider provider;
    provider.setObjectType(ObjectType(type));
    provider.setCatalogTemplate(fixtureTemplate(key, unit));
    // value() returns an invalid QVariant for a missing entry, so this one comparison covers both
    // the set flag and the absent one.
    QCOMPARE(provider.queryDefaultValues().value("INS_IsImperial"), imperial);
    // An entry already there is kept.
    QMap<QString, QVariant> values{{"INS_IsImperial", QStringLiteral("kept")}};
    // The map is filled in place. The check runs for every data row, so it covers types and
    // templates that would set the flag as well as those that would not.
    provider.applyMissingDefaults(values);
    QCOMPARE(values.value("INS_IsImperial").toString(), QStringLiteral("kept"));
}

void TestObjectDefaults::inspectionKey_data()
{
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<bool>("kept");
    // Three blanks count as a key, so the text is not trimmed before it is tested for being empty.
    QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << true;
    QTest::newRow("a key") << QVariant(QStringLiteral("K1")) << true;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("null") << QVariant(QVariant::String) << false;
    QTest::newRow("missing") << QVariant() << false;
}

void TestObjectDefaults::inspectionKey()
{
    QFETCH(QVariant, given);
    QFETCH(bool, kept);
    CObjectDefaultValueProvider provider;
    provider.setObjectType(ObjectTypePipeInspection);
    QMap<QString, QVariant> values;
    // An invalid value stands for a map without the entry; the empty and null texts are really
    // inserted and must be replaced.
    if (given.isValid())
        values.insert("INS_Key", given);
    provider.applyMissingDefaults(values);
    if (kept) {
        QCOMPARE(values.value("INS_Key"), given);
        return;
    }
    // The present moment in the locale's short form, as text.
    const QVariant key = values.value("INS_Key");
    QCOMPARE(int(key.type()), int(QVariant::String));
    const QDateTime parsed =
            QLocale().toDateTime(key.toString(), QLocale().dateTimeFormat(QLocale::ShortFormat));
    QVERIFY2(parsed.isValid(), qPrintable(key.toString()));
    // The short form often has no seconds: 10:15:59 is then read back as 10:15:00, already 59
    // seconds off. The limit of 120 seconds leaves room for that and for a slow run.
    QVERIFY(qAbs(parsed.secsTo(QDateTime::currentDateTime())) < 120);
    // Without a template a pipe inspection still gets its key.
    QVERIFY(provider.queryDefaultValues().contains("INS_Key"));
}

void TestObjectDefaults::lateralToNode()
{
    CObjectDefaultValueProvider provider;
    provider.setObjectType(ObjectTypeLateral);
    provider.setCatalogTemplate(fixtureTemplate("EN13508", "m"));
    // The template column says "MH", which a section keeps in sectionDefaults; for a lateral the
    // same column must give "CON".
    QCOMPARE(provider.queryDefaultValues().value("OBJ_ToNode_REF.OBJ_Type").toString(),
             QStringLiteral("CON"));
    provider.setCatalogTemplate(fixtureTemplate("EN13508", "m", false));
    // Without that column there is no entry, so "CON" replaces a template value but never adds
    // one.
    QVERIFY(!provider.queryDefaultValues().contains("OBJ_ToNode_REF.OBJ_Type"));
}

void TestObjectDefaults::changeSignals()
{
    CObjectDefaultValueProvider provider;
    QSignalSpy type(&provider, &CObjectDefaultValueProvider::objectTypeChanged);
    QSignalSpy key(&provider, &CObjectDefaultValueProvider::programViewKeyChanged);
    QSignalSpy values(&provider, &CObjectDefaultValueProvider::defaultValuesChanged);
    const auto first = fixtureTemplate("EN13508", "m");
    // A template while the type is 0: stored, no signal.
    provider.setCatalogTemplate(first);
    QCOMPARE(values.count(), 0);
    // The first type change moves the key from empty to "detail_s" and makes the stored template
    // count, so the three signals fire once each.
    provider.setObjectType(ObjectTypeSection);
    QCOMPARE(type.count(), 1);
    QCOMPARE(key.count(), 1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(provider.programViewKey(), QStringLiteral("detail_s"));
    // A lateral has the same view: the key stays, no new values.
    provider.setObjectType(ObjectTypeLateral);
    QCOMPARE(type.count(), 2);
    QCOMPARE(key.count(), 1);
    QCOMPARE(values.count(), 1);
    // Setting the same template pointer again is no change.
    provider.setCatalogTemplate(first);
    QCOMPARE(values.count(), 1);
    // The content is equal but the pointer is new, and that is enough for new values to be
    // announced.
    provider.setCatalogTemplate(fixtureTemplate("EN13508", "m"));
    QCOMPARE(values.count(), 2);
    // A key set by hand is taken even though the fixture has no view of that name, and it
    // announces new values.
    provider.setProgramViewKey("detail_x");
    QCOMPARE(key.count(), 2);
    QCOMPARE(values.count(), 3);
    // Clearing the key announces the key but no values, so the two counts part here: 3 and 3 after
    // 2 and 3.
    provider.setProgramViewKey(QString());
    QCOMPARE(key.count(), 3);
    QCOMPARE(values.count(), 3);
    // The query takes the view from the type, not from the stored key.
    QCOMPARE(provider.queryDefaultValues().value("OBJ_Material").toString(),
             QStringLiteral("Clay"));
}

QTEST_GUILESS_MAIN(TestObjectDefaults)
#include "tst_objectdefaults.moc"
