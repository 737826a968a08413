/*
 * Writes small rule files into the validator directory, reads them with ValidatorXmlReader and
 * checks what arrives in the scopes: rules, conditions, variables, link fields and the error flag.
 * A reader given a file name or a device does its whole read in the constructor, so a test
 * constructs one and then looks at m_errorOccurred and getAllRules. The named scopes are shared
 * between readers, so their contents belong to the read that came last. ruleIds turns a rule list
 * into text, which lets one comparison cover order, duplicates and switched-off rules.
 * hostileNames does its read in a forked child, which sends the outcome back through a pipe.
 */
#include "validatortestsupport.h"

#include "libmisc/capplicationdirectories.h"
#include "libvalidator/rule.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"
#include "testsupport/logcapture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tavrin::Validator;
using namespace ValidatorTest;

// Rule files and extension files, read into the built-in scopes. The executable lies in a folder
// of its own, so the validator directory beside it belongs to this test.
class TestValidatorReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blocksAndScopes();
    void nodeFileDefault();
    void subScopeBlocks();
    void missingSubScopeStopsTheRead();
    void extensionFiles();
    void extensionWithoutBase();
    void unreadableFiles();
    void hostileNames_data();
    void hostileNames();

private:
    void write(const QString &name, const QByteArray &content);
    static QStringList ruleIds(const QList<QSharedPointer<Rule>> &rules);

    // File names are appended to it without a separator, so it has to end with one. The log
    // messages expected below are built from the same text.
    QString m_directory;
};

void TestValidatorReader::initTestCase()
{
    m_directory = CApplicationDirectories::dataValidatorDirectory();
    QDir(m_directory).removeRecursively();
    QVERIFY(QDir().mkpath(m_directory));
}

void TestValidatorReader::write(const QString &name, const QByteArray &content)
{
    // A failing QVERIFY leaves only this helper. The test that called it is marked as failed but
    // goes on, and reads whatever the directory holds at that moment.
    QVERIFY(writeTextFile(m_directory + name, content));
}

QStringList TestValidatorReader::ruleIds(const QList<QSharedPointer<Rule>> &rules)
{
    QStringList ids;
    for (const QSharedPointer<Rule> &rule : rules)
        ids.append(QString::number(rule->m_id)
                   + (rule->m_disabled ? QStringLiteral("-") : QString()));
    return ids;
}

void TestValidatorReader::blocksAndScopes()
{
    // A block without a scope attribute goes to both top scopes, so rule 1 and the nested rule 2
    // turn up twice. "Sec" and " sec" match no scope, which drops rules 4 and 5, and rule 6 is
    // dropped because its block is not a direct child of the root. The blanks in casesensitive, by
    // contrast, do no harm.
    write("X.xml", R"(<anything>
        <rules restriction="[SECTION].[OBJ_Key] = 'A'" infoexpr="S {OBJ_Key}" casesensitive=" true ">
          <rule id="1"/><variables><item name="v" method="VALUE"/><other/></variables>
          <foreigndata><datarecord name="d" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK"/></foreigndata>
          <rules scope="anything"><rule id="2"/></rules>
        </rules>
        <rules scope="lat"><rule id="3"/></rules>
        <rules scope="Sec"><rule id="4"/></rules>
        <rules scope=" sec"><rule id="5"/></rules>
        <other><rules scope="sec"><rule id="6"/></rules></other>
      </anything>)");
    ValidatorDataAccess access;
    ValidatorXmlReader reader(QStringLiteral("X.xml"), &access);
    QVERIFY(!reader.m_errorOccurred);
    QCOMPARE(reader.m_scopes.keys(), (QStringList{"lat", "sec"}));
    // A scope's own rules come first, then those of its sub scope: 1, 3 and 2 for the laterals,
    // then 1 and 2 for the sections.
    QCOMPARE(ruleIds(reader.getAllRules()), (QStringList{"1", "3", "2", "1", "2"}));
    Scope *sections = Scope::getNamedScope(Scope::Sections);
    QCOMPARE(reader.m_scopes.value("sec"), sections);
    // The brackets become double quotes, and the restriction is joined to the built-in condition
    // by AND, both in parentheses. An OR inside the restriction therefore cannot loosen the
    // built-in part.
    QVERIFY(sections->m_condition.endsWith(QStringLiteral(R"() AND ("SECTION"."OBJ_Key" = 'A'))")));
    QVERIFY(sections->m_caseSensitive);
    QCOMPARE(sections->m_infoExpression, QStringLiteral("S {0}"));
    QCOMPARE(sections->m_variables.keys(), QStringList{"v"});
    QCOMPARE(sections->m_dataRecords.keys(), QStringList{"d"});
    QCOMPARE(Scope::getNamedScope(Scope::SectionObservations)->m_parentLinkField,
             QStringLiteral("OBS_Inspection_FK"));
    // Reading another file starts from clean scopes.
    write("Y.xml", "<r><rules scope=\"sec\"><rule id=\"7\"/></rules></r>");
    ValidatorXmlReader second(QStringLiteral("Y.xml"), &access);
    QCOMPARE(ruleIds(second.getAllRules()), QStringList{"7"});
    QVERIFY(Scope::getNamedScope(Scope::Sections)->m_variables.isEmpty());
}

void TestValidatorReader::nodeFileDefault()
{
    write("X_NOD.xml", "<r><rules><rule id=\"1\"/></rules></r>");
    ValidatorDataAccess access;
    ValidatorXmlReader reader(QStringLiteral("X_NOD.xml"), &access);
    QCOMPARE(reader.m_scopes.keys(), QStringList{"nod"});
    // The ending counts at the end of the base name only, in either case and with or without an
    // extension. It makes "nod" the default scope instead of "lat" and "sec".
    QVERIFY(ValidatorXmlReader::isValidationFileForNode(QStringLiteral("a_nod")));
    QVERIFY(!ValidatorXmlReader::isValidationFileForNode(QStringLiteral("a_nod_strang.xml")));
}

void TestValidatorReader::subScopeBlocks()
{
    // Rule 4 stands in a block without a scope, which falls to the node observations, and the
    // block nested in it falls to their media, where rule 5 lands. Rules 9 and 10 lie one level
    // too deep in their branches and vanish without raising an error.
    QByteArray text = R"(<r><rules scope="nod">
        <rules scope="NodPart" restriction="1 = 0" infoexpr="P {NOP_PK}"><rule id="1"/>
          <rules><rule id="9"/></rules></rules>
        <rules scope="nodentry"><rule id="2"/></rules>
        <rules scope="jobposition"><rule id="3"/></rules>
        <rules><rule id="4"/><rules casesensitive="TRUE" infoexpr="M"><rule id="5"/><rules><rule id="10"/></rules></rules></rules>
      </rules></r>)";
    // The buffer is handed over unopened, the reader opens it. It refers to the byte array instead
    // of copying it, so the array has to outlive the read.
    QBuffer device(&text);
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&device, false, &access);
    QVERIFY(!reader.m_errorOccurred);
    Scope *parts = Scope::getNamedScope(Scope::NodeParts);
    // The restriction "1 = 0" must leave no trace on the node parts, so their condition is
    // compared with that of a freshly built set. Building this set leaves the scopes just read
    // untouched, as the checks after it need.
    QCOMPARE(parts->m_condition,
             Scope::initializeAllNamedScopes().value(Scope::NodeParts)->m_condition);
    QCOMPARE(parts->m_parentLinkField, QStringLiteral("INS_PK"));
    QCOMPARE(parts->m_infoExpression, QStringLiteral("P {0}"));
    Scope *observations = Scope::getNamedScope(Scope::NodeObservations);
    QCOMPARE(observations->m_parentLinkField, QStringLiteral("OBS_Inspection_FK"));
    Scope *media = Scope::getNamedScope(Scope::NodeObservationMedia);
    QCOMPARE(media->m_parentLinkField, QStringLiteral("OMM_Observation_FK"));
    QVERIFY(media->m_caseSensitive);
    // Job positions of nodes go to the node observations; deeper blocks are ignored.
    QCOMPARE(ruleIds(reader.getAllRules()), (QStringList{"1", "2", "3", "4", "5"}));
}

void TestValidatorReader::missingSubScopeStopsTheRead()
{
    LogCapture log;
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&access);
    // The reader was constructed without a file, so the scopes can be damaged by hand before
    // readDom is called. The reset has to come first, because it would bring the cleared sub
    // scopes back. Rule 1 precedes the nested block and stays; rule 3 and the sections block after
    // it are never reached.
    Scope::reinitializeAllNamedScopes();
    Scope::getNamedScope(Scope::Laterals)->m_subScopes.clear();
    const QDomElement root = xmlElement(R"(<r><rules scope="lat"><rule id="1"/>
        <rules><rule id="2"/></rules><rule id="3"/></rules>
        <rules scope="sec"><rule id="4"/></rules></r>)");
    reader.readDom(root, false);
    QVERIFY(reader.m_errorOccurred);
    QCOMPARE(ruleIds(reader.getAllRules()), QStringList{"1"});
    QCOMPARE(log.linesContaining(
                        QStringLiteral("INTERNAL ERROR: No valid subscope while parsing XML file."))
                     .size(),
             1);
}

void TestValidatorReader::extensionFiles()
{
    write("Base.xml", R"(<r><rules><rule id="12"/><rule id="12"/><rule id="13"/></rules></r>)");
    // In both scopes the base's rules stand before the extension's own rule 20. The entries "12a",
    // 99 and the one without an id match no rule and are passed over without an error.
    write("Ext.xml", R"(<ktvalidationextension><settings><basedon>Base.xml</basedon></settings>
        <deactivatedrules><rule id="12"/><rule id="12a"/><rule id="99"/><rule/></deactivatedrules>
        <rules><rule id="20"/></rules></ktvalidationextension>)");
    ValidatorDataAccess access;
    ValidatorXmlReader reader(QStringLiteral("Ext.xml"), &access);
    QVERIFY(!reader.m_errorOccurred);
    // Only the first rule 12 (of the laterals) is switched off; the extension's rule reaches
    // both top scopes.
    QCOMPARE(ruleIds(reader.getAllRules()),
             (QStringList{"12-", "12", "13", "20", "12", "12", "13", "20"}));
}

void TestValidatorReader::extensionWithoutBase()
{
    LogCapture log;
    // A readable rule file outside the validator directory is not read either.
    QVERIFY(writeTextFile(m_directory + QStringLiteral("../Outside.xml"),
                          R"(<r><rules><rule id="1"/></rules></r>)"));
    // The second name climbs out, returns through the folder's own name and climbs out again. With
    // a folder called validator it leads to the file just written, so it is refused for its place
    // and not for being absent. Rule 20 is lost in both cases, as an extension counts for nothing
    // without its base.
    for (const QString &base :
         {QStringLiteral("Missing.xml"), QStringLiteral("../validator/../Outside.xml")}) {
        write("Ext2.xml",
              (R"(<ktvalidationextension><settings><basedon>)" + base
               + R"(</basedon></settings><deactivatedrules><rule id="1"/></deactivatedrules>
            <rules><rule id="20"/></rules></ktvalidationextension>)")
                      .toUtf8());
        ValidatorDataAccess access;
        ValidatorXmlReader reader(QStringLiteral("Ext2.xml"), &access);
        QVERIFY(reader.m_errorOccurred);
        QVERIFY(reader.getAllRules().isEmpty());
        QCOMPARE(log.linesContaining(QStringLiteral("Cannot open validation xml file source: ")
                                     + m_directory + base)
                         .size(),
                 1);
    }
}

void TestValidatorReader::unreadableFiles()
{
    LogCapture log;
    ValidatorDataAccess access;
    ValidatorXmlReader missing(QStringLiteral("Nothing.xml"), &access);
    QVERIFY(missing.m_errorOccurred);
    write("Broken.xml", "<r><rules><rule id=\"1\"></rules></r>");
    ValidatorXmlReader broken(QStringLiteral("Broken.xml"), &access);
    QVERIFY(broken.m_errorOccurred);
    QVERIFY(broken.getAllRules().isEmpty());
    // This document is well formed and nothing in it refers to the entity. The declaration alone
    // is enough to have the file refused as a whole.
    write("Entities.xml",
          "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r><rules><rule id=\"1\"/></rules></r>");
    ValidatorXmlReader entities(QStringLiteral("Entities.xml"), &access);
    QVERIFY(entities.m_errorOccurred);
    QVERIFY(entities.getAllRules().isEmpty());
    ValidatorXmlReader noAccess(nullptr);
    QVERIFY(noAccess.m_errorOccurred);
    QFile device(m_directory + QStringLiteral("missing/file.xml"));
    ValidatorXmlReader openDevice(&device, false, &access);
    QVERIFY(openDevice.m_errorOccurred);
    QCOMPARE(log
                     .linesContaining(QStringLiteral(
                             "Cannot open validation xml file source:  wchih was IO device."))
                     .size(),
             1);
}

void TestValidatorReader::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    // Bytes of rules written to the file under that name, inside the folder; 0: none.
    QTest::addColumn<qint64>("ruleBytes");
    // The most the read may take.
    QTest::addColumn<qint64>("maxMs");
    QTest::addColumn<qint64>("maxGrowthBytes");

    // A limit of 8 MiB on the growth shows that the 61 MiB file is turned away before it is
    // loaded. The last two rows differ by a single byte, 4194305 against 4194304, and pin the
    // bound from both sides.
    constexpr qint64 mib = 1024 * 1024;
    QTest::newRow("up and out") << "../Outside.xml" << qint64(0) << qint64(1000) << 8 * mib;
    QTest::newRow("out through the folder's own name")
            << "../validator/../Outside.xml" << qint64(0) << qint64(1000) << 8 * mib;
    QTest::newRow("link leading out") << "Link.xml" << qint64(0) << qint64(1000) << 8 * mib;
    QTest::newRow("61 MiB of rules") << "Huge.xml" << 61 * mib << qint64(2000) << 8 * mib;
    QTest::newRow("just past the bound") << "Past.xml" << 4 * mib + 1 << qint64(2000) << 8 * mib;
    // What the bound still lets through, read whole (about 120 MB without a sanitizer).
    QTest::newRow("at the bound") << "Full.xml" << 4 * mib << qint64(30000) << 512 * mib;
}

// Each read runs in a child process, so that the memory it takes shows in the child's peak and a
// crash cannot hide; the child then reads a sound file, as the next run from the screen does.
void TestValidatorReader::hostileNames()
{
    QFETCH(QString, name);
    QFETCH(qint64, ruleBytes);
    QFETCH(qint64, maxMs);
    QFETCH(qint64, maxGrowthBytes);

    QVERIFY(writeTextFile(m_directory + QStringLiteral("../Outside.xml"),
                          R"(<r><rules><rule id="1"/></rules></r>)"));
    QFile::remove(m_directory + QStringLiteral("Link.xml"));
    QVERIFY(QFile::link(m_directory + QStringLiteral("../Outside.xml"),
                        m_directory + QStringLiteral("Link.xml")));
    write("Good.xml", R"(<r><rules scope="sec"><rule id="7"/></rules></r>)");
    if (ruleBytes > 0) {
        // Written piecewise: the test itself never holds the file.
        QFile file(m_directory + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<r><rules>");
        // Whole rules of 32 bytes, then blank lines up to the size.
        qint64 left = ruleBytes - 22;
        QByteArray piece;
        for (int id = 0; piece.size() < 1024 * 1024; ++id)
            piece += QByteArray("<rule id=\"") + QByteArray::number(id).rightJustified(7, '0')
                     + "\"/>          \n";
        for (; left >= piece.size(); left -= piece.size())
            file.write(piece);
        file.write(QByteArray(int(left), '\n'));
        file.write("</rules></r>");
        QVERIFY(file.error() == QFile::NoError);
        QCOMPARE(file.size(), ruleBytes);
    }

    // The struct crosses the pipe as raw bytes, so it may hold plain values only; a QString in it
    // would arrive as a pointer into the child's memory.
    struct Outcome
    {
        bool refused = false;
        int goodRules = 0;
        qint64 milliseconds = 0;
        qint64 grownBytes = 0;
    };
    int channel[2];
    QVERIFY(pipe(channel) == 0);
    // The capture has to exist before the fork: the message is logged by the child's reader, but
    // looked up by the parent at the end.
    LogCapture log;
    // Output still buffered at the fork would exist in both processes and be printed twice.
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Outcome outcome;
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer timer;
        timer.start();
        {
            ValidatorDataAccess access;
            ValidatorXmlReader reader(name, &access);
            outcome.refused = reader.m_errorOccurred && reader.getAllRules().isEmpty();
        }
        outcome.milliseconds = timer.elapsed();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is a peak that never falls, counted in KiB on Linux. The difference is what
        // the read needed beyond the highest use before it, and 0 if it stayed below that.
        outcome.grownBytes = (qint64(after.ru_maxrss) - qint64(before.ru_maxrss)) * 1024;
        ValidatorDataAccess access;
        ValidatorXmlReader good(QStringLiteral("Good.xml"), &access);
        outcome.goodRules = good.m_errorOccurred ? -1 : good.getAllRules().size();
        fflush(nullptr);
        // The leading colons are needed because the class has a write of its own.
        const bool written = ::write(channel[1], &outcome, sizeof outcome) == sizeof outcome;
        // _exit skips the exit handlers and destructors copied from the parent. It does not flush
        // either, hence the fflush before it.
        _exit(written ? 0 : 1);
    }
    // While the parent held this end open, the read below would wait forever for a child that died
    // without writing.
    close(channel[1]);
    Outcome outcome;
    const bool read = ::read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Removed before the checks, since a failing one returns at once and would leave up to 61 MiB
    // behind.
    if (ruleBytes > 0)
        QFile::remove(m_directory + name);
    QVERIFY2(read, "the child crashed");
    const bool refused = name != QLatin1String("Full.xml");
    QCOMPARE(outcome.refused, refused);
    QVERIFY2(outcome.milliseconds <= maxMs, qPrintable(QString::number(outcome.milliseconds)));
    QVERIFY2(outcome.grownBytes <= maxGrowthBytes, qPrintable(QString::number(outcome.grownBytes)));
    QCOMPARE(outcome.goodRules, 1);
    if (!refused)
        return;
    const QString expected = ruleBytes > 0
                                     ? QStringLiteral("The document is larger than")
                                     : QStringLiteral("Cannot open validation xml file source: ")
                                               + m_directory + name;
    QCOMPARE(log.linesContaining(expected).size(), 1);
}

QTEST_GUILESS_MAIN(TestValidatorReader)
#include "tst_reader.moc"
