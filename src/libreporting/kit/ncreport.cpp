/*
 * Holds what a report run needs and keeps its outcome afterwards. The public run methods differ in
 * the output they choose and meet in run(), which clears the previous outcome, hands the reports
 * and the output to an NCReportDirector and copies back the page count and the files or the error.
 * Data sources and renderers sit in owning vectors and are found by id; the plain pointers given
 * out last until the entry is replaced or the report is destroyed.
 */
#include "libreporting/kit/ncreport.h"

#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/kit/ncreportdef.h"
#include "libreporting/kit/ncreportdirector.h"
#include "libreporting/kit/ncreportgraphrenderer.h"
#include "libreporting/kit/ncreportnulloutput.h"
#include "libreporting/kit/ncreportpdfwriteroutput.h"
#include "libreporting/kit/ncreportsvgoutput.h"

#include "libreporting/kit/ncreportlog.h"

#include <QDir>

namespace {

// A later entry under the same id replaces and deletes the earlier one.
template<typename T>
void replaceOrAppend(std::vector<std::unique_ptr<T>> &held, T *entry)
{
    for (auto &existing : held) {
        if (existing->id() == entry->id()) {
            // Handing in the entry already held changes nothing; reset() with the same pointer
            // would delete the object and keep it dangling.
            if (existing.get() != entry)
                existing.reset(entry);
            return;
        }
    }
    held.emplace_back(entry);
}

template<typename T>
T *findById(const std::vector<std::unique_ptr<T>> &held, const QString &id)
{
    for (const auto &existing : held) {
        if (existing->id() == id)
            return existing.get();
    }
    return nullptr;
}

} // namespace

NCReport::NCReport(QObject *parent)
    : QObject(parent),
      m_def(new NCReportDef(this)),
      m_contentsFileName(QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("TavrinTOC.txt")))
{ }

NCReport::~NCReport()
{
    if (m_ownsOutput)
        delete m_output;
}

bool NCReport::setReportDefXml(const QString &xml, const QString &sourceName)
{
    m_layoutError.clear();
    if (!NCReportLayoutReader::read(xml.toUtf8(), sourceName, m_def->m_layout, &m_layoutError)) {
        // run() clears m_errorMessage but not m_layoutError, so a parse failure stays on record
        // until a layout is set again.
        m_errorMessage = m_layoutError;
        reportKitLog(Tavrin::Logging::CLogger::Error,
                     QStringLiteral("invalid layout: ") + m_layoutError);
        return false;
    }
    return true;
}

void NCReport::addParameter(const QString &name, const QVariant &value)
{
    m_parameters.insert(name, value);
}

void NCReport::addDataSource(NCReportDataSource *dataSource)
{
    if (!dataSource)
        return;
    // A QObject parent would delete the source as well; without one the vector is its sole owner.
    dataSource->setParent(nullptr);
    replaceOrAppend(m_dataSources, dataSource);
}

NCReportDataSource *NCReport::dataSource(const QString &id) const
{
    return findById(m_dataSources, id);
}

QList<NCReportDataSource *> NCReport::dataSources() const
{
    QList<NCReportDataSource *> list;
    for (const auto &held : m_dataSources)
        list.append(held.get());
    return list;
}

void NCReport::addGraphItemRenderer(NCReportGraphRenderer *renderer)
{
    if (!renderer)
        return;
    replaceOrAppend(m_renderers, renderer);
}

NCReportGraphRenderer *NCReport::graphItemRenderer(const QString &id) const
{
    return findById(m_renderers, id);
}

void NCReport::addReportToBatch(NCReport *report)
{
    if (report && report != this)
        m_batch.append(report);
}

QList<NCReport *> NCReport::batch() const
{
    QList<NCReport *> reports;
    // A batch report deleted in the meantime leaves a null QPointer and is skipped.
    for (const QPointer<NCReport> &report : m_batch) {
        if (report)
            reports.append(report.data());
    }
    return reports;
}

void NCReport::setOutput(NCReportOutput *output, bool owned)
{
    // Setting the same output again keeps it alive and just updates the ownership.
    if (m_ownsOutput && m_output != output)
        delete m_output;
    m_output = output;
    m_ownsOutput = owned;
}

void NCReport::cancel()
{
    m_cancelled.storeRelease(1);
}

bool NCReport::run(NCReportOutput *output)
{
    m_hasError = false;
    m_errorMessage.clear();
    m_outputFiles.clear();
    m_pageCount = 0;
    m_cancelled.storeRelease(0);
    // Events may be handled while the director works, so a slot can get here again; the nested
    // call is refused.
    if (m_running) {
        m_hasError = true;
        m_errorMessage = QStringLiteral("the report is already running");
        return false;
    }
    if (!output) {
        m_hasError = true;
        m_errorMessage = QStringLiteral("no output");
        return false;
    }
    m_running = true;
    // With a batch, the list holds the batch's reports without this one. With no batch, or when
    // its reports are gone, the report runs itself.
    QList<NCReport *> reports = batch();
    if (reports.isEmpty())
        reports.append(this);
    NCReportDirector director(this, output);
    const bool ok = director.run(reports);
    m_running = false;
    // Taken before the result is checked, so a failed run has a page count too, while its file
    // list stays empty.
    m_pageCount = director.globalPageNumber();
    if (!ok) {
        m_hasError = true;
        m_errorMessage = director.errorMessage();
        reportKitLog(Tavrin::Logging::CLogger::Error,
                     QStringLiteral("report run failed: ") + m_errorMessage);
        return false;
    }
    m_outputFiles = output->outputFiles();
    return true;
}

bool NCReport::runReport()
{
    return run(m_output);
}

bool NCReport::runReportToPdfWriter(const QString &fileName)
{
    // The output lives for this call alone, and m_output is left as it is.
    NCReportPdfWriterOutput output(fileName);
    return run(&output);
}

bool NCReport::runReportToSVG(const QString &fileName)
{
    NCReportSvgOutput output;
    output.setFileName(fileName);
    return run(&output);
}
