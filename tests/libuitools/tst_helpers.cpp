/*
 * Checks the helper classes offered to QML against fixed expected values or against what the
 * md5sum and find programs say about the same files, so both programs must be installed. The file
 * tests work in temporary folders that vanish at the end of the test, and where a logged failure
 * matters they capture the log before provoking it. The formatting tests depend on a locale and a
 * length unit held in two process-wide singletons, which are put back after each test. The last
 * test drives a QML list property through the same static functions the engine calls.
 */
#include "libuitools/cformathelper.h"
#include "libuitools/cqmlfilesystemhelper.h"
#include "libuitools/cqmlobject.h"
#include "libuitools/curlhelper.h"

#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/locale/globallocaledata.h"

#include "testsupport/logcapture.h"

#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::UiTools;
using Tavrin::Shared::CProjectLocaleData;
using Tavrin::Shared::GlobalLocaleData;

namespace {

// Makes missing parent folders first; if that fails, open() fails too and the result is false. The
// file is closed when the QFile leaves scope, so callers can read it back at once.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Returns standard output only. A program that is missing, fails or outlasts 20 seconds gives
// empty or partial text and no error, so callers have to notice it through their own checks on the
// result.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void localeTable_data();
    void localeTable();
    void unitTextsAndConversions();
    void caseInsensitiveUrl();
    void compareFilesAgreesWithMd5sum();
    void directorySizeAgreesWithFind();
    void pathsAndNames();
    void createDirectoryReportsTheResult();
    void operatorFolderNameStaysAPlainName_data();
    void operatorFolderNameStaysAPlainName();
    void folderOutsideTheDriveIsRefused();
    void deleteFilesStopsAtTheFirstFailure();
    void qmlObjectList();
};

// Also runs between the rows of a data-driven test, so each row starts from an unknown unit and
// the en_US locale.
void TestHelpers::cleanup()
{
    CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Unknown);
    GlobalLocaleData::instance()->setDeviceLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestHelpers::localeTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("temperature");

    // The distance keeps its number and changes only sign and separator: 3.14159 becomes 3,14 m or
    // 3.14 ft. The speed is converted as well: 10 m/min times 3.2808 gives 32.81 ft/min. It keeps
    // a decimal point even under de_DE.
    QTest::newRow("de_DE, metres") << "de_DE" << int(Tavrin::Base::Meter) << "3,14 m"
                                   << "10.00 m/min"
                                   << "dd.MM.yyyy" << QString::fromUtf8("°C");
    QTest::newRow("en_US, feet") << "en_US" << int(Tavrin::Base::Feet) << "3.14 ft"
                                 << "32.81 ft/min"
                                 << "M/d/yyyy" << QString::fromUtf8("°F");
}

void TestHelpers::localeTable()
{
    QFETCH(QString, locale);
    QFETCH(int, unit);
    CFormatHelper helper;
    // The spy must exist before the locale is set, or the signal would be missed. In the en_US row
    // the preceding cleanup() has already set that same locale, and the signal is still expected.
    QSignalSpy changed(&helper, &CFormatHelper::currentLocaleChanged);
    GlobalLocaleData::instance()->setDeviceLocale(QLocale(locale));
    QVERIFY(changed.count() >= 1);
    CProjectLocaleData::instance()->setUnitType(Tavrin::Base::DistanceUnit(unit));
    QCOMPARE(helper.currentLocaleName(), locale);
    QTEST(helper.distanceValueToLocalizedString(3.14159, true), "distance");
    QTEST(helper.getSpeedString(10), "speed");
    QTEST(helper.getDateFormat(), "dateFormat");
    QTEST(helper.getTempFormat(), "temperature");
    // Point and comma read alike in any locale; no number reads 0.
    QCOMPARE(helper.distanceValueFromLocalizedString("3.5"), 3.5);
    QCOMPARE(helper.distanceValueFromLocalizedString("3,5"), 3.5);
    QCOMPARE(helper.distanceValueFromLocalizedString("x"), 0.0);
    QCOMPARE(helper.distanceUnitStringForOsd(),
             unit == Tavrin::Base::Feet ? QStringLiteral("ft[.xx]") : QStringLiteral("m[.xx]"));
    // A whole number is shown without decimals, while 2.5 in the next test reads 2.50.
    QCOMPARE(helper.variantToLocalizedString(12.0), QStringLiteral("12"));
    QCOMPARE(helper.variantToLocalizedString(QDate(2024, 3, 7)),
             QLocale(locale).toString(QDate(2024, 3, 7), QLocale::ShortFormat));
}

void TestHelpers::unitTextsAndConversions()
{
    GlobalLocaleData::instance()->setDeviceLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    CFormatHelper helper;
    QCOMPARE(helper.variantToLocalizedString(2.5), QStringLiteral("2.50"));
    // These unit texts are read as properties by name, the way QML reaches them, so renaming one
    // breaks this lookup at run time and not at compile time.
    QCOMPARE(helper.property("tempUnits_C").toString(), QString::fromUtf8("°C"));
    QCOMPARE(helper.property("speedUnits_ft_per_min").toString(), QStringLiteral("ft/min"));
    QCOMPARE(helper.property("distanceUnits_inch_singlePrec").toString(),
             QStringLiteral("inch[.x]"));
    // 10 ft times 0.3048 gives 3.048 m, and 1,5 m with a decimal comma gives 150 cm. Text that is
    // no number counts as 0.
    QCOMPARE(helper.convertLength("ft", "m", "10"), 3.048);
    QCOMPARE(helper.convertLength("m", "cm", "1,5"), 150.0);
    QCOMPARE(helper.convertLength("m", "m", "abc"), 0.0);
    // An empty unit gives NaN, which compares unequal even to itself and so needs isnan().
    QVERIFY(std::isnan(helper.convertLength("", "m", "1")));
    CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Meter);
    // Text that cannot be read as a number is passed through and still gets the unit.
    QCOMPARE(helper.getSpeedString("fast"), QStringLiteral("fast m/min"));
}

void TestHelpers::caseInsensitiveUrl()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("photo.jpg"), "x"));
    CUrlHelper helper;
    // Only the case differs from the file on disk. The answer must carry the name as it is stored,
    // since a case-sensitive file system would not open the one asked for.
    const QString asked = dir.path() + "/Photo.JPG";
    QCOMPARE(helper.fromLocalFileCaseInsensitive(asked),
             QUrl::fromLocalFile(dir.filePath("photo.jpg")));
    QCOMPARE(helper.fromLocalFileCaseInsensitive(dir.filePath("photo.jpg")),
             QUrl::fromLocalFile(dir.filePath("photo.jpg")));
    // Not a pattern: "*" matches nothing but a file of that name.
    QCOMPARE(helper.fromLocalFileCaseInsensitive(dir.path() + "/*.JPG"),
             QUrl::fromLocalFile(dir.path() + "/*.JPG"));
    // A URL that names no local file gives an empty string.
    QCOMPARE(helper.toLocalFile(QUrl("https://localhost/a")), QString());
    QCOMPARE(helper.toLocalFile(QUrl::fromLocalFile("/a b/c")), QStringLiteral("/a b/c"));
}

void TestHelpers::compareFilesAgreesWithMd5sum()
{
    QTemporaryDir dir;
    // The length, 3 MiB plus 17 bytes, leaves a short tail after any whole number of large blocks.
    // c.bin differs from the others in its last byte only, so a comparison that dropped the tail
    // would call it identical.
    QByteArray big(3 * 1024 * 1024 + 17, 'a');
    QVERIFY(writeFile(dir.filePath("a.bin"), big));
    QVERIFY(writeFile(dir.filePath("b.bin"), big));
    big[big.size() - 1] = 'b';
    QVERIFY(writeFile(dir.filePath("c.bin"), big));
    const QString md5 =
            run("md5sum", {dir.filePath("a.bin"), dir.filePath("b.bin"), dir.filePath("c.bin")});
    const QStringList sums = md5.split('\n', Qt::SkipEmptyParts);
    // Also catches a failed md5sum run, before the sums are indexed.
    QCOMPARE(sums.size(), 3);

    CQmlFileSystemHelper helper;
    // compareFiles() reports through this object, setting succeed and identical on it as
    // properties.
    QObject result;
    struct Case
    {
        QString first, second;
        bool identical;
    };
    // md5sum prints one line per file in the order asked, beginning with 32 hex digits; left(32)
    // cuts off the file name, which would always differ.
    const QList<Case> cases = {
            {"a.bin", "b.bin", sums.at(0).left(32) == sums.at(1).left(32)},
            {"a.bin", "c.bin", sums.at(0).left(32) == sums.at(2).left(32)},
    };
    for (const Case &c : cases) {
        helper.compareFiles(dir.filePath(c.first), dir.filePath(c.second), &result);
        QCOMPARE(result.property("succeed").toBool(), true);
        QCOMPARE(result.property("identical").toBool(), c.identical);
    }
    LogCapture capture;
    // The same result object still says succeed from the comparison before, so the failure has to
    // overwrite it and not merely leave it alone.
    helper.compareFiles(dir.filePath("a.bin"), dir.filePath("missing.bin"), &result);
    QCOMPARE(result.property("succeed").toBool(), false);
    QCOMPARE(result.property("identical").toBool(), false);
    QVERIFY(!capture.lines().filter("Could not read file content for MD5 sum check: ").isEmpty());
}

void TestHelpers::directorySizeAgreesWithFind()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a/one"), QByteArray(1000, 'x')));
    QVERIFY(writeFile(dir.filePath("a/b/.hidden"), QByteArray(77, 'x')));
    QVERIFY(writeFile(dir.filePath("two"), QByteArray(4096 + 3, 'x')));
    QVERIFY(QFile::link(dir.filePath("two"), dir.filePath("link")));
    qint64 expected = 0;
    // Counts regular files, hidden ones included, and does not follow the link: 1000 + 77 + 4099 =
    // 5176 bytes.
    const QStringList sizes = run("find", {dir.path(), "-type", "f", "-printf", "%s\n"})
                                      .split('\n', Qt::SkipEmptyParts);
    for (const QString &size : sizes)
        expected += size.toLongLong();
    CQmlFileSystemHelper helper;
    QCOMPARE(helper.getDirectorySize(dir.path()), expected);
    // Each size function answers 0 for the wrong kind of path: a file here, a folder two lines
    // below.
    QCOMPARE(helper.getDirectorySize(dir.filePath("two")), 0);
    QCOMPARE(helper.getFileSize(dir.filePath("two")), 4099);
    QCOMPARE(helper.getFileSize(dir.path()), 0);
    // The folder a and the link are left out of the listing; only the regular file remains.
    QCOMPARE(helper.listDir(dir.path()), QStringList("two"));
    QVERIFY(!helper.isfolderEmpty(dir.path()));
    // a/b holds just a hidden file and still counts as empty, as does a folder that does not
    // exist. Empty therefore does not mean that there is nothing to lose or that the folder is
    // there.
    QVERIFY(helper.isfolderEmpty(dir.filePath("a/b")));
    QVERIFY(helper.isfolderEmpty(dir.filePath("missing")));
}

void TestHelpers::pathsAndNames()
{
    CQmlFileSystemHelper helper;
    // A bare name without any slash gives an empty result, not the name itself.
    QCOMPARE(helper.fileNameFromFilePath("photo.jpg"), QString());
    QCOMPARE(helper.fileNameFromFilePath("/a/b/photo.jpg"), QStringLiteral("photo.jpg"));
    QCOMPARE(helper.extractFileExtension("archive.tar.gz"), QStringLiteral("gz"));
    // Slash and colon each become an underscore, and the dot and blank at the end leave a single
    // one between them.
    QCOMPARE(helper.getValidFileSystemName("a/b:c. "), QStringLiteral("a_b_c_"));
    QCOMPARE(helper.buildPath("/media/", "x"), QStringLiteral("/media/x"));
    QCOMPARE(helper.buildPath("/media", "x"), QStringLiteral("/media/x"));
    QCOMPARE(helper.dirNameFromPath("/a/b/"), QStringLiteral("b"));
    // Without a name the report is called after the project folder, Proj1. A given name replaces
    // that and gets .pdf added, while an image name keeps its own extension.
    QCOMPARE(helper.generateReportFileName("/p/Proj1/"),
             QStringLiteral("/p/Proj1/Misc/Docu/Proj1.pdf"));
    QCOMPARE(helper.generateReportFileName("/p/Proj1/", "R"),
             QStringLiteral("/p/Proj1/Misc/Docu/R.pdf"));
    QCOMPARE(helper.generateImageFilePath("/p/Proj1/", "i.png"),
             QStringLiteral("/p/Proj1/Misc/Docu/i.png"));
    QCOMPARE(helper.logoPathPart(), QStringLiteral("Misc/Logo/"));
    // The call creates the folder as well as naming it, and removing it is left to the caller.
    const QString unique = helper.uniqueTempDirPath();
    QVERIFY(unique.endsWith('/'));
    QVERIFY(QFileInfo(unique).isDir());
    QVERIFY(QDir(unique).removeRecursively());
    // A temporary folder that cannot be made answers no path, never a folder it did not make.
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // Listing the root folder before and after would reveal a folder made there, such as one from
    // a path built on an empty base.
    const QStringList rootFolders =
            QDir(QStringLiteral("/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QByteArray previous = qgetenv("TMPDIR");
    // Qt reads TMPDIR for the temporary path on Unix. Two missing levels mean that creating a
    // single folder below it cannot succeed.
    qputenv("TMPDIR", QFile::encodeName(parent.filePath("missing/deeper")));
    const QString refused = helper.uniqueTempDirPath();
    // A null value means the variable was not set, which differs from set but empty. Restoring
    // comes before the checks, because a failing QCOMPARE returns at once and would leave later
    // tests with the broken path.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    QCOMPARE(refused, QString());
    QVERIFY(QDir(parent.path()).isEmpty());
    QVERIFY(QDir(QStringLiteral("/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot) == rootFolders);
}

void TestHelpers::createDirectoryReportsTheResult()
{
    QTemporaryDir dir;
    CQmlFileSystemHelper helper;
    QVERIFY(helper.createDirectory(dir.filePath("x/y/z")));
    // Asking for a folder that already exists succeeds, unlike createFolder() below, which refuses
    // an existing name, an empty one and a missing parent.
    QVERIFY(helper.createDirectory(dir.filePath("x/y/z")));
    QVERIFY(writeFile(dir.filePath("file"), "x"));
    LogCapture capture;
    QVERIFY(!helper.createDirectory(dir.filePath("file/sub")));
    QVERIFY(!capture.lines().filter("Could not create the directory").isEmpty());
    QVERIFY(!helper.createFolder(dir.path(), ""));
    QVERIFY(helper.createFolder(dir.path(), "new"));
    QVERIFY(!helper.createFolder(dir.path(), "new"));
    QVERIFY(!helper.createFolder(dir.filePath("missing"), "new"));
    const QVariant content = helper.readFile(dir.filePath("file"));
    QCOMPARE(content.toByteArray(), QByteArray("x"));
    // Failure is an invalid QVariant, which callers can tell apart from content.
    QVERIFY(!helper.readFile(dir.filePath("missing")).isValid());
}

void TestHelpers::operatorFolderNameStaysAPlainName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("created");
    QTest::newRow("plain") << "Export 2024" << true;
    // Two dots within a longer name are ordinary characters; only a whole name of one or two dots
    // refers to a folder.
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("up and over") << "../x" << false;
    QTest::newRow("up") << ".." << false;
    QTest::newRow("here") << "." << false;
    QTest::newRow("nested") << "a/b" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("leading blank") << " x" << false;
    QTest::newRow("trailing blank") << "x " << false;
    QTest::newRow("new line") << "x\ny" << false;
    // The hex escape ends before y, which is no hex digit, so the name has three characters: x,
    // the escape character and y.
    QTest::newRow("escape") << "x\x1by" << false;
    QTest::newRow("blanks only") << "   " << false;
}

void TestHelpers::operatorFolderNameStaysAPlainName()
{
    QFETCH(QString, name);
    QFETCH(bool, created);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("drive")));
    const QString drive = dir.filePath("drive");
    const CQmlFileSystemHelper helper;
    // The third argument is the folder that the new one must stay inside.
    QCOMPARE(helper.createFolder(drive, name, drive), created);
    // Nothing at all appears where a refused name would have led.
    const QStringList made = QDir(drive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(made, created ? QStringList{name} : QStringList{});
    // A name such as ../x would land here, beside the drive folder, so the parent is listed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"drive"});
}

void TestHelpers::folderOutsideTheDriveIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("drive/inner")));
    QVERIFY(QDir().mkpath(dir.filePath("other")));
    QVERIFY(QFile::link(dir.filePath("other"), dir.filePath("drive/link")));
    const QString drive = dir.filePath("drive");
    const CQmlFileSystemHelper helper;
    QVERIFY(helper.createFolder(dir.filePath("drive/inner"), "ok", drive));
    QVERIFY(QFileInfo(dir.filePath("drive/inner/ok")).isDir());
    // A folder reached through a link out of the drive, or beside it.
    QVERIFY(!helper.createFolder(dir.filePath("drive/link"), "x", drive));
    QVERIFY(!helper.createFolder(dir.filePath("other"), "x", drive));
    // As text this path begins with the drive's path, so a plain prefix comparison would accept
    // it. It has to be resolved first, and then it leads to other.
    QVERIFY(!helper.createFolder(dir.filePath("drive/../other"), "x", drive));
    // Refusing is not enough: the folder must also have stayed untouched by the three calls.
    QVERIFY(QDir(dir.filePath("other")).isEmpty());
}

void TestHelpers::deleteFilesStopsAtTheFirstFailure()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("d/a"), "x"));
    QVERIFY(writeFile(dir.filePath("e/b"), "x"));
    CQmlFileSystemHelper helper;
    // The missing file comes first, so the call fails there and must not go on to d/a.
    QVERIFY(!helper.deleteFiles({dir.filePath("d/missing"), dir.filePath("d/a")}));
    QVERIFY(QFile::exists(dir.filePath("d/a")));
    // With true as second argument the folders d and e go as well, once their only files are
    // deleted.
    QVERIFY(helper.deleteFiles({dir.filePath("d/a"), dir.filePath("e/b")}, true));
    QVERIFY(!QFileInfo::exists(dir.filePath("d")));
    QVERIFY(!QFileInfo::exists(dir.filePath("e")));
}

void TestHelpers::qmlObjectList()
{
    qmlRegisterType<CQmlObject>("Tavrin.UiTools.Test", 1, 0, "QmlObject");
    // Declared before the component and the root object, so that the engine is destroyed after
    // both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Tavrin.UiTools.Test 1.0\n"
                      "QmlObject { QtObject { objectName: \"a\" } QtObject { objectName: \"b\" } }",
                      QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *object = qobject_cast<CQmlObject *>(root.data());
    QQmlListProperty<QObject> list = object->data();
    // The two nested objects are written without a property name, so QML puts them into the
    // default property, in the order of the text.
    QCOMPARE(CQmlObject::count(&list), 2);
    QCOMPARE(CQmlObject::at(&list, 1)->objectName(), QStringLiteral("b"));

    auto *extra = new QObject;
    CQmlObject::append(&list, extra);
    // Appending an object that is already listed changes nothing, so the count goes from 2 to 3
    // and not to 4.
    CQmlObject::append(&list, extra);
    QCOMPARE(CQmlObject::count(&list), 3);
    // Deleted behind the list's back: the entry has to disappear by itself, taking the count back
    // to 2, or the list would hold a dangling pointer.
    delete extra;
    QCOMPARE(CQmlObject::count(&list), 2);
    CQmlObject::clear(&list);
    QCOMPARE(CQmlObject::count(&list), 0);
}

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
