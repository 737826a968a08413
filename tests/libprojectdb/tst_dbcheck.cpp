/*
 * Checks how DBCheck judges the version stored in a project file, how it delivers the answer and
 * which error code the answer becomes. makeDatabase builds a small SQLite file per case, and one
 * table of cases serves two tests: one calls validateProjectVersion in a worker thread, the other
 * calls startVersionCheck and waits for versionChecked in the event loop. Results pass through the
 * tables as ints and are compared as such or cast back. The last tests pin the numbers of the
 * error codes and what the meta-object offers.
 */
#include "testsupport/logcapture.h"

#include "libprojectdb/io/dbcheck.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Tavrin::Database::ConnectionManager;
using Tavrin::Database::DBCheck;

class TestDBCheck : public QObject
{
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void versionIsCheckedOffTheScreensThread_data();
    void versionIsCheckedOffTheScreensThread();
    void errorCodes_data();
    void errorCodes();
    void metaObject();
};

namespace {

// A project database whose version table holds the rows given.
bool makeDatabase(const QString &path, const QStringList &rows)
{
    // Turns true only if the file opens and the table is created, and falls back to false at the
    // first insert that fails.
    bool made = false;
    {
        // The inner scope destroys the database handle and the query before removeDatabase is
        // called; otherwise Qt warns that the connection is still in use. The name keeps this
        // connection apart from the default one.
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        QSqlQuery query(database);
        made = database.open()
               && query.exec(QStringLiteral("CREATE TABLE USRVER (VER_Version TEXT);"));
        for (const QString &row : rows) {
            query.prepare(QStringLiteral("INSERT INTO USRVER VALUES (:v);"));
            query.bindValue(QStringLiteral(":v"), row);
            // After a failure the && stops further inserts from running, and the result stays
            // false.
            made = made && query.exec();
        }
        database.close();
    }
    // Frees the name, so the next case can add a connection called "fixture" again.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return made;
}

} // namespace

void TestDBCheck::versions_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("result");
    QTest::newRow("same") << QStringList({"1.0.0.70"}) << int(DBCheck::ValidationVersionResultOk);
    QTest::newRow("older") << QStringList({"1.0.0.69"})
                           << int(DBCheck::ValidationVersionResultToOld);
    QTest::newRow("newer") << QStringList({"1.0.0.71"})
                           << int(DBCheck::ValidationVersionResultToNew);
    // Parts are compared from the left: the third part, 1 against 0, decides before the last,
    // where 0 would be less than 70.
    QTest::newRow("newer minor") << QStringList({"1.0.1.0"})
                                 << int(DBCheck::ValidationVersionResultToNew);
    QTest::newRow("leading zero") << QStringList({"1.0.0.070"})
                                  << int(DBCheck::ValidationVersionResultOk);
    QTest::newRow("numbers, not text")
            << QStringList({"1.0.0.7"}) << int(DBCheck::ValidationVersionResultToOld);
    // A table without a row is invalid, not too old.
    QTest::newRow("empty table") << QStringList() << int(DBCheck::ValidationVersionResultInvalid);
    QTest::newRow("three parts") << QStringList({"1.0.0"})
                                 << int(DBCheck::ValidationVersionResultInvalid);
    QTest::newRow("five parts") << QStringList({"1.0.0.70.1"})
                                << int(DBCheck::ValidationVersionResultInvalid);
    QTest::newRow("not a number") << QStringList({"1.0.0.x"})
                                  << int(DBCheck::ValidationVersionResultInvalid);
    // 2 against 1 settles the answer before the x is reached. In "1.0.0.x" the parts before it are
    // equal, so there the x is met and the version is invalid.
    QTest::newRow("first part decides")
            << QStringList({"2.x.0.0"}) << int(DBCheck::ValidationVersionResultToNew);
    // The second row alone would be too old; the Ok shows that it is not looked at.
    QTest::newRow("first row counts")
            << QStringList({"1.0.0.70", "0.0.0.1"}) << int(DBCheck::ValidationVersionResultOk);
}

void TestDBCheck::versions()
{
    QFETCH(QStringList, rows);
    QFETCH(int, result);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.db3"));
    QVERIFY(makeDatabase(path, rows));

    // Asked by its file, and through the data role when no file is named.
    ConnectionManager::instance()->setDbName(path);
    // -1 is none of the results 0 to 3, so a call that never stored its answer fails the
    // comparison.
    int answer = -1;
    int byRole = -1;
    // Both calls run off the main thread. The lambda writes to locals of this function by
    // reference, so the function must not go on before the thread has ended.
    QThread *thread = QThread::create([&] {
        answer = DBCheck().validateProjectVersion(path);
        byRole = DBCheck().validateProjectVersion(QString());
    });
    thread->start();
    // Needed before the delete and before the two answers are read.
    thread->wait();
    delete thread;
    QCOMPARE(answer, result);
    QCOMPARE(byRole, result);
}

// The same cases as for the direct call, so both ways must give the same answers.
void TestDBCheck::versionIsCheckedOffTheScreensThread_data()
{
    versions_data();
}

// The screens ask for the check and go on; the answer comes through their event loop, and no
// connection to the project is opened on their thread.
void TestDBCheck::versionIsCheckedOffTheScreensThread()
{
    QFETCH(QStringList, rows);
    QFETCH(int, result);
    // The search of the log below says something only if this test itself runs on the main thread.
    QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.db3"));
    QVERIFY(makeDatabase(path, rows));
    // Created after makeDatabase, which opens its own connection on this thread.
    LogCapture log;
    DBCheck check;
    // Connected before the check starts, so the signal cannot be missed.
    QSignalSpy answered(&check, &DBCheck::versionChecked);
    check.startVersionCheck(path);
    // Runs the event loop while it waits; a plain QCOMPARE would not let a queued answer in.
    QTRY_COMPARE(answered.size(), 1);
    QCOMPARE(answered.first().at(0).toString(), path);
    QCOMPARE(answered.first().at(1).value<DBCheck::ValidationVersionResult>(),
             DBCheck::ValidationVersionResult(result));
    // Depends on the wording of the log: a change to that text has to be made here too.
    const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
    QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));

    // A check gone before its answer came hears nothing and leaves nothing behind.
    auto *gone = new DBCheck;
    QSignalSpy never(gone, &DBCheck::versionChecked);
    gone->startVersionCheck(path);
    delete gone;
    // A second check of the same file must still get its answer after the first was deleted with
    // its work possibly under way.
    DBCheck after;
    QSignalSpy afterAnswered(&after, &DBCheck::versionChecked);
    after.startVersionCheck(path);
    QTRY_COMPARE(afterAnswered.size(), 1);
}

// The code is built from three numbers: 0xB0302 holds module 11 (0xB), component 3 and, in the
// lowest byte, the result 2.
void TestDBCheck::errorCodes_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("noError");
    QTest::newRow("ok") << 0 << 0xB0300u << true;
    QTest::newRow("too old") << 1 << 0xB0301u << false;
    QTest::newRow("too new") << 2 << 0xB0302u << false;
    QTest::newRow("invalid") << 3 << 0xB0303u << false;
}

void TestDBCheck::errorCodes()
{
    QFETCH(int, result);
    QFETCH(uint, code);
    QFETCH(bool, noError);
    DBCheck check;
    const Tavrin::Base::CErrorCode error =
            check.convertResultToErrorCode(DBCheck::ValidationVersionResult(result));
    QCOMPARE(error.errorCode(), code);
    QCOMPARE(error.moduleId(), 11);
    QCOMPARE(error.componentId(), 3);
    QCOMPARE(int(error.detailCode()), result);
    QCOMPARE(error.domain(), 0u);
    // Rests on the result, not on the whole number: for "ok" the code is 0xB0300 and still counts
    // as no error.
    QCOMPARE(error.isNoError(), noError);
}

void TestDBCheck::metaObject()
{
    // The counts include what QObject brings, so the offset is subtracted to leave the class's own
    // methods. Signals come first in a meta-object, hence versionChecked at the offset.
    // validateProjectVersion, which reads on the calling thread, must not be among them.
    const QMetaObject &meta = DBCheck::staticMetaObject;
    // The screens can only ask for the check that reads off their thread.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 3);
    QCOMPARE(meta.method(meta.methodOffset()).name(), QByteArray("versionChecked"));
    QCOMPARE(meta.method(meta.methodOffset() + 1).name(), QByteArray("startVersionCheck"));
    QCOMPARE(meta.method(meta.methodOffset() + 2).name(), QByteArray("convertResultToErrorCode"));
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 0);
    // Ties the names to the numbers 1 and 3 that errorCodes_data uses bare.
    const QMetaEnum results = QMetaEnum::fromType<DBCheck::ValidationVersionResult>();
    QCOMPARE(QByteArray(results.valueToKey(1)), QByteArray("ValidationVersionResultToOld"));
    QCOMPARE(QByteArray(results.valueToKey(3)), QByteArray("ValidationVersionResultInvalid"));
}

QTEST_GUILESS_MAIN(TestDBCheck)
#include "tst_dbcheck.moc"
