#include "libscene3d/plans/pdfconverter.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libscene3d/plans/planfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Tavrin::View3d {

namespace {

const QString &pdfLogSource()
{
    static const QString source = QStringLiteral("Tavrin::BackgroundImagePdf");
    return source;
}

// pdftoppm ends at once on SIGTERM; one that does not is killed after this.
constexpr int terminateGraceMs = 5000;

// The resolution of ordinary pages, and the longest side the plan picture may have.
constexpr double planDotsPerInch = 80.0;
constexpr int maximumPlanPixels = 4048;

// The first page's longest side in points, from pdfinfo's media box line; 0 when none is told.
double longestSideInPoints(const QByteArray &pdfinfoOutput)
{
    for (const QByteArray &line : pdfinfoOutput.split('\n')) {
        const int at = line.indexOf("MediaBox:");
        if (!line.startsWith("Page") || at < 0)
            continue;
        const QList<QByteArray> corners = line.mid(at + 9).simplified().split(' ');
        if (corners.size() != 4)
            return 0.0;
        double box[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            box[i] = corners[i].toDouble(&ok);
            if (!ok || !std::isfinite(box[i]))
                return 0.0;
        }
        return std::max(std::fabs(box[2] - box[0]), std::fabs(box[3] - box[1]));
    }
    return 0.0;
}

} // namespace

PdfPlanConverter::PdfPlanConverter(QObject *parent) : QObject(parent) { }

PdfPlanConverter::~PdfPlanConverter()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(terminateGraceMs);
        delete m_process;
    }
}

QString PdfPlanConverter::fullPathForImageInProjectDirectory(const QString &path,
                                                             const QString &projectPath,
                                                             bool withoutExtension)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    QString name = parts.size() < 2 ? QString() : parts.last();
    const int at = name.lastIndexOf(QLatin1String(".pdf"), -1, Qt::CaseInsensitive);
    if (at >= 0)
        name.replace(at, 4, QStringLiteral(".png"));
    if (withoutExtension)
        name.chop(4);
    return projectPath + Database::CFileSystemNames::documentationPathPart() + name;
}

void PdfPlanConverter::start(const QString &pdfPath, const QString &projectPath, bool removeSource)
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(terminateGraceMs);
        delete m_process;
        m_process = nullptr;
    }
    m_pdfPath = pdfPath;
    m_projectPath = projectPath;
    m_removeSource = removeSource;
    m_cancelled = false;
    // Without a project the PNG would land under the program's working folder.
    if (projectPath.isEmpty()) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, pdfLogSource(),
                                     QStringLiteral("No active project for the PDF plan ")
                                             + pdfPath);
        emit converterProblem();
        return;
    }

    // The page's size first: at 80 dots per inch a large page would make a picture of
    // gigabytes, only to be refused as too large.
    m_measuring = true;
    startProcess(QStringLiteral("pdfinfo"),
                 {QStringLiteral("-box"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"),
                  QFileInfo(pdfPath).absoluteFilePath()});
}

void PdfPlanConverter::startProcess(const QString &program, const QStringList &arguments)
{
    m_process = new QProcess;
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &PdfPlanConverter::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &PdfPlanConverter::onError);
    m_process->start(program, arguments);
}

void PdfPlanConverter::startRendering(double longestSide)
{
    m_measuring = false;
    // Absolute paths: a file name never reads as an option of the converter.
    const QString pdf = QFileInfo(m_pdfPath).absoluteFilePath();
    m_pngPath = fullPathForImageInProjectDirectory(m_pdfPath, m_projectPath, false);
    QString root = fullPathForImageInProjectDirectory(m_pdfPath, m_projectPath, true);
    // An upload never writes over a document of its name (the current plan's picture, say):
    // that file stays whole until the new plan is confirmed, and a Cancel keeps it.
    if (m_removeSource && m_pngPath.endsWith(QLatin1String(".png"))
        && QFileInfo::exists(m_pngPath)) {
        m_pngPath = PlanFiles::freeNameBeside(m_pngPath);
        root = m_pngPath.chopped(4);
    }
    const QString outputRoot = QFileInfo(root).absoluteFilePath();
    // Ordinary pages at 80 dots per inch; a larger one scaled down so that its longer side
    // fits the plan picture (a hair under, as the converter rounds up); an unknown one scaled
    // to fit.
    QStringList size;
    if (longestSide > 0.0 && longestSide * planDotsPerInch / 72.0 <= maximumPlanPixels) {
        size = QStringList{QStringLiteral("-r"), QStringLiteral("80")};
    } else if (longestSide > 0.0) {
        const double dpi = maximumPlanPixels * 72.0 / longestSide * (1.0 - 1e-6);
        size = QStringList{QStringLiteral("-r"), QString::number(dpi, 'f', 6)};
    } else {
        size = QStringList{QStringLiteral("-scale-to"), QString::number(maximumPlanPixels)};
    }
    const QStringList arguments =
            size
            + QStringList{QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, outputRoot};
    m_command = QStringLiteral("pdftoppm %1 -png -singlefile \"%2\" \"%3\"")
                        .arg(size.join(QLatin1Char(' ')), pdf, outputRoot);
    startProcess(QStringLiteral("pdftoppm"), arguments);
}

void PdfPlanConverter::cancel()
{
    if (!m_process || m_cancelled)
        return;
    m_cancelled = true;
    m_process->terminate();
    QTimer::singleShot(terminateGraceMs, m_process, &QProcess::kill);
}

void PdfPlanConverter::release()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
}

void PdfPlanConverter::onError(QProcess::ProcessError error)
{
    // A crash is reported once, by the finish.
    if (error == QProcess::Crashed || error == QProcess::ReadError || error == QProcess::WriteError
        || error == QProcess::Timedout)
        return;
    const bool cancelledBefore = m_cancelled;
    release();
    if (cancelledBefore)
        emit cancelled();
    else if (m_measuring)
        startRendering(0.0); // without pdfinfo the converter measures the page itself
    else
        emit converterProblem();
}

void PdfPlanConverter::onFinished(int exitCode, QProcess::ExitStatus status)
{
    const bool cancelledBefore = m_cancelled;
    const QByteArray measured =
            m_measuring && m_process ? m_process->readAllStandardOutput() : QByteArray();
    release();
    if (cancelledBefore) {
        emit cancelled();
        return;
    }
    if (m_measuring) {
        startRendering(status == QProcess::NormalExit && exitCode == 0
                               ? longestSideInPoints(measured)
                               : 0.0);
        return;
    }
    if (status == QProcess::CrashExit) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, pdfLogSource(),
                QStringLiteral(
                        "Failed to execute PDF to PNG conversion command (exit code was %1): %2")
                        .arg(exitCode)
                        .arg(m_command));
        emit converterProblem();
        return;
    }
    const QString png = m_pngPath;
    // Only the loader's own copy goes, and only once the picture it turned into is there.
    if (m_removeSource && exitCode == 0 && QFileInfo(png).isFile() && !QFile::remove(m_pdfPath)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, pdfLogSource(),
                QStringLiteral("Failed to remove pdf file: \"%1\"").arg(m_pdfPath));
    }
    emit converted(png);
}

} // namespace Tavrin::View3d
