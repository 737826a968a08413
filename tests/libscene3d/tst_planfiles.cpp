#include "libscene3d/plans/planfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::View3d::PlanFiles;

namespace {

QString sizedFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(size);
    return path;
}

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

} // namespace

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
};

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
    QTest::newRow("PDF has no limit here") << "plan.pdf" << qint64(60000000) << true;
}

void TestPlanFiles::sizeLimits()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, valid);
    QTemporaryDir dir;
    QCOMPARE(PlanFiles::validFile(sizedFile(dir, name, size)), valid);
    QVERIFY(!PlanFiles::validFile(dir.filePath(QStringLiteral("gone.png"))));
    QCOMPARE(PlanFiles::getPlanFileSizeLimit(QStringLiteral("DXF")), 52428800);
    for (const char *extension : {"pdf", "png", ""})
        QCOMPARE(PlanFiles::getPlanFileSizeLimit(QLatin1String(extension)), 0);
}

void TestPlanFiles::kinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dwg");
    QTest::newRow("upper-case DXF") << "/u/PLAN.DXF" << int(PlanFiles::Drawing) << false;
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
    // documents folder. old: the old plan's file in docs ("" for none).
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("alsoInDocs");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("docsAfter");

    QTest::newRow("first plan") << "site.png"
                                << "" << QStringList() << true << QStringList{"site.png"};
    QTest::newRow("same name replaces the old file")
            << "site.png"
            << "site.png" << QStringList() << true << QStringList{"site.png"};
    QTest::newRow("another name replaces the old file")
            << "new.png"
            << "site.png" << QStringList() << true << QStringList{"new.png"};
    QTest::newRow("stale backup: nothing moves")
            << "site.png"
            << "site.png" << QStringList{"site.png.bak"} << false
            << QStringList{"site.png", "site.png.bak"};
    QTest::newRow("somebody's file of the new name is kept")
            << "report.pdf"
            << "site.png" << QStringList{"report.pdf"} << false
            << QStringList{"report.pdf", "site.png"};
}

void TestPlanFiles::swap()
{
    QFETCH(QString, newName);
    QFETCH(QString, oldName);
    QFETCH(QStringList, alsoInDocs);
    QFETCH(bool, moved);
    QFETCH(QStringList, docsAfter);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("project/Misc/Docu")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("upload")));
    const QString project = root.filePath(QStringLiteral("project/"));
    const QString docs = project + QStringLiteral("Misc/Docu/");
    const QString upload = root.filePath(QStringLiteral("upload/")) + newName;
    write(upload, "new");
    const QString old = oldName.isEmpty() ? QString() : docs + oldName;
    if (!old.isEmpty())
        write(old, "old");
    for (const QString &name : alsoInDocs)
        write(docs + name, "theirs");

    const PlanFiles::SwapResult result = PlanFiles::swapPlanFiles(project, upload, old);
    QCOMPARE(result.moved, moved);
    QCOMPARE(QDir(docs).entryList(QDir::Files), docsAfter);
    if (moved) {
        QCOMPARE(result.newPlanPath, docs + newName);
        QCOMPARE(read(docs + newName), QByteArray("new"));
        QVERIFY(!QFile::exists(upload));
    } else {
        QCOMPARE(result.newPlanPath, upload);
        QCOMPARE(read(upload), QByteArray("new"));
        if (!old.isEmpty())
            QCOMPARE(read(old), QByteArray("old"));
        for (const QString &name : alsoInDocs)
            QCOMPARE(read(docs + name), QByteArray("theirs"));
    }
    // Without a project nothing moves at all.
    write(upload, "again");
    QCOMPARE(PlanFiles::swapPlanFiles(QString(), upload, QString()).moved, false);
    QCOMPARE(read(upload), QByteArray("again"));
}

QTEST_MAIN(TestPlanFiles)
#include "tst_planfiles.moc"
