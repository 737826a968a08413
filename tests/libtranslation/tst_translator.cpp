/*
 * Checks decryption, lookups, placeholder filling and locale changes of the translation library,
 * with tables written by a separate Python script. The translator is one object for the whole
 * process, so its locale and table carry over from slot to slot, and a slot that depends on them
 * loads what it needs first. Locale changes end on a pool thread, which is why loadAndWait counts
 * currentLocaleChanged instead of reading the texts at once. The last test reads Linux's /proc and
 * uses a named pipe to force a fixed order on competing loads.
 */
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using Tavrin::Translation::CCryptoCoder;
using Tavrin::Translation::CTranslator;

namespace {

// The test's own key material, not the delivered one.
const QByteArray passPhrase = "Zm1pFcFuTeC4uHP6HGMkWT==";
// Goes with the pass phrase both to CCryptoCoder and to the script; if the two sides differed in
// either value, the cells would not decrypt.
const QByteArray salt = "TestSaltValue";

// Gives an empty array when the file cannot be opened, which is normal for a /proc entry whose
// thread has just ended. Trimming removes the line end, so that the last field can be compared as
// it stands.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The threads of this process that wait for a mutex held elsewhere: a private futex wait
// without a time limit, as a contended lock makes (a thread pool's idle wait has one).
int threadsWaitingForALock()
{
    int waiting = 0;
    // The list is a snapshot. A thread that ends before its file is read gives one empty field and
    // fails the size check below.
    const QStringList threads =
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const QList<QByteArray> call =
                readAll(QStringLiteral("/proc/self/task/%1/syscall").arg(thread)).split(' ');
        // The line holds the call number and then its arguments, so field 2 is the futex operation
        // and field 4 the time limit. 0x80 is a plain wait with the private flag, and 0x0 is a
        // null time limit. A thread that is running shows a single word instead and is skipped by
        // the size check.
        if (call.size() > 4 && call.at(0) == QByteArray::number(SYS_futex) && call.at(2) == "0x80"
            && call.at(4) == "0x0")
            ++waiting;
    }
    return waiting;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decryptsOpensslCells_data();
    void decryptsOpensslCells();
    void decryptFailures_data();
    void decryptFailures();
    void lookups_data();
    void lookups();
    void parameters_data();
    void parameters();
    void localeSwitch();
    void rejectedHeader_data();
    void rejectedHeader();
    void secondLanguage();
    void lastChoiceWinsBehindAHeldLoad();

private:
    QString writeFile(const QString &name, const QJsonArray &lines, const QJsonArray &plain = {});
    QByteArray opensslCell(const QString &text);
    void loadAndWait(const QLocale &locale);

    QTemporaryDir m_dir;
    QString m_mainFile;
};

// Hands key and rows to the script as JSON on its standard input and returns the path of the
// written table, or a null string after printing the script's errors. Each inner array is one row
// of cells. An existing file of the same name is meant to be replaced, as opensslCell reuses one
// name for all its texts.
QString TestTranslator::writeFile(const QString &name, const QJsonArray &lines,
                                  const QJsonArray &plain)
{
    const QString path = m_dir.filePath(name);
    QProcess python;
    python.start("python3",
                 {QStringLiteral(CORVANE_TEST_SOURCE_DIR) + "/make_translation.py", path});
    python.waitForStarted();
    python.write(QJsonDocument(QJsonObject{{"passphrase", QString::fromLatin1(passPhrase)},
                                           {"salt", QString::fromLatin1(salt)},
                                           {"lines", lines},
                                           {"plain", plain}})
                         .toJson());
    // Ends the script's input; a script reading up to the end would otherwise wait until the time
    // limit.
    python.closeWriteChannel();
    // Also covers a python3 that could not be started, since waiting for it then fails too.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return QString();
    }
    return path;
}

// Lets the script encipher one text and cuts the cell out of the table: the second line reads
// "k;cell", and the field after the semicolon is returned. A missing line or field gives an empty
// array through value(), which the caller checks.
QByteArray TestTranslator::opensslCell(const QString &text)
{
    const QString path =
            writeFile("cell.lng", QJsonArray{QJsonArray{"Keys", "X"}, QJsonArray{"k", text}});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QList<QByteArray> lines = file.readAll().split('\n');
    return lines.value(1).split(';').value(1);
}

void TestTranslator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CCryptoCoder::setDefaultKeyMaterial(passPhrase, salt);
    // The rows are shaped for the later tests: null, empty and absent cells, a key given twice,
    // and a caption under both Msg and Txt. The trailing 10 is the index of the Broken row,
    // counting the header as 0, and marks it as plain so that its cell reaches the translator
    // undecipherable.
    m_mainFile = writeFile(
            "translation.lng",
            QJsonArray{
                    QJsonArray{"Keys", "ENG_USA", "DEU_D", "DEU_CH", "FRA_F"},
                    QJsonArray{"Ctx.Txt.Hello", "Hello", "Hallo", "Grüezi", "Bonjour"},
                    QJsonArray{"Ctx.Txt.Lines", "a\\nb\\tc", "x\\ny\\tz", QJsonValue(),
                               QJsonValue()},
                    QJsonArray{"Ctx.Txt.Empty", "e", QJsonValue(), QJsonValue(), QJsonValue()},
                    QJsonArray{"Ctx.Txt.Short", "only english"},
                    QJsonArray{"Ctx.Txt.Twice", "first", "erste", "", ""},
                    QJsonArray{"Ctx.Txt.Twice", "second", "zweite", "", ""},
                    QJsonArray{"Ctx.Msg.Caption", "Caption", "Beschriftung", "", "Légende"},
                    QJsonArray{"Ctx.Txt.Caption", "Caption", "Beschriftung", "", "Légende"},
                    QJsonArray{"Ctx.Txt.Params", "{1} of {0}", "{1} von {0}", "", ""},
                    QJsonArray{"Ctx.Txt.Broken", "x", "not base64 !", "", ""},
            },
            QJsonArray{10});
    QVERIFY(!m_mainFile.isEmpty());
    // Names the file that the later locale choices load from.
    CTranslator::instance()->setTranslationFile(m_mainFile);
}

void TestTranslator::decryptsOpensslCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "Hello";
    QTest::newRow("umlauts") << "Größe über Äste";
    QTest::newRow("one block exactly") << "12345678"; // 16 bytes of UTF-16: a full padding block
    // The last character takes two UTF-16 units, so the text has 7 units and 14 bytes although it
    // shows 6 characters.
    QTest::newRow("beyond the BMP") << QString::fromUtf8("pipe \xF0\x9F\x9A\xB0");
    // 1000 bytes of UTF-16 make 62 full blocks of 16 and a rest of 8, so chaining over many blocks
    // is covered.
    QTest::newRow("long") << QString(500, QLatin1Char('w'));
}

void TestTranslator::decryptsOpensslCells()
{
    QFETCH(QString, text);
    const QByteArray cell = opensslCell(text);
    // Separates a failed script run from a failed decryption.
    QVERIFY(!cell.isEmpty());
    const CCryptoCoder coder(passPhrase, salt);
    QCOMPARE(coder.decrypt(cell), text);
    // Same key, same IV: the library enciphers exactly as openssl does.
    QCOMPARE(coder.encrypt(text), cell);
}

void TestTranslator::decryptFailures_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("empty") << QByteArray();
    // The dollar sign is not part of the base64 alphabet.
    QTest::newRow("bad character") << QByteArray("abc$def");
    // Eight base64 characters decode to 6 bytes, too few for one cipher block.
    QTest::newRow("not whole blocks") << QByteArray("AAAAAAAA");
    QTest::newRow("wrong padding") << QByteArray(QByteArray(32, 'A'));
}

void TestTranslator::decryptFailures()
{
    QFETCH(QByteArray, cell);
    const CCryptoCoder coder(passPhrase, salt);
    // A failure has to give a null string; an empty but non-null one would not pass here.
    QVERIFY(coder.decrypt(cell).isNull());
    // A wrong key does not give the text.
    const QByteArray good = CCryptoCoder(passPhrase, salt).encrypt("secret text");
    // Null is not demanded here: under a wrong key the padding can look valid by chance, and then
    // some other text comes back.
    QVERIFY(CCryptoCoder("otherPassPhraseOfLen24==", salt).decrypt(good) != "secret text");
}

// Chooses a locale and waits until its load is announced. The locale must differ from the current
// one, because a repeated choice is not announced and the wait would time out. A timeout marks the
// test as failed but returns from this helper alone, so the caller still runs on.
void TestTranslator::loadAndWait(const QLocale &locale)
{
    // The signal comes from a pool thread, possibly before waiting starts.
    QueuedSignalCounter spy(CTranslator::instance(), &CTranslator::currentLocaleChanged);
    CTranslator::instance()->setCurrentLocale(locale);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
}

void TestTranslator::lookups_data()
{
    QTest::addColumn<QString>("objective");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("translated") << "Hello"
                                << "dflt"
                                << "Hallo";
    // Without a row for the key the default comes back untouched, with backslash and n still two
    // characters.
    QTest::newRow("missing key keeps escapes") << "Nope"
                                               << "a\\nb"
                                               << "a\\nb";
    QTest::newRow("escapes expanded") << "Lines"
                                      << "dflt"
                                      << "x\ny\tz";
    // Here the key exists and just its cell is empty, so the default takes the place of the cell
    // and has its escapes expanded, unlike the default of a missing key.
    QTest::newRow("empty cell expands the default") << "Empty"
                                                    << "d\\ne"
                                                    << "d\ne";
    // This row ends after the English cell, so there is no German column to read and the default
    // is given.
    QTest::newRow("row too short") << "Short"
                                   << "dflt"
                                   << "dflt";
    // The key stands in the table twice; the later row replaces the earlier one.
    QTest::newRow("last row wins") << "Twice"
                                   << "dflt"
                                   << "zweite";
    QTest::newRow("undecipherable cell") << "Broken"
                                         << "fallback"
                                         << "fallback";
}

void TestTranslator::lookups()
{
    QFETCH(QString, objective);
    QFETCH(QString, defaultText);
    QFETCH(QString, expected);
    // The first row loads German and the following rows find it in place. Choosing it again would
    // bring no signal and let loadAndWait time out.
    if (CTranslator::instance()->currentLocaleCode() != "DEU_D")
        loadAndWait(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(CTranslator::instance()->txt("Ctx", objective, defaultText), expected);
}

void TestTranslator::parameters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<QString>("expected");
    // Stands for {0} = 5 and {1} = x in the rows that use it.
    const QVariantList two{5, QStringLiteral("x")};
    QTest::newRow("reordered") << "{1} of {0}" << two << "x of 5";
    // {0} becomes 5, then {2} is beyond the two parameters and ends the work, so the valid {1}
    // behind it stays as written.
    QTest::newRow("index out of range stops") << "{0} {2} {1}" << two << "5 {2} {1}";
    QTest::newRow("not a number stops") << "{a} {0}" << two << "{a} {0}";
    QTest::newRow("negative stops") << "{-1} {0}" << two << "{-1} {0}";
    // A sign or a blank would pass an ordinary number conversion, so this row and the next pin
    // down that an index consists of digits alone.
    QTest::newRow("sign stops") << "{+1} {0}" << two << "{+1} {0}";
    QTest::newRow("blank stops") << "{ 1} {0}" << two << "{ 1} {0}";
    QTest::newRow("empty braces stop") << "{} {0}" << two << "{} {0}";
    // {0} is replaced by the text "{1}", and the search goes on behind it. The next placeholder
    // found is the original {1}, which becomes y.
    QTest::newRow("inserted text not expanded")
            << "{0}{1}" << QVariantList{QStringLiteral("{1}"), QStringLiteral("y")} << "{1}y";
    QTest::newRow("no closing brace") << "{0" << two << "{0";
    QTest::newRow("bool") << "{0}" << QVariantList{true} << "true";
    // The expected text is formed with the default locale, as grouping signs differ from machine
    // to machine.
    QTest::newRow("large number") << "{0}" << QVariantList{1234567} << QLocale().toString(1234567);
    // Doubles are shown with six significant digits, here 3.14159 with the decimal sign of the
    // locale.
    QTest::newRow("double") << "{0}" << QVariantList{3.14159265}
                            << QLocale().toString(3.14159265, 'g', 6);
}

void TestTranslator::parameters()
{
    QFETCH(QString, text);
    QFETCH(QVariantList, parameters);
    QFETCH(QString, expected);
    // The text is changed in place, so the fetched copy itself is compared afterwards.
    CTranslator::processParameters(text, parameters);
    QCOMPARE(text, expected);
}

void TestTranslator::localeSwitch()
{
    CTranslator *translator = CTranslator::instance();
    // lookups leaves German (Germany) behind, so Switzerland is a real change and is announced.
    loadAndWait(QLocale(QLocale::German, QLocale::Switzerland));
    QCOMPARE(translator->currentLocaleCode(), QStringLiteral("DEU_CH"));
    QCOMPARE(translator->txt("Ctx", "Hello", "d"), QStringLiteral("Grüezi"));

    QueuedSignalCounter spy(translator, &CTranslator::currentLocaleChanged);
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    QCOMPARE(translator->txt("Ctx", "Hello", "d"), QStringLiteral("Hallo"));
    // The same locale again must not announce anything; the count stays at 1 from the choice
    // before.
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    // A signal that must not come cannot be waited for, so the test gives it a fixed time to
    // appear.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(translator->locale().country(), QLocale::Germany);

    // A locale without a code: every lookup gives its default.
    loadAndWait(QLocale(QLocale::Welsh, QLocale::UnitedKingdom));
    QVERIFY(translator->currentLocaleCode().isNull());
    QCOMPARE(translator->txt("Ctx", "Hello", "d"), QStringLiteral("d"));
    // The code is worked out from the locale alone; neither language has a column in the table.
    QCOMPARE(CTranslator::codeForLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)),
             QStringLiteral("ZH_CHT"));
    QCOMPARE(CTranslator::codeForLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)),
             QStringLiteral("NOR_N"));
}

void TestTranslator::rejectedHeader_data()
{
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("lower case") << "keys;DEU_D";
    QTest::newRow("empty") << "";
    // The mark stands before "Keys", so the line no longer begins with the expected word and the
    // file is refused.
    QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "Keys;DEU_D";
}

void TestTranslator::rejectedHeader()
{
    QFETCH(QString, firstLine);
    // The first line goes in as a single cell that already contains its semicolon.
    const QString path = writeFile(
            "bad.lng", QJsonArray{QJsonArray{firstLine}, QJsonArray{"Ctx.Txt.Hello", "Hallo"}});
    CTranslator *translator = CTranslator::instance();
    QVERIFY(!translator->loadTranslationFromFile(path, "DEU_D"));
    // From the second row on, the table still held German from the end of the row before, so
    // getting the default shows that a refused file does not leave the old texts in use.
    QCOMPARE(translator->translate("Ctx.Txt.Hello", "d", "DEU_D"), QStringLiteral("d"));
    QVERIFY(!translator->loadTranslationFromFile(m_dir.filePath("missing.lng"), "DEU_D"));
    // A refused or missing file must not block a later load of a good one.
    QVERIFY(translator->loadTranslationFromFile(m_mainFile, "DEU_D"));
    QCOMPARE(translator->translate("Ctx.Txt.Hello", "d", "DEU_D"), QStringLiteral("Hallo"));
}

void TestTranslator::secondLanguage()
{
    CTranslator *translator = CTranslator::instance();
    QVERIFY(translator->loadTranslationFromFile(m_mainFile, "DEU_D"));
    // Adds French beside the loaded German, limited to the named objective. Caption is then found
    // in both languages, while Hello was not asked for and gives its default in French.
    translator->updateTranslationForGivenKeys("FRA_F", {"Caption"});
    QCOMPARE(translator->translate("Ctx.Txt.Caption", "d", "FRA_F"), QStringLiteral("Légende"));
    QCOMPARE(translator->translate("Ctx.Txt.Caption", "d", "DEU_D"),
             QStringLiteral("Beschriftung"));
    QCOMPARE(translator->translate("Ctx.Txt.Hello", "d", "FRA_F"), QStringLiteral("d"));
}

// Two choices while another load holds the table, the first load already waiting when the
// second choice comes. Each load announces its end, and every announcement must find the table
// on the language chosen last: the texts shown then are read right away.
void TestTranslator::lastChoiceWinsBehindAHeldLoad()
{
    CTranslator *translator = CTranslator::instance();
    translator->setTranslationFile(m_mainFile);
    // A load from a pipe holds the table while it waits in the pipe's opening for a writer.
    const QByteArray pipe = QFile::encodeName(m_dir.filePath("held.lng"));
    // Making the pipe fails if the path exists, so it is made once here and reused by all rounds.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // The handler below has no receiver object and thus runs on the thread that emits the signal,
    // so the list it fills is shared between threads.
    QMutex seenMutex;
    QStringList seen;
    const QMetaObject::Connection reading =
            connect(translator, &CTranslator::currentLocaleChanged, [&] {
                // Read before the mutex is taken, so that no call into the translator happens
                // while it is held.
                const QString text = translator->txt("Ctx", "Hello", "d");
                QMutexLocker locker(&seenMutex);
                seen.append(text);
            });
    // The handler refers to local variables. A failed check leaves the function early, and this
    // guard, declared after those variables, cuts the connection before they are destroyed.
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(reading); });
    for (int round = 0; round < 5; ++round) {
        // Each later round starts from the French of the one before; going back to English makes
        // both choices below real changes.
        loadAndWait(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(translator->txt("Ctx", "Hello", "d"), QStringLiteral("Hello"));
        // Carries the kernel's thread id to this thread; 0 means that the holder has not started
        // yet.
        QAtomicInt holderThread;
        QScopedPointer<QThread> holder(QThread::create([&] {
            holderThread.storeRelease(int(::syscall(SYS_gettid)));
            translator->loadTranslationFromFile(QFile::decodeName(pipe), "ENG_USA");
        }));
        holder->start();
        QTRY_VERIFY(holderThread.loadAcquire() != 0);
        const QString waitChannel =
                QStringLiteral("/proc/self/task/%1/wchan").arg(holderThread.loadAcquire());
        // The kernel function in which opening a pipe sleeps until the other end is opened. Once
        // it shows, the holder is inside its load, and the choices below must queue behind it.
        QTRY_COMPARE(readAll(waitChannel), QByteArray("wait_for_partner"));
        {
            // Drops what the English load of this round has announced.
            QMutexLocker locker(&seenMutex);
            seen.clear();
        }
        QueuedSignalCounter spy(translator, &CTranslator::currentLocaleChanged);
        // Each load queues behind the held one before the next choice is made.
        translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
        // Waiting for exactly one blocked thread makes sure that the German load is already queued
        // when French is chosen. Without this step the second choice could come first and the case
        // would not be met.
        QTRY_COMPARE(threadsWaitingForALock(), 1);
        translator->setCurrentLocale(QLocale(QLocale::French, QLocale::France));
        QTRY_COMPARE(threadsWaitingForALock(), 2);
        // The writer lets the held load go on; it finds nothing to read.
        const int writer = ::open(pipe.constData(), O_WRONLY);
        QVERIFY(writer >= 0);
        ::close(writer);
        // The thread must have ended before its object is destroyed at the end of the round.
        QVERIFY(holder->wait(10000));

        // Both loads announce their end, also the German one that has been overtaken.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 10000);
        QCOMPARE(translator->currentLocaleCode(), QStringLiteral("FRA_F"));
        QCOMPARE(translator->txt("Ctx", "Hello", "d"), QStringLiteral("Bonjour"));
        QMutexLocker locker(&seenMutex);
        // Both announcements must read French. A "Hallo" here would mean that the overtaken load
        // had put its own language into the table.
        QCOMPARE(seen, QStringList({QStringLiteral("Bonjour"), QStringLiteral("Bonjour")}));
    }
}

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
