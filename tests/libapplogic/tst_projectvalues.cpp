/*
 * Checks how CProjectPropertyLogic, which holds the values of the project form, cleans and
 * compares its input, loads a project with its job, and turns its values into a change set. The
 * tests of names, participants and change set rows work on a bare logic object. The load tests
 * first write known values with sql(), then call load() and hand the reloaded project and job
 * objects to setProjectAndJobData(). One ordinary project is shared by the whole run, so what a
 * test stores there is still stored when the next one starts. Only loadAndWriteBack() sends change
 * sets through the database manager and reads the result back.
 */
#include "libapplogic/cprojectpropertylogic.h"
#include "libapplogic/projectpropertyrichtexthelper.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libsettings/appstate.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Tavrin::AppLogic;
using namespace Tavrin::Database;

namespace {

// Both constructor arguments are null, and each call gives a fresh form, so no value set in one
// test or data row reaches another.
std::unique_ptr<CProjectPropertyLogic> newLogic()
{
    return std::make_unique<CProjectPropertyLogic>(nullptr, nullptr);
}

// The sort order is 3 in every map made here, so two of them can differ only in key, name and time
// stamp. A test thereby picks exactly the difference that setClientRecord() has to judge.
QVariantMap participant(const QString &pk, const QString &name, const QString &stamp)
{
    return {{":p_pk", pk}, {":p_name", name}, {":p_timestamp", stamp}, {":p_sortorder", 3}};
}

} // namespace

// The values of the project form and the change set they make, on a real project.
class TestProjectValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nameCleaning_data();
    void nameCleaning();
    void glenmarFullName_data();
    void glenmarFullName();
    void participants();
    void changeSetRows_data();
    void changeSetRows();
    void loadAndWriteBack();
    void storedChoiceKeptUnlessChanged_data();
    void storedChoiceKeptUnlessChanged();
    void glenmarPartsFromMetaDatabase_data();
    void glenmarPartsFromMetaDatabase();

private:
    // Created by initTestCase() and used by several tests. Qt Test runs the slots in the order of
    // their declaration and changed rows stay changed, so a test has to set the columns it depends
    // on and call load() again, as loadAndWriteBack() and storedChoiceKeptUnlessChanged() do.
    TestSupport::ObjectCommandFixture m_fixture;
    // A project of the Glenmar variant: its folder is named by three parts and its job names a
    // Glenmar catalog. Made on first use.
    std::unique_ptr<TestSupport::ObjectCommandFixture> m_glenmar;
    // Holds the files of both projects. As the last member it is destroyed first, and its folder
    // goes with it, so the projects have to be unloaded before that, which cleanupTestCase() does.
    QTemporaryDir m_dir;
};

// The order matters: the folder must exist and the database library must be initialised before the
// project is created, and only a created project can be loaded. QVERIFY leaves the function at the
// first failure, and Qt Test then runs none of the test functions.
void TestProjectValues::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("Harbour")));
    QVERIFY(m_fixture.load());
}

// Takes down in the reverse order of the setup: projects first, the library last. The Glenmar
// project is missing when its test did not run, for instance when a single test is chosen on the
// command line, hence the null check.
void TestProjectValues::cleanupTestCase()
{
    if (m_glenmar)
        m_glenmar->unload();
    m_fixture.unload();
    CDatabaseLibrary::finalize();
}

// The column "changed" stands for two things at once: the return value expected from the setters
// and whether their signals are sent.
void TestProjectValues::nameCleaning_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("same text") << "Main"
                               << "Main" << false << "Main";
    // Of the given text only the letters M, a, i, n and x are left. The star, colon, slash,
    // ampersand, angle brackets, question mark, bar, quote and backslash are dropped, not
    // replaced.
    QTest::newRow("forbidden characters") << ""
                                          << "M*a:i/n&<>?|\"\\x" << true << "Mainx";
    // The change is judged on the text as given, before the cleaning. "Ma*in" differs from "Main",
    // so the setter returns true and signals, although the name ends up as "Main" again. This lets
    // a listener read back the cleaned text in place of what was typed.
    QTest::newRow("star inserted into the same name") << "Main"
                                                      << "Ma*in" << true << "Main";
    // The setter strips blanks at the front only. The one at the end stays here and goes later,
    // when the change set is made; changeSetRows() covers that.
    QTest::newRow("leading blanks") << ""
                                    << "   Main " << true << "Main ";
    QTest::newRow("leading tab stays") << ""
                                       << "\tMain" << true << "\tMain";
}

void TestProjectValues::nameCleaning()
{
    QFETCH(QString, stored);
    QFETCH(QString, given);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    auto logic = newLogic();
    logic->setProjectName(stored);
    logic->setGlenmarMiddle(stored);
    // The spies are attached after the stored value went in, so they count nothing but the signals
    // of the calls with the given text.
    QSignalSpy name(logic.get(), &CProjectPropertyLogic::projectNameChanged);
    QSignalSpy middle(logic.get(), &CProjectPropertyLogic::glenmarMiddleChanged);
    QSignalSpy full(logic.get(), &CProjectPropertyLogic::glenmarFullNameChanged);
    QCOMPARE(logic->setProjectName(given), changed);
    QCOMPARE(logic->projectName(), result);
    QCOMPARE(name.count(), changed ? 1 : 0);
    QCOMPARE(logic->setGlenmarMiddle(given), changed);
    QCOMPARE(logic->glenmarMiddle(), result);
    QCOMPARE(middle.count(), changed ? 1 : 0);
    // This spy has listened since before setProjectName(given), so a count of 1 also shows that
    // changing the project name does not announce a new full name; only the middle part does.
    QCOMPARE(full.count(), changed ? 1 : 0);
}

void TestProjectValues::glenmarFullName_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("hasData");
    QTest::newRow("all three") << QStringList{"A", "B", "C"} << "A_B_C" << true;
    // An empty middle part is replaced by "Glenmar" in the full name, so A, nothing and C give
    // "A_Glenmar_C". The data still counts as complete, as the middle part may be left out.
    QTest::newRow("no middle") << QStringList{"A", "", "C"} << "A_Glenmar_C" << true;
    // hasGlenmarData() needs prefix and suffix together. With one of them missing the full name is
    // already built, here with nothing after its last underscore, but the data does not count as
    // present.
    QTest::newRow("prefix only") << QStringList{"A", "", ""} << "A_Glenmar_" << false;
    // With prefix and suffix both empty there is no full name at all, not even "_B_".
    QTest::newRow("middle only") << QStringList{"", "B", ""} << "" << false;
    QTest::newRow("suffix only") << QStringList{"", "", "C"} << "_Glenmar_C" << false;
}

void TestProjectValues::glenmarFullName()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, fullName);
    QFETCH(bool, hasData);
    auto logic = newLogic();
    logic->setGlenmarPrefix(parts.at(0));
    logic->setGlenmarMiddle(parts.at(1));
    logic->setGlenmarSuffix(parts.at(2));
    QCOMPARE(logic->glenmarFullName(), fullName);
    QCOMPARE(logic->hasGlenmarData(), hasData);
}

void TestProjectValues::participants()
{
    auto logic = newLogic();
    // A new form starts with new participants of the three kinds, stored nowhere: each as the
    // address book of its kind makes a new one, every column there but empty.
    QCOMPARE(logic->clientRecord().metaType(), MetaEnums::CLIENT);
    QCOMPARE(logic->managerRecord().metaType(), MetaEnums::MANAGER);
    const Tavrin::AppState *state = Tavrin::AppState::instance();
    QCOMPARE(logic->clientRecord().toSqlValues(),
             state->getGlobalClientsModel()->newRecord(MetaEnums::CLIENT).toMap());
    QCOMPARE(logic->contractorRecord().toSqlValues(),
             state->getGlobalContractorsModel()->newRecord(MetaEnums::CONTRACTOR).toMap());
    QCOMPARE(logic->managerRecord().toSqlValues(),
             state->getGlobalManagersModel()->newRecord(MetaEnums::MANAGER).toMap());
    QCOMPARE(logic->clientRecord().value(":p_name1"), QVariant(QString()));
    QSignalSpy client(logic.get(), &CProjectPropertyLogic::clientChanged);
    QCOMPARE(logic->contractorRecord().metaType(), MetaEnums::CONTRACTOR);
    QVERIFY(logic->setClientRecord(participant("c1", "City", "t1")));
    QCOMPARE(client.count(), 1);
    // Only key, time stamp and sort order differ: not taken over.
    QVERIFY(!logic->setClientRecord(participant("c2", "City", "t2")));
    QCOMPARE(logic->clientRecord().value(":p_pk").toString(), QStringLiteral("c1"));
    // The name differs now, "Town" against "City", so the record is taken over as a whole,
    // including the key c2 that was refused along with an equal name just before.
    QVERIFY(logic->setClientRecord(participant("c2", "Town", "t2")));
    QCOMPARE(logic->clientRecord().value(":p_pk").toString(), QStringLiteral("c2"));
    QCOMPARE(client.count(), 2);
    // A column only the new record holds changes nothing by itself.
    QVariantMap more = participant("c2", "Town", "t2");
    more.insert(":p_email", "town@example.org");
    // The comparison goes by the columns the held record has, so the additional e-mail address is
    // not seen. A refused record is not merged in part either: the held one stays without the
    // column, and no signal is sent.
    QVERIFY(!logic->setClientRecord(more));
    QVERIFY(!logic->clientRecord().hasValue(":p_email"));
    QCOMPARE(client.count(), 2);
    // No map at all: judged as an empty record.
    QVERIFY(logic->setClientRecord(QVariant(42)));
    QVERIFY(logic->clientRecord().isEmpty());
    // An address book record of the row's own type is taken over by a new form's row.
    auto fresh = newLogic();
    QVERIFY(fresh->setContractorRecord(
            QVariantMap{{":p_pk", "g1"}, {":p_type", "CON"}, {":p_name1", "Bau Sued"}}));
    QCOMPARE(fresh->contractorRecord().value(":p_name1").toString(), QStringLiteral("Bau Sued"));
}

void TestProjectValues::changeSetRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("coordSystem");
    QTest::addColumn<QVariantMap>("expected"); // absent: an invalid value
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // changeSetRows() sets a project name and the name parts for every row; the type decides which
    // of them are written. For "PRO" and "PRO3D" the key comes from the project name and the parts
    // stay out of the change set.
    QTest::newRow("simple project, plain name")
            << "PRO"
            << ""
            << ""
            << QVariantMap{{"PRJ_Key", "Main"},
                           {"V_Glenmar_Prefix", QVariant()},
                           {"PRJ_Date", QVariant()},
                           {"PRJ_SystemCoordinate", QVariant()}};
    QTest::newRow("3D project ignores the name parts")
            << "PRO3D"
            << ""
            << "0"
            << QVariantMap{{"PRJ_Key", "Main"},
                           {"V_Glenmar_FullName", QVariant()},
                           {"PRJ_CoordSys", "0"},
                           {"PRJ_SystemCoordinate", QVariant()}};
    // Here PRJ_Key comes from the suffix: "7 " is trimmed to "7", and the project name "Main" is
    // not used for it. The full name keeps the blank of the suffix, hence "Harbour_Glenmar_7 ". A
    // date without a time is written with midnight.
    QTest::newRow("catalogue project named by its parts")
            << "TVI"
            << "2025-03-04"
            << "-1"
            << QVariantMap{{"PRJ_Key", "7"},
                           {"V_Glenmar_Prefix", "Harbour"},
                           {"V_Glenmar_FullName", "Harbour_Glenmar_7 "},
                           {"PRJ_Date", "2025-03-04 00:00:00"},
                           {"PRJ_SystemCoordinate", QVariant()}};
    // The code of the coordinate system is written as typed, but PRJ_SystemCoordinate appears only
    // for a code that yields a definition. "abc" gives none, nor do "0" and "-1" in the rows
    // above, while 25832 in loadAndWriteBack() does.
    QTest::newRow("date and time") << "PRO"
                                   << "2025-03-04T05:06:07"
                                   << "abc"
                                   << QVariantMap{{"PRJ_Date", "2025-03-04 05:06:07"},
                                                  {"PRJ_CoordSys", "abc"},
                                                  {"PRJ_SystemCoordinate", QVariant()}};
    QTest::newRow("unparsable date writes no date") << "PRO"
                                                    << "4.3.2025"
                                                    << "" << QVariantMap{{"PRJ_Date", QVariant()}};
    // "today" is a marker, not a value to compare: changeSetRows() recognises it and checks the
    // written time against the clock.
    QTest::newRow("today gets the time of day")
            << "PRO" << today << "" << QVariantMap{{"PRJ_Date", "today"}};
}

void TestProjectValues::changeSetRows()
{
    QFETCH(QString, type);
    QFETCH(QString, date);
    QFETCH(QString, coordSystem);
    QFETCH(QVariantMap, expected);
    auto logic = newLogic();
    logic->setProjectType(type);
    // The blanks go in two steps. The setter strips the leading ones and leaves "Main \t "; making
    // the change set trims the rest, so PRJ_Key becomes "Main".
    logic->setProjectName(QStringLiteral("  Main \t "));
    logic->setGlenmarPrefix(QStringLiteral("Harbour"));
    logic->setGlenmarSuffix(QStringLiteral("7 "));
    logic->setProjectDate(date);
    logic->setCoordSystem(coordSystem);
    logic->setProjectSummary(QStringLiteral("Line 1\nLine 2"));
    logic->setProjectDescription(QStringLiteral("kept as is"));
    // An empty date counts as valid although it writes no PRJ_Date. Only a text that cannot be
    // parsed is invalid.
    QCOMPARE(logic->isProjectDateValid(), date != QLatin1String("4.3.2025"));
    const QDateTime before = QDateTime::currentDateTime();
    const CDomainObjectChangeSet changes = logic->getChangeSet();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const bool present = changes.containsValue(ObjectTypeProject, it.key());
        // An invalid variant in the table means that the column must be absent. An empty string is
        // a valid variant and would mean a column written with empty text, so the two must not be
        // exchanged in the rows.
        QVERIFY2(present == it.value().isValid(), qPrintable(it.key()));
        if (it.value() == QVariant(QStringLiteral("today"))) {
            const QDateTime written =
                    QDateTime::fromString(changes.readValue(ObjectTypeProject, it.key()).toString(),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // The written text has no milliseconds, so it can lie up to a second before the moment
            // taken ahead of the call: 10:00:05.900 is stored as 10:00:05. It must not lie in the
            // future.
            QVERIFY(written.secsTo(before) <= 1
                    && written.secsTo(QDateTime::currentDateTime()) >= 0);
        } else if (present) {
            QCOMPARE(changes.readValue(ObjectTypeProject, it.key()), it.value());
        }
    }
    // The summary is plain text in the form and is wrapped as RTF on the way out, line break
    // included. The description is written unchanged.
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Summary").toString(),
             ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(QStringLiteral("Line 1\nLine 2")));
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Description").toString(),
             QStringLiteral("kept as is"));
    // Texts are written also when empty; participants without a key are not.
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Number"), QVariant(QString()));
    QVERIFY(changes.containsValue(ObjectTypeJob, "JOB_DefStandard"));
    QVERIFY(!changes.containsValue(ObjectTypeParticipant, "V_Client_REF"));
}

void TestProjectValues::loadAndWriteBack()
{
    const CDomainObjectPointer jobObject = m_fixture.object(ObjectTypeJob, QStringLiteral("j1"));
    const auto job = jobObject.dynamicCast<CJobObject>();
    QVERIFY(job);
    // The values are chosen so that loading has something to convert or preserve: the type "3D"
    // comes back as "PRO3D", the standard has to keep its "~1", and the summary is RTF with a
    // letter outside ASCII.
    m_fixture.sql(
            QStringLiteral(
                    "UPDATE PROJECT SET PRJ_Number = 'R-17', PRJ_Type = '3D', PRJ_Country = 'D', "
                    "PRJ_Language = 'DEU', PRJ_Summary = '%1', PRJ_Date = '2024-05-06 07:08:09';"
                    "UPDATE JOB SET JOB_DefStandard = 'CUSTOM-OWN~1', JOB_DefSectionTpl_REF = "
                    "'tpl-s';")
                    .arg(ProjectPropertyRichTextHelper::wrapPlainTextAsRtf("Ä summary")));
    // The objects read what the database holds now.
    QVERIFY(m_fixture.load());

    auto logic = newLogic();
    logic->setProjectAndJobData(
            m_fixture.projectObject,
            m_fixture.object(ObjectTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>());
    QCOMPARE(logic->projectName(), QStringLiteral("Harbour"));
    QCOMPARE(logic->projectReference(), QStringLiteral("R-17"));
    QCOMPARE(logic->projectType(), QStringLiteral("PRO3D"));
    QCOMPARE(logic->standard(), QStringLiteral("CUSTOM-OWN~1"));
    QCOMPARE(logic->sectionTemplateId(), QStringLiteral("tpl-s"));
    QCOMPARE(ProjectPropertyRichTextHelper::extractPlainTextFromRtf(logic->projectSummary()),
             QStringLiteral("Ä summary"));
    QVERIFY(logic->glenmarPrefix().isEmpty());

    // Edit, write through the real update operation, read back with sqlite3.
    logic->setProjectReference(QStringLiteral("R-18"));
    logic->setCoordSystem(QStringLiteral("25832"));
    // A date that cannot be parsed leaves PRJ_Date out of the change set, so the stored 2024-05-06
    // 07:08:09 has to survive the update below.
    logic->setProjectDate(QStringLiteral("oops"));
    logic->setProjectComment(QStringLiteral("tab\there"));
    const CDomainObjectChangeSet all = logic->getChangeSet();
    // Cuts the full change set down to the named columns of one object type. Columns it does not
    // hold are skipped, so PRJ_Date, missing because of "oops", stays out although the caller
    // names it.
    const auto part = [&all](ObjectType type, const QStringList &columns) {
        CDomainObjectChangeSet changes;
        for (const QString &column : columns) {
            if (all.containsValue(type, column))
                changes.writeValue(type, column, all.readValue(type, column));
        }
        return changes;
    };
    // Writes one change set and waits up to ten seconds for the manager to report it. The spy must
    // exist before the write, and wait() counts only signals that arrive while it runs the event
    // loop. The second signal argument is the error; it is read only after wait() succeeded, as
    // first() needs an entry.
    const auto write = [this](const CDomainObjectPointer &object,
                              const CDomainObjectChangeSet &changes) {
        QSignalSpy written(m_fixture.manager.data(),
                           &CProjectDBAccessManager::objectChangeSetWritten);
        m_fixture.manager->writeChangeSetToObject(object, changes);
        return written.wait(10000) && written.first().at(1).value<Error>() == ErrorNone;
    };
    QVERIFY(write(m_fixture.projectObject,
                  part(ObjectTypeProject,
                       {"PRJ_Number", "PRJ_Type", "PRJ_CoordSys", "PRJ_SystemCoordinate",
                        "PRJ_Date", "PRJ_Memo", "PRJ_Summary"})));
    QVERIFY(write(m_fixture.object(ObjectTypeJob, QStringLiteral("j1")),
                  part(ObjectTypeJob, {"JOB_DefStandard", "JOB_DefSectionTpl_REF"})));

    // In SQL a concatenation with NULL is NULL, so this one comparison also shows that none of the
    // four columns is NULL.
    QCOMPARE(m_fixture.sql("SELECT PRJ_Number || '|' || PRJ_Type || '|' || PRJ_CoordSys || '|' "
                           "|| PRJ_Date FROM PROJECT;"),
             QStringLiteral("R-18|PRO3D|25832|2024-05-06 07:08:09"));
    QCOMPARE(m_fixture.sql("SELECT JOB_DefStandard FROM JOB WHERE JOB_PK = 'j1';"),
             QStringLiteral("CUSTOM-OWN~1"));
    const QString memo = m_fixture.sql("SELECT PRJ_Memo FROM PROJECT;");
    // The comment is stored as RTF, where a tab is the control word \tab ended by a blank. "tab",
    // tab, "here" therefore reads tab\tab here in the column.
    QVERIFY2(memo.contains(QLatin1String("tab\\tab here")), qPrintable(memo));
    const QString stored = m_fixture.sql("SELECT PRJ_SystemCoordinate FROM PROJECT;");
    QVERIFY(stored.startsWith(QLatin1String("WKT:")));

    // gdalsrsinfo, outside this code, reads the stored definition as EPSG 25832.
    const QString wktFile = m_dir.filePath(QStringLiteral("stored.wkt"));
    QFile out(wktFile);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // mid(4) cuts off the four characters "WKT:", which belong to the stored column and not to the
    // definition.
    out.write(stored.mid(4).toUtf8());
    // Closing flushes the buffered text to disk; the external program could otherwise read an
    // incomplete file.
    out.close();
    QProcess gdal;
    gdal.start(QStringLiteral("gdalsrsinfo"),
               {QStringLiteral("-o"), QStringLiteral("epsg"), wktFile});
    // This also fails when gdalsrsinfo cannot be started, so the test needs the program on the
    // search path.
    QVERIFY(gdal.waitForFinished(20000));
    QVERIFY2(QString::fromUtf8(gdal.readAllStandardOutput()).contains(QLatin1String("EPSG:25832")),
             qPrintable(stored.left(120)));

    // Without a code of its own, a project reads it from the stored definition.
    m_fixture.sql(QStringLiteral("UPDATE PROJECT SET PRJ_CoordSys = NULL;"));
    QVERIFY(m_fixture.load());
    auto reloaded = newLogic();
    reloaded->setProjectAndJobData(
            m_fixture.projectObject,
            m_fixture.object(ObjectTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>());
    QCOMPARE(reloaded->coordSystem(), QStringLiteral("25832"));
    // A missing job empties the form, but for the definition of the given project.
    reloaded->setProjectAndJobData(m_fixture.projectObject, {});
    QVERIFY(reloaded->projectName().isEmpty());
    QCOMPARE(reloaded->coordSystem(), QStringLiteral("25832"));
}

void TestProjectValues::storedChoiceKeptUnlessChanged_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("sectionTemplate"); // chosen by the operator; empty: untouched
    QTest::addColumn<QVariantMap>("expected"); // absent: an invalid value
    // Every column of the choice has to be absent from the change set, not empty: an empty value
    // would overwrite what the project holds, such as the template 'tpl-stored'.
    const QVariantMap untouched{
            {"PRJ_Country", QVariant()},           {"PRJ_Language", QVariant()},
            {"PRJ_DefTemplate_REF", QVariant()},   {"JOB_DefStandard", QVariant()},
            {"JOB_DefSectionCat_REF", QVariant()}, {"JOB_DefSectionTpl_REF", QVariant()},
            {"JOB_DefNodeTpl_REF", QVariant()}};
    QTest::newRow("loaded, untouched: nothing of the choice is written")
            << true << QString() << untouched;
    // One choice of a section template goes to two columns, that of the project and that of the
    // job. The country and the lateral template were not touched, so they stay out.
    QTest::newRow("loaded, another template chosen: that template is written")
            << true << "tpl-new"
            << QVariantMap{{"PRJ_Country", QVariant()},
                           {"PRJ_DefTemplate_REF", "tpl-new"},
                           {"JOB_DefSectionTpl_REF", "tpl-new"},
                           {"JOB_DefLateralTpl_REF", QVariant()}};
    // Without a load there are no stored values to keep, so untouched choices are written too, as
    // empty text. "" is a valid variant, so the column is expected to be present.
    QTest::newRow("a new project writes every choice") << false << QString()
                                                       << QVariantMap{{"PRJ_Country", ""},
                                                                      {"PRJ_DefTemplate_REF", ""},
                                                                      {"JOB_DefStandard", ""},
                                                                      {"JOB_DefNodeTpl_REF", ""}};
}

// A project whose job names no template keeps its own when its data is saved unchanged.
void TestProjectValues::storedChoiceKeptUnlessChanged()
{
    QFETCH(bool, loaded);
    QFETCH(QString, sectionTemplate);
    QFETCH(QVariantMap, expected);
    // The job names no template while the project names 'tpl-stored'. The form thus loads empty
    // choices beside a filled column, the case in which saving could wipe it.
    m_fixture.sql(
            QStringLiteral("UPDATE PROJECT SET PRJ_Country = NULL, PRJ_Language = NULL, "
                           "PRJ_DefTemplate_REF = 'tpl-stored';"
                           "UPDATE JOB SET JOB_DefStandard = NULL, JOB_DefSectionTpl_REF = NULL, "
                           "JOB_DefLateralTpl_REF = NULL, JOB_DefNodeTpl_REF = NULL, "
                           "JOB_DefSectionCat_REF = NULL;"));
    QVERIFY(m_fixture.load());
    auto logic = newLogic();
    // Leaving the load out makes the form one of a new project.
    if (loaded) {
        logic->setProjectAndJobData(
                m_fixture.projectObject,
                m_fixture.object(ObjectTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>());
    }
    // An ordinary edit. PRJ_Number is expected at the end of every row, which shows that the
    // change set is still filled when the choice is left out of it.
    logic->setProjectReference(QStringLiteral("R-20"));
    if (!sectionTemplate.isEmpty())
        logic->setSectionTemplateId(sectionTemplate);
    const CDomainObjectChangeSet changes = logic->getChangeSet();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const ObjectType type =
                it.key().startsWith(QLatin1String("JOB_")) ? ObjectTypeJob : ObjectTypeProject;
        QVERIFY2(changes.containsValue(type, it.key()) == it.value().isValid(),
                 qPrintable(it.key()));
        if (it.value().isValid())
            QCOMPARE(changes.readValue(type, it.key()).toString(), it.value().toString());
    }
    QCOMPARE(changes.readValue(ObjectTypeProject, "PRJ_Number").toString(), QStringLiteral("R-20"));
}

void TestProjectValues::glenmarPartsFromMetaDatabase_data()
{
    QTest::addColumn<QString>("metaDatabase"); // the file name in the project's "DB/" folder
    QTest::addColumn<QStringList>("parts"); // prefix, middle part, suffix after the load
    QTest::newRow("three parts") << "P_M_S_Meta.db3" << QStringList{"P", "M", "S"};
    QTest::newRow("empty middle part") << "P__S_Meta.db3" << QStringList{"P", "", "S"};
    // Any other number of parts gives no guess: all three fields are emptied, even those the form
    // held before the load.
    QTest::newRow("four parts empty all three") << "A_B_C_D_Meta.db3" << QStringList{"", "", ""};
    // The ending "_Meta" is dropped where it stands but is not required; "X_Y_Z" splits into three
    // parts just the same.
    QTest::newRow("no _Meta ending") << "X_Y_Z.db3" << QStringList{"X", "Y", "Z"};
}

// A Glenmar project's name parts are those of its meta database's file name. A job without a
// manager leaves the form's manager as it was.
void TestProjectValues::glenmarPartsFromMetaDatabase()
{
    QFETCH(QString, metaDatabase);
    QFETCH(QStringList, parts);
    const QString name = QStringLiteral("G1_Kade_Riool");
    // Created for the first data row and kept for the others, which then only change the name of
    // the meta database. The job's catalog reference is set once, at creation.
    if (!m_glenmar) {
        m_glenmar = std::make_unique<TestSupport::ObjectCommandFixture>();
        QVERIFY(m_glenmar->create(m_dir.filePath(QStringLiteral("glenmar")), name,
                                  QStringLiteral("UPDATE JOB SET JOB_DefSectionCat_REF = "
                                                 "'4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e';")));
    }
    // A row that fails leaves at its QCOMPARE or QVERIFY and skips the unload at the end, so the
    // project is also unloaded here before its files and rows are changed.
    m_glenmar->unload();
    // The load opens the meta database the project row names: a copy under the row's name.
    const QString folder = m_glenmar->project.folder + QStringLiteral("DB/");
    // QFile::copy() does not overwrite an existing file and returns false, so an earlier copy has
    // to go first. That there is none on the first run does no harm.
    QFile::remove(folder + metaDatabase);
    QVERIFY(QFile::copy(folder + name + QStringLiteral("_Meta.db3"), folder + metaDatabase));
    m_glenmar->sql(QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = '%1';").arg(metaDatabase));
    QVERIFY(m_glenmar->load());
    auto logic = newLogic();
    // The form is filled beforehand so that the load has to replace or empty these parts; on an
    // empty form, parts that were merely left alone would pass the row that expects empty ones.
    logic->setGlenmarPrefix(QStringLiteral("old"));
    logic->setGlenmarMiddle(QStringLiteral("mid"));
    logic->setGlenmarSuffix(QStringLiteral("new"));
    QVERIFY(logic->setManagerRecord(participant("m1", "Office", "t1")));
    logic->setProjectAndJobData(
            m_glenmar->projectObject,
            m_glenmar->object(ObjectTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>());
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
    // would take the commas in the list as separators of macro arguments.
    QCOMPARE((QStringList{logic->glenmarPrefix(), logic->glenmarMiddle(), logic->glenmarSuffix()}),
             parts);
    QCOMPARE(logic->managerRecord().value(":p_pk").toString(), QStringLiteral("m1"));
    m_glenmar->unload();
}

// Runs with a QCoreApplication, so no display is needed, while event loop and signals work. The
// moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProjectValues)
#include "tst_projectvalues.moc"
