/*
 * Kills a process in the middle of its writes and checks that the project it leaves on disk still
 * holds together. With "--child" as first argument, main turns this same program into the writer
 * that runChild picks; otherwise it runs the tests. A test starts the writer through runAndKill,
 * or by itself for the participant deletions, and holds the lines it acknowledged against the
 * databases, the project file and the folders. The rounds of a test go on from what the previous
 * kill left. TestCrashSafety's own manager opens the result as the next start of the program
 * would, and closes it again before the next writer begins.
 */
#include "objectcommandfixture.h"
#include "projectfixture.h"
#include "sqlite3tool.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectcreatecommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/schema/databaseconstants.h"

#include "libmisc/capplicationdirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// A child process runs one kind of operation after the other, as the unit does, and prints a line
// for each one acknowledged; the test kills it with SIGKILL at random moments (fixed seed) and
// then reads what it left with the sqlite3 tool and through the library.

using namespace Tavrin::Database;

namespace CrashSafetyTest {

// Number of rounds unless a test sets its own. The least counts asked for at the end of those
// tests are worked out from it, such as Kills / 2 acknowledged renames.
constexpr int Kills = 10;

// The log shares standard output: acknowledgements carry a mark of their own.
const QByteArray Mark = QByteArrayLiteral("ack: ");

// Must be called after the operation has reported success, since the tests take a line as a
// promise that the write is on disk.
void acknowledge(const QString &line)
{
    std::fputs((Mark + line.toUtf8() + '\n').constData(), stdout);
    // Standard output into a pipe is buffered. Without the flush, a line would wait in the child
    // and be lost with it, and the parent would wait for "ready" in vain.
    std::fflush(stdout);
}

// Returns the arguments of the first such signal, or an empty list after 20 seconds. Callers make
// the request first and wait afterwards, which relies on the manager's signal arriving through the
// event loop that wait() runs; a signal sent before the spy exists would be missed.
template<typename Signal>
QList<QVariant> waitForSignal(CProjectDBAccessManager &manager, Signal signal)
{
    QSignalSpy spy(&manager, signal);
    if (!spy.wait(20000))
        return {};
    return spy.first();
}

// What a child writes to: the project of that folder as the manager loads it, its meta database
// object and its first section; status 0, else the child's exit code (2: not loaded, 3: no meta
// database or section).
struct ChildProject
{
    // Held for as long as the child writes; meta and firstSection are objects of this project.
    QSharedPointer<CProjectObject> project;
    CDomainObjectPointer meta;
    CDomainObjectPointer firstSection;
    int status = 0;
};

// Starts each of the children that work on an existing project. The caller has to look at status
// before using the pointers, because meta or firstSection can be null when it is not 0.
ChildProject loadedProject(CProjectDBAccessManager &manager, const QString &folder)
{
    ChildProject loaded;
    manager.loadProject(folder);
    // After a timeout the list is empty, value(2) is an invalid QVariant and the pointer comes out
    // null, so the test below covers that case as well.
    loaded.project = waitForSignal(manager, &CProjectDBAccessManager::projectLoaded)
                             .value(2)
                             .value<QSharedPointer<CProjectObject>>();
    if (!loaded.project) {
        loaded.status = 2;
        return loaded;
    }
    loaded.meta = loaded.project->metaDatabaseObject().staticCast<CDomainObject>();
    const auto sections = loaded.project->requestObjectList(ObjectListTypeSections);
    // The list can be a null pointer or empty; both are ruled out before first() is called.
    if (!loaded.meta || !sections || sections->isEmpty())
        loaded.status = 3;
    else
        loaded.firstSection = sections->first();
    return loaded;
}

// Mixed writes on a loaded project: a participant (its row in the meta database, its job link in
// the project database), a section's length, an operator (meta database only).
int childWrites(const QString &folder)
{
    CProjectDBAccessManager manager;
    const ChildProject loaded = loadedProject(manager, folder);
    if (loaded.status != 0)
        return loaded.status;
    const CDomainObjectPointer meta = loaded.meta;
    // Sent after the loading, so that the kill falls among the writes. runAndKill waits for this
    // line and takes it out of its result.
    acknowledge(QStringLiteral("ready"));
    // The loop has no end: the function returns only when a write fails, and the parent counts a
    // child that ended by itself as a failure.
    for (int i = 0;; ++i) {
        // Steps 0, 3, 6 create a participant, steps 1, 4, 7 set the length and steps 2, 5, 8
        // create an operator.
        if (i % 3 == 1) {
            CDomainObjectChangeSet values;
            // The length grows within a run, 11, then 14, then 17, so the test can tell a newer
            // value from a lost one.
            values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Length"), 10 + i);
            manager.writeChangeSetToObject(loaded.firstSection, values);
            if (waitForSignal(manager, &CProjectDBAccessManager::objectChangeSetWritten)
                        .value(1)
                        .value<Error>()
                != ErrorNone)
                return 4;
            acknowledge(QStringLiteral("length %1").arg(10 + i));
            continue;
        }
        // The job link is not asked for here: it comes with the creation of a participant, and the
        // test checks that both arrive together.
        const bool participant = i % 3 == 0;
        CDomainObjectChangeSet values;
        if (participant) {
            values.writeValue(ObjectTypeParticipant, QStringLiteral("P_Type"),
                              QStringLiteral("CON"));
            values.writeValue(ObjectTypeParticipant, QStringLiteral("P_Name1"),
                              QStringLiteral("Builder %1").arg(i));
        } else {
            values.writeValue(ObjectTypeOperator, QStringLiteral("OP_Name1"),
                              QStringLiteral("Operator %1").arg(i));
        }
        manager.createObject(participant ? ObjectTypeParticipant : ObjectTypeOperator, meta,
                             values);
        const QList<QVariant> created =
                waitForSignal(manager, &CProjectDBAccessManager::objectCreated);
        const auto object = created.value(2).value<CDomainObjectPointer>();
        // After a timeout there is no object, so this ends the child then too.
        if (created.value(1).value<Error>() != ErrorNone || !object)
            return 5;
        // The id stands last in the line, which is where the test looks for it.
        acknowledge((participant ? QStringLiteral("participant ") : QStringLiteral("operator "))
                    + object->id());
    }
}

// The writes that touch both databases, one after the other: a participant created (its row in
// the meta database, its link to the first job in the project database), an inspection edited
// together with its operator's meta record, the oldest participant still there deleted (its row
// marked, its links removed).
int childParticipants(const QString &folder)
{
    CProjectDBAccessManager manager;
    const ChildProject loaded = loadedProject(manager, folder);
    if (loaded.status != 0)
        return loaded.status;
    const CDomainObjectPointer meta = loaded.meta;
    const auto inspections = loaded.firstSection->requestObjectList(ObjectListTypePipeInspections);
    if (!inspections || inspections->isEmpty())
        return 3;
    // The one inspection that the edits below change again and again; its operator is reached
    // through its INS_Operator_REF.
    const CDomainObjectPointer inspection = inspections->first();
    const QStringList types{QStringLiteral("CLI"), QStringLiteral("CON"), QStringLiteral("MAN")};
    // Participants of this run that are not deleted yet, oldest first. Those left by earlier
    // children are not in it and stay.
    QList<CDomainObjectPointer> participants;
    acknowledge(QStringLiteral("ready"));
    for (int i = 0;; ++i) {
        // Of four steps, 0 and 2 create, 1 edits and 3 deletes, so one more participant remains
        // after every four.
        if (i % 4 == 1) {
            const QString weather = QStringLiteral("w%1").arg(i);
            CDomainObjectChangeSet values;
            values.writeValue(ObjectTypePipeInspection, QStringLiteral("INS_Weather"), weather);
            // The same text, such as "w5", goes into the inspection in the project database and
            // into its operator's row in the meta database, in one change set. The test compares
            // the two: if they differ, one half was committed without the other.
            CDomainObjectChangeSetPrivate::fromChangeSet(values)->writeExternalObjectValue(
                    DBTableTypeOperator, QStringLiteral("INS_Operator_REF"),
                    QStringLiteral("OP_Name2"), weather, false);
            manager.writeChangeSetToObject(inspection, values);
            if (waitForSignal(manager, &CProjectDBAccessManager::objectChangeSetWritten)
                        .value(1)
                        .value<Error>()
                != ErrorNone)
                return 4;
            acknowledge(QStringLiteral("edit %1").arg(i));
            continue;
        }
        if (i % 4 == 3 && !participants.isEmpty()) {
            const CDomainObjectPointer oldest = participants.takeFirst();
            manager.deleteObject(oldest);
            if (waitForSignal(manager, &CProjectDBAccessManager::objectDeleted)
                        .value(1)
                        .value<Error>()
                != ErrorNone)
                return 6;
            acknowledge(QStringLiteral("deleted ") + oldest->id());
            continue;
        }
        // Creations happen at even steps, so i / 2 counts them: steps 0, 2, 4, 6 give CLI, CON,
        // MAN and CLI again.
        const QString type = types.at((i / 2) % types.size());
        CDomainObjectChangeSet values;
        values.writeValue(ObjectTypeParticipant, QStringLiteral("P_Type"), type);
        values.writeValue(ObjectTypeParticipant, QStringLiteral("P_Name1"),
                          QStringLiteral("Firm %1").arg(i));
        values.writeValue(ObjectTypeParticipant, QStringLiteral("P_City"),
                          QStringLiteral("Town %1").arg(i));
        manager.createObject(ObjectTypeParticipant, meta, values);
        const QList<QVariant> created =
                waitForSignal(manager, &CProjectDBAccessManager::objectCreated);
        const auto object = created.value(2).value<CDomainObjectPointer>();
        if (created.value(1).value<Error>() != ErrorNone || !object)
            return 5;
        participants.append(object);
        // Carries id, type and step. From the step the test rebuilds the texts written above: step
        // 2 has to be found as "Firm 2" in "Town 2".
        acknowledge(QStringLiteral("participant %1 %2 %3").arg(object->id(), type).arg(i));
    }
}

// Deletes the live clients and contractors of the project one after the other, then waits to be
// killed.
int childDeletions(const QString &folder)
{
    CProjectDBAccessManager manager;
    const ChildProject loaded = loadedProject(manager, folder);
    if (loaded.status != 0)
        return loaded.status;
    const auto meta = loaded.meta.staticCast<CMetaDatabaseObject>();
    // Collected before the first deletion, so that the walk by index isn't disturbed by
    // participants going away.
    QList<CDomainObjectPointer> named;
    for (int i = 0; i < meta->participantCount(); ++i) {
        const auto participant = meta->participant(i);
        // The project file names these two roles; participants of other types are left alone.
        if (participant->isClient() || participant->isContractor())
            named.append(participant);
    }
    acknowledge(QStringLiteral("ready"));
    for (const CDomainObjectPointer &participant : qAsConst(named)) {
        manager.deleteObject(participant);
        if (waitForSignal(manager, &CProjectDBAccessManager::objectDeleted).value(1).value<Error>()
            != ErrorNone)
            return 6;
        acknowledge(QStringLiteral("deleted ") + participant->id());
    }
    // Returning would look like a failure to the test, which requires the child to be still
    // running when it is killed.
    for (;;)
        QThread::msleep(100);
}

// Renames the project back and forth between two names.
int childRenames(const QString &root, const QString &first, const QString &second)
{
    CProjectDBAccessManager manager;
    // The previous child may have been killed before or after the folder changed its name, so this
    // one starts from the name it finds.
    QString current = QFileInfo::exists(root + QLatin1Char('/') + first) ? first : second;
    acknowledge(QStringLiteral("ready"));
    for (;;) {
        const QString next = current == first ? second : first;
        manager.renameProject(root + QLatin1Char('/') + current + QLatin1Char('/'), current, next);
        if (waitForSignal(manager, &CProjectDBAccessManager::projectRenamed).value(1).value<Error>()
            != ErrorNone)
            return 4;
        // Moves on only after a reported success, since the next call has to name the folder as it
        // now is.
        current = next;
        acknowledge(QStringLiteral("renamed ") + current);
    }
}

// Renames the first section back and forth between "A1" and "B2"; its media follow the name.
int childSectionNames(const QString &folder)
{
    CProjectDBAccessManager manager;
    const ChildProject loaded = loadedProject(manager, folder);
    if (loaded.status != 0)
        return loaded.status;
    acknowledge(QStringLiteral("ready"));
    for (;;) {
        // The present name is read from the section instead of being counted, because an earlier
        // kill may have left either one. Any name other than "A1" leads back to "A1".
        const QString next = loaded.firstSection->readValue(QStringLiteral("OBJ_Key")).toString()
                                             == QLatin1String("A1")
                                     ? QStringLiteral("B2")
                                     : QStringLiteral("A1");
        CDomainObjectChangeSet values;
        values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), next);
        manager.writeChangeSetToObject(loaded.firstSection, values);
        if (waitForSignal(manager, &CProjectDBAccessManager::objectChangeSetWritten)
                    .value(1)
                    .value<Error>()
            != ErrorNone)
            return 4;
        acknowledge(QStringLiteral("named ") + next);
    }
}

// Serves the child's creations and the parent's own one, so both make the same kind of project.
// The client is given as a map of its column values and is written along with the project, which
// lets the test look for "City Works" and for exactly one participant.
CDomainObjectChangeSet creationValues(const QString &name)
{
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), name);
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
    values.writeValue(ObjectTypeParticipant, V_CLIENT_REF,
                      QVariantMap{{QStringLiteral(":p_pk"), QStringLiteral("cli-1")},
                                  {QStringLiteral(":p_type"), QStringLiteral("CLI")},
                                  {QStringLiteral(":p_name1"), QStringLiteral("City Works")},
                                  {QStringLiteral("__metaType"), 0}});
    return values;
}

// Creates projects "P<n>", "P<n+1>" ... and unloads each again.
int childCreates(const QString &root, int first)
{
    CProjectDBAccessManager manager;
    acknowledge(QStringLiteral("ready"));
    // Starts at the number the parent hands over, so a new child doesn't meet the names of earlier
    // ones.
    for (int i = first;; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        manager.createProject(root, creationValues(name), DatabaseFormatSqlite);
        const QList<QVariant> created =
                waitForSignal(manager, &CProjectDBAccessManager::projectCreated);
        auto project = created.value(2).value<QSharedPointer<CProjectObject>>();
        if (created.value(1).value<Error>() != ErrorNone || !project)
            return 4;
        // Acknowledged before the unloading: the promise is about the creation, and a kill during
        // the unloading must not undo it.
        acknowledge(QStringLiteral("created ") + name);
        manager.unloadProject(project);
        // Gives up the child's own reference before waiting, as TestCrashSafety::unload does.
        project.reset();
        waitForSignal(manager, &CProjectDBAccessManager::projectUnloaded);
    }
}

// Arguments are the program, "--child", the kind of operation and then that operation's own
// values. An unknown kind ends with 1, which the parent sees as a child that ended by itself.
int runChild(int argc, char **argv)
{
    // The signal spies need its event loop.
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    CDatabaseLibrary::initialize();
    const QString kind = arguments.value(2);
    if (kind == QLatin1String("writes"))
        return childWrites(arguments.value(3));
    if (kind == QLatin1String("participants"))
        return childParticipants(arguments.value(3));
    if (kind == QLatin1String("deletions"))
        return childDeletions(arguments.value(3));
    if (kind == QLatin1String("sectionnames"))
        return childSectionNames(arguments.value(3));
    if (kind == QLatin1String("renames"))
        return childRenames(arguments.value(3), arguments.value(4), arguments.value(5));
    if (kind == QLatin1String("creates")) {
        // The parent's setting holds for the parent's process alone, so the folder is passed along
        // and set again here.
        CApplicationDirectories::setProjectDir(arguments.value(4));
        return childCreates(arguments.value(3), arguments.value(5).toInt());
    }
    return 1;
}

struct ChildRun
{
    bool killed = false; // else it ended by itself: a failure
    // In the order printed, without the mark and without "ready".
    QStringList acknowledged;
};

// Starts the child and kills it at a random point: after a random number of acknowledged
// operations and a random part of the next ones, whatever the machine's speed.
ChildRun runAndKill(const QStringList &arguments, QRandomGenerator &random, int mostAcknowledged,
                    int longestExtraMs)
{
    QProcess child;
    // The child's error output is kept apart and thrown away, so it can't break into the lines
    // that are read.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--child")} + arguments);
    // A ChildRun by default has killed == false, so a child that didn't start fails the caller's
    // check.
    if (!child.waitForStarted(10000))
        return {};
    // bounded() leaves out its upper limit: with a mostAcknowledged of 6 this gives 0 to 6. Both
    // numbers are drawn before any output is read, so the draws follow from the seed alone and not
    // from the child's speed.
    const int acknowledgements = random.bounded(mostAcknowledged + 1);
    const int extraMs = random.bounded(longestExtraMs);
    QByteArray output;
    // Lines of the child's own, complete ones only: a line the kill cut short was not sent.
    const auto acknowledgedLines = [&output] {
        QStringList lines;
        // Cuts after the last line break. "ack: a\nack: b" yields just "a"; without any line break
        // lastIndexOf gives -1 and nothing is left to split.
        for (const QByteArray &line : output.left(output.lastIndexOf('\n') + 1).split('\n')) {
            if (line.startsWith(Mark))
                lines.append(QString::fromUtf8(line.mid(Mark.size())));
        }
        return lines;
    };
    // "ready" counts as one of the lines, hence <= and not <: with 0 wanted the loop ends at
    // "ready", with 3 at "ready" and three operations. A child that ends early also stops the
    // loop.
    while ((!acknowledgedLines().contains(QStringLiteral("ready"))
            || acknowledgedLines().size() <= acknowledgements)
           && child.state() == QProcess::Running) {
        // The wait is short so that the child's state is looked at again even when nothing
        // arrives.
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    QThread::msleep(extraMs);
    // Has to be read before the kill; afterwards the child is gone in either case.
    const bool running = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished(10000);
    // Fetches the lines sent between the last read and the kill. They are promises as well and
    // have to be checked.
    output += child.readAllStandardOutput();
    QStringList acknowledged = acknowledgedLines();
    acknowledged.removeAll(QStringLiteral("ready"));
    return {running, acknowledged};
}

// Asks the sqlite3 tool and not the library under test. SQLite answers "ok" in a single row when
// it finds nothing wrong, so callers can compare the whole text.
QString integrity(const QString &path)
{
    return runSqlite3(path, QStringLiteral("PRAGMA integrity_check;"));
}

} // namespace CrashSafetyTest

using namespace CrashSafetyTest;

// The tests build their projects in different subfolders of m_dir and don't build on one another.
// They share the manager, so a project that was loaded is unloaded before a child writes to its
// folder again.
class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mixedWritesKeepBothDatabasesInStep();
    void participantsAndTheirLinksCommitTogether();
    void participantDeletionKeepsTheProjectFileInStep();
    void renameLeavesOneLoadableProject();
    void creationLeavesNothingHalfMade();
    void sectionNameChangeKeepsEveryMediaFile();

private:
    QSharedPointer<CProjectObject> load(const QString &folder);
    bool unload(QSharedPointer<CProjectObject> &project);

    QTemporaryDir m_dir;
    // Exists between initTestCase and cleanupTestCase only, because the database library has to be
    // initialized around it.
    QScopedPointer<CProjectDBAccessManager> m_manager;
};

void TestCrashSafety::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    m_manager.reset(new CProjectDBAccessManager);
}

void TestCrashSafety::cleanupTestCase()
{
    // The manager goes before the library it works with is finalized, the reverse of the order in
    // initTestCase.
    m_manager.reset();
    CDatabaseLibrary::finalize();
}

// Returns null for a timeout as well as for a reported error, so callers test the pointer alone.
QSharedPointer<CProjectObject> TestCrashSafety::load(const QString &folder)
{
    // Set up before the request, so the signal can't be missed.
    QSignalSpy loaded(m_manager.data(), &CProjectDBAccessManager::projectLoaded);
    m_manager->loadProject(folder);
    if (!loaded.wait(20000) || loaded.first().at(1).value<Error>() != ErrorNone)
        return {};
    return loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
}

// Takes the caller's pointer by reference and clears it, so that this reference doesn't outlive
// the unloading. False means that no signal came within 20 seconds.
bool TestCrashSafety::unload(QSharedPointer<CProjectObject> &project)
{
    QSignalSpy unloaded(m_manager.data(), &CProjectDBAccessManager::projectUnloaded);
    m_manager->unloadProject(project);
    project.reset();
    return unloaded.wait(20000);
}

void TestCrashSafety::mixedWritesKeepBothDatabasesInStep()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + QStringLiteral("/writes"), QStringLiteral("W"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_Length, OBJ_SortOrder) VALUES ('s1','prj-W','SEC','A1',10,1);"),
            QString(), fixture));
    // Counts job links without a participant and participants without a job link, with the meta
    // database attached so that one query sees both files. A participant whose link was lost gives
    // "0|1", a link whose participant was lost "1|0".
    const QString linkless =
            QStringLiteral("ATTACH '%1' AS m; SELECT (SELECT count(*) FROM JOBPX WHERE "
                           "JPX_Participant_REF NOT IN "
                           "(SELECT P_PK FROM m.PARTICIPANT)) || '|' || (SELECT count(*) FROM "
                           "m.PARTICIPANT "
                           "WHERE P_PK NOT IN (SELECT JPX_Participant_REF FROM JOBPX));")
                    .arg(fixture.meta);
    QRandomGenerator random(3401);
    int participants = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // Up to 6 acknowledged writes and then less than 40 ms more, so the kill can fall at the
        // start of a write, inside it or between two.
        const ChildRun run = runAndKill({QStringLiteral("writes"), fixture.folder}, random, 6, 40);
        QVERIFY2(run.killed, "the child ended by itself");
        const QStringList &acknowledged = run.acknowledged;
        QCOMPARE(integrity(fixture.database), QStringLiteral("ok"));
        QCOMPARE(integrity(fixture.meta), QStringLiteral("ok"));
        QCOMPARE(runSqlite3(fixture.database, linkless), QStringLiteral("0|0"));
        // Every acknowledged write is there.
        for (const QString &line : acknowledged) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.first() == QLatin1String("participant")) {
                // Counted over all rounds for the check at the end.
                ++participants;
                QCOMPARE(runSqlite3(fixture.meta,
                                    QStringLiteral("SELECT count(*) FROM PARTICIPANT WHERE P_PK "
                                                   "= '%1';")
                                            .arg(parts.last())),
                         QStringLiteral("1"));
            }
        }
        if (!acknowledged.filter(QStringLiteral("length ")).isEmpty()) {
            // Just the last one counts, since each length replaces the one before.
            const QString last = acknowledged.filter(QStringLiteral("length ")).last();
            const double stored =
                    runSqlite3(fixture.database,
                               QStringLiteral("SELECT OBJ_Length FROM SECTION WHERE OBJ_PK='s1';"))
                            .toDouble();
            // A later write may have committed without its acknowledgement.
            QVERIFY2(stored >= last.section(QLatin1Char(' '), 1).toDouble(),
                     qPrintable(last + QStringLiteral(" stored ") + QString::number(stored)));
        }
        // The raw files were in order; this checks that the library can open the project too.
        auto project = load(fixture.folder);
        QVERIFY2(project, qPrintable(QStringLiteral("round %1").arg(kill)));
        QVERIFY(unload(project));
    }
    // The kills fell among participant creations, not only before the first.
    QVERIFY2(participants >= Kills / 2, qPrintable(QString::number(participants)));
}

void TestCrashSafety::participantsAndTheirLinksCommitTogether()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + QStringLiteral("/participants"), QStringLiteral("L"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_Length, OBJ_SortOrder) VALUES ('s1','prj-L','SEC','A1',10,1);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                           "INS_SortOrder, INS_Operator_REF) VALUES "
                           "('i1','s1','SEC','I1',1,'op1');"),
            QStringLiteral("INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Key, OP_Name1) VALUES "
                           "('op1','OP','Op','Operator');"),
            fixture));
    // Both files seen together: links naming no live participant, live participants without
    // a link to the job in their role, links of a deleted one, inspection and operator apart.
    const QString attach = QStringLiteral("ATTACH '%1' AS m; ").arg(fixture.meta);
    // Gives three counts, expected as "0|0|0". In the last one IS NOT also compares NULL: two
    // empty fields count as equal before the first edit, while "w1" against NULL counts as a
    // difference, which <> would pass over.
    const QString consistency =
            attach
            + QStringLiteral(
                    "SELECT (SELECT count(*) FROM JOBPX WHERE JPX_Participant_REF NOT IN "
                    "(SELECT P_PK FROM m.PARTICIPANT WHERE P_Deleted IS NULL)) || '|' || "
                    "(SELECT count(*) FROM m.PARTICIPANT p WHERE P_Deleted IS NULL AND NOT "
                    "EXISTS (SELECT 1 FROM JOBPX WHERE JPX_Participant_REF = p.P_PK AND "
                    "JPX_Job_FK = 'j1' AND JPX_Type = p.P_Type)) || '|' || "
                    "(SELECT count(*) FROM SECINSP, m.OPERATOR WHERE INS_PK = 'i1' AND OP_PK = "
                    "'op1' AND INS_Weather IS NOT OP_Name2);");
    QRandomGenerator random(3404);
    // More rounds than Kills, because three kinds of write have to be hit.
    constexpr int Rounds = 24;
    int created = 0;
    int deleted = 0;
    int edits = 0;
    for (int round = 0; round < Rounds; ++round) {
        const ChildRun run =
                runAndKill({QStringLiteral("participants"), fixture.folder}, random, 8, 30);
        QVERIFY2(run.killed, "the child ended by itself");
        // Opened as the program opens a project: the roles of the job answer from both files.
        auto project = load(fixture.folder);
        QVERIFY2(project, qPrintable(QStringLiteral("round %1").arg(round)));
        const QSharedPointer<CJobObject> job = project->job(0);
        QVERIFY(job);
        // The roles that are linked in the project database, such as "CLI,MAN". The job then has
        // to have a client and a manager but no contractor, which needs the participants from the
        // meta database as well.
        const QString roles = runSqlite3(
                fixture.database,
                QStringLiteral("SELECT group_concat(DISTINCT JPX_Type) FROM (SELECT JPX_Type "
                               "FROM JOBPX ORDER BY JPX_Type);"));
        QCOMPARE(!job->client().isNull(), roles.contains(QLatin1String("CLI")));
        QCOMPARE(!job->contractor().isNull(), roles.contains(QLatin1String("CON")));
        QCOMPARE(!job->manager().isNull(), roles.contains(QLatin1String("MAN")));
        QVERIFY(unload(project));

        // Follows the load here, so that the library and not the sqlite3 tool is the first to open
        // what the kill left.
        QCOMPARE(integrity(fixture.database), QStringLiteral("ok"));
        QCOMPARE(integrity(fixture.meta), QStringLiteral("ok"));
        QCOMPARE(runSqlite3(fixture.database, consistency), QStringLiteral("0|0|0"));
        // Every acknowledged write is there whole; each child counts its writes from 0.
        int lastEdit = -1;
        for (const QString &line : run.acknowledged) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.first() == QLatin1String("participant")) {
                ++created;
                // For "participant <id> CON 2" the row must read "CON|Firm 2|Town 2". A
                // participant deleted later in the same run still passes, because a deletion marks
                // its row and leaves it in the table.
                QCOMPARE(runSqlite3(fixture.meta,
                                    QStringLiteral("SELECT P_Type || '|' || P_Name1 || '|' || "
                                                   "P_City FROM PARTICIPANT WHERE P_PK = '%1';")
                                            .arg(parts.at(1))),
                         QStringLiteral("%1|Firm %2|Town %2").arg(parts.at(2), parts.at(3)));
            } else if (parts.first() == QLatin1String("deleted")) {
                ++deleted;
                // "0|1" means that no link is left and the row is marked. The first half lies in
                // the project database, the second in the meta database.
                QCOMPARE(runSqlite3(fixture.database,
                                    attach
                                            + QStringLiteral(
                                                      "SELECT (SELECT count(*) FROM JOBPX WHERE "
                                                      "JPX_Participant_REF = '%1') || '|' || "
                                                      "(SELECT P_Deleted IS NOT NULL FROM "
                                                      "m.PARTICIPANT WHERE P_PK = '%1');")
                                                      .arg(parts.at(1))),
                         QStringLiteral("0|1"));
            } else if (parts.first() == QLatin1String("edit")) {
                ++edits;
                // Later edits overwrite the same field, so the last acknowledged number is the one
                // to compare with.
                lastEdit = parts.at(1).toInt();
            }
        }
        // Without an acknowledged edit in this run, the stored text may come from an earlier child
        // with a count of its own, so there is nothing to compare. Otherwise "w9" is cut to 9 and
        // must not be below lastEdit.
        if (lastEdit >= 0) {
            // A later edit may have committed without its acknowledgement.
            const QString stored = runSqlite3(
                    fixture.database,
                    QStringLiteral(
                            "SELECT substr(INS_Weather, 2) FROM SECINSP WHERE INS_PK='i1';"));
            QVERIFY2(stored.toInt() >= lastEdit, qPrintable(stored));
        }
    }
    // The kills fell among the writes of every kind, not only before the first.
    QVERIFY2(created >= Rounds && deleted >= Rounds / 4 && edits >= Rounds / 2,
             qPrintable(QStringLiteral("%1 %2 %3").arg(created).arg(deleted).arg(edits)));
}

// The project file names the client and the contractor; deleting either blanks the name. Killed
// at a random moment, or once the databases committed while another writer holds the project
// file's lock, the child leaves what the next opening completes: the file names a participant
// exactly while the participant is there.
void TestCrashSafety::participantDeletionKeepsTheProjectFileInStep()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + QStringLiteral("/deletions"), QStringLiteral("D"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_Length, OBJ_SortOrder) VALUES ('s1','prj-D','SEC','A1',10,1);"),
            QString(), fixture));
    const QString projectFile = fixture.folder + QStringLiteral("project.zd");
    // Reads the committed state from outside while the child may still be running. A row that is
    // missing counts as not deleted.
    const auto deletedInMeta = [&fixture](const QString &id) {
        return runSqlite3(fixture.meta,
                          QStringLiteral("SELECT P_Deleted IS NOT NULL FROM PARTICIPANT WHERE "
                                         "P_PK = '%1';")
                                  .arg(id))
               == QLatin1String("1");
    };
    QRandomGenerator random(3405);
    constexpr int Rounds = 16;
    // Counts the rounds whose kill fell after the commit of the client's deletion and before the
    // project file was changed.
    int inTheGap = 0;
    for (int round = 0; round < Rounds; ++round) {
        // A fresh client and contractor, linked to the job and named in the project file; the
        // earlier rounds' ones are gone.
        const QString client = QStringLiteral("c%1").arg(round);
        const QString contractor = QStringLiteral("k%1").arg(round);
        bool ok = false;
        // The two-argument arg() fills %1 and %2 together, and the next one fills %3 with the
        // round. Marking the older rows first leaves the child exactly two participants to delete.
        runSqlite3(fixture.meta,
                   QStringLiteral("UPDATE PARTICIPANT SET P_Deleted = '2026-01-01' WHERE "
                                  "P_Deleted IS NULL; INSERT INTO PARTICIPANT (P_PK, P_Type, "
                                  "P_Name1, P_SortOrder) VALUES ('%1','CLI','Client %3',1),"
                                  "('%2','CON','Builder %3',2);")
                           .arg(client, contractor)
                           .arg(round),
                   &ok);
        QVERIFY(ok);
        // The old links go first, so the job has one client and one contractor, the ones made
        // above.
        runSqlite3(fixture.database,
                   QStringLiteral("DELETE FROM JOBPX; INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, "
                                  "JPX_Type, JPX_Participant_REF) VALUES "
                                  "('x%1','j1','CLI','%1'),('x%2','j1','CON','%2');")
                           .arg(client, contractor),
                   &ok);
        QVERIFY(ok);
        CProjectXMLData data;
        // The file is read and written back with two names changed, so its other entries stay as
        // they were.
        QVERIFY(CProjectXMLReader().readFile(projectFile, data));
        data.setClientName(QStringLiteral("Client %1").arg(round));
        data.setContractorName(QStringLiteral("Builder %1").arg(round));
        QVERIFY(CProjectXMLWriter().writeFile(projectFile, data));

        // Every other round the test holds the project file's lock, as another writer would: the
        // child commits its first deletion and then waits for the file.
        const bool held = round % 2 == 0;
        QLockFile lock(projectFile + QStringLiteral(".lock"));
        if (held)
            QVERIFY(lock.tryLock(0));
        // runAndKill doesn't fit here: in the held rounds the kill has to follow a commit seen in
        // the database, not a number of printed lines.
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("deletions"), fixture.folder});
        QVERIFY(child.waitForStarted(10000));
        QByteArray output;
        while (!output.contains(Mark + "ready\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        QVERIFY(child.state() == QProcess::Running);
        if (held) {
            QElapsedTimer waited;
            waited.start();
            // The child can't acknowledge while it waits for the file, so the mark in the meta
            // database is the sign that it has committed. Which of the two it deletes first is
            // left open.
            while (!deletedInMeta(client) && !deletedInMeta(contractor) && waited.elapsed() < 20000)
                QThread::msleep(5);
            QVERIFY(deletedInMeta(client) || deletedInMeta(contractor));
        }
        // In a held round the child is waiting for the lock, so a short delay keeps the kill in
        // that gap. In the other rounds up to 59 ms spread the kill over both deletions.
        QThread::msleep(random.bounded(held ? 20 : 60));
        QVERIFY2(child.state() == QProcess::Running, "the child ended by itself");
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        if (held) {
            // Between the commit and the project file: the file still names the deleted one.
            CProjectXMLData left;
            QVERIFY(CProjectXMLReader().readFile(projectFile, left));
            // Looks at the client alone; a round in which the contractor went first is not
            // counted.
            if (!left.clientName().isEmpty() && deletedInMeta(client))
                ++inTheGap;
            // Released before the load, which has to bring the project file up to date.
            lock.unlock();
        }

        auto project = load(fixture.folder);
        QVERIFY2(project, qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY(unload(project));
        CProjectXMLData after;
        QVERIFY(CProjectXMLReader().readFile(projectFile, after));
        const QString at = QStringLiteral("round %1").arg(round);
        // Compares in both directions: a name left behind for a deleted participant fails, and so
        // does a blank where the participant is still there.
        QVERIFY2(after.clientName().isEmpty() == deletedInMeta(client), qPrintable(at));
        QVERIFY2(after.contractorName().isEmpty() == deletedInMeta(contractor), qPrintable(at));
        // Nothing is left pending for the next opening.
        QVERIFY2(!QFileInfo::exists(fixture.folder + QStringLiteral(".participant-deletions")),
                 qPrintable(at));
    }
    // The kills that count most, between a commit and the project file, did happen.
    QVERIFY2(inTheGap >= Rounds / 4, qPrintable(QString::number(inTheGap)));
}

// The same project goes through the rounds, so a round may start under either name. After each
// kill, the folder, the files, the project file and the PROJECT row have to agree on one name.
void TestCrashSafety::renameLeavesOneLoadableProject()
{
    const QString root = m_dir.path() + QStringLiteral("/renames");
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(root, QStringLiteral("North"), QString(), QString(),
                                              fixture));
    QRandomGenerator random(3402);
    int renames = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const ChildRun run = runAndKill(
                {QStringLiteral("renames"), root, QStringLiteral("North"), QStringLiteral("South")},
                random, 3, 30);
        QVERIFY2(run.killed, "the child ended by itself");
        renames += run.acknowledged.size();
        // Exactly one project folder, under either name.
        const QStringList folders = QDir(root).entryList(QDir::AllEntries | QDir::Hidden
                                                         | QDir::System | QDir::NoDotAndDotDot);
        // Hidden entries are listed too, so something left beside the project folder fails here.
        QCOMPARE(folders.size(), 1);
        const QString name = folders.first();
        QVERIFY2(name == QLatin1String("North") || name == QLatin1String("South"),
                 qPrintable(name));
        const QString folder = root + QLatin1Char('/') + name + QLatin1Char('/');
        // Every other round the repair settles it first, else the load.
        if (kill % 2 == 1) {
            // Rounds 1, 3, 5 and so on go through the repair first, so both ways of finishing an
            // interrupted rename are covered.
            QSignalSpy fixed(m_manager.data(), &CProjectDBAccessManager::projectDataBaseFixed);
            m_manager->fixProjectDatabase(folder);
            QVERIFY(fixed.wait(20000));
            QCOMPARE(fixed.first().at(1).value<Error>(), ErrorNone);
        }
        auto project = load(folder);
        QVERIFY2(project, qPrintable(QStringLiteral("round %1, folder %2").arg(kill).arg(name)));
        // Before the unloading, the project as loaded has to give the folder's name as its key.
        QCOMPARE(project->readValue(QStringLiteral("PRJ_Key")).toString(), name);
        QVERIFY(unload(project));
        // Under its name everywhere: the files, the project file, the row; nothing pending.
        // A kill while a journal was begun may leave an empty one, which SQLite ignores.
        QCOMPARE(QDir(folder + QStringLiteral("DB"))
                         .entryList({QStringLiteral("*.db3")}, QDir::Files, QDir::Name),
                 (QStringList{name + QStringLiteral(".db3"), name + QStringLiteral("_Meta.db3")}));
        CProjectXMLData data;
        QVERIFY(CProjectXMLReader().readFile(folder + QStringLiteral("project.zd"), data));
        QCOMPARE(data.projectName(), name);
        // The project file writes this path with a backslash, while the path to the file on disk
        // below takes a slash.
        QCOMPARE(data.dataFilePath(), QStringLiteral("DB\\") + name + QStringLiteral(".db3"));
        const QString database = folder + QStringLiteral("DB/") + name + QStringLiteral(".db3");
        // The fixture's entry has no extension; a rename writes it with one.
        const QString row = runSqlite3(
                database,
                QStringLiteral("SELECT PRJ_Key || '|' || PRJ_MetaDatabase FROM PROJECT;"));
        // The form without extension can still stand there as long as no rename has got through.
        QVERIFY2(row == name + QLatin1Char('|') + name + QStringLiteral("_Meta.db3")
                         || row == name + QLatin1Char('|') + name + QStringLiteral("_Meta"),
                 qPrintable(row));
        QCOMPARE(integrity(database), QStringLiteral("ok"));
        QCOMPARE(integrity(folder + QStringLiteral("DB/") + name + QStringLiteral("_Meta.db3")),
                 QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral(".rename")));
    }
    QVERIFY2(renames >= Kills / 2, qPrintable(QString::number(renames)));
}

// Unlike the other tests, its children add projects to a common root folder, so the checks go over
// all projects made so far in each round.
void TestCrashSafety::creationLeavesNothingHalfMade()
{
    const QString home = m_dir.path() + QStringLiteral("/home");
    const QString root = m_dir.path() + QStringLiteral("/created");
    CApplicationDirectories::setProjectDir(home);
    QVERIFY(QDir().mkpath(root));
    // Made here, before the first child starts, so that the kills are spent on the creation of
    // projects.
    QVERIFY(ProjectPrototypeCreator::create());
    QRandomGenerator random(3403);
    int next = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const ChildRun run = runAndKill(
                {QStringLiteral("creates"), root, home, QString::number(next)}, random, 2, 150);
        QVERIFY2(run.killed, "the child ended by itself");
        // The child counted up from next, so this sum is the number it was working on when killed:
        // from 3 with two acknowledged, P3 and P4 are there and P5 was interrupted.
        next += run.acknowledged.size();
        // Every folder the projects list shows loads, and it shows every visible folder.
        const QStringList shown = CDBFileSystemUtils::projectFolders(root);
        // Hidden folders are left out of the count. A half-made project in a visible folder would
        // either be missing from the list, which fails here, or fail to load below.
        QCOMPARE(shown.size(), QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
        for (const QString &folder : shown) {
            auto project = load(folder);
            QVERIFY2(project, qPrintable(folder));
            // The client written with the project, in both files.
            QVERIFY2(project->job(0) && project->job(0)->client(), qPrintable(folder));
            QCOMPARE(project->clientName(), QStringLiteral("City Works"));
            QVERIFY(unload(project));
            // The common start of both database paths, such as ".../P3/DB/P3", to which ".db3" and
            // "_Meta.db3" are added.
            const QString files =
                    QDir(folder).filePath(QStringLiteral("DB/")) + QDir(folder).dirName();
            // "1|1" is one client link that finds its participant, and no participant besides. A
            // project without its client gives "0|0".
            QCOMPARE(runSqlite3(files + QStringLiteral(".db3"),
                                QStringLiteral("ATTACH '%1_Meta.db3' AS m; SELECT (SELECT "
                                               "count(*) FROM JOBPX, m.PARTICIPANT WHERE "
                                               "JPX_Participant_REF = P_PK AND JPX_Type = "
                                               "'CLI' AND P_Type = 'CLI') || '|' || (SELECT "
                                               "count(*) FROM m.PARTICIPANT);")
                                        .arg(files)),
                     QStringLiteral("1|1"));
        }
        // The interrupted name is free, unless the creation got through before the kill.
        const QString name = QStringLiteral("P%1").arg(next);
        // If the folder is there, the creation was finished but not acknowledged, and the loop
        // above has already loaded it.
        if (!QFileInfo::exists(root + QLatin1Char('/') + name)) {
            QSignalSpy created(m_manager.data(), &CProjectDBAccessManager::projectCreated);
            m_manager->createProject(root, creationValues(name), DatabaseFormatSqlite);
            QVERIFY(created.wait(20000));
            QCOMPARE(created.first().at(1).value<Error>(), ErrorNone);
            auto project = created.first().at(2).value<QSharedPointer<CProjectObject>>();
            QVERIFY(unload(project));
            // That creation cleared what the killed one left in hidden folders.
            QCOMPARE(QDir(root).entryList(
                             {CProjectCreateCommand::buildFolderPrefix() + QLatin1Char('*')},
                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        }
        // The number is used up either way, by the child or by the creation above.
        ++next;
    }
    // Each round adds at least 1 by the line above, which makes 10. Reaching 15 takes five
    // acknowledged creations on top.
    QVERIFY2(next >= Kills + Kills / 2, qPrintable(QString::number(next)));
}

// A name change touches files and database rows, which can't change in one step. So the test goes
// from the rows to the files: whatever name a row holds, a file with the whole content has to
// stand there.
void TestCrashSafety::sectionNameChangeKeepsEveryMediaFile()
{
    TestSupport::ObjectCommandFixture fixture;
    QVERIFY(fixture.create(m_dir.path() + QStringLiteral("/media"), QStringLiteral("Media")));
    const QString folder = fixture.project.folder;
    // The first section's media, each with the folder its kind lives in.
    const QString mediaRows = QStringLiteral(
            "SELECT 'Picture/Sec/' || OMM_FileName FROM SECOBSMM WHERE OMM_PK IN ('p1','p2') "
            "UNION ALL SELECT 'Video/Sec/' || OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'v1' "
            "UNION ALL SELECT 'Misc/Docu/' || DOC_FileName FROM DOCU WHERE DOC_PK = 'dp1';");
    // Asked anew at each call, because the file names change with the section's name. The paths
    // are relative to the project folder.
    const auto mediaFiles = [&] {
        return runSqlite3(fixture.project.database, mediaRows).split(QLatin1Char('\n'));
    };
    QRandomGenerator random(3404);
    int names = 0;
    // Twice the usual rounds.
    for (int kill = 0; kill < 2 * Kills; ++kill) {
        const ChildRun run = runAndKill({QStringLiteral("sectionnames"), folder}, random, 2, 40);
        QVERIFY2(run.killed, "the child ended by itself");
        names += run.acknowledged.size();
        QCOMPARE(integrity(fixture.project.database), QStringLiteral("ok"));
        const QStringList files = mediaFiles();
        // Two pictures, a video and a document. The count also guards the loop below: an empty
        // answer would split into one empty name.
        QCOMPARE(files.size(), 4);
        // Every row names a file that is there, whole, whatever the moment of the kill.
        for (const QString &file : files) {
            QFile media(folder + file);
            QVERIFY2(media.open(QIODevice::ReadOnly),
                     qPrintable(QStringLiteral("round %1: %2").arg(kill).arg(file)));
            // The content tells a whole file from one that was created but not filled.
            QCOMPARE(media.readAll(), QByteArray("x"));
            // A video's clip information is found beside it under its name.
            if (file.endsWith(QLatin1String(".mp4")))
                QVERIFY2(QFileInfo::exists(folder + file.chopped(4) + QStringLiteral(".txt")),
                         qPrintable(QStringLiteral("round %1: %2").arg(kill).arg(file)));
        }
    }
    // On average, one acknowledged change in every second round.
    QVERIFY2(names >= Kills, qPrintable(QString::number(names)));

    // Whatever the kills left beside the files, a name change still takes every file along.
    auto project = load(folder);
    QVERIFY(project);
    const auto sections = project->requestObjectList(ObjectListTypeSections);
    QVERIFY(sections && !sections->isEmpty());
    const CDomainObjectPointer section = sections->first();
    // The name in force is skipped, as writing it would change nothing. From "A1" the loop goes to
    // "B2" and back; from "B2" it makes the one step to "A1".
    for (const QString &name : {QStringLiteral("B2"), QStringLiteral("A1")}) {
        if (section->readValue(QStringLiteral("OBJ_Key")).toString() == name)
            continue;
        QSignalSpy written(m_manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
        CDomainObjectChangeSet values;
        values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), name);
        m_manager->writeChangeSetToObject(section, values);
        QVERIFY(written.wait(20000));
        QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
        for (const QString &file : mediaFiles()) {
            // The name has to stand at the start of the file name, as in "Video/Sec/B2_clip.mp4".
            QVERIFY2(file.contains(QLatin1Char('/') + name + QLatin1Char('_')), qPrintable(file));
            QVERIFY2(QFileInfo::exists(folder + file), qPrintable(file));
        }
        // The clip information has no row in this query, so it is checked by its name: it has to
        // move along with the video.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("Video/Sec/") + name
                                  + QStringLiteral("_clip.txt")));
    }
    QVERIFY(unload(project));
}

// Takes the place of QTEST_MAIN, because the program also has to run as its own child.
int main(int argc, char **argv)
{
    // Decided before an application object exists: runChild makes its own, and a process may have
    // just one.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
