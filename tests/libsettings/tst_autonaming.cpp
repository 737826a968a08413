/*
 * Checks how a naming format such as {OBJ_Group}__{OBJ_AssetNumber} becomes a finished key.
 * Parsing turns the field names in braces into numbered markers, and the key functions fill those
 * markers from a map of values. The lookups from a format number or a template id to a ready-made
 * format text are checked as well. Most tests are table driven: a _data method supplies the rows,
 * and the method it is named after runs once per row. The last test asks for keys from four
 * threads at once.
 */
#include "libsettings/autonaming.h"

#include <QThread>
#include <QtTest>

#include <vector>

using Tavrin::Shared::AutoNaming;
using Tavrin::Shared::AutoNamingFormat;
using Tavrin::Shared::FormatData;
using Values = AutoNaming::Values;

namespace {

const QString sectionFormat = QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}");
const QString strangFormat = QStringLiteral("{OBJ_Group}__{OBJ_AssetNumber}");

// An invalid QVariant still makes an entry in the map, so a row can offer a field without a value;
// Values() stands for the fields being absent altogether.
Values nodes(const QVariant &from, const QVariant &to)
{
    return {{QStringLiteral("OBJ_FromNode_REF"), from}, {QStringLiteral("OBJ_ToNode_REF"), to}};
}

} // namespace

class TestAutoNaming : public QObject
{
    Q_OBJECT

private slots:
    void predefinedKeys_data();
    void predefinedKeys();
    void templateFormats_data();
    void templateFormats();
    void parsing_data();
    void parsing();
    void keys_data();
    void keys();
    void formatCacheFromManyThreads();
};

void TestAutoNaming::predefinedKeys_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("key");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("dash") << 1 << sectionFormat;
    QTest::newRow("joined") << 2 << "{OBJ_FromNode_REF}{OBJ_ToNode_REF}";
    QTest::newRow("upstream") << 3 << "{OBJ_FromNode_REF}";
    QTest::newRow("suffix") << 4 << "{OBJ_FromNode_REF}{OBJ_PLRSuffix}";
    QTest::newRow("strang") << 5 << strangFormat;
    // A number can be cast to the enum without belonging to a format. It must then give an empty
    // text, as 0 does.
    QTest::newRow("outside the table") << 7 << QString();
    QTest::newRow("custom") << 99 << QString();
}

void TestAutoNaming::predefinedKeys()
{
    QFETCH(int, format);
    QFETCH(QString, key);
    QCOMPARE(AutoNaming::getPredefinedKey(AutoNaming::Format(format)), key);
}

void TestAutoNaming::templateFormats_data()
{
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("node");
    QTest::newRow("both tables") << "65a2775b-6aa2-4ef3-bacb-42a47a217f8f" << 1 << 0;
    QTest::newRow("suffix") << "81b76511-bc2e-45d7-87be-0e96428699a4" << 4 << 0;
    QTest::newRow("strang") << "9fbf4172-ced9-468b-8cb6-3938ee7a22ba" << 5 << 0;
    QTest::newRow("dash") << "93e627e3-b91e-48bf-a44b-af40d27a7453" << 1 << 0;
    // The id of the dash row in upper case: ids are matched as exact text, so this one counts as
    // unknown and gives 0.
    QTest::newRow("case matters") << "93E627E3-B91E-48BF-A44B-AF40D27A7453" << 0 << 0;
    QTest::newRow("unknown") << "00000000-0000-0000-0000-000000000000" << 0 << 0;
}

void TestAutoNaming::templateFormats()
{
    QFETCH(QString, templateId);
    QFETCH(int, section);
    QFETCH(int, node);
    QCOMPARE(int(AutoNaming::defaultAutonameFormatPerTemplate(templateId)), section);
    // Number and text must agree: in the suffix row 4 leads to {OBJ_FromNode_REF}{OBJ_PLRSuffix},
    // and for an unknown id 0 leads to an empty text.
    QCOMPARE(AutoNaming::defaultAutonamePerTemplate(templateId),
             AutoNaming::getPredefinedKey(AutoNaming::Format(section)));
    QCOMPARE(int(AutoNaming::defaultAutonameFormatPerTemplateForNode(templateId)), node);
    QVERIFY(AutoNaming::defaultAutonamePerTemplateForNode(templateId).isEmpty());
}

void TestAutoNaming::parsing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("strang") << strangFormat << "%1__%2"
                            << QStringList{"OBJ_Group", "OBJ_AssetNumber"};
    // A field that comes back keeps its first number: A is %1 in both places, B is %2, and A is
    // listed once.
    QTest::newRow("repeated field") << "{A}-{B}-{A}"
                                    << "%1-%2-%1" << QStringList{"A", "B"};
    QTest::newRow("empty name") << "x{}y"
                                << "x%1y" << QStringList{""};
    QTest::newRow("unclosed brace") << "X{A" << QString() << QStringList();
    // {A} is complete, yet the open {B discards the whole format: no pattern and no names, not
    // even A.
    QTest::newRow("closed, then unclosed") << "{A}-{B" << QString() << QStringList();
    QTest::newRow("plain text") << "MH"
                                << "MH" << QStringList();
}

void TestAutoNaming::parsing()
{
    QFETCH(QString, format);
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    const FormatData data = AutoNaming::parseFormat(format);
    QCOMPARE(data.pattern, pattern);
    QCOMPARE(data.fieldNames, names);
    // getFormatData must give the same result as a direct parse, also for a rejected format.
    const FormatData cached = AutoNaming::getFormatData(format);
    QCOMPARE(cached.pattern, pattern);
    QCOMPARE(cached.fieldNames, names);
}

void TestAutoNaming::keys_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("format");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("key");
    QTest::newRow("section: both nodes") << false << sectionFormat << nodes("A", "B") << "A-B";
    // The pattern is %1-%2. A fills %1, while %2 gets no value and is removed; the dash is plain
    // text and stays.
    QTest::newRow("section: upstream only")
            << false << sectionFormat << nodes("A", QVariant()) << "A-";
    // An empty value moves the following values up by one marker.
    QTest::newRow("section: downstream only")
            << false << sectionFormat << nodes(QString(""), "B") << "B-";
    QTest::newRow("section: no nodes") << false << sectionFormat << Values() << "-";
    QTest::newRow("section: integer asset number")
            << false << strangFormat << Values{{"OBJ_Group", "G1"}, {"OBJ_AssetNumber", 17}}
            << "G1__17";
    // Each marker is filled once: a value holding a marker text is never substituted again.
    QTest::newRow("section: marker inside a value")
            << false << sectionFormat << nodes("A%2", "B") << "A%2-B";
    QTest::newRow("section: percent sign in a value")
            << false << sectionFormat << nodes("50%", "%1") << "50%-%1";
    QTest::newRow("section: plain text") << false << "MH" << Values() << "MH";
    // The pattern becomes %1%9 with one field, so %9 is ordinary text of the format and must
    // survive the removal of unfilled markers.
    QTest::newRow("section: literal percent in the format")
            << false << "{OBJ_FromNode_REF}%9" << nodes("A", "B") << "A%9";
    QTest::newRow("section: unclosed brace") << false << "X{A" << nodes("A", "B") << QString();
    QTest::newRow("section: no format") << false << QString() << nodes("A", "B") << QString();
    const QString groupFormat = QStringLiteral("{OBJ_Group}{OBJ_GroupNo}");
    QTest::newRow("node: no values") << true << groupFormat << Values() << "";
    QTest::newRow("node: group only") << true << groupFormat << Values{{"OBJ_Group", "G"}} << "G";
    QTest::newRow("node: both") << true << groupFormat
                                << Values{{"OBJ_Group", "G"}, {"OBJ_GroupNo", 4}} << "G4";
    // A field without a value leaves no marker behind, whatever its number.
    QTest::newRow("node: four fields, three values")
            << true << "{a}.{b}.{c}.{d}" << Values{{"a", "1"}, {"b", "2"}, {"c", "3"}} << "1.2.3.";
    QTest::newRow("node: unclosed brace") << true << "X{A" << Values{{"A", "1"}} << QString();
    QTest::newRow("node: plain text") << true << "MH" << Values() << "MH";
}

void TestAutoNaming::keys()
{
    QFETCH(bool, node);
    QFETCH(QString, format);
    QFETCH(Values, values);
    QFETCH(QString, key);
    const QString made = node ? AutoNaming::getDefaultNodeKey(format, values)
                              : AutoNaming::getDefaultSectionKey(format, values);
    QCOMPARE(made, key);
    // QCOMPARE treats a null and an empty QString as equal. This check separates a rejected or
    // absent format, which gives null, from a format that ran without values, which gives an empty
    // text that is not null.
    QCOMPARE(made.isNull(), key.isNull());
}

// Each thread walks ten times through 50 formats of its own, 200 formats in total, so first
// requests and repeated ones run side by side. For t = 2 and i = 53 the format is {G}-2003-{N} and
// the key g-2003-n.
void TestAutoNaming::formatCacheFromManyThreads()
{
    std::vector<QThread *> threads;
    QAtomicInt wrong;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(QThread::create([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                const QString format = QStringLiteral("{G}-%1-{N}").arg(i % 50 + t * 1000);
                const QString key = AutoNaming::getDefaultNodeKey(format, {{"G", "g"}, {"N", "n"}});
                // Mismatches are only counted here, because a failed QCOMPARE would return from
                // the lambda and not from the test.
                if (key != QStringLiteral("g-%1-n").arg(i % 50 + t * 1000))
                    wrong.fetchAndAddRelaxed(1);
            }
        }));
        threads.back()->start();
    }
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    // wait() has returned for the four threads, so no increment is still under way and a relaxed
    // read sees the final count.
    QCOMPARE(wrong.loadRelaxed(), 0);
}

QTEST_GUILESS_MAIN(TestAutoNaming)
#include "tst_autonaming.moc"
