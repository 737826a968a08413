/*
 * Checks the name, path, size, copy, delete and compare helpers of CFileSystemHelper with Qt Test,
 * using real files where a helper reads or changes the disk. Table-driven tests come in pairs: the
 * _data slot fills the rows, then the slot of the same name runs once per row and fetches the
 * columns by name. Fixtures live in a QTemporaryDir local to the test, so rows share no files and
 * the folder goes away when the function returns. Where a helper reports through the log, a
 * LogCapture has to exist before the call, and its text is checked along with the result.
 */
#include "libsharedbase/files/cfilesystemhelper.h"

#include "testsupport/logcapture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Shared::CFileSystemHelper;

namespace {

// Creates the parent folders first, so a test can name a nested path such as t/s/b in one call.
// WriteOnly truncates, so an existing file is replaced. The checks return from this function only:
// a failure marks the test as failed, but the calling test runs on.
void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write() returns the number of bytes accepted or -1 on an error, so the default empty content
    // has to yield 0. The file is closed when it goes out of scope at the end of the function, so
    // callers find the data on disk.
    QCOMPARE(file.write(content), qint64(content.size()));
}

} // namespace

// Qt Test finds the private slots through the meta-object, runs them in the order declared here
// and pairs a test with its table purely by the _data ending. Rename both together, or QFETCH
// finds no data.
class TestFileSystemHelper : public QObject
{
    Q_OBJECT

private slots:
    void pathTexts_data();
    void pathTexts();
    void validName_data();
    void validName();
    void uniqueNameWithPrefix_data();
    void uniqueNameWithPrefix();
    void uniqueNameAllTaken();
    void uniqueDateTimeNames();
    void createDirectory();
    void tempDirectory();
    void sizes();
    void mimeSuffix_data();
    void mimeSuffix();
    void deleteFiles_data();
    void deleteFiles();
    void externalListFiles();
    void compareFiles_data();
    void compareFiles();
};

// The operation column selects the helper in pathTexts(), so one table serves several text
// functions. None of these paths is created, so the rows pin results that must come from the text
// alone.
void TestFileSystemHelper::pathTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("from windows") << "from"
                                  << "C:\\a\\b"
                                  << "C:/a/b";
    QTest::newRow("to windows") << "to"
                                << "/a/b/"
                                << "\\a\\b\\";
    // Without a slash the whole text is not taken for a file name: "report.pdf" gives an empty
    // result, while "/a/b/report.pdf" in the next row gives "report.pdf".
    QTest::newRow("file name without slash") << "name"
                                             << "report.pdf"
                                             << "";
    QTest::newRow("file name") << "name"
                               << "/a/b/report.pdf"
                               << "report.pdf";
    // Only the part after the last dot counts, so "archive.tar.gz" gives "gz" and not "tar.gz"; a
    // name with no dot gives an empty text.
    QTest::newRow("extension of double suffix") << "ext"
                                                << "archive.tar.gz"
                                                << "gz";
    QTest::newRow("no extension") << "ext"
                                  << "README"
                                  << "";
    QTest::newRow("directory name trailing slash") << "dir"
                                                   << "/a/b/"
                                                   << "b";
    QTest::newRow("directory name") << "dir"
                                    << "/a/b"
                                    << "b";
    // This row and the next two expect the path to be resolved before its last part is taken.
    // "/a/b/c/.." stands for "/a/b" and so gives "b", where a plain cut at the last slash would
    // give "..".
    QTest::newRow("directory name doubled slash") << "dir"
                                                  << "/a/b//"
                                                  << "b";
    QTest::newRow("directory name dot") << "dir"
                                        << "/a/b/./"
                                        << "b";
    QTest::newRow("directory name parent step") << "dir"
                                                << "/a/b/c/.."
                                                << "b";
    // The root has no name of its own, so the result is empty rather than "/".
    QTest::newRow("directory name root") << "dir"
                                         << "/"
                                         << "";
    QTest::newRow("project with slash") << "project"
                                        << "/media/usb/Projects/North/"
                                        << "North";
    QTest::newRow("project") << "project"
                             << "/media/usb/Projects/North"
                             << "North";
    // Unlike the "name" operation, a text without any slash comes back whole here.
    QTest::newRow("project bare") << "project"
                                  << "North"
                                  << "North";
    // The trailing slash stays in the result, so "/a/b/" followed by "c.txt" gives the input
    // again. Empty input stays empty and does not turn into "/".
    QTest::newRow("extract path") << "path"
                                  << "/a/b/c.txt"
                                  << "/a/b/";
    QTest::newRow("extract path empty") << "path"
                                        << ""
                                        << "";
    // "join" takes the folder and the name apart at "|".
    QTest::newRow("join adds one slash") << "join"
                                         << "/a/b|c.txt"
                                         << "/a/b/c.txt";
    QTest::newRow("join keeps the slash there") << "join"
                                                << "/a/b/|c.txt"
                                                << "/a/b/c.txt";
    // An empty folder still gets the slash, which makes the result a path at the root instead of a
    // relative name. The last row is the reverse step: "/c.txt" gives back "/".
    QTest::newRow("join to no folder") << "join"
                                       << "|c.txt"
                                       << "/c.txt";
    QTest::newRow("extract path at the root") << "path"
                                              << "/c.txt"
                                              << "/";
}

void TestFileSystemHelper::pathTexts()
{
    QFETCH(QString, operation);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString actual;
    // Each operation word used in the table needs a branch here. With none, actual stays a null
    // QString, which compares equal to an empty expected text, so a mistyped word shows up only in
    // rows that expect some text.
    if (operation == "from")
        actual = CFileSystemHelper::fromWindowsSeparators(input);
    else if (operation == "to")
        actual = CFileSystemHelper::toWindowsSeparators(input);
    else if (operation == "name")
        actual = CFileSystemHelper::extractFileName(input);
    else if (operation == "ext")
        actual = CFileSystemHelper::extractFileExtension(input);
    else if (operation == "dir")
        actual = CFileSystemHelper::extractDirectoryName(input);
    else if (operation == "project")
        actual = CFileSystemHelper::projectNameFromPath(input);
    else if (operation == "path")
        actual = CFileSystemHelper::extractPath(input);
    else if (operation == "join")
        actual = CFileSystemHelper::buildAbsoluteFileName(input.section('|', 0, 0),
                                                          input.section('|', 1));
    QCOMPARE(actual, expected);
}

// Forbidden characters turn into underscores, and blanks are dropped at the end only. In "Main St.
// 5/7 " the dot and the slash are replaced, the inner blanks stay and the last one goes, which
// leaves "Main St_ 5_7".
void TestFileSystemHelper::validName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("street") << "Main St. 5/7 "
                            << "Main St_ 5_7";
    QTest::newRow("dot colon trailing blank") << "a.b:c "
                                              << "a_b_c";
    QTest::newRow("leading blanks stay") << "  x"
                                         << "  x";
    // Space, tab, space is trailing blank from end to end, so nothing is left. A caller can
    // therefore get an empty name back from input that was not empty.
    QTest::newRow("only blanks") << " \t "
                                 << "";
    // Twelve characters in, twelve underscores out: each is replaced on its own, and neighbouring
    // ones are not merged into one.
    QTest::newRow("all forbidden") << "\\\"<>|:*?/,.&"
                                   << "____________";
    QTest::newRow("trailing tab") << "x\t"
                                  << "x";
}

void TestFileSystemHelper::validName()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(CFileSystemHelper::getValidFileSystemName(input), expected);
}

// The existing column lists what the folder holds before the call; an entry ending in "/" becomes
// a folder, the others empty files. The expected name is the prefix, an underscore and the first
// free number in four digits.
void TestFileSystemHelper::uniqueNameWithPrefix_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << QStringList() << "MH12"
                                  << "jpg"
                                  << "MH12_0001.jpg";
    QTest::newRow("dot given") << QStringList() << "MH12"
                               << ".jpg"
                               << "MH12_0001.jpg";
    // P_0002.JPG does not take the number 2 for "jpg", because the comparison minds upper and
    // lower case. Only P_0001.jpg blocks its number, so the answer is P_0002.jpg.
    QTest::newRow("case counts on compare") << QStringList({"P_0001.jpg", "P_0002.JPG"}) << "P"
                                            << "jpg"
                                            << "P_0002.jpg";
    // With no extension asked for, existing names are compared without theirs: P_0001.png counts
    // as P_0001, so number 1 is taken and the result is P_0002 with no dot.
    QTest::newRow("empty extension cuts at dot") << QStringList({"P_0001.png"}) << "P"
                                                 << ""
                                                 << "P_0002";
    // The slash would otherwise split the name into a folder and a file; it is replaced as in the
    // validName() rows.
    QTest::newRow("prefix made safe") << QStringList() << "a/b"
                                      << "jpg"
                                      << "a_b_0001.jpg";
    // Neither the hidden file nor the folder named P_0001.jpg counts as taken, so number 1 is
    // still handed out.
    QTest::newRow("hidden and folders not used")
            << QStringList({".P_0001.jpg", "P_0001.jpg/"}) << "P"
            << "jpg"
            << "P_0001.jpg";
}

void TestFileSystemHelper::uniqueNameWithPrefix()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, prefix);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &name : existing) {
        if (name.endsWith('/'))
            QVERIFY(QDir(dir.path()).mkpath(name));
        else
            touch(dir.filePath(name));
    }
    // The last argument chooses between the bare name and the full path. Both calls must arrive at
    // the same number, which also shows that asking for a name does not create the file: otherwise
    // the second call would move on by one.
    QCOMPARE(
            CFileSystemHelper::createUniqueFileNameWithPrefix(dir.path(), prefix, extension, false),
            expected);
    QCOMPARE(CFileSystemHelper::createUniqueFileNameWithPrefix(dir.path(), prefix, extension, true),
             dir.path() + '/' + expected);
}

void TestFileSystemHelper::uniqueNameAllTaken()
{
    QTemporaryDir dir;
    // The number is padded with zeros to four digits, so 7 gives P_0007.jpg, the same form the
    // helper looks for.
    for (int i = 1; i <= 9998; ++i)
        touch(dir.filePath(QString("P_%1.jpg").arg(i, 4, 10, QChar('0'))));
    // The numbers run out here: with 1 to 9998 in use the result is an empty name, and 9999 is not
    // handed out. Callers have to check for an empty result before they build a path from it.
    QCOMPARE(CFileSystemHelper::createUniqueFileNameWithPrefix(dir.path(), "P", "jpg", false),
             QString());
}

// The names hold the current date and time down to the minute, so the test matches patterns
// instead of fixed texts and allows for the clock moving on between two calls.
void TestFileSystemHelper::uniqueDateTimeNames()
{
    QTemporaryDir dir;
    const QRegularExpression dated("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}_0001\\.jpg$");
    const QRegularExpression prefixed("^MH12_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}_0001\\.jpg$");
    const QString plain = CFileSystemHelper::createUniqueFileName(dir.path(), "jpg", false);
    QVERIFY2(dated.match(plain).hasMatch(), qPrintable(plain));
    // Midnight may pass between making the name and reading the date here, so yesterday's date is
    // accepted as well.
    QVERIFY(plain.startsWith(QDate::currentDate().toString("yyyy-MM-dd"))
            || plain.startsWith(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")));
    // With an empty prefix the media name must match the plain dated pattern, so no stray
    // underscore is left in front of the date.
    const QString media =
            CFileSystemHelper::createUniqueMediaFileName(dir.path(), "", "jpg", true, false);
    QVERIFY2(dated.match(media).hasMatch(), qPrintable(media));
    const QString withDate =
            CFileSystemHelper::createUniqueMediaFileName(dir.path(), "MH12", "jpg", true, false);
    QVERIFY2(prefixed.match(withDate).hasMatch(), qPrintable(withDate));
    // With the fourth argument false the date and time are left out, and only prefix and number
    // remain. Nothing has been written to the folder yet, so the number is 1.
    QCOMPARE(CFileSystemHelper::createUniqueMediaFileName(dir.path(), "MH12", "jpg", false, false),
             QString("MH12_0001.jpg"));
    // Now the dated name is really taken. In the same minute the next name has to end in _0002; if
    // the minute has changed, the time part differs and counting starts again at _0001. Either is
    // right, as long as the path is a new one.
    touch(dir.filePath(withDate));
    const QString next =
            CFileSystemHelper::createUniqueMediaFileName(dir.path(), "MH12", "jpg", true, true);
    QVERIFY2(next.endsWith("_0002.jpg") || next.endsWith("_0001.jpg"), qPrintable(next));
    QVERIFY(next != dir.filePath(withDate));
}

// The two forms differ on a folder that is already there: with parent and name the second call for
// "one" fails, while the form with a single path creates all missing levels and succeeds again for
// "a/b/c". An empty name is refused.
void TestFileSystemHelper::createDirectory()
{
    QTemporaryDir dir;
    QVERIFY(!CFileSystemHelper::createDirectory(dir.path(), QString()));
    QVERIFY(CFileSystemHelper::createDirectory(dir.path(), "one"));
    QVERIFY(QFileInfo(dir.filePath("one")).isDir());
    QVERIFY(!CFileSystemHelper::createDirectory(dir.path(), "one"));
    QVERIFY(CFileSystemHelper::createDirectory(dir.filePath("a/b/c")));
    QVERIFY(QFileInfo(dir.filePath("a/b/c")).isDir());
    QVERIFY(CFileSystemHelper::createDirectory(dir.filePath("a/b/c")));
    // A path below a regular file cannot be created and must say so.
    touch(dir.filePath("file"));
    QVERIFY(!CFileSystemHelper::createDirectory(dir.filePath("file/sub")));
}

// These folders lie in the system's temporary location and no QTemporaryDir owns them, so the test
// removes both itself. The trailing slash is checked because it lets a file name be appended
// directly.
void TestFileSystemHelper::tempDirectory()
{
    QVERIFY(CFileSystemHelper::getTempDirPath().endsWith('/'));
    const QString first = CFileSystemHelper::createUniqueTempDirectory();
    const QString second = CFileSystemHelper::createUniqueTempDirectory();
    QVERIFY(first.endsWith('/'));
    QVERIFY(first.startsWith(CFileSystemHelper::getTempDirPath()));
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).isDir());
    QVERIFY(QDir(first).removeRecursively());
    QVERIFY(QDir(second).removeRecursively());
}

// The tree under t holds 10, 5 and 7 bytes, the 5 in a hidden file and the 7 one level down, which
// makes 22. The file of 1000 bytes lies outside t and is reached only through a link.
void TestFileSystemHelper::sizes()
{
    QTemporaryDir dir;
    touch(dir.filePath("t/a"), QByteArray(10, 'a'));
    touch(dir.filePath("t/.h"), QByteArray(5, 'h'));
    touch(dir.filePath("t/s/b"), QByteArray(7, 'b'));
    touch(dir.filePath("big"), QByteArray(1000, 'x'));
    QVERIFY(QFile::link(dir.filePath("big"), dir.filePath("t/link")));
    // This link leads back to a folder that contains t. Following it would count files again and
    // go round in circles, so the total of 22 also shows that links to folders are not entered.
    QVERIFY(QFile::link(dir.path(), dir.filePath("t/s/up")));
    QCOMPARE(CFileSystemHelper::getDirectorySize(dir.filePath("t")), qint64(22));
    // A directory size asked of a regular file is 0, and so is a file size asked of a folder or a
    // missing path. A result of 0 alone does not tell these cases from an empty file.
    QCOMPARE(CFileSystemHelper::getDirectorySize(dir.filePath("big")), qint64(0));
    QCOMPARE(CFileSystemHelper::getFileSize(dir.filePath("t/a")), qint64(10));
    // For a single file the link is followed and the target's 1000 bytes are reported, unlike in
    // the directory total above, which leaves links out.
    QCOMPARE(CFileSystemHelper::getFileSize(dir.filePath("t/link")), qint64(1000));
    QCOMPARE(CFileSystemHelper::getFileSize(dir.filePath("t")), qint64(0));
    QCOMPARE(CFileSystemHelper::getFileSize(dir.filePath("missing")), qint64(0));
    QVERIFY(CFileSystemHelper::getDiskFreeSpace(dir.path()) > 0);
}

void TestFileSystemHelper::mimeSuffix_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jpeg") << "image/jpeg"
                          << "jpg";
    QTest::newRow("png") << "image/png"
                         << "png";
    QTest::newRow("unknown type") << "image/x-no-such-type"
                                  << "";
}

void TestFileSystemHelper::mimeSuffix()
{
    QFETCH(QString, mimeType);
    QFETCH(QString, expected);
    QCOMPARE(CFileSystemHelper::getPreferredSuffixFromMIMEType(mimeType), expected);
    // The type itself, as the photo capture holds it.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // For the unknown name the database returns an invalid QMimeType, so the last row also checks
    // that this overload answers with an empty suffix.
    QCOMPARE(CFileSystemHelper::getPreferredSuffixFromMIMEType(type), expected);
}

// Every row starts with the file x/keep and the empty folder z, on top of the listed files. They
// show whether clean-up removes only what is empty and was named as a parent: with the empty list
// z survives although cleanUp is true.
void TestFileSystemHelper::deleteFiles_data()
{
    QTest::addColumn<QStringList>("files"); // relative; "!" marks a file that is not created
    QTest::addColumn<bool>("cleanUp");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("empty list") << QStringList() << true << true << QStringList({"x/keep", "z"})
                                << QStringList();
    QTest::newRow("all removed") << QStringList({"x/a", "x/b"}) << false << true
                                 << QStringList({"x/keep", "z"}) << QStringList({"x/a", "x/b"});
    // The first missing file ends the run with false, and the files after it, x/a and y/b, are
    // left in place.
    QTest::newRow("missing first stops") << QStringList({"!x/gone", "x/a", "y/b"}) << false << false
                                         << QStringList({"x/a", "y/b", "z"}) << QStringList();
    // Deleting stops at once and y/b survives, yet z is removed because it is empty and the parent
    // of a listed path. The result is still false, so clean-up does not hide the failed delete.
    QTest::newRow("missing first, clean-up still removes empty parents")
            << QStringList({"!z/gone", "y/b"}) << true << false << QStringList({"x/keep", "y/b"})
            << QStringList({"z"});
    // x still holds keep and stays, while y is empty after b is gone and goes too. A parent that
    // has to stay is no failure, so the result is true.
    QTest::newRow("clean-up keeps non-empty parents")
            << QStringList({"x/a", "y/b"}) << true << true << QStringList({"x/keep", "z"})
            << QStringList({"x/a", "y"});
}

void TestFileSystemHelper::deleteFiles()
{
    QFETCH(QStringList, files);
    QFETCH(bool, cleanUp);
    QFETCH(bool, expected);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, gone);
    QTemporaryDir dir;
    touch(dir.filePath("x/keep"));
    QVERIFY(QDir(dir.path()).mkpath("z"));
    QStringList paths;
    for (const QString &file : files) {
        const QString relative = file.startsWith('!') ? file.mid(1) : file;
        if (!file.startsWith('!'))
            touch(dir.filePath(relative));
        // Paths marked as missing are passed on as well; leaving them out would remove the very
        // failure those rows are about.
        paths << dir.filePath(relative);
    }
    QCOMPARE(CFileSystemHelper::deleteFiles(paths, cleanUp), expected);
    for (const QString &path : remaining)
        QVERIFY2(QFileInfo::exists(dir.filePath(path)), qPrintable(path));
    for (const QString &path : gone)
        QVERIFY2(!QFileInfo::exists(dir.filePath(path)), qPrintable(path));
}

// Runs the copy in four stages on one pair of folders: no source, a source without .mdb files, a
// real copy, and a destination that cannot be created. The order matters, as each stage builds on
// the folders left by the one before. Each has its own LogCapture in its own block, so its
// messages can be checked apart.
void TestFileSystemHelper::externalListFiles()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("src");
    const QString destination = dir.filePath("dst/lists");
    {
        LogCapture log;
        CFileSystemHelper::copyExternalListFiles(source, destination);
        // The destination is created even though there is no source to copy from.
        QVERIFY(QFileInfo(destination).isDir());
        QVERIFY(log.content().contains("Source directory for external lists does not exist: "
                                       + source));
    }
    touch(dir.filePath("src/other.txt"));
    {
        LogCapture log;
        CFileSystemHelper::copyExternalListFiles(source, destination);
        QVERIFY(log.content().contains("No .mdb files found in: " + source));
    }
    touch(dir.filePath("src/a.mdb"), "new-a");
    touch(dir.filePath("src/b.mdb"), "new-b");
    // b.mdb exists on both sides with different content, so the copy has to choose between them;
    // the checks below expect the one at the destination to win.
    touch(dir.filePath("dst/lists/b.mdb"), "old-b");
    {
        LogCapture log;
        CFileSystemHelper::copyExternalListFiles(source, destination);
        const QString content = log.content();
        QVERIFY(content.contains("Copying external list files from " + source + " to "
                                 + destination));
        QVERIFY(content.contains("Copied external list file: a.mdb"));
        // The file that was skipped is not mentioned at all, so the log names only what was
        // copied.
        QVERIFY(!content.contains("b.mdb"));
        QVERIFY(content.contains("External list files copy completed"));
    }
    // "new-b" and "old-b" are both five bytes long, so only reading the content shows that the
    // existing file was not overwritten.
    QFile a(dir.filePath("dst/lists/a.mdb")), b(dir.filePath("dst/lists/b.mdb"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("new-a"));
    QCOMPARE(b.readAll(), QByteArray("old-b"));
    QVERIFY(!QFileInfo::exists(dir.filePath("dst/lists/other.txt")));
    // A regular file in the place of a parent folder makes creating blocker/lists fail, and the
    // copy has to report that in the log.
    touch(dir.filePath("blocker"));
    {
        LogCapture log;
        CFileSystemHelper::copyExternalListFiles(source, dir.filePath("blocker/lists"));
        QVERIFY(log.content().contains("Cannot create external lists directory: "
                                       + dir.filePath("blocker/lists")));
    }
}

void TestFileSystemHelper::compareFiles_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("errorLines");
    // 3 MiB and 17 bytes, so the size is no multiple of 1 MiB. The changed copy has the same
    // length and differs in one byte at index 2097157, past the first 2 MiB, so neither the size
    // nor the start of the file gives the difference away.
    const QByteArray large(3 * 1024 * 1024 + 17, 'q');
    QByteArray largeChanged = large;
    largeChanged[2 * 1024 * 1024 + 5] = 'r';
    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << true << true << 0;
    QTest::newRow("different") << QByteArray("abc") << QByteArray("abd") << false << true << 0;
    // QByteArray("") is empty but not null, so both files are created with no bytes and count as
    // equal. QByteArray() in the last two rows is null and leaves the file out.
    QTest::newRow("both empty") << QByteArray("") << QByteArray("") << true << true << 0;
    QTest::newRow("large equal") << large << large << true << true << 0;
    QTest::newRow("large differs in a later block") << large << largeChanged << false << true << 0;
    QTest::newRow("missing first") << QByteArray() << QByteArray("abc") << false << false << 1;
    QTest::newRow("missing second") << QByteArray("abc") << QByteArray() << false << false << 1;
}

void TestFileSystemHelper::compareFiles()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, expected);
    QFETCH(bool, success);
    QFETCH(int, errorLines);
    QTemporaryDir dir;
    // A null array stands for a file that does not exist.
    if (!first.isNull())
        touch(dir.filePath("first"), first);
    if (!second.isNull())
        touch(dir.filePath("second"), second);
    LogCapture log;
    // Starts with the opposite of the expected value, so the check of ok passes only if
    // compareFiles() sets it itself, for success as well as for failure.
    bool ok = !success;
    QCOMPARE(CFileSystemHelper::compareFiles(dir.filePath("first"), dir.filePath("second"), ok),
             expected);
    // The flag separates "the files differ", false with ok true, from "a file could not be read",
    // false with ok false.
    QCOMPARE(ok, success);
    const QStringList errors =
            log.lines().filter("Could not read file content for MD5 sum check: ");
    QCOMPARE(errors.size(), errorLines);
    // first() needs an entry, so the message is looked at only in rows that expect one. It has to
    // name the file that is missing, not the other.
    if (errorLines)
        QVERIFY(errors.first().contains(first.isNull() ? dir.filePath("first")
                                                       : dir.filePath("second")));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileSystemHelper)
#include "tst_filesystemhelper.moc"
