/*
 * Renders the parts of a report set-up as one document, in passes that feed each other through a
 * contents scratch file. Pass 1 runs only with a table of contents and lays it out last, when the
 * entries of the other parts are known. Pass 2 renders in the final order with those entries and
 * discards its output, and pass 3 reads the page numbers pass 2 wrote and makes the real files.
 * The part reports are made once and reused, while each pass gets a new root report. Each step
 * signals its own failure, so run() just stops at the first one.
 */
#include "libreporting/generator/creportgeneratorworker.h"

#include "liblogging/clogger.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/creportcontentnames.h"
#include "libreporting/generator/creportfactory.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportnulloutput.h"
#include "libreporting/kit/ncreportpdfwriteroutput.h"
#include "libreporting/kit/ncreportsvgoutput.h"
#include "libreporting/setups/creportpartsetup.h"
#include "libreporting/toc/ctableofcontentsdata.h"
#include "libreporting/toc/ctableofcontentsdatasource.h"
#include "libreporting/toc/ctableofcontentsfile.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace Tavrin::Reporting {

namespace {

const QString WorkerLogSource = QStringLiteral("ReportGenerator");

void logWorker(Logging::CLogger::LogLevel level, const QString &text)
{
    Logging::CLogger::logMessage(level, WorkerLogSource, text);
}

} // namespace

CReportGeneratorWorker::CReportGeneratorWorker(QObject *parent) : QObject(parent) { }

CReportGeneratorWorker::~CReportGeneratorWorker()
{
    deleteReportParts();
}

// The part reports outlive the roots they are batched under. They stay after a run has ended,
// until the next run, clear() or the destructor.
void CReportGeneratorWorker::deleteReportParts()
{
    qDeleteAll(m_reportParts);
    m_reportParts.clear();
}

void CReportGeneratorWorker::clear()
{
    // The cache is kept from run to run, so a layout file changed on disk is read again only after
    // this call.
    m_layoutCache.clear();
    deleteReportParts();
}

void CReportGeneratorWorker::cancel()
{
    // The mark is what later tells a cancelled pass from a failed one: both come back as not
    // rendered.
    m_cancelled = true;
    if (m_currentReport)
        m_currentReport->cancel();
}

void CReportGeneratorWorker::onPageProgress(int page)
{
    // After pass 1 this holds the last page of the document, from which setup2ndPass() works out
    // the length of the contents. Later passes must not overwrite it.
    if (m_pass == 1)
        m_currentPage = page;
    // The request may come from another thread, but the report is cancelled here, in the thread
    // that renders it. The second test keeps later pages from cancelling again.
    if (m_cancelRequested.loadAcquire() != 0 && !m_cancelled)
        cancel();
}

void CReportGeneratorWorker::endRun()
{
    m_pass = 0;
    m_reportSetup = nullptr;
    m_tocIndex = -1;
    m_currentPage = 0;
    m_tocFileName.clear();
    // Dropping the folder object deletes the folder with the scratch file in it.
    m_tocDir.reset();
}

bool CReportGeneratorWorker::run(const CReportSetup *pReportSetup)
{
    // The reports of the previous run go first, as their index and scratch file name no longer
    // hold.
    deleteReportParts();
    m_tocIndex = -1;
    if (!pReportSetup) {
        emit errorOccurred(CReportGenerator::ErrorInternal);
        return false;
    }
    if (!validateReportSetup(pReportSetup)) {
        emit errorOccurred(CReportGenerator::ErrorInvalidReportSetup);
        return false;
    }
    // A set-up without parts is a success with an empty file list, not an error.
    if (pReportSetup->reportPartCount() == 0) {
        emit outputReady(QStringList());
        return true;
    }
    // The set-up is borrowed: it must stay alive until endRun() clears the pointer.
    m_reportSetup = pReportSetup;
    // Overwrites the mark of the previous run, yet keeps a cancel requested between the start of
    // the thread and this line.
    m_cancelled = m_cancelRequested.loadAcquire() != 0;
    CColumnNameResolver::beginRun();
    m_tocDir.reset(new QTemporaryDir);
    if (!m_tocDir->isValid()) {
        logWorker(
                Logging::CLogger::Error,
                QStringLiteral("No folder for the contents file: %1").arg(m_tocDir->errorString()));
        endRun();
        emit errorOccurred(CReportGenerator::ErrorGeneratingTableOfContents);
        return false;
    }
    m_tocFileName = m_tocDir->filePath(QStringLiteral("TavrinTOC.txt"));
    if (!setup1stPass()) {
        endRun();
        return false;
    }
    // The factory made no report for any part, which also ends as a success without files.
    if (m_reportParts.isEmpty()) {
        endRun();
        emit outputReady(QStringList());
        return true;
    }
    if (onlyTableOfContentsPrinted()) {
        endRun();
        emit outputReady(QStringList());
        return true;
    }
    // The chain stops at the first step that returns false. That step has already sent its signal,
    // so nothing more is emitted here.
    const bool result = run1stPass() && setup2ndPass() && run2ndPass() && run3ndPass();
    endRun();
    return result;
}

bool CReportGeneratorWorker::runComposed(const std::function<CReportSetup *()> &compose)
{
    // An empty function and a composition that returns null both reach run() as a null set-up. The
    // owning pointer keeps a real one alive until run() has returned.
    const std::unique_ptr<CReportSetup> setup(compose ? compose() : nullptr);
    return run(setup.get());
}

bool CReportGeneratorWorker::validateReportSetup(const CReportSetup *setup) const
{
    return !setup->fileName().isEmpty();
}

bool CReportGeneratorWorker::setup1stPass()
{
    // All layouts are read before the first report is made, so an unreadable one ends the run with
    // nothing built.
    for (int i = 0; i < m_reportSetup->reportPartCount(); ++i) {
        if (!loadReportLayoutFiles(m_reportSetup->reportPartSetup(i))) {
            emit errorOccurred(CReportGenerator::ErrorLoadingReportLayoutFile);
            return false;
        }
    }
    if (!removeTocFile()) {
        emit errorOccurred(CReportGenerator::ErrorGeneratingTableOfContents);
        return false;
    }
    for (int i = 0; i < m_reportSetup->reportPartCount(); ++i)
        createReportParts(m_reportSetup->reportPartSetup(i));
    // The contents part goes to the end for pass 1, so the others have written their entries when
    // it is laid out. With cover, contents, sections and photos the index is 1 and the order
    // becomes cover, sections, photos, contents; m_tocIndex keeps the 1 for the way back.
    if (m_tocIndex >= 0 && m_tocIndex < m_reportParts.size())
        m_reportParts.move(m_tocIndex, m_reportParts.size() - 1);
    return true;
}

// A part and its sub-report parts; every layout that cannot be read fails the run, so no part
// goes missing from the document unnoticed.
bool CReportGeneratorWorker::loadReportLayoutFiles(const CReportPartSetup *partSetup)
{
    if (!partSetup)
        return false;
    const QString fileName = partSetup->layoutFileName();
    // An empty cached text counts as not cached, so such a file is opened again for the next part
    // that uses it.
    bool loaded = !m_layoutCache.value(fileName).isEmpty();
    if (!loaded) {
        const QString xml = reportDefXmlFromFile(fileName, &loaded);
        if (loaded)
            m_layoutCache.insert(fileName, xml);
        else
            logWorker(Logging::CLogger::Error,
                      QStringLiteral("Report layout file cannot be read: \"%1\"").arg(fileName));
    }
    // The recursive call stands before the && so that it runs even after a failure, and every
    // unreadable layout of the tree gets its own log line.
    for (int i = 0; i < partSetup->subReportPartCount(); ++i)
        loaded = loadReportLayoutFiles(partSetup->subReportPart(i)) && loaded;
    return loaded;
}

QString CReportGeneratorWorker::reportDefXmlFromFile(const QString &fileName, bool *ok)
{
    QFile file(fileName);
    // Success is reported apart from the text, since a readable but empty file gives an empty
    // string too.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return QString();
    }
    *ok = true;
    return QString::fromUtf8(file.readAll());
}

bool CReportGeneratorWorker::removeTocFile()
{
    // A file that does not exist is as good as removed; only one that resists deletion counts as a
    // failure.
    return !QFile::exists(m_tocFileName) || QFile::remove(m_tocFileName);
}

void CReportGeneratorWorker::createReportParts(const CReportPartSetup *partSetup)
{
    NCReport *report = CReportFactory::createReportFromSetup(
            *partSetup, m_layoutCache.value(partSetup->layoutFileName()));
    // Returning here skips the sub-report parts of a part that got no report as well.
    if (!report)
        return;
    report->setContentsFileName(m_tocFileName);
    m_reportParts.append(report);
    if (partSetup->type() == ReportPartTypeTableOfContents) {
        // The index counts the reports made, not the set-up's parts, so refused parts do not shift
        // it. If there are several contents parts the last one counts.
        m_tocIndex = m_reportParts.size() - 1;
        if (auto *toc = qobject_cast<CTableOfContentsDataSource *>(
                    report->dataSource(CReportContentNames::TABLE_OF_CONTENTS_DATA_SOURCE_ID)))
            toc->setTocFileName(m_tocFileName);
    }
    // Sub-parts follow their parent directly, so the list is the document order, depth first.
    for (int i = 0; i < partSetup->subReportPartCount(); ++i)
        createReportParts(partSetup->subReportPart(i));
}

NCReport *CReportGeneratorWorker::createReportRoot()
{
    auto *root = new NCReport;
    // Handling events between pages lets a queued cancel() reach the worker while it renders.
    root->setProcessEvents(true);
    root->setContentsFileName(m_tocFileName);
    for (NCReport *part : qAsConst(m_reportParts))
        root->addReportToBatch(part);
    return root;
}

bool CReportGeneratorWorker::onlyTableOfContentsPrinted() const
{
    // A contents part alone has no other part to list, so it yields an empty file list instead of
    // a document.
    return m_tocIndex >= 0 && m_reportSetup->reportPartCount() == 1;
}

// Renders the batch into the set-up's output, or lays it out only. Every pass writes the
// contents entries anew, so the scratch file is emptied first. A cancel that came before the
// pass began ends it at once.
bool CReportGeneratorWorker::renderPass(NCReport *root, int pass)
{
    m_currentReport = root;
    m_pass = pass;
    // A direct call, so that a cancel takes effect before the next page is begun.
    connect(root, &NCReport::pageProgress, this, &CReportGeneratorWorker::onPageProgress,
            Qt::DirectConnection);
    emit passStarted(pass);
    if (m_cancelRequested.loadAcquire() != 0)
        m_cancelled = true;
    if (m_cancelled || !removeTocFile())
        return false;
    const QString fileName = m_reportSetup->fileName();
    NCReportOutput *output = nullptr;
    if (m_reportSetup->outputType() == OutputTypePDF) {
        output = new NCReportPdfWriterOutput(fileName);
    } else if (m_reportSetup->outputType() == OutputTypeSVG) {
        auto *svg = new NCReportSvgOutput;
        svg->setFileName(fileName);
        output = svg;
    } else {
        // Another output type renders nothing and still counts as rendered; pass 3 then finds no
        // files and ends the run with an error.
        return true;
    }
    // Pass 1 only lays the document out; pass 2 writes beside the final name and throws that
    // away, so a report of the same name stays whole until pass 3 has made its successor.
    if (pass == 1)
        output = new NCReportNullOutput(output);
    else if (pass == 2)
        output->setDiscard(true);
    root->setOutput(output, true);
    return root->runReport();
}

bool CReportGeneratorWorker::run1stPass()
{
    QScopedPointer<NCReport> root(createReportRoot());
    // Without a contents part there are no page numbers to find out, and the run goes on with pass
    // 2.
    if (m_tocIndex < 0)
        return true;
    const bool rendered = renderPass(root.data(), 1);
    removeFiles(root->outputFiles());
    // The pointer is cleared before the root goes out of scope, or a later cancel() would call a
    // deleted report.
    m_currentReport = nullptr;
    if (!rendered || root->hasError()) {
        if (m_cancelled)
            emit cancelled();
        else
            emit errorOccurred(CReportGenerator::ErrorInternal);
        return false;
    }
    return true;
}

bool CReportGeneratorWorker::readTocData(CTableOfContentsData *&data) const
{
    data = nullptr;
    if (CTableOfContentsFile().read(m_tocFileName, data))
        return true;
    // A failed read can leave a half-filled object behind. It is deleted here, so the caller owns
    // something only when the result is true.
    delete data;
    data = nullptr;
    return false;
}

// The contents report shows these entries instead of reading the scratch file; its data source
// takes ownership.
void CReportGeneratorWorker::giveTocDataToReport(CTableOfContentsData *data)
{
    // An index of -1 gives a null report here, and the entries are then deleted instead of
    // leaking.
    NCReport *toc = m_reportParts.value(m_tocIndex);
    auto *source = toc ? qobject_cast<CTableOfContentsDataSource *>(
                           toc->dataSource(CReportContentNames::TABLE_OF_CONTENTS_DATA_SOURCE_ID))
                       : nullptr;
    if (!source) {
        delete data;
        return;
    }
    source->setTocData(data);
    source->setTocFileName(QString());
}

bool CReportGeneratorWorker::setup2ndPass()
{
    if (m_tocIndex < 0)
        return true;
    // Undoes the move of setup1stPass(): from here on the list is in the order of the finished
    // document.
    m_reportParts.move(m_reportParts.size() - 1, m_tocIndex);
    CTableOfContentsData *data = nullptr;
    if (!readTocData(data)) {
        emit errorOccurred(CReportGenerator::ErrorGeneratingTableOfContents);
        return false;
    }
    if (!data->entries().isEmpty()) {
        // The last entry is the contents' own, written last in pass 1.
        const CTableOfContentsData::TocEntry last = data->entries().constLast();
        // Pass 1 numbered the contents as the last report, so its entry moves to its real place,
        // counted from one, with its page count. With index 1, a first contents page of 11 and a
        // last page of 12, it becomes report 2 with 12 - 11 + 1 = 2 pages.
        data->updateEntryReportNumber(last.reportNumber, m_tocIndex + 1,
                                      m_currentPage - last.globalPageNumber + 1);
    }
    giveTocDataToReport(data);
    return true;
}

// A failure here ends the run with its own error: the contents scratch file of a pass that
// broke off would only be reported as unreadable afterwards.
bool CReportGeneratorWorker::run2ndPass()
{
    // While the contents show the corrected entries of pass 1, this pass writes the scratch file
    // anew in the final order, and pass 3 takes its numbers from that.
    QScopedPointer<NCReport> root(createReportRoot());
    const bool rendered = renderPass(root.data(), 2);
    m_currentReport = nullptr;
    if (rendered && !root->hasError())
        return true;
    endPassInError(*root);
    return false;
}

void CReportGeneratorWorker::endPassInError(const NCReport &root)
{
    if (m_cancelled) {
        emit cancelled();
        return;
    }
    logWorker(Logging::CLogger::Error,
              QStringLiteral("The report could not be made: %1").arg(root.lastErrorMsg()));
    emit errorOccurred(CReportGenerator::ErrorInternal);
}

bool CReportGeneratorWorker::run3ndPass()
{
    // The entries must be read before the pass starts, because renderPass() deletes the scratch
    // file.
    if (m_tocIndex >= 0) {
        CTableOfContentsData *data = nullptr;
        if (!readTocData(data)) {
            emit errorOccurred(CReportGenerator::ErrorGeneratingTableOfContents);
            return false;
        }
        giveTocDataToReport(data);
    }
    QScopedPointer<NCReport> root(createReportRoot());
    const bool rendered = renderPass(root.data(), 3);
    // The list holds what this run has written, so a failed run removes just its own partial
    // files.
    const QStringList files = root->outputFiles();
    m_currentReport = nullptr;
    if (!rendered || root->hasError()) {
        removeFiles(files);
        endPassInError(*root);
        return false;
    }
    if (files.isEmpty()) {
        // Nothing written although nothing failed: still an end the caller hears of.
        logWorker(Logging::CLogger::Error, QStringLiteral("The report run wrote no file"));
        emit errorOccurred(CReportGenerator::ErrorInternal);
        return false;
    }
    QStringList absolute;
    for (const QString &file : files)
        absolute.append(QFileInfo(file).absoluteFilePath());
    emit outputReady(absolute);
    return true;
}

QStringList CReportGeneratorWorker::getOutputFiles(const QString &fileName, OutputType outputType)
{
    if (outputType == OutputTypePDF)
        return {fileName};
    if (outputType != OutputTypeSVG)
        return {};
    const QFileInfo info(fileName);
    const QDir dir(info.absolutePath());
    // The base name ends at the first dot and the suffix starts after the last: Site.svg gives
    // Site*.svg, and Site.A.svg gives the same pattern.
    const QString pattern = info.baseName() + QStringLiteral("*.") + info.suffix();
    QStringList files;
    const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        files.append(Shared::CFileSystemHelper::buildAbsoluteFileName(dir.absolutePath(), name));
    return files;
}

bool CReportGeneratorWorker::removeFiles(const QStringList &files)
{
    for (const QString &file : files) {
        // Stops at the first file that cannot be removed; the files after it stay.
        if (!QFile::remove(file))
            return false;
    }
    return true;
}

} // namespace Tavrin::Reporting
