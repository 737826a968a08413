#pragma once

#include "libreporting/libreporting_export.h"

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopedPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class NCReportDataSource;
class NCReportDef;
class NCReportGraphRenderer;
class NCReportOutput;

// One report: a layout, its parameters, data sources and graph renderers. Reports added to the
// batch of another report run as one document: numbered 1, 2, 3 in batch order, with page
// numbers counted through the whole document. The batch does not own its reports. The report
// owns its data sources, renderers and (when asked) its output; a later one under the same name
// replaces and deletes the earlier. Lives on the thread that runs it; cancel() may be queued to
// it from any thread and arrives while the run handles events.
class LIBREPORTING_EXPORT NCReport : public QObject
{
    Q_OBJECT

public:
    explicit NCReport(QObject *parent = nullptr);
    ~NCReport() override;

    // Events of the thread are handled at least once a page while the report runs.
    void setProcessEvents(bool process) { m_processEvents = process; }
    bool processEvents() const { return m_processEvents; }

    // Parses the layout; false, with lastErrorMsg() naming source, line and column, when it is
    // not a valid layout. Running such a report fails.
    bool setReportDefXml(const QString &xml, const QString &sourceName = QString());
    NCReportDef *reportDef() const { return m_def.data(); }

    void addParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const { return m_parameters.value(name); }
    void addDataSource(NCReportDataSource *dataSource);
    NCReportDataSource *dataSource(const QString &id) const;
    QList<NCReportDataSource *> dataSources() const;
    void addGraphItemRenderer(NCReportGraphRenderer *renderer);
    NCReportGraphRenderer *graphItemRenderer(const QString &id) const;

    void addReportToBatch(NCReport *report);
    QList<NCReport *> batch() const;

    void setOutput(NCReportOutput *output, bool owned = true);
    NCReportOutput *output() const { return m_output; }
    // The contents scratch file the run appends to; the temporary folder's "TavrinTOC.txt"
    // unless set. Layouts can only ask for it to be emptied, never name it.
    void setContentsFileName(const QString &fileName) { m_contentsFileName = fileName; }
    QString contentsFileName() const { return m_contentsFileName; }

    bool runReport();
    bool runReportToPdfWriter(const QString &fileName);
    bool runReportToSVG(const QString &fileName);

    bool hasError() const { return m_hasError; }
    QString lastErrorMsg() const { return m_errorMessage; }
    // The files the last run wrote, in page order.
    QStringList outputFiles() const { return m_outputFiles; }
    // The pages of the last run.
    int pageCount() const { return m_pageCount; }
    bool isCancelled() const { return m_cancelled.loadAcquire() != 0; }

public slots:
    void cancel();

signals:
    // The global number of every page the run begins.
    void pageProgress(int page);

private:
    friend class NCReportDirector;
    bool run(NCReportOutput *output);

    QScopedPointer<NCReportDef> m_def;
    QString m_layoutError;
    QHash<QString, QVariant> m_parameters;
    std::vector<std::unique_ptr<NCReportDataSource>> m_dataSources;
    std::vector<std::unique_ptr<NCReportGraphRenderer>> m_renderers;
    QList<QPointer<NCReport>> m_batch;
    NCReportOutput *m_output = nullptr;
    bool m_ownsOutput = false;
    QString m_contentsFileName;
    QString m_errorMessage;
    QStringList m_outputFiles;
    QAtomicInt m_cancelled;
    int m_pageCount = 0;
    bool m_processEvents = false;
    bool m_hasError = false;
    bool m_running = false;
};
