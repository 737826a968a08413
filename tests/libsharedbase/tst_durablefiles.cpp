/*
 * Moves and removes real files in a temporary folder and judges the outcome by what is on disk
 * afterwards, not by the return value alone. The two move tests take their cases from tables,
 * build a fresh folder per row, make one move and then look at both the old and the new name.
 * Different contents for the source and an earlier target show which file ended up where.
 */
#include "libsharedbase/files/cdurablefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using Tavrin::Shared::CDurableFiles;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    // The QFile closes when the function returns, so buffered bytes are written out before a test
    // moves the file.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class TestDurableFiles : public QObject
{
    Q_OBJECT

private slots:
    void moves_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("sourceIsLink");
        QTest::addColumn<bool>("moved");
        QTest::newRow("to a free name") << false << false << false << true;
        QTest::newRow("over a file, replacing") << true << true << false << true;
        // A recording never takes the name of a file that is there already.
        QTest::newRow("over a file, not replacing") << true << false << false << false;
        // Only a file of the folder's own moves, not what a link points to.
        QTest::newRow("a link") << false << true << true << false;
    }
    void moves()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, replace);
        QFETCH(bool, sourceIsLink);
        QFETCH(bool, moved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Source and target lie in different folders, so a move changes two directories.
        QVERIFY(QDir(dir.path()).mkpath("into"));
        const QString data = dir.filePath("data.mp4");
        const QString from = sourceIsLink ? dir.filePath("link.mp4") : data;
        const QString to = dir.filePath("into/clip.mp4");
        QVERIFY(writeFile(data, "new"));
        if (sourceIsLink)
            QVERIFY(QFile::link(data, from));
        if (targetExists)
            QVERIFY(writeFile(to, "old"));
        QCOMPARE(CDurableFiles::move(from, to, replace), moved);
        // exists() follows links: in the link row it would turn false if data.mp4 had been moved
        // away from under the link, so it covers the linked file as well.
        QCOMPARE(QFileInfo::exists(from), !moved);
        // Three outcomes are possible: "new" after a move, "old" when an existing target was
        // refused, and the marker when the link was refused and the target name was free.
        QCOMPARE(readFile(to), moved ? QByteArray("new")
                                     : (targetExists ? QByteArray("old") : QByteArray("<none>")));
    }

    // A folder that cannot be synced stops the move: the file keeps its old name, one name only.
    void unsyncableFolderMovesNothing_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("replace");
        QTest::newRow("target folder, not replacing") << true << false;
        QTest::newRow("target folder, replacing") << true << true;
        QTest::newRow("source folder") << false << false;
    }
    void unsyncableFolderMovesNothing()
    {
        if (::geteuid() == 0)
            QSKIP("root opens every folder; runs in the unprivileged test");
        QFETCH(bool, locked);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("from"));
        QVERIFY(QDir(dir.path()).mkpath("into"));
        const QString from = dir.filePath("from/clip.mp4");
        const QString to = dir.filePath("into/clip.mp4");
        QVERIFY(writeFile(from, "new"));
        // Written and searched, not read: the folder cannot be opened for its sync.
        const QString unreadable = dir.filePath(locked ? "into" : "from");
        // Write and search permission are enough to rename entries in the folder, so only the
        // failed opening can stop the move.
        QVERIFY(QFile::setPermissions(unreadable, QFile::WriteOwner | QFile::ExeOwner));
        // The result is kept and checked only after the permissions are restored: a failing
        // QVERIFY returns at once and would leave a folder that the temporary directory cannot
        // list for its cleanup.
        const bool moved = CDurableFiles::move(from, to, replace);
        QVERIFY(QFile::setPermissions(unreadable,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!moved);
        QCOMPARE(readFile(from), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(to));
    }

    void removes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(".note.recording");
        QVERIFY(writeFile(file, "{}"));
        QVERIFY(CDurableFiles::remove(file));
        QVERIFY(!QFileInfo::exists(file));
        // Gone already counts as gone: a note is removed again after a crash.
        QVERIFY(CDurableFiles::remove(file));
    }
};

QTEST_GUILESS_MAIN(TestDurableFiles)
#include "tst_durablefiles.moc"
