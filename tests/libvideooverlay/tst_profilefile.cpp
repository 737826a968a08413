/*
 * Checks that overlay profiles survive the way from records in memory to XML and back.
 * ProfileXmlWriter turns a list of ElementParam records into a file, or into bytes with toXml(),
 * and ProfileXmlReader fills an empty list from a file. The tests run the two together, each on
 * its own, and the writer against a stored file and a schema. everySection() supplies the shared
 * records, and readingDefaults() names the keys the reader adds to them. Each test function and
 * data row gets its own temporary directory from init(), and paths are passed directly, so no user
 * directory is set.
 */
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/profileunits.h"
#include "libvideooverlay/profilexmlreader.h"
#include "libvideooverlay/profilexmlwriter.h"
#include "testsupport/logcapture.h"

#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavrin::VideoOverlay;

// Named, not anonymous: the test sources of the library share one unity unit.
namespace ProfileFileTest {

// Built from the code point, so it does not depend on the encoding the compiler assumes for this
// source file.
const QString degree = QString(QChar(0x00B0));

// The macro has to be a string literal set by the build, since it is joined with "/data/" at
// compile time. The data files are thus read from the source tree, whatever the working directory
// is.
QString dataFile(const char *name)
{
    return QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/") + QLatin1String(name);
}

// Each value goes in with the type written in the braces, an int for {"col", 2} and a bool for
// {"enabled", true}. The comparisons with records read from a file rely on these types.
ElementParam profileRecord(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    ElementParam param;
    for (const auto &entry : entries)
        param.insert(QLatin1String(entry.first), entry.second);
    return param;
}

// One record of every section, with values the file keeps.
QList<ElementParam> everySection()
{
    // The reader returns the sections in file order, so the round trip compares by index. The
    // golden file is made from this list as well: a changed or added record needs a matching
    // change there.
    QList<ElementParam> records;
    // Starts from the full defaults because the reader also fills in settings the file lacks; an
    // empty GENERAL section, for instance, comes back with analogVideo set to true. A record
    // holding just the changed keys would not compare equal.
    ElementParam general = ElementParam::createGeneralSettingsDefault();
    general.insert(QStringLiteral("globalTransparency"), 35);
    general.insert(QStringLiteral("sq18b_row"), 80);
    general.insert(QStringLiteral("sq18b_col"), 12);
    general.insert(QStringLiteral("sq18b_state"), true);
    general.insert(QStringLiteral("sq18b_units"), QStringLiteral("feet"));
    records << general;
    // The text needs both escaping (<, > and &) and a letter outside ASCII. The half-transparent
    // background makes the alpha value pass through the file too.
    records << profileRecord({{"type", 0},
                              {"text", QStringLiteral("Kanal <Süd> & Nord")},
                              {"col", 2},
                              {"row", 3},
                              {"textColor", QColor(Qt::yellow)},
                              {"backgroundColor", QColor(0x10, 0x20, 0x30, 0x80)},
                              {"enabled", true},
                              {"canDelete", false},
                              {"staticId", 2}});
    // A static text bound to a column has no text of its own here, because the writer leaves TEXT
    // out for such a record and it would not come back.
    records << profileRecord({{"type", 0},
                              {"columnBound", QStringLiteral("PRJ_Name")},
                              {"caption", QStringLiteral("Project")},
                              {"col", 0},
                              {"row", 0},
                              {"textColor", QColor(Qt::white)},
                              {"backgroundColor", QColor(Qt::blue)},
                              {"enabled", false}});
    // The unit is stored as its code, 16 for this one, and turned back into text on reading.
    records << profileRecord({{"type", 1},
                              {"col", 40},
                              {"row", 1},
                              {"textColor", QColor(Qt::white)},
                              {"backgroundColor", QColor(Qt::black)},
                              {"enabled", true},
                              {"captionEnabled", false},
                              {"unit", degree + QLatin1Char('C')},
                              {"textDatasource", QStringLiteral("API")},
                              {"columnBound", QStringLiteral("CAMERA_TEMPERATURE")},
                              {"max_height", 1},
                              {"max_width", 8},
                              {"align", QStringLiteral("RIGHT")}});
    // The scale is chosen to survive the writer's short number format: 0.75 is written exactly,
    // while 1234567 would come back as 1234570.
    records << profileRecord({{"type", 2},
                              {"col", 50},
                              {"row", 20},
                              {"enabled", true},
                              {"scale", 0.75},
                              {"imagePath", QStringLiteral("/media/userdata/logo.png")},
                              {"screenSnip", false},
                              {"caption", QStringLiteral("logo.png")}});
    records << profileRecord({{"type", 3},
                              {"columnBound", QStringLiteral("INS_Operator")},
                              {"TDIR_Key", QStringLiteral("SECINSP")},
                              {"textDatasource", QStringLiteral("DB")},
                              {"timeout", 5},
                              {"col", 1},
                              {"row", 11},
                              {"textColor", QColor(Qt::white)},
                              {"backgroundColor", QColor(Qt::blue)},
                              {"enabled", true},
                              {"captionEnabled", true},
                              {"max_height", 1},
                              {"max_width", 30}});
    // The first favourite has an empty line in the middle, which has to be kept. Favourites of
    // more than fourteen lines would be cut on reading, so they are tested apart from the round
    // trip.
    records << profileRecord(
            {{"type", 4},
             {"col", 0},
             {"row", 24},
             {"textColor", QColor(Qt::white)},
             {"backgroundColor", QColor(Qt::blue)},
             {"enabled", true},
             {"max_height", 3},
             {"max_width", 40},
             {"timeout", 0},
             {"maxLineNumber", 3},
             {"favorites", QStringList{QStringLiteral("a\n\nb"), QStringLiteral("DN 300")}}});
    // Type 6 is what the reader gives for an INSPSTATICTEXT section. The record is switched off,
    // so false has to come back as well as true.
    records << profileRecord({{"type", 6},
                              {"columnBound", QStringLiteral("OBS_Depth")},
                              {"TDIR_Key", QStringLiteral("NODOBS")},
                              {"textDatasource", QStringLiteral("DB")},
                              {"col", 1},
                              {"row", 10},
                              {"textColor", QColor(Qt::white)},
                              {"backgroundColor", QColor(Qt::blue)},
                              {"enabled", false},
                              {"captionEnabled", true},
                              {"max_height", 1},
                              {"max_width", 30}});
    return records;
}

// The keys a record of the type gets back from the file besides those the test wrote.
ElementParam readingDefaults(int type, const ElementParam &written)
{
    // Follows the reader's own rules, so a new default there needs an entry here or the round trip
    // fails on the extra key.
    ElementParam extra;
    switch (type) {
    case CVideoOverlayElement::InspText:
    case CVideoOverlayElement::InspStaticText:
        // The caption of an inspection text is not stored by itself; the reader repeats the bound
        // column as the caption.
        extra.insert(QStringLiteral("columnCaption"), written.value(QStringLiteral("columnBound")));
        if (type == CVideoOverlayElement::InspStaticText)
            extra.insert(QStringLiteral("timeout"), 0);
        break;
    case CVideoOverlayElement::SystemText:
        extra.insert(QStringLiteral("columnCaption"), QString());
        break;
    case CVideoOverlayElement::FreeText:
        extra.insert(QStringLiteral("columnCaption"), QStringLiteral("OSD_FREE_TEXT_BOX"));
        extra.insert(QStringLiteral("captionEnabled"), false);
        // This is the four-letter text "null", not an empty or invalid value.
        extra.insert(QStringLiteral("text"), QStringLiteral("null"));
        break;
    case CVideoOverlayElement::StaticText:
        // A static text comes back with all three keys, text, columnBound and caption, whichever
        // of them the file holds. Each is added only if the record lacks it, so the written value
        // stands.
        if (!written.contains(QStringLiteral("text")))
            extra.insert(QStringLiteral("text"), QString());
        if (!written.contains(QStringLiteral("columnBound")))
            extra.insert(QStringLiteral("columnBound"), QString());
        if (!written.contains(QStringLiteral("caption")))
            extra.insert(QStringLiteral("caption"), QString());
        break;
    // Image and general records get nothing extra, so everySection() has to give them complete.
    default:
        break;
    }
    return extra;
}

// Gives a null element both for XML that does not parse and for a root without children. A caller
// has to check for that before it trusts an empty text further down.
QDomElement firstSection(const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement().firstChildElement();
}

} // namespace ProfileFileTest

using namespace ProfileFileTest;

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTripOfEverySection();
    void goldenFile();
    void passesTheSchema();
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void unitCodes_data();
    void unitCodes();
    void favourites_data();
    void favourites();
    void favouriteLinesAsFound();
    void staticTextConditions();
    void inspectionTextWithoutColumnDropped();
    void documentShapes_data();
    void documentShapes();
    void headerOfTheRoot_data();
    void headerOfTheRoot();
    void refusals();

private:
    QString writeFile(const QByteArray &xml);

    // Replaced by init() each time, which deletes the previous directory. The last one goes with
    // the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Counts on through the whole run and is not reset, so two files written within one test get
    // different names, such as p1.xml and p2.xml.
    int m_files = 0;
};

void TestProfileFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Returns an empty path if the file cannot be opened or fully written. The file is closed on
// return, which puts buffered bytes on disk before the caller hands the path to the reader.
QString TestProfileFile::writeFile(const QByteArray &xml)
{
    const QString path = m_dir->filePath(QStringLiteral("p%1.xml").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return QString();
    return path;
}

void TestProfileFile::roundTripOfEverySection()
{
    const QList<ElementParam> records = everySection();
    const QString path = m_dir->filePath(QStringLiteral("Standard.xml"));
    QVERIFY(ProfileXmlWriter().writeElements(path, records));
    // Must be empty, because readElements() refuses a list that already holds records.
    QList<ElementParam> read;
    QVERIFY(ProfileXmlReader().readElements(path, read));
    QCOMPARE(read.size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        const int type = records.at(i).value(QStringLiteral("type")).toInt();
        // The expected record is the written one plus what the reader adds. As whole records are
        // compared, a surplus key fails the test just as a lost one does.
        const ElementParam expected = records.at(i).united(readingDefaults(type, records.at(i)));
        QCOMPARE(read.at(i), expected);
    }
}

void TestProfileFile::goldenFile()
{
    QFile golden(dataFile("golden-profile.xml"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QString path = m_dir->filePath(QStringLiteral("Standard.xml"));
    QVERIFY(ProfileXmlWriter().writeElements(path, everySection()));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compared byte for byte, so tag order, indentation, line ends and number formats count, and
    // not just the meaning of the XML.
    QCOMPARE(written.readAll(), expected);
}

void TestProfileFile::passesTheSchema()
{
    const QString path = m_dir->filePath(QStringLiteral("Standard.xml"));
    QList<ElementParam> records = everySection();
    // An empty favourites list and records without keys are written too.
    records << profileRecord({{"type", 4}}) << ElementParam() << profileRecord({{"type", 1}});
    QVERIFY(ProfileXmlWriter().writeElements(path, records));
    // The program xmllint has to be installed. If it cannot be started, waitForFinished() returns
    // false and the test fails instead of being skipped.
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                              dataFile("profile.xsd"), path});
    QVERIFY(xmllint.waitForFinished(30000));
    // A non-zero exit code means that the file broke the schema or could not be checked. The
    // tool's own error text is then shown as the failure message.
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
}

// Each row puts the given tags into one section and names one key to look at. The expected value
// is a QVariant because its type is checked too.
void TestProfileFile::reading_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    const QColor invalid;
    QTest::newRow("integer") << "STATICTEXT"
                             << "<COL>12</COL>"
                             << "col" << QVariant(12);
    QTest::newRow("integer signed") << "STATICTEXT"
                                    << "<COL>-1</COL>"
                                    << "col" << QVariant(-1);
    // Text that is no number gives 0, whereas a missing tag gives -1, so the two can be told apart
    // afterwards.
    QTest::newRow("integer not a number") << "STATICTEXT"
                                          << "<COL>x7</COL>"
                                          << "col" << QVariant(0);
    // 99999999999 is above 2147483647, the largest 32-bit int. The result is 0 and not a clipped
    // or wrapped number.
    QTest::newRow("integer too large") << "STATICTEXT"
                                       << "<COL>99999999999</COL>"
                                       << "col" << QVariant(0);
    QTest::newRow("integer missing") << "STATICTEXT"
                                     << ""
                                     << "col" << QVariant(-1);
    // Blanks alone give the default of -1 and not the 0 that other unreadable text gives.
    QTest::newRow("blank tag counts as missing") << "IMAGE"
                                                 << "<ROW>   </ROW>"
                                                 << "row" << QVariant(-1);
    QTest::newRow("yes") << "STATICTEXT"
                         << "<VISIBLE>yes</VISIBLE>"
                         << "enabled" << QVariant(true);
    // Any text other than 0 or false, in whatever case, switches the element on, so "no" reads as
    // true.
    QTest::newRow("no") << "STATICTEXT"
                        << "<VISIBLE>no</VISIBLE>"
                        << "enabled" << QVariant(true);
    QTest::newRow("1") << "STATICTEXT"
                       << "<VISIBLE>1</VISIBLE>"
                       << "enabled" << QVariant(true);
    QTest::newRow("FALSE") << "STATICTEXT"
                           << "<VISIBLE>FALSE</VISIBLE>"
                           << "enabled" << QVariant(false);
    QTest::newRow("0") << "IMAGE"
                       << "<VISIBLE>0</VISIBLE>"
                       << "enabled" << QVariant(false);
    QTest::newRow("visible missing") << "FREETEXT"
                                     << ""
                                     << "enabled" << QVariant(true);
    // The default depends on the section: without the tag a system text is hidden, while a static
    // or free text is not tested alike, as the FREETEXT row above expects true.
    QTest::newRow("system text visible missing") << "SYSTEMTEXT"
                                                 << ""
                                                 << "enabled" << QVariant(false);
    QTest::newRow("colour name") << "STATICTEXT"
                                 << "<BGCOLOR>blue</BGCOLOR>"
                                 << "backgroundColor" << QVariant(QColor(0, 0, 255));
    // In the file the alpha value comes first, in the QColor constructor last: #80ff0000 is red
    // with alpha 0x80.
    QTest::newRow("colour with alpha") << "STATICTEXT"
                                       << "<FGCOLOR>#80ff0000</FGCOLOR>"
                                       << "textColor" << QVariant(QColor(255, 0, 0, 0x80));
    // Each digit is doubled, so #0f0 stands for #00ff00.
    QTest::newRow("colour three digits") << "SYSTEMTEXT"
                                         << "<FGCOLOR>#0f0</FGCOLOR>"
                                         << "textColor" << QVariant(QColor(0, 255, 0));
    // An unknown colour name gives an invalid colour and not the default, which is kept for a
    // missing tag.
    QTest::newRow("no colour") << "STATICTEXT"
                               << "<BGCOLOR>bluish</BGCOLOR>"
                               << "backgroundColor" << QVariant(invalid);
    // The bound column is needed here, since an inspection text without one is dropped and there
    // would be no record to check.
    QTest::newRow("colour missing") << "INSPTEXT"
                                    << "<COL_Bound_Column>A</COL_Bound_Column>"
                                    << "backgroundColor" << QVariant(QColor(0, 0, 255));
    QTest::newRow("real") << "IMAGE"
                          << "<SCALE>1.5</SCALE>"
                          << "scale" << QVariant(1.5);
    QTest::newRow("real exponent") << "IMAGE"
                                   << "<SCALE>2e-1</SCALE>"
                                   << "scale" << QVariant(0.2);
    QTest::newRow("real missing") << "IMAGE"
                                  << ""
                                  << "scale" << QVariant(1.0);
    // As with integers, unreadable text gives zero and only a missing tag gives the default, here
    // 1.0.
    QTest::newRow("real not a number") << "IMAGE"
                                       << "<SCALE>big</SCALE>"
                                       << "scale" << QVariant(0.0);
    // Number parsing in Qt accepts "inf" as infinity, so the reader has to turn it down on its own
    // for the scale to stay finite.
    QTest::newRow("real not finite") << "IMAGE"
                                     << "<SCALE>inf</SCALE>"
                                     << "scale" << QVariant(0.0);
    QTest::newRow("unit code") << "SYSTEMTEXT"
                               << "<UNIT>16</UNIT>"
                               << "unit" << QVariant(degree + QLatin1Char('C'));
    // The table ends at 17. A code beyond it is passed on as the text it was, so 18 comes back as
    // "18".
    QTest::newRow("unit code outside the table") << "SYSTEMTEXT"
                                                 << "<UNIT>18</UNIT>"
                                                 << "unit" << QVariant(QStringLiteral("18"));
    QTest::newRow("unit text outside the table") << "SYSTEMTEXT"
                                                 << "<UNIT>km</UNIT>"
                                                 << "unit" << QVariant(QStringLiteral("km"));
    QTest::newRow("text escaped") << "STATICTEXT"
                                  << "<TEXT>a &lt;b&gt; &amp; c</TEXT>"
                                  << "text" << QVariant(QStringLiteral("a <b> & c"));
    // The first tag of a name counts and later ones are ignored.
    QTest::newRow("first of repeated tags") << "STATICTEXT"
                                            << "<ROW>4</ROW><ROW>5</ROW>"
                                            << "row" << QVariant(4);
    QTest::newRow("image snip missing") << "IMAGE"
                                        << ""
                                        << "screenSnip" << QVariant(true);
    QTest::newRow("system align missing") << "SYSTEMTEXT"
                                          << ""
                                          << "align" << QVariant(QStringLiteral("LEFT"));
    // The file holds no caption here; the reader derives it from the bound column.
    QTest::newRow("insp caption from column")
            << "INSPSTATICTEXT"
            << "<COL_Bound_Column>OBJ_Key</COL_Bound_Column>"
            << "columnCaption" << QVariant(QStringLiteral("OBJ_Key"));
    QTest::newRow("insp source missing") << "INSPTEXT"
                                         << "<COL_Bound_Column>A</COL_Bound_Column>"
                                         << "textDatasource" << QVariant(QStringLiteral("DB"));
    QTest::newRow("general transparency") << "GENERAL"
                                          << "<GLOBAL_TRANSPARENCY>20</GLOBAL_TRANSPARENCY>"
                                          << "globalTransparency" << QVariant(20);
    // An empty section still gives a record, filled from the general defaults.
    QTest::newRow("general keeps the default") << "GENERAL"
                                               << ""
                                               << "analogVideo" << QVariant(true);
    QTest::newRow("general row percent") << "GENERAL"
                                         << "<SQ18B_RowPercent>70</SQ18B_RowPercent>"
                                         << "sq18b_row" << QVariant(70);
    QTest::newRow("free text caption")
            << "FREETEXT"
            << ""
            << "columnCaption" << QVariant(QStringLiteral("OSD_FREE_TEXT_BOX"));
    QTest::newRow("free text line limit") << "FREETEXT"
                                          << ""
                                          << "maxLineNumber" << QVariant(3);
}

void TestProfileFile::reading()
{
    QFETCH(QString, section);
    QFETCH(QString, tags);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    // Both values go into a single arg() call, which replaces them in one pass, so a percent sign
    // with a digit inside the tags would not be taken for a placeholder.
    const QString path =
            writeFile(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<PROFILE readonly=\"false\" name=\"\"><%1>%2</%1>"
                                     "</PROFILE>\n")
                              .arg(section, tags)
                              .toUtf8());
    QList<ElementParam> records;
    QVERIFY(ProfileXmlReader().readElements(path, records));
    QCOMPARE(records.size(), 1);
    // Checked first because value() gives an invalid variant for an absent key, which would make
    // the next failure harder to read.
    QVERIFY(records.first().contains(key));
    const QVariant value = records.first().value(key);
    // QVariant converts when it compares, so the number 12 and the text "12" could pass as equal.
    // Comparing the types first rules that out.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
}

void TestProfileFile::writing_data()
{
    QTest::addColumn<ElementParam>("record");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    // Reals are written with six significant digits, so 1234567 becomes 1.23457e+06 and loses its
    // last digit.
    QTest::newRow("large real") << profileRecord({{"type", 2}, {"scale", 1234567.0}}) << "SCALE"
                                << "1.23457e+06";
    QTest::newRow("whole real") << profileRecord({{"type", 2}, {"scale", 1.0}}) << "SCALE"
                                << "1";
    QTest::newRow("fraction") << profileRecord({{"type", 2}, {"scale", 0.75}}) << "SCALE"
                              << "0.75";
    // A missing scale is written as 0, not left out, so it comes back as 0 and not as the reader's
    // default of 1.0.
    QTest::newRow("missing real") << profileRecord({{"type", 2}}) << "SCALE"
                                  << "0";
    // An invalid colour and a missing one are both written as opaque black, so that difference is
    // lost in the file.
    QTest::newRow("invalid colour")
            << profileRecord({{"type", 0}, {"textColor", QColor()}}) << "FGCOLOR"
            << "#ff000000";
    QTest::newRow("missing colour") << profileRecord({{"type", 0}}) << "BGCOLOR"
                                    << "#ff000000";
    QTest::newRow("colour") << profileRecord({{"type", 0}, {"backgroundColor", QColor("blue")}})
                            << "BGCOLOR"
                            << "#ff0000ff";
    // A colour may also be held as text. It is converted on the way out and keeps its alpha value
    // of 80.
    QTest::newRow("colour from text")
            << profileRecord({{"type", 0}, {"backgroundColor", QStringLiteral("#80112233")}})
            << "BGCOLOR"
            << "#80112233";
    QTest::newRow("minus one") << profileRecord({{"type", 0}, {"row", -1}}) << "ROW"
                               << "-1";
    // Text that does not convert to a number is written as 0, matching what the reader makes of
    // such text.
    QTest::newRow("text number") << profileRecord({{"type", 0}, {"row", QStringLiteral("x")}})
                                 << "ROW"
                                 << "0";
    QTest::newRow("boolean") << profileRecord({{"type", 0}, {"enabled", true}}) << "VISIBLE"
                             << "true";
    QTest::newRow("missing boolean") << profileRecord({{"type", 0}}) << "VISIBLE"
                                     << "false";
    QTest::newRow("degrees Celsius")
            << profileRecord({{"type", 1}, {"unit", degree + QLatin1Char('C')}}) << "UNIT"
            << "16";
    QTest::newRow("metres per minute")
            << profileRecord({{"type", 1}, {"unit", QStringLiteral("m/min")}}) << "UNIT"
            << "4";
    QTest::newRow("km") << profileRecord({{"type", 1}, {"unit", QStringLiteral("km")}}) << "UNIT"
                        << "km";
    // A record without a type is written as a static text, because a missing type converts to 0.
    QTest::newRow("no type") << profileRecord({{"text", QStringLiteral("Hi")}}) << "TEXT"
                             << "Hi";
    QTest::newRow("general row percent")
            << profileRecord({{"type", 7}, {"sq18b_row", 55}}) << "SQ18B_RowPercent"
            << "55";
    QTest::newRow("insp static text timeout")
            << profileRecord({{"type", 3}, {"columnBound", QStringLiteral("A")}, {"timeout", 9}})
            << "TIMEOUT"
            << "9";
}

void TestProfileFile::writing()
{
    QFETCH(ElementParam, record);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    const QDomElement section = firstSection(ProfileXmlWriter::toXml({record}));
    QVERIFY(!section.isNull());
    // An absent tag and an empty one both give empty text, so the tag's presence is checked before
    // its content.
    const QDomElement element = section.firstChildElement(tag);
    QVERIFY2(!element.isNull(), qPrintable(tag));
    QCOMPARE(element.text(), text);
}

void TestProfileFile::unitCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("unit");
    // The position in this list plus one is the code in the file: "m/s" is 1 and degrees Celsius,
    // at index 15, is 16. Inserting or reordering entries would change the meaning of profiles
    // already saved, so a new unit belongs at the end.
    const QStringList units{"m/s",  "ft/s", "inch/s", "m/min",      "ft/min",    "inch/min",
                            "hour", degree, "%",      "mbar",       "atm",       "Pa",
                            "m",    "ft",   "inch",   degree + "C", degree + "F"};
    for (int i = 0; i < units.size(); ++i)
        QTest::addRow("%d", i + 1) << QString::number(i + 1) << units.at(i);
}

void TestProfileFile::unitCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, unit);
    // Both directions are checked in each row, so a unit listed under two codes would be noticed.
    QCOMPARE(unitNumToString(code), unit);
    QCOMPARE(unitStringToNum(unit), code);
    // Outside the table, both directions pass the text through; case counts.
    QCOMPARE(unitNumToString(QStringLiteral("0")), QStringLiteral("0"));
    QCOMPARE(unitStringToNum(QStringLiteral("M/MIN")), QStringLiteral("M/MIN"));
    QCOMPARE(unitStringToNum(QStringLiteral("km")), QStringLiteral("km"));
}

void TestProfileFile::favourites_data()
{
    QTest::addColumn<QStringList>("favourites");
    QTest::addColumn<QStringList>("readBack");
    // Three favourites: one with an empty line inside, one wholly empty, and one that starts and
    // ends with a line break. None of them may be trimmed or dropped.
    const QStringList emptyLines{QStringLiteral("a\n\nb"), QString(), QStringLiteral("\nend\n")};
    QTest::newRow("empty lines") << emptyLines << emptyLines;
    QStringList twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QStringLiteral("line %1").arg(i);
    // The file keeps all twenty; the overlay reads back the first fourteen.
    QTest::newRow("20 lines") << QStringList{twenty.join(QLatin1Char('\n')), QStringLiteral("x")}
                              << QStringList{twenty.mid(0, 14).join(QLatin1Char('\n')),
                                             QStringLiteral("x")};
    QTest::newRow("none") << QStringList() << QStringList();
}

void TestProfileFile::favourites()
{
    QFETCH(QStringList, favourites);
    QFETCH(QStringList, readBack);
    ElementParam free = profileRecord({{"type", 4}});
    free.insert(QStringLiteral("favorites"), favourites);
    const QString path = m_dir->filePath(QStringLiteral("free.xml"));
    QVERIFY(ProfileXmlWriter().writeElements(path, {free}));
    QList<ElementParam> records;
    QVERIFY(ProfileXmlReader().readElements(path, records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().value(QStringLiteral("favorites")).toStringList(), readBack);

    // Each line is a numbered tag, empty lines included.
    const QDomElement section = firstSection(ProfileXmlWriter::toXml({free}));
    const QDomElement list = section.firstChildElement(QStringLiteral("FAVORITES"));
    QVERIFY(!list.isNull());
    QDomElement text = list.firstChildElement(QStringLiteral("TEXT"));
    for (const QString &favourite : qAsConst(favourites)) {
        // Splitting "a\n\nb" gives three parts, so the last tag is LINE3. An empty favourite still
        // splits into one empty part and is written as a single LINE1.
        const QStringList lines = favourite.split(QLatin1Char('\n'));
        QCOMPARE(text.childNodes().count(), lines.size());
        QCOMPARE(text.lastChildElement().tagName(), QStringLiteral("LINE%1").arg(lines.size()));
        text = text.nextSiblingElement();
    }
}

void TestProfileFile::favouriteLinesAsFound()
{
    // Lines are taken by number, not by position; a gap is skipped and LINE15 on is not read.
    const QString path = m_dir->filePath(QStringLiteral("hand.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first TEXT gives "a\nc": LINE1 is taken once, LINE2 is missing, LINE3 follows although
    // it stands first, and LINE15 is beyond the limit. OTHER counts as a favourite too, whatever
    // its name, and the last one has no numbered line, so both come out empty.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PROFILE readonly=\"false\" "
               "name=\"p\"><FREETEXT><FAVORITES>"
               "<TEXT><LINE3>c</LINE3><LINE1>a</LINE1><LINE15>o</LINE15><LINE1>b</LINE1></TEXT>"
               "<OTHER><LINE2></LINE2></OTHER>"
               "<TEXT><X>y</X></TEXT>"
               "</FAVORITES></FREETEXT></PROFILE>");
    // Closed before reading, since the bytes may still be in the buffer until then.
    file.close();
    QList<ElementParam> records;
    QVERIFY(ProfileXmlReader().readElements(path, records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().value(QStringLiteral("favorites")).toStringList(),
             (QStringList{QStringLiteral("a\nc"), QString(), QString()}));
}

void TestProfileFile::staticTextConditions()
{
    const ElementParam bound = profileRecord({{"type", 0},
                                              {"text", QStringLiteral("ignored")},
                                              {"columnBound", QStringLiteral("PRJ_Name")},
                                              {"canDelete", true}});
    const QDomElement boundSection = firstSection(ProfileXmlWriter::toXml({bound}));
    // A bound column takes the place of fixed text, so TEXT is left out although the record has
    // one. CANDELETE is left out as well, because it is written for false and not for true.
    QVERIFY(boundSection.firstChildElement(QStringLiteral("TEXT")).isNull());
    QVERIFY(boundSection.firstChildElement(QStringLiteral("CANDELETE")).isNull());
    QVERIFY(boundSection.firstChildElement(QStringLiteral("STATIC_ID")).isNull());
    QVERIFY(boundSection.firstChildElement(QStringLiteral("CAPTION")).isNull());
    QCOMPARE(boundSection.firstChildElement(QStringLiteral("COL_Bound_Column")).text(),
             QStringLiteral("PRJ_Name"));

    // The staticId is text that is no number, so STATIC_ID is left out and not written as 0.
    const ElementParam plain = profileRecord(
            {{"type", 0}, {"canDelete", false}, {"staticId", QStringLiteral("three")}});
    const QDomElement plainSection = firstSection(ProfileXmlWriter::toXml({plain}));
    QCOMPARE(plainSection.firstChildElement(QStringLiteral("TEXT")).text(), QString());
    // The tag exists even without a text in the record. The line above alone would also pass if it
    // were missing.
    QVERIFY(!plainSection.firstChildElement(QStringLiteral("TEXT")).isNull());
    // "no" does not read as true: the tag is written, as false.
    QCOMPARE(plainSection.firstChildElement(QStringLiteral("CANDELETE")).text(),
             QStringLiteral("false"));
    QVERIFY(plainSection.firstChildElement(QStringLiteral("STATIC_ID")).isNull());
    QVERIFY(plainSection.firstChildElement(QStringLiteral("COL_Bound_Column")).isNull());

    // Read back without those tags, neither key is set.
    const QString path = m_dir->filePath(QStringLiteral("static.xml"));
    QVERIFY(ProfileXmlWriter().writeElements(path, {bound}));
    QList<ElementParam> records;
    QVERIFY(ProfileXmlReader().readElements(path, records));
    QVERIFY(!records.first().contains(QStringLiteral("canDelete")));
    QVERIFY(!records.first().contains(QStringLiteral("staticId")));
}

void TestProfileFile::inspectionTextWithoutColumnDropped()
{
    LogCapture log;
    // The first INSPTEXT has no column tag and the INSPSTATICTEXT after it an empty one; both are
    // dropped with a debug note. The comment, the loose text and the unknown OTHER are passed over
    // without that note. The two remaining sections give two records in file order.
    const QString path = writeFile(
            "<PROFILE><INSPTEXT><COL>1</COL></INSPTEXT>"
            "<INSPSTATICTEXT><COL_Bound_Column></COL_Bound_Column></INSPSTATICTEXT>"
            "<!-- a comment -->text<OTHER/><STATICTEXT><TEXT>kept</TEXT></STATICTEXT>"
            "<INSPSTATICTEXT><COL_Bound_Column>OBJ_Key</COL_Bound_Column></INSPSTATICTEXT>"
            "</PROFILE>");
    QList<ElementParam> records;
    QVERIFY(ProfileXmlReader().readElements(path, records));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).value(QStringLiteral("type")).toInt(), 0);
    QCOMPARE(records.at(0).value(QStringLiteral("text")).toString(), QStringLiteral("kept"));
    QCOMPARE(records.at(1).value(QStringLiteral("type")).toInt(), 6);
    QCOMPARE(log.texts("[Log][debug  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("without a bound column"))
                     .size(),
             2);
}

void TestProfileFile::documentShapes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("records");
    QTest::newRow("root only") << QByteArray("<PROFILE readonly=\"false\" name=\"\"/>") << true
                               << 0;
    // A single PROFILE below another root is found and its two sections are read.
    QTest::newRow("nested profile")
            << QByteArray("<OVERLAY><PROFILE><STATICTEXT/><IMAGE/></PROFILE></OVERLAY>") << true
            << 2;
    // With two PROFILE elements there is no telling which one is meant, so the document is refused
    // and no record is taken from the first.
    QTest::newRow("two profiles") << QByteArray("<A><PROFILE/><PROFILE/></A>") << false << 0;
    QTest::newRow("no profile") << QByteArray("<OSD><STATICTEXT/></OSD>") << false << 0;
    QTest::newRow("not well formed") << QByteArray("<PROFILE><STATICTEXT></PROFILE>") << false << 0;
    // Refused although it is well formed and the entity is never used; the declaration alone is
    // enough.
    QTest::newRow("entity declaration")
            << QByteArray("<!DOCTYPE PROFILE [<!ENTITY a \"aaaa\">]><PROFILE/>") << false << 0;
}

void TestProfileFile::documentShapes()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, read);
    QFETCH(int, records);
    const QString path = writeFile(xml);
    QList<ElementParam> list;
    QCOMPARE(ProfileXmlReader().readElements(path, list), read);
    // For the refused documents this shows that the list is left empty and not partly filled.
    QCOMPARE(list.size(), records);
}

void TestProfileFile::headerOfTheRoot_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("readonly");
    // The attribute is passed on as the text it was, "TRUE" and not a bool. The name attribute is
    // ignored, as the caption comes from the file name.
    QTest::newRow("read-only") << QByteArray("<PROFILE readonly=\"TRUE\" name=\"Other\"/>")
                               << "TRUE";
    QTest::newRow("no attribute") << QByteArray("<PROFILE/>") << "false";
    // Only the root's own attributes count here. The nested profile says true but the result is
    // "false", although readElements() does accept a nested profile.
    QTest::newRow("nested profile")
            << QByteArray("<OVERLAY><PROFILE readonly=\"true\"/></OVERLAY>") << "false";
}

void TestProfileFile::headerOfTheRoot()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, readonly);
    // The second dot matters: the caption ends at the first one, so Night.v2.xml gives "Night".
    const QString path = m_dir->filePath(QStringLiteral("Night.v2.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    QHash<QString, QVariant> header;
    // An entry set beforehand shows that readHeader() adds to the hash and does not clear it.
    header.insert(QStringLiteral("kept"), 1);
    QVERIFY(ProfileXmlReader().readHeader(path, header));
    QCOMPARE(header.value(QStringLiteral("caption")), QVariant(QStringLiteral("Night")));
    QCOMPARE(header.value(QStringLiteral("readonly")), QVariant(readonly));
    QCOMPARE(header.value(QStringLiteral("kept")).toInt(), 1);
}

void TestProfileFile::refusals()
{
    LogCapture log;
    // One record is enough for the reader to refuse the list. It has to leave that record in place
    // and add nothing.
    QList<ElementParam> list{ElementParam()};
    const QString path = writeFile("<PROFILE><STATICTEXT/></PROFILE>");
    QVERIFY(!ProfileXmlReader().readElements(path, list));
    QCOMPARE(list.size(), 1);
    // Without this the next call would be refused for the filled list and not for the missing
    // file.
    list.clear();
    QHash<QString, QVariant> header;
    const QString missing = m_dir->filePath(QStringLiteral("missing.xml"));
    QVERIFY(!ProfileXmlReader().readElements(missing, list));
    QVERIFY(!ProfileXmlReader().readHeader(missing, header));
    QVERIFY(header.isEmpty());
    // A folder in the way of the file: nothing written, false.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("taken.xml/inner")));
    QVERIFY(!ProfileXmlWriter().writeElements(m_dir->filePath(QStringLiteral("taken.xml")),
                                              everySection()));
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary"));
    QVERIFY(errors.filter(QStringLiteral(
                                  "Profile setting storage should be empty before load data"))
                    .size()
            == 1);
    // Two lines for the same path, one from readElements() and one from readHeader(). Each of them
    // has to report the missing file itself.
    QCOMPARE(errors.filter(QStringLiteral("Cannot open osd xml settings file: ") + missing).size(),
             2);
    QCOMPARE(errors.filter(QStringLiteral("Cannot open profile file for save: ")).size(), 1);
}

QTEST_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
