/*
 * Tests CNewFolderTree on real temporary folders: copying a tree or a single file, listing the
 * paths a sync has to touch, and syncing them. One source tree is built before the first test and
 * then only read, while each copy goes to a fresh root of its own. The sync tests use other
 * folders beside it, so the copied content stays as initTestCase left it.
 */
#include "libprojectdb/project/cnewfoldertree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// A short write counts as failure too, since the byte count must match; the file is closed when
// the local object goes out of scope.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened reads as empty, so comparing with non-empty content also proves that
// the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// More than one read buffer of the copy's fallback, and not a multiple of it.
QByteArray largeContent()
{
    QByteArray bytes;
    // Gives 288890 bytes: 238890 digits for 0 to 49999 and 50000 spaces. The running numbers make
    // a lost, repeated or shifted block show up in the comparison.
    for (int i = 0; i < 50000; ++i)
        bytes += QByteArray::number(i) + ' ';
    return bytes;
}

} // namespace

class TestNewFolderTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copyTakesEverythingAndOverwritesNothing_data();
    void copyTakesEverythingAndOverwritesNothing();
    void everyEntryIsSynced();
    void syncFailsForAMissingFolder();

private:
    QTemporaryDir m_dir;
    QString m_source;
};

void TestNewFolderTree::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_source = m_dir.filePath(QStringLiteral("source"));
    QVERIFY(QDir().mkpath(m_source + QStringLiteral("/DB")));
    QVERIFY(QDir().mkpath(m_source + QStringLiteral("/Misc/Logo")));
    QVERIFY(writeFile(m_source + QStringLiteral("/DB/large.db3"), largeContent()));
    QVERIFY(writeFile(m_source + QStringLiteral("/.hidden"), "h"));
    QVERIFY(writeFile(m_source + QStringLiteral("/empty"), QByteArray()));
    // The execute bit is not set on a newly written file, so finding it on the copy shows that
    // permissions were carried over.
    QVERIFY(QFile::setPermissions(m_source + QStringLiteral("/empty"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner));
}

// Within one file system the kernel copies; into another (a RAM disk) the copy reads and
// writes.
void TestNewFolderTree::copyTakesEverythingAndOverwritesNothing_data()
{
    QTest::addColumn<QString>("targetRoot");
    QTest::newRow("same file system") << m_dir.path();
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        QTest::newRow("other file system") << QStringLiteral("/dev/shm");
}

void TestNewFolderTree::copyTakesEverythingAndOverwritesNothing()
{
    QFETCH(QString, targetRoot);
    QTemporaryDir root(targetRoot + QStringLiteral("/newfoldertree-XXXXXX"));
    QVERIFY(root.isValid());
    // Neither made nor here exists yet, so copy has to create the missing parents of its target as
    // well.
    const QString target = root.filePath(QStringLiteral("made/here"));
    QVERIFY(CNewFolderTree::copy(m_source, target));
    QCOMPARE(readAll(target + QStringLiteral("/DB/large.db3")), largeContent());
    QCOMPARE(readAll(target + QStringLiteral("/.hidden")), QByteArray("h"));
    QVERIFY(QFileInfo(target + QStringLiteral("/Misc/Logo")).isDir());
    // A missing file would also give size 0; the permission check after it is what fails if the
    // file was not created.
    QCOMPARE(QFileInfo(target + QStringLiteral("/empty")).size(), 0);
    QVERIFY(QFileInfo(target + QStringLiteral("/empty")).permissions() & QFileDevice::ExeOwner);

    // A second copy into the same place finds every file there and keeps it.
    QVERIFY(writeFile(target + QStringLiteral("/.hidden"), "mine"));
    QVERIFY(!CNewFolderTree::copy(m_source, target));
    QCOMPARE(readAll(target + QStringLiteral("/.hidden")), QByteArray("mine"));
    QCOMPARE(readAll(target + QStringLiteral("/DB/large.db3")), largeContent());

    // A single file.
    const QString single = root.filePath(QStringLiteral("single.db3"));
    QVERIFY(CNewFolderTree::copy(m_source + QStringLiteral("/DB/large.db3"), single));
    QCOMPARE(readAll(single), largeContent());
    QVERIFY(!CNewFolderTree::copy(m_source + QStringLiteral("/missing"),
                                  root.filePath(QStringLiteral("missing"))));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("missing"))));
}

// Each file for its data, each folder that holds entries for their names, and the folder that
// holds the tree for the tree's own name; nothing outside, nothing behind a link.
void TestNewFolderTree::everyEntryIsSynced()
{
    const QString parent = m_dir.filePath(QStringLiteral("projects"));
    const QString tree = parent + QStringLiteral("/P");
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/DB")));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/Module/Laser/Torvik")));
    QVERIFY(QDir().mkpath(tree + QStringLiteral("/Picture")));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeFile(outside + QStringLiteral("/elsewhere"), "x"));
    QVERIFY(writeFile(tree + QStringLiteral("/DB/P.db3"), "db"));
    QVERIFY(writeFile(tree + QStringLiteral("/project.zd"), "zd"));
    QVERIFY(writeFile(tree + QStringLiteral("/.hidden"), "h"));
    // The link makes Picture a folder with an entry, so Picture is expected below, but neither the
    // link nor outside/elsewhere is.
    QVERIFY(QFile::link(outside, tree + QStringLiteral("/Picture/link")));

    // The trailing slash must not show up in the results: the tree is still expected as projects/P
    // and its parent as projects.
    QStringList paths = CNewFolderTree::pathsToSync(tree + QLatin1Char('/'));
    paths.sort();
    // Module/Laser/Torvik is absent because it is empty; its own name is an entry of Module/Laser,
    // which is listed.
    QStringList expected{parent,
                         tree,
                         tree + QStringLiteral("/.hidden"),
                         tree + QStringLiteral("/DB"),
                         tree + QStringLiteral("/DB/P.db3"),
                         tree + QStringLiteral("/Module"),
                         tree + QStringLiteral("/Module/Laser"),
                         tree + QStringLiteral("/Picture"),
                         tree + QStringLiteral("/project.zd")};
    expected.sort();
    QCOMPARE(paths, expected);
    QVERIFY(CNewFolderTree::sync(tree));
}

void TestNewFolderTree::syncFailsForAMissingFolder()
{
    // An empty list alone could pass for nothing to do, so sync must also report failure for a
    // missing folder.
    QVERIFY(CNewFolderTree::pathsToSync(m_dir.filePath(QStringLiteral("missing"))).isEmpty());
    QVERIFY(!CNewFolderTree::sync(m_dir.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(TestNewFolderTree)
#include "tst_newfoldertree.moc"
