/*
 * Runs the PlanFiles functions on real files in temporary directories and checks both what they
 * return and what is left on disk. The size and kind tests feed one path at a time. The swap tests
 * build a small project tree with an upload folder beside it, move an uploaded plan in with
 * swapPlanFiles, then pass the reported replacedFile to removeReplaced, as happens once plan.xml
 * is saved. Each test makes its own directory, so no files are shared between tests or data rows.
 */
#include "libscene3d/plans/planfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::View3d::PlanFiles;

namespace {

// Sets the length with resize instead of writing content, so the rows above 50 MB need no buffer
// of that size. The returned path is usable only while dir lives, because QTemporaryDir removes
// its folder when it is destroyed.
QString sizedFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(size);
    return path;
}

// WriteOnly truncates, so writing to an existing path replaces its content. The QFile closes at
// the end of the function, which puts the bytes on disk before the caller goes on to move or read
// the file.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file is
// told apart from an empty one and shows up readably in a failed QCOMPARE.
QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots in order and pairs each test with the slot of the same name plus
// "_data", whose rows it runs one by one. Renaming one of a pair alone leaves the test without its
// columns.
class TestPlanFiles : public QObject
{
    Q_OBJECT

private slots:
    void sizeLimits_data();
    void sizeLimits();
    void kinds_data();
    void kinds();
    void swap_data();
    void swap();
    void removesOnlyTheProjectsFiles();
    void interruptedSwapIsRestored();
};

// The limits are inclusive: 50 * 1024 * 1024 = 52428800 bytes is still a valid DXF and 52428801 is
// not; for DWG the edge is 10 * 1024 * 1024 = 10485760.
void TestPlanFiles::sizeLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("valid");
    QTest::newRow("DXF at the limit") << "plan.dxf" << qint64(52428800) << true;
    QTest::newRow("DXF one byte over") << "plan.dxf" << qint64(52428801) << false;
    QTest::newRow("upper-case DXF over") << "PLAN.DXF" << qint64(52428801) << false;
    QTest::newRow("DWG at the limit") << "plan.dwg" << qint64(10485760) << true;
    QTest::newRow("DWG one byte over") << "plan.dwg" << qint64(10485761) << false;
    // 60000000 bytes is above both drawing limits, so this row fails if either of them is applied
    // to other file types.
    QTest::newRow("PDF has no limit here") << "plan.pdf" << qint64(60000000) << true;
}

void TestPlanFiles::sizeLimits()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, valid);
    QTemporaryDir dir;
    QCOMPARE(PlanFiles::validFile(sizedFile(dir, name, size)), valid);
    // PNG has no size limit, so only the file's absence can make this path invalid.
    QVERIFY(!PlanFiles::validFile(dir.filePath(QStringLiteral("gone.png"))));
    // The extension is passed without its dot and in any case. A result of 0 means "no limit", not
    // "nothing allowed": the PDF row above is valid at 60000000 bytes.
    QCOMPARE(PlanFiles::getPlanFileSizeLimit(QStringLiteral("DXF")), 52428800);
    for (const char *extension : {"pdf", "png", ""})
        QCOMPARE(PlanFiles::getPlanFileSizeLimit(QLatin1String(extension)), 0);
}

// These paths are never created, so kind and DWG flag have to come from the name alone. The enum
// travels as int, which QTest can store and print without registering a type.
void TestPlanFiles::kinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dwg");
    QTest::newRow("upper-case DXF") << "/u/PLAN.DXF" << int(PlanFiles::Drawing) << false;
    // A DWG counts as a Drawing like a DXF; isDwg is what separates the two.
    QTest::newRow("DWG any case") << "/u/plan.DwG" << int(PlanFiles::Drawing) << true;
    QTest::newRow("tiff") << "/u/plan.tiff" << int(PlanFiles::Image) << false;
    QTest::newRow("tif is no plan") << "/u/plan.tif" << int(PlanFiles::NoPlan) << false;
    QTest::newRow("JPEG") << "/u/plan.JPEG" << int(PlanFiles::Image) << false;
    QTest::newRow("upper-case PDF") << "/u/Plan.PDF" << int(PlanFiles::Pdf) << false;
    QTest::newRow("text") << "/u/plan.txt" << int(PlanFiles::NoPlan) << false;
}

void TestPlanFiles::kinds()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(bool, dwg);
    QCOMPARE(int(PlanFiles::kindOf(path)), kind);
    QCOMPARE(PlanFiles::isDwg(path), dwg);
}

void TestPlanFiles::swap_data()
{
    // Files: "upload/<name>" is the new plan's temporary copy, "docs/<name>" the project's
    // documents folder. old: the old plan's file in docs ("" for none). Nothing in docs is
    // replaced or deleted by the swap itself; the replaced file goes once plan.xml is saved.
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("alsoInDocs");
    QTest::addColumn<QString>("placedAs");
    // Both lists must be in the order entryList gives, which is by name: "site-1.png" comes before
    // "site.png" because '-' sorts before '.'.
    QTest::addColumn<QStringList>("docsAfterSwap");
    QTest::addColumn<QStringList>("docsAfterSave");

    QTest::newRow("first plan") << "site.png"
                                << "" << QStringList() << "site.png" << QStringList{"site.png"}
                                << QStringList{"site.png"};
    QTest::newRow("same name lies beside the old file until the save")
            << "site.png"
            << "site.png" << QStringList() << "site-1.png" << QStringList{"site-1.png", "site.png"}
            << QStringList{"site-1.png"};
    // The old plan holds "site-1.png" and "site.png" is free, so no suffix is needed. The names
    // therefore alternate between two forms instead of counting upwards with each swap.
    QTest::newRow("same name again takes the plain name back")
            << "site.png"
            << "site-1.png" << QStringList() << "site.png" << QStringList{"site-1.png", "site.png"}
            << QStringList{"site.png"};
    QTest::newRow("another name") << "new.png"
                                  << "site.png" << QStringList() << "new.png"
                                  << QStringList{"new.png", "site.png"} << QStringList{"new.png"};
    QTest::newRow("a stale backup stays where it is")
            << "site.png"
            << "site.png" << QStringList{"site.png.bak"} << "site-1.png"
            << QStringList{"site-1.png", "site.png", "site.png.bak"}
            << QStringList{"site-1.png", "site.png.bak"};
    // "report.pdf" is neither the upload nor the old plan, yet its name is taken, so the new file
    // becomes "report-1.pdf". After the save only "site.png" goes.
    QTest::newRow("somebody's file of the new name is kept")
            << "report.pdf"
            << "site.png" << QStringList{"report.pdf"} << "report-1.pdf"
            << QStringList{"report-1.pdf", "report.pdf", "site.png"}
            << QStringList{"report-1.pdf", "report.pdf"};
}

// The three contents "new", "old" and "theirs" show which file ended up under which name,
// something the directory listing alone could not reveal.
void TestPlanFiles::swap()
{
    QFETCH(QString, newName);
    QFETCH(QString, oldName);
    QFETCH(QStringList, alsoInDocs);
    QFETCH(QString, placedAs);
    QFETCH(QStringList, docsAfterSwap);
    QFETCH(QStringList, docsAfterSave);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("project/Misc/Docu")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("upload")));
    // The trailing slash matters, since docs is built by plain concatenation.
    const QString project = root.filePath(QStringLiteral("project/"));
    const QString docs = project + QStringLiteral("Misc/Docu/");
    const QString upload = root.filePath(QStringLiteral("upload/")) + newName;
    write(upload, "new");
    // Stays a null string for a first plan, and swapPlanFiles is then expected to report an empty
    // replacedFile.
    const QString old = oldName.isEmpty() ? QString() : docs + oldName;
    if (!old.isEmpty())
        write(old, "old");
    for (const QString &name : alsoInDocs)
        write(docs + name, "theirs");

    const PlanFiles::SwapResult result = PlanFiles::swapPlanFiles(project, upload, old);
    QVERIFY(result.moved);
    QCOMPARE(result.newPlanPath, docs + placedAs);
    QCOMPARE(result.replacedFile, old);
    QCOMPARE(QDir(docs).entryList(QDir::Files), docsAfterSwap);
    QCOMPARE(read(docs + placedAs), QByteArray("new"));
    // The upload is moved, not copied, so its temporary path must be empty afterwards.
    QVERIFY(!QFile::exists(upload));
    if (!old.isEmpty())
        QCOMPARE(read(old), QByteArray("old"));
    for (const QString &name : alsoInDocs)
        QCOMPARE(read(docs + name), QByteArray("theirs"));

    // plan.xml names the new file now: the replaced one goes, nothing else.
    QCOMPARE(PlanFiles::removeReplaced(project, result.replacedFile), !old.isEmpty());
    QCOMPARE(QDir(docs).entryList(QDir::Files), docsAfterSave);

    // Without a project nothing moves at all.
    write(upload, "again");
    // The first swap took the upload away, so it is written again before this call. An empty
    // project path must leave it where it is, with its content unchanged.
    QCOMPARE(PlanFiles::swapPlanFiles(QString(), upload, QString()).moved, false);
    QCOMPARE(read(upload), QByteArray("again"));
}

void TestPlanFiles::removesOnlyTheProjectsFiles()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("project/Misc/Docu")));
    const QString project = root.filePath(QStringLiteral("project/"));
    // Lies beside the project folder under the same root and really exists, so a false result
    // together with the intact content shows that the file was spared, not merely absent.
    const QString outside = root.filePath(QStringLiteral("site.png"));
    write(outside, "usb");
    QVERIFY(!PlanFiles::removeReplaced(project, outside));
    QCOMPARE(read(outside), QByteArray("usb"));
    // An empty path is what a first plan hands on as its replacedFile; it must count as nothing to
    // remove.
    QVERIFY(!PlanFiles::removeReplaced(project, QString()));
}

// An earlier swap that set the old file aside as ".bak" and ended before the new one came in:
// the plan named by plan.xml comes back from its ".bak".
void TestPlanFiles::interruptedSwapIsRestored()
{
    QTemporaryDir root;
    const QString plan = root.filePath(QStringLiteral("site.png"));
    write(plan + QStringLiteral(".bak"), "old");
    QVERIFY(PlanFiles::restoreInterruptedSwap(plan));
    QCOMPARE(read(plan), QByteArray("old"));
    // The backup is renamed back, not copied, so no ".bak" remains.
    QVERIFY(!QFile::exists(plan + QStringLiteral(".bak")));
    // With the plan file there, a ".bak" beside it is left alone.
    write(plan + QStringLiteral(".bak"), "older");
    QVERIFY(!PlanFiles::restoreInterruptedSwap(plan));
    QCOMPARE(read(plan), QByteArray("old"));
    QCOMPARE(read(plan + QStringLiteral(".bak")), QByteArray("older"));
    // With neither the plan nor a ".bak" present there is nothing to restore, and the result is
    // false.
    QVERIFY(!PlanFiles::restoreInterruptedSwap(root.filePath(QStringLiteral("none.png"))));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here as
// well.
QTEST_MAIN(TestPlanFiles)
#include "tst_planfiles.moc"
