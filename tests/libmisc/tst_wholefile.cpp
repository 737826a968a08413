/*
 * Checks that WholeFile replaces a file completely or leaves the old one as it was, for write(),
 * save() and copy(). init() puts known contents into the target before each run, the test provokes
 * a success or a failure, and read() shows what is on disk afterwards. The tests share one
 * temporary folder, whose file list also shows whether a temporary file was left behind.
 */
#include "libmisc/wholefile.h"

#include "../testsupport/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Misc::WholeFile;

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void replacesTheFile();
    void failuresKeepTheOldFile_data();
    void failuresKeepTheOldFile();
    void copies_data();
    // Must stay the last test: slots run in the order of declaration, and this one leaves the file
    // big in the shared folder, where the tests above expect nothing but settings.xml.
    void copies();

private:
    QByteArray read() const;

    QTemporaryDir m_dir;
    QString m_path;
};

void TestWholeFile::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("settings.xml"));
    QFile old(m_path);
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(old.write("old contents"), qint64(12));
}

QByteArray TestWholeFile::read() const
{
    QFile file(m_path);
    // The marker differs from every content the tests expect, so a file that cannot be opened is
    // not mistaken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TestWholeFile::replacesTheFile()
{
    const WholeFile::Result result = WholeFile::write(m_path, "new");
    QVERIFY(result);
    QVERIFY(result.opened);
    QCOMPARE(read(), QByteArray("new"));
    // Nothing but the file itself is left in its folder.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"settings.xml"});
}

void TestWholeFile::failuresKeepTheOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("opened");
    // The buffered data reach the disk only in the flush before the commit: a full disk
    // there must not rename a cut file into place.
    QTest::newRow("disk full while buffered") << "limit" << true;
    QTest::newRow("writer gives up") << "writer" << true;
    QTest::newRow("folder missing") << "folder" << false;
}

void TestWholeFile::failuresKeepTheOldFile()
{
    QFETCH(QString, failure);
    QFETCH(bool, opened);
    const QByteArray big(64 * 1024, 'x');
    WholeFile::Result result;
    if (failure == QLatin1String("limit")) {
        // The 64 KiB of data exceed this limit of 1024 bytes. The object lives only inside this
        // branch, so it is gone before the checks below.
        FileSizeLimit limit(1024);
        QVERIFY(limit.active());
        result = WholeFile::write(m_path, big);
    } else if (failure == QLatin1String("writer")) {
        // The data are written, but the callback returns false, which must discard them and keep
        // the old file.
        result = WholeFile::save(m_path, [&big](QSaveFile &file) {
            file.write(big);
            return false;
        });
    } else {
        result = WholeFile::write(m_dir.filePath(QStringLiteral("missing/settings.xml")), big);
    }
    QVERIFY(!result);
    QCOMPARE(result.opened, opened);
    // The callback only returns false and gives no cause, so no reason is demanded in that case.
    if (failure != QLatin1String("writer"))
        QVERIFY(!result.reason.isEmpty());
    QCOMPARE(read(), QByteArray("old contents"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"settings.xml"});
}

void TestWholeFile::copies_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a file of several blocks") << "big" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("the target itself") << "target" << true;
}

void TestWholeFile::copies()
{
    QFETCH(QString, source);
    QFETCH(bool, copied);
    // 3 MiB and 17 bytes, so the size is no multiple of a power-of-two block and a lost remainder
    // would show. The bytes start uninitialised and are all set by the loop, cut to 8 bits: i = 37
    // gives 259, stored as 3.
    QByteArray big(3 * (1 << 20) + 17, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    QString sourcePath = m_dir.filePath(source);
    if (source == QLatin1String("big")) {
        QFile file(sourcePath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(big), qint64(big.size()));
    } else if (source == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir.path()).mkpath(source));
    } else if (source == QLatin1String("target")) {
        // Source and target are now the same file; the copy must succeed and leave its contents
        // intact.
        sourcePath = m_path;
    }
    // The explicit bool is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(bool(WholeFile::copy(sourcePath, m_path)), copied);
    if (source == QLatin1String("big"))
        QCOMPARE(read(), big);
    else
        QCOMPARE(read(), QByteArray("old contents"));
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
