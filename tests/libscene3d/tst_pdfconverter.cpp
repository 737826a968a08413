/*
 * Feeds small generated PDFs to PdfPlanConverter and checks the PNG it writes, the path it reports
 * and whether the source file survives. A typical test builds a temporary project folder and a
 * separate upload folder, attaches signal spies, calls start() and then runs the event loop until
 * converted, problem or cancelled arrives. Failing, missing and slow converters are imitated by
 * putting another pdftoppm, or none, on PATH. That change has to be in place before start() and to
 * last until the run is over.
 */
#include "libscene3d/plans/pdfconverter.h"
#include "testsupport/logcapture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>

using Tavrin::View3d::PdfPlanConverter;

namespace {

// A one-page PDF of the given page size in points, with a second page that must not show.
void writePdf(const QString &path, const QSizeF &points)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    // Without margins width() and height() span the whole page, so the picture size follows from
    // the page size alone.
    writer.setPageMargins(QMarginsF());
    // Declared after the writer, so destroyed before it: the painter ends the document first and
    // the file is complete when the function returns.
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::darkBlue);
    writer.newPage();
    painter.drawText(10, 10, QStringLiteral("second"));
}

// A temporary project folder holding the Misc/Docu subfolder that converted pictures go to; it is
// deleted with the object.
class ConversionProject
{
public:
    ConversionProject() { QDir(m_dir.path()).mkpath(QStringLiteral("Misc/Docu")); }
    // Ends in a slash because callers append "Misc/Docu/..." directly.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};

// Fake converters ahead of the real one on the search path.
class PathWithWrapper
{
public:
    // The old PATH is saved before the body changes it. An empty script selects the case without
    // any converter.
    explicit PathWithWrapper(const QByteArray &script) : m_old(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            // Local to this block, so the script is flushed and closed before anyone runs it;
            // Linux refuses to execute a file that is still open for writing.
            QFile wrapper(m_dir.filePath(QStringLiteral("pdftoppm")));
            wrapper.open(QIODevice::WriteOnly);
            wrapper.write("#!/bin/sh\n" + script + "\n");
            wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The old path stays behind the temporary folder, so the script itself still finds
            // tools such as touch and sleep.
            qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_old);
        } else {
            // Nothing named pdftoppm anywhere on the path.
            qputenv("PATH", m_dir.path().toLocal8Bit());
        }
    }
    // Runs on an early return from a failed check too, so a fake converter does not leak into the
    // next test.
    ~PathWithWrapper() { qputenv("PATH", m_old); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Spies on the three possible outcomes. Create it before start(), because a problem can be
// signalled while start() is still running, as noProject() shows.
struct Signals
{
    explicit Signals(PdfPlanConverter *converter)
        : converted(converter, &PdfPlanConverter::converted),
          problem(converter, &PdfPlanConverter::converterProblem),
          cancelled(converter, &PdfPlanConverter::cancelled)
    { }
    // Returns true at once if a signal has already come, and false after ms milliseconds without
    // one. It does not tell which signal came, so callers check the counts.
    bool waitForAny(int ms = 30000)
    {
        return QTest::qWaitFor(
                [this] { return converted.size() + problem.size() + cancelled.size() > 0; }, ms);
    }
    QSignalSpy converted;
    QSignalSpy problem;
    QSignalSpy cancelled;
};

} // namespace

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once per
// row; the two must agree on column names and types.
class TestPdfConverter : public QObject
{
    Q_OBJECT

private slots:
    void outputPaths_data();
    void outputPaths();
    void convertsTheFirstPage_data();
    void convertsTheFirstPage();
    void keepsAProjectFile();
    void uploadLeavesADocumentOfItsNameAlone();
    void wrappers_data();
    void wrappers();
    void cancelKeepsTheFile_data();
    void cancelKeepsTheFile();
    void noProject();
};

void TestPdfConverter::outputPaths_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<bool>("withoutExtension");
    QTest::addColumn<QString>("expected");
    // pdftoppm appends the ending to its output root itself, which is where a path without one is
    // useful.
    QTest::newRow("root") << "/tmp/x/Plan.pdf" << true << "/p/Misc/Docu/Plan";
    QTest::newRow("png") << "/tmp/x/Plan.pdf" << false << "/p/Misc/Docu/Plan.png";
    QTest::newRow("upper-case ending") << "/tmp/x/Plan.PDF" << false << "/p/Misc/Docu/Plan.png";
    // A bare file name yields the documents folder alone, without any picture name.
    QTest::newRow("no folder") << "Plan.pdf" << false << "/p/Misc/Docu/";
}

void TestPdfConverter::outputPaths()
{
    QFETCH(QString, pdf);
    QFETCH(bool, withoutExtension);
    QFETCH(QString, expected);
    QCOMPARE(PdfPlanConverter::fullPathForImageInProjectDirectory(pdf, "/p/", withoutExtension),
             expected);
}

void TestPdfConverter::convertsTheFirstPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("points");
    // 360 x 216 points are 5 x 3 inches, so 400 x 240 pixels at 80 dots per inch.
    QTest::newRow("plain") << "plan.pdf" << QSizeF(360, 216);
    QTest::newRow("upper-case ending") << "Plan.PDF" << QSizeF(216, 288);
    QTest::newRow("blanks and quotes") << "Lage \"Nord\" 2.pdf" << QSizeF(144, 72);
    QTest::newRow("looks like an option") << "-r.pdf" << QSizeF(72, 72);
    // 80 dots per inch would make 16,000 x 8,000 pixels of this, refused afterwards as too large.
    QTest::newRow("200-inch page") << "site.pdf" << QSizeF(14400, 7200);
    // The height is the limiting side here: 14400 points shrink to 4048 pixels and 3600 points to
    // 1012.
    QTest::newRow("200-inch high page") << "tall.pdf" << QSizeF(3600, 14400);
}

void TestPdfConverter::convertsTheFirstPage()
{
    QFETCH(QString, name);
    QFETCH(QSizeF, points);

    ConversionProject project;
    QTemporaryDir upload;
    const QString pdf = upload.filePath(name);
    writePdf(pdf, points);
    PdfPlanConverter converter;
    Signals spies(&converter);
    QElapsedTimer timer;
    timer.start();
    converter.start(pdf, project.path(), true);
    QVERIFY(spies.waitForAny());
    QCOMPARE(spies.problem.size(), 0);
    QCOMPARE(spies.converted.size(), 1);
    const QString png = spies.converted.first().at(0).toString();
    // completeBaseName() cuts at the last dot, so the blanks and quotes of a name must come
    // through unchanged.
    QCOMPARE(png, project.path() + "Misc/Docu/" + QFileInfo(name).completeBaseName() + ".png");
    // 80 pixels per inch of 72 points, or the longer side at the plan picture's 4048 pixels.
    const double longest = std::max(points.width(), points.height());
    // The limit is reached at 3643.2 points; a 14400-point side gets 4048 / 14400, about 0.28
    // pixels per point.
    const double scale = longest * 80 / 72 <= 4048 ? 80.0 / 72 : 4048 / longest;
    QCOMPARE(QImageReader(png).size(),
             QSize(qRound(points.width() * scale), qRound(points.height() * scale)));
    // The last argument of start() was true, so the upload is gone after a successful conversion.
    QVERIFY(!QFile::exists(pdf));
    // The converters (children of this test, waited for) stayed small and quick.
    rusage children{};
    // On Linux ru_maxrss counts kilobytes, so the limit is 300 MB. It is the largest child waited
    // for since the test program started, earlier rows included.
    getrusage(RUSAGE_CHILDREN, &children);
    QVERIFY2(children.ru_maxrss < 300 * 1024, qPrintable(QString::number(children.ru_maxrss)));
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

void TestPdfConverter::keepsAProjectFile()
{
    ConversionProject project;
    const QString pdf = project.path() + "Misc/Docu/site.pdf";
    writePdf(pdf, QSizeF(72, 72));
    PdfPlanConverter converter;
    Signals spies(&converter);
    // With false as the last argument the PDF stays, and the picture is written beside it.
    converter.start(pdf, project.path(), false);
    QVERIFY(spies.waitForAny());
    QCOMPARE(spies.converted.size(), 1);
    QVERIFY(QFile::exists(project.path() + "Misc/Docu/site.png"));
    QVERIFY(QFile::exists(pdf));
}

void TestPdfConverter::uploadLeavesADocumentOfItsNameAlone()
{
    // The documents folder holds the current plan's picture under the upload's name.
    ConversionProject project;
    const QString current = project.path() + "Misc/Docu/plan.png";
    QImage old(8, 4, QImage::Format_RGB32);
    old.fill(Qt::red);
    QVERIFY(old.save(current));
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    writePdf(pdf, QSizeF(72, 72));
    PdfPlanConverter converter;
    Signals spies(&converter);
    converter.start(pdf, project.path(), true);
    QVERIFY(spies.waitForAny());
    QCOMPARE(spies.converted.size(), 1);
    const QString png = spies.converted.first().at(0).toString();
    QCOMPARE(png, project.path() + "Misc/Docu/plan-1.png");
    // 72 points are one inch, hence 80 x 80 pixels; the old 8 x 4 picture cannot be mistaken for
    // it.
    QCOMPARE(QImageReader(png).size(), QSize(80, 80));
    // QImage comparison also compares formats, and a loaded PNG need not come back as RGB32.
    QCOMPARE(QImage(current).convertToFormat(QImage::Format_RGB32), old);
    QVERIFY(!QFile::exists(pdf));
}

void TestPdfConverter::wrappers_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QString>("logged");

    // A plain non-zero exit still ends in converted, with no error logged, although the script
    // wrote no picture.
    QTest::newRow("converter fails") << QByteArray("exit 1") << 1 << 0 << QString();
    QTest::newRow("converter missing") << QByteArray() << 0 << 1 << QString();
    // The shell kills itself with signal 11, so the process ends by a crash instead of an exit,
    // and 11 is the number in the message.
    QTest::newRow("converter crashes")
            << QByteArray("kill -SEGV $$") << 0 << 1
            << "Failed to execute PDF to PNG conversion command (exit code was 11): pdftoppm -r 80 "
               "-png -singlefile \"";
}

void TestPdfConverter::wrappers()
{
    QFETCH(QByteArray, script);
    QFETCH(int, converted);
    QFETCH(int, problems);
    QFETCH(QString, logged);

    ConversionProject project;
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    writePdf(pdf, QSizeF(72, 72));
    // Set up before the converter and so destroyed after it: PATH stays changed for the
    // converter's whole life.
    PathWithWrapper path(script);
    LogCapture log;
    PdfPlanConverter converter;
    Signals spies(&converter);
    converter.start(pdf, project.path(), true);
    QVERIFY(spies.waitForAny());
    // Late second reports would come within this.
    QTest::qWait(300);
    QCOMPARE(spies.converted.size(), converted);
    QCOMPARE(spies.problem.size(), problems);
    QCOMPARE(spies.cancelled.size(), 0);
    // Without a picture the upload stays.
    QVERIFY(QFile::exists(pdf));
    const QStringList errors = log.texts("[Log][error  ]", "Tavrin::BackgroundImagePdf");
    if (logged.isEmpty()) {
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(errors.size(), 1);
        // Only the beginning is compared; the test's files lie in temporary folders whose names
        // change with each run.
        QVERIFY2(errors.first().startsWith(logged), qPrintable(errors.first()));
    }
}

void TestPdfConverter::cancelKeepsTheFile_data()
{
    QTest::addColumn<bool>("whileConverting");
    QTest::newRow("while the page is measured") << false;
    QTest::newRow("while the page is converted") << true;
}

void TestPdfConverter::cancelKeepsTheFile()
{
    QFETCH(bool, whileConverting);
    ConversionProject project;
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    writePdf(pdf, QSizeF(72, 72));
    const QString started = upload.filePath(QStringLiteral("started"));
    // The marker file shows that the converter has begun. exec turns the shell into sleep, so
    // ending that one process leaves no child behind, and 60 seconds outlast the waits here.
    PathWithWrapper path("touch '" + started.toUtf8() + "'; exec sleep 60");
    PdfPlanConverter converter;
    Signals spies(&converter);
    converter.start(pdf, project.path(), true);
    QVERIFY(converter.isRunning());
    if (whileConverting)
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(started); }, 30000));
    converter.cancel();
    // Asking twice must still give a single cancelled signal.
    converter.cancel();
    QVERIFY(spies.waitForAny());
    QTest::qWait(300);
    QCOMPARE(spies.cancelled.size(), 1);
    QCOMPARE(spies.problem.size(), 0);
    QCOMPARE(spies.converted.size(), 0);
    QVERIFY(QFile::exists(pdf));
    // A cancelled measuring starts no converter.
    QCOMPARE(QFile::exists(started), whileConverting);
    // Nothing is left to cancel.
    converter.cancel();
    QTest::qWait(100);
    QCOMPARE(spies.cancelled.size(), 1);
}

void TestPdfConverter::noProject()
{
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    writePdf(pdf, QSizeF(72, 72));
    QTemporaryDir workingFolder;
    const QString previous = QDir::currentPath();
    // An empty project path could turn output paths into relative ones, so the current folder is a
    // fresh one in which stray files would show.
    QDir::setCurrent(workingFolder.path());
    PdfPlanConverter converter;
    Signals spies(&converter);
    converter.start(pdf, QString(), true);
    // Restored before the first check, since a failing check leaves the function at once.
    QDir::setCurrent(previous);
    // There is no wait before this: the problem has to be signalled within start() itself.
    QCOMPARE(spies.problem.size(), 1);
    QVERIFY(!converter.isRunning());
    QVERIFY(QDir(workingFolder.path())
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                    .isEmpty());
    QVERIFY(QFile::exists(pdf));
}

QTEST_MAIN(TestPdfConverter)
#include "tst_pdfconverter.moc"
