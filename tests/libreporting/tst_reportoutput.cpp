#include "outsidetools.h"
#include "reportfixture.h"
#include "reportsetups.h"

#include "../testsupport/filesizelimit.h"
#include "../testsupport/logcapture.h"
#include "libreporting/creportgenerator.h"
#include "libreporting/generator/creportgeneratorworker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <unistd.h>

// What a finished report run leaves: a whole file or an error, the previous report kept until
// its successor is whole, every word of a long text and pages that stay XML.

using namespace Tavrin::Reporting;
using Configurator = CDefaultReportConfigurator;

namespace {

// Distinct words, so that a lost one shows.
QString longText(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << QStringLiteral("q%1").arg(i, 4, 10, QLatin1Char('0'));
    return list.join(QLatin1Char(' '));
}

constexpr int LongTextWords = 1600;

// A 9,600 character observation, one with control characters and a measurement point no pipe
// can have.
QString moreRows()
{
    return QStringLiteral("UPDATE SECOBS SET OBS_Observation = '%1' WHERE OBS_PK = 'oa1';"
                          "UPDATE SECOBS SET OBS_Observation = 'Break' || char(1) || 'x' || "
                          "char(27) || 'y' WHERE OBS_PK = 'oa2';"
                          "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, "
                          "MP_State, MP_SortOrder) VALUES ('mp4','mea',7,1e300,0,4);")
            .arg(longText(LongTextWords));
}

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool qpdfAccepts(const QString &pdf)
{
    int exitCode = -1;
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    return exitCode == 0;
}

// Runs a report of forty pages and prints the pass it begins, until it is killed.
int runChild(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    RunProjectFixture fixture;
    if (!QDir().mkpath(arguments.value(2)) || !fixture.setUp(arguments.value(2)))
        return 2;
    QScopedPointer<CReportSetup> setup(manyPartsReportSetup(fixture, arguments.value(3), 40));
    CReportGeneratorWorker worker;
    QObject::connect(&worker, &CReportGeneratorWorker::passStarted, [](int pass) {
        std::printf("pass %d\n", pass);
        std::fflush(stdout);
    });
    const bool made = worker.run(setup.data());
    std::printf("done\n");
    std::fflush(stdout);
    fixture.tearDown();
    return made ? 0 : 3;
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullDiskIsNeverReady_data();
    void fullDiskIsNeverReady();
    void fullTmpfsIsNeverReady_data();
    void fullTmpfsIsNeverReady();
    void cancelKeepsThePreviousReport_data();
    void cancelKeepsThePreviousReport();
    void killInTheLastPassKeepsThePreviousReport();
    void unwritableFolderEndsInTheNumberingPass();
    void longTextKeepsEveryWordAboveTheFooter();
    void svgPagesStayXml();
    void absurdMeasurementPointIsLeftOut();
    void inclinationLegendClearsTheNodeNames();

private:
    QString makeReport(const QString &name, int validatorParts);

    QTemporaryDir m_dir;
    RunProjectFixture m_fixture;
};

void TestReportOutput::initTestCase()
{
    qRegisterMetaType<CReportGenerator::Error>();
    QVERIFY(m_fixture.setUp(m_dir.path(), moreRows()));
}

void TestReportOutput::cleanupTestCase()
{
    m_fixture.tearDown();
}

// A whole report of the many-parts set-up under the name; its path.
QString TestReportOutput::makeReport(const QString &name, int validatorParts)
{
    const QString pdf = m_dir.filePath(name);
    QScopedPointer<CReportSetup> setup(manyPartsReportSetup(m_fixture, pdf, validatorParts));
    CReportGeneratorWorker worker;
    if (!worker.run(setup.data()) || !qpdfAccepts(pdf))
        return QString();
    return pdf;
}

void TestReportOutput::fullDiskIsNeverReady_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("previous");
    QTest::newRow("a tenth fits") << 0.1 << false;
    QTest::newRow("half fits") << 0.5 << false;
    QTest::newRow("all but the end fits") << 0.995 << false;
    QTest::newRow("half fits, a report stands") << 0.5 << true;
}

// The file-size limit makes writes fall short as a full disk does.
void TestReportOutput::fullDiskIsNeverReady()
{
    QFETCH(double, share);
    QFETCH(bool, previous);
    const QString whole = makeReport(QStringLiteral("whole.pdf"), 3);
    QVERIFY(!whole.isEmpty());
    const qint64 size = QFileInfo(whole).size();
    const QString pdf = m_dir.filePath(QStringLiteral("full.pdf"));
    QFile::remove(pdf);
    QByteArray before;
    if (previous) {
        QVERIFY(QFile::copy(whole, pdf));
        before = fileBytes(pdf);
    }
    QScopedPointer<CReportSetup> setup(manyPartsReportSetup(m_fixture, pdf, 3));
    CReportGeneratorWorker worker;
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    QSignalSpy failed(&worker, &CReportGeneratorWorker::errorOccurred);
    bool made = true;
    {
        FileSizeLimit limit(rlim_t(size * share));
        QVERIFY(limit.active());
        made = worker.run(setup.data());
    }
    QVERIFY(!made);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<CReportGenerator::Error>(),
             CReportGenerator::ErrorInternal);
    if (previous) {
        QCOMPARE(fileBytes(pdf), before);
    } else {
        QVERIFY(!QFile::exists(pdf));
    }
    // Nothing half-written is left beside it.
    QCOMPARE(
            QDir(m_dir.path()).entryList({QStringLiteral("full.pdf*")}, QDir::Files | QDir::Hidden),
            previous ? QStringList{QStringLiteral("full.pdf")} : QStringList());
}

void TestReportOutput::fullTmpfsIsNeverReady_data()
{
    QTest::addColumn<double>("share");
    QTest::newRow("a third fits") << 0.33;
    QTest::newRow("most fits") << 0.9;
}

// A real full disk: a small tmpfs, where the test may mount one (root, a kernel that lets it).
void TestReportOutput::fullTmpfsIsNeverReady()
{
    QFETCH(double, share);
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");
    const QString whole = makeReport(QStringLiteral("whole.pdf"), 3);
    QVERIFY(!whole.isEmpty());
    const qint64 size = QFileInfo(whole).size();
    const QString disk = m_dir.filePath(QStringLiteral("tmpfs"));
    QVERIFY(QDir().mkpath(disk));
    const qint64 room = qMax<qint64>(4096, qint64(size * share) / 4096 * 4096);
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=%1").arg(room), QStringLiteral("tmpfs"), disk})
        != 0)
        QSKIP("no tmpfs can be mounted here");
    const QString pdf = disk + QStringLiteral("/report.pdf");
    QScopedPointer<CReportSetup> setup(manyPartsReportSetup(m_fixture, pdf, 3));
    CReportGeneratorWorker worker;
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    QSignalSpy failed(&worker, &CReportGeneratorWorker::errorOccurred);
    const bool made = worker.run(setup.data());
    const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    const bool accepted = QFile::exists(pdf) && qpdfAccepts(pdf);
    QProcess::execute(QStringLiteral("umount"), {disk});
    QVERIFY(!made);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!accepted);
    QCOMPARE(left, QStringList());
}

void TestReportOutput::cancelKeepsThePreviousReport_data()
{
    QTest::addColumn<int>("pass");
    QTest::newRow("numbering pass") << 2;
    QTest::newRow("final pass") << 3;
}

void TestReportOutput::cancelKeepsThePreviousReport()
{
    QFETCH(int, pass);
    const QString pdf = makeReport(QStringLiteral("previous.pdf"), 2);
    QVERIFY(!pdf.isEmpty());
    const QByteArray before = fileBytes(pdf);
    QScopedPointer<CReportSetup> setup(manyPartsReportSetup(m_fixture, pdf, 6));
    CReportGeneratorWorker worker;
    QSignalSpy cancelled(&worker, &CReportGeneratorWorker::cancelled);
    connect(&worker, &CReportGeneratorWorker::passStarted, &worker, [&](int started) {
        if (started == pass)
            QMetaObject::invokeMethod(&worker, "cancel", Qt::QueuedConnection);
    });
    QVERIFY(!worker.run(setup.data()));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(fileBytes(pdf), before);
    QVERIFY(qpdfAccepts(pdf));
}

// A child makes a report of forty pages over the previous one and is killed at a random moment
// of its last pass: the name holds the previous report or, when the kill came after the last
// rename, the new one, whole either way.
void TestReportOutput::killInTheLastPassKeepsThePreviousReport()
{
    const QString pdf = makeReport(QStringLiteral("killed.pdf"), 1);
    QVERIFY(!pdf.isEmpty());
    const QByteArray before = fileBytes(pdf);
    QRandomGenerator random(69);
    int keptPrevious = 0;
    // Each kill that came after the end of the pass halves the span the next one falls in: on a
    // loaded machine the last pass can take far less than the one before.
    int tooLate = 0;
    // Four rounds, and more while none has killed the pass before its end.
    for (int round = 0; round < 4 || (keptPrevious == 0 && round < 12); ++round) {
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("reportoutput"), QStringLiteral("--child"),
                     m_dir.filePath(QStringLiteral("child%1").arg(round)), pdf});
        QVERIFY(child.waitForStarted(10000));
        // The kill falls within the last pass whatever the machine's speed: that pass takes
        // about as long as the one before.
        QByteArray output;
        QElapsedTimer numbering;
        qint64 numberingMs = -1;
        while (!output.contains("pass 3\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(20);
            output += child.readAllStandardOutput();
            if (output.contains("pass 2\n") && !numbering.isValid())
                numbering.start();
        }
        QVERIFY2(output.contains("pass 3\n"), output.constData());
        numberingMs = numbering.isValid() ? numbering.elapsed() : 0;
        QThread::msleep(random.bounded(int(qMax<qint64>(1, (numberingMs * 9 / 10) >> tooLate))));
        child.kill();
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        QVERIFY(qpdfAccepts(pdf));
        const QByteArray after = fileBytes(pdf);
        if (after == before) {
            ++keptPrevious;
        } else {
            // The kill may fall between the last rename and the child's "done": a replaced
            // report must then be the whole new one.
            QCOMPARE(pdfPageCount(pdf), 43);
            // Each round starts over the same previous report.
            QFile restored(pdf);
            QVERIFY(restored.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(restored.write(before), qint64(before.size()));
            restored.close();
            ++tooLate;
        }
    }
    QVERIFY(keptPrevious > 0);
}

// Before, the run went on to read the contents of the broken-off pass and reported 0xA0105.
void TestReportOutput::unwritableFolderEndsInTheNumberingPass()
{
    const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QScopedPointer<CReportSetup> setup(
            manyPartsReportSetup(m_fixture, blocker + QStringLiteral("/report.pdf"), 2));
    CReportGeneratorWorker worker;
    QSignalSpy failed(&worker, &CReportGeneratorWorker::errorOccurred);
    QList<int> passes;
    connect(&worker, &CReportGeneratorWorker::passStarted, &worker,
            [&](int pass) { passes << pass; });
    QVERIFY(!worker.run(setup.data()));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(CReportGenerator::createErrorCode(
                     failed.first().first().value<CReportGenerator::Error>())
                     .errorCode(),
             0xA0101u);
    QCOMPARE(passes, (QList<int>{1, 2}));
}

// The section summary grows with the text and goes on over the next pages; the pipe graph's
// fixed cell shows that its text goes on. No word is painted below a footer.
void TestReportOutput::longTextKeepsEveryWordAboveTheFooter()
{
    const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QScopedPointer<CReportSetup> setup(
            fullReportSetup(m_fixture, pdf, Configurator::OutputTypePDF));
    CReportGeneratorWorker worker;
    QVERIFY(worker.run(setup.data()));
    QVERIFY(qpdfAccepts(pdf));
    const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QStringList missing;
    for (const QString &word : longText(LongTextWords).split(QLatin1Char(' '))) {
        if (!text.contains(word))
            missing << word;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 words lost, the first %2")
                                                   .arg(missing.size())
                                                   .arg(missing.value(0))));
    QVERIFY(text.contains(QChar(0x2026)));
    // A whole metre prints with its places in the photo caption.
    QStringList pages = text.split(QLatin1Char('\f'));
    bool caption = false;
    for (const QString &page : pages) {
        if (page.contains(QLatin1String("SA_2.jpg")))
            caption = caption || page.contains(QLatin1String("8.00"));
    }
    QVERIFY(caption);

    // Word boxes in points: every word of the long text ends above the footer (297 mm less the
    // bottom margin and the footer, 10 mm each).
    const QString boxes = QString::fromUtf8(runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const double footerTop = (297.0 - 20.0) / 25.4 * 72.0;
    const QRegularExpression word(QStringLiteral(
            "<word xMin=\"[^\"]+\" yMin=\"[^\"]+\" xMax=\"[^\"]+\" yMax=\"([^\"]+)\">"
            "(q\\d{4})</word>"));
    int seen = 0;
    auto matches = word.globalMatch(boxes);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QVERIFY2(match.captured(1).toDouble() <= footerTop + 0.5,
                 qPrintable(match.captured(2) + QStringLiteral(" at ") + match.captured(1)));
        ++seen;
    }
    QVERIFY(seen >= LongTextWords);
}

void TestReportOutput::svgPagesStayXml()
{
    QDir dir(m_dir.filePath(QStringLiteral("svg")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    QScopedPointer<CReportSetup> setup(fullReportSetup(
            m_fixture, dir.filePath(QStringLiteral("Report.svg")), Configurator::OutputTypeSVG));
    CReportGeneratorWorker worker;
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    QVERIFY(worker.run(setup.data()));
    const QStringList files = ready.first().first().toStringList();
    QVERIFY(files.size() > 5);
    bool marked = false;
    for (const QString &file : files) {
        int exitCode = -1;
        runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(file));
        marked = marked || fileBytes(file).contains("Break\xEF\xBF\xBDx\xEF\xBF\xBDy");
    }
    QVERIFY(marked);
    // Made beside and moved in: no staging folder is left.
    QCOMPARE(dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestReportOutput::absurdMeasurementPointIsLeftOut()
{
    LogCapture log;
    const QString pdf = m_dir.filePath(QStringLiteral("inclination.pdf"));
    QScopedPointer<CReportSetup> setup(
            fullReportSetup(m_fixture, pdf, Configurator::OutputTypePDF));
    CReportGeneratorWorker worker;
    QVERIFY(worker.run(setup.data()));
    const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\b(nan|inf)\\b"),
                                              QRegularExpression::CaseInsensitiveOption)));
    QCOMPARE(log.linesContaining(QStringLiteral("Measurement point 4 of 4 left out")).size(), 1);
    // A column the template lacks is logged once in the run, not once per row (the fixture's
    // observations have no program view).
    QCOMPARE(log.linesContaining(QStringLiteral("Cannot find program view for ObjectType")).size(),
             1);
    const QStringList resolver = log.linesContaining(QStringLiteral("[ColumnNameResolver]"));
    QVERIFY(!resolver.isEmpty());
    for (const QString &line : resolver)
        QCOMPARE(log.linesContaining(line.mid(line.indexOf(QLatin1String("[ColumnNameResolver]"))))
                         .size(),
                 1);
}

// The word boxes of the first page that holds the marker word, as pdftotext -bbox gives them.
static QList<QPair<QString, QRectF>> pageWords(const QString &pdf, const QString &marker)
{
    const QString boxes = QString::fromUtf8(runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" yMax=\"([^\"]+)\">"
            "([^<]*)</word>"));
    for (const QString &page : boxes.split(QStringLiteral("<page "))) {
        if (!page.contains(QStringLiteral(">") + marker + QStringLiteral("<")))
            continue;
        QList<QPair<QString, QRectF>> words;
        auto matches = word.globalMatch(page);
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            words.append({m.captured(5),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return words;
    }
    return {};
}

// Before, the legend of the chart covered the end node's name.
void TestReportOutput::inclinationLegendClearsTheNodeNames()
{
    const QString pdf = m_dir.filePath(QStringLiteral("legend.pdf"));
    QScopedPointer<CReportSetup> setup(
            fullReportSetup(m_fixture, pdf, Configurator::OutputTypePDF));
    CReportGeneratorWorker worker;
    QVERIFY(worker.run(setup.data()));
    const auto words = pageWords(pdf, QStringLiteral("Inclination"));
    QVERIFY(!words.isEmpty());
    QList<QRectF> nodes;
    QList<QRectF> legend;
    for (const auto &word : words) {
        if (word.first == QLatin1String("S12") || word.first == QLatin1String("S13"))
            nodes << word.second;
        // "Pipe" stands in the company header as well.
        if (word.first.startsWith(QLatin1String("Meas.Inc"))
            || word.first == QLatin1String("Calc.Alt"))
            legend << word.second;
    }
    QCOMPARE(nodes.size(), 2);
    QCOMPARE(legend.size(), 2);
    for (const QRectF &node : qAsConst(nodes)) {
        for (const QRectF &entry : qAsConst(legend))
            QVERIFY2(!node.intersects(entry),
                     qPrintable(
                             QStringLiteral("%1,%2 under the legend").arg(node.x()).arg(node.y())));
    }
}

static int corvaneTestMain_TestReportOutput(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QTEST_MAIN_IMPL(TestReportOutput)
}
CORVANE_TEST_REGISTRATION(TestReportOutput)

#include "tst_reportoutput.moc"
