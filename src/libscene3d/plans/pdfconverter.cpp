#include "libscene3d/plans/pdfconverter.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace Tavrin::View3d {

namespace {

const QString &pdfLogSource()
{
    static const QString source = QStringLiteral("Tavrin::BackgroundImagePdf");
    return source;
}

// pdftoppm ends at once on SIGTERM; one that does not is killed after this.
constexpr int terminateGraceMs = 5000;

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

    // Absolute paths: a file name never reads as an option of the converter.
    const QString pdf = QFileInfo(pdfPath).absoluteFilePath();
    const QString outputRoot =
            QFileInfo(fullPathForImageInProjectDirectory(pdfPath, projectPath, true))
                    .absoluteFilePath();
    const QStringList arguments{QStringLiteral("-r"),
                                QStringLiteral("80"),
                                QStringLiteral("-png"),
                                QStringLiteral("-singlefile"),
                                pdf,
                                outputRoot};
    m_command =
            QStringLiteral("pdftoppm -r 80 -png -singlefile \"%1\" \"%2\"").arg(pdf, outputRoot);

    m_process = new QProcess;
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &PdfPlanConverter::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &PdfPlanConverter::onError);
    m_process->start(QStringLiteral("pdftoppm"), arguments);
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
    else
        emit converterProblem();
}

void PdfPlanConverter::onFinished(int exitCode, QProcess::ExitStatus status)
{
    const bool cancelledBefore = m_cancelled;
    release();
    if (cancelledBefore) {
        emit cancelled();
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
    const QString png = fullPathForImageInProjectDirectory(m_pdfPath, m_projectPath, false);
    // Only the loader's own copy goes, and only once the picture it turned into is there.
    if (m_removeSource && exitCode == 0 && QFileInfo(png).isFile() && !QFile::remove(m_pdfPath)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, pdfLogSource(),
                QStringLiteral("Failed to remove pdf file: \"%1\"").arg(m_pdfPath));
    }
    emit converted(png);
}

} // namespace Tavrin::View3d
