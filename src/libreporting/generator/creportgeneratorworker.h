#pragma once

#include "libreporting/creportgenerator.h"
#include "libreporting/creportsetup.h"
#include "libreporting/libreporting_export.h"

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QScopedPointer>

#include <functional>
#include <memory>

class NCReport;
class QTemporaryDir;

namespace Tavrin::Reporting {

class CReportPartSetup;
class CTableOfContentsData;

// Makes the report of one set-up in the calling thread: one report object per part through the
// factory, joined into one document and rendered up to three times so the table of contents
// shows every part's real first page. Each run keeps its contents scratch file in a folder of
// its own, so concurrent runs (the operator's report, the viewer export) never share one.
class LIBREPORTING_EXPORT CReportGeneratorWorker : public QObject
{
    Q_OBJECT

public:
    explicit CReportGeneratorWorker(QObject *parent = nullptr);
    ~CReportGeneratorWorker() override;

    // True when the run succeeded; every end is also signalled.
    Q_INVOKABLE bool run(const CReportSetup *pReportSetup);
    // Composes the set-up in this thread and runs it; it is deleted when the run has ended. No
    // set-up from the composition ends the run as an internal error.
    bool runComposed(const std::function<CReportSetup *()> &compose);
    Q_INVOKABLE void cancel();
    // From any thread: the run in progress stops at its next page. A queued cancel alone can wait
    // behind the run that is being delivered; this request is seen at once.
    void requestCancel() { m_cancelRequested.storeRelease(1); }
    void clearCancelRequest() { m_cancelRequested.storeRelease(0); }
    // Drops the cached layouts and the report objects of the last run.
    void clear();

    // The contents scratch file of the run in progress; empty between runs.
    QString tocFileName() const { return m_tocFileName; }

    // Every file of the output's name pattern (Report*.svg). A run lists and removes only the
    // files its own output wrote: the pattern also matches the operator's like-named files.
    static QStringList getOutputFiles(const QString &fileName, OutputType outputType);
    static bool removeFiles(const QStringList &files);

signals:
    void errorOccurred(Tavrin::Reporting::CReportGenerator::Error error);
    void outputReady(const QStringList &fileList);
    void cancelled();
    // A pass (1, 2 or 3) is about to render; emitted in the worker's thread.
    void passStarted(int pass);

private slots:
    void onPageProgress(int page);

private:
    bool validateReportSetup(const CReportSetup *setup) const;
    bool setup1stPass();
    bool loadReportLayoutFiles(const CReportPartSetup *partSetup);
    static QString reportDefXmlFromFile(const QString &fileName, bool *ok);
    bool removeTocFile();
    void createReportParts(const CReportPartSetup *partSetup);
    NCReport *createReportRoot();
    bool onlyTableOfContentsPrinted() const;
    bool renderPass(NCReport *root, int pass);
    bool run1stPass();
    bool setup2ndPass();
    bool run2ndPass();
    bool run3ndPass();
    // A pass broke off: cancelled, or an error of its own.
    void endPassInError(const NCReport &root);
    bool readTocData(CTableOfContentsData *&data) const;
    void giveTocDataToReport(CTableOfContentsData *data);
    void deleteReportParts();
    void endRun();

    QHash<QString, QString> m_layoutCache;
    QList<NCReport *> m_reportParts;
    const CReportSetup *m_reportSetup = nullptr;
    NCReport *m_currentReport = nullptr;
    QScopedPointer<QTemporaryDir> m_tocDir;
    QString m_tocFileName;
    int m_tocIndex = -1;
    int m_currentPage = 0;
    QAtomicInt m_cancelRequested;
    int m_pass = 0;
    bool m_cancelled = false;
};

} // namespace Tavrin::Reporting
