#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/sql/sqlresult.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>
#include <QVector3D>
#include <QVector>

#include <memory>

namespace Tavrin::Shared {
class Async;
}

namespace Tavrin::View3d {

// Keeps the measured 3D course of the active inspection in the project database while it grows:
// one course record per inspection and program run, one row per point, the whole course as WKT
// in the record. Statements run one after another off the GUI thread; the writes that gather
// while one batch of them runs go together into the next, in one transaction, with each course
// text written once at its end. A batch the database refuses (locked, full, read-only) is kept,
// ahead of what gathers since, and tried again on a timer that backs off; a course record is
// created in the same stream, ahead of its points. A refused lookup or read of a record is tried
// again the same way, with the commands that arrive meanwhile queued. Lives on the GUI thread.
class LIBSCENE3D_EXPORT MeasurementPointsHandler : public QObject
{
    Q_OBJECT

public:
    // A handler is one program run's view of the courses; the program uses instance().
    MeasurementPointsHandler();
    ~MeasurementPointsHandler() override;

    static MeasurementPointsHandler *instance();

    void createNewSecMes(const QString &inspectionId);
    void switchToInspection(const QString &inspectionId);
    void readSecMp(const QString &inspectionId);
    void addRowToSECMP(const QString &inspectionId, const QVector3D &point, int index,
                       bool recalculateIndexes);
    void removeRowsFromSECMP(const QString &inspectionId, int start, int end,
                             bool recalculateIndexes);

    // The record this run writes an inspection's course to, and its cached points.
    QString courseRecord(const QString &inspectionId) const;
    QVector<QVector3D> cachedPoints(const QString &inspectionId) const;
    bool initializing() const { return m_initializing; }
    // Waiting for a lookup or a read to come back, or holding writes not yet stored.
    bool busy() const
    {
        return m_initializing || m_pendingReplies > 0 || m_batch || !m_pendingStatements.isEmpty()
               || !m_textDue.isEmpty();
    }
    // Blocks until every statement asked for so far has run and every write is stored, trying a
    // refused batch again about once a second; false when writes are still pending at the end.
    bool waitForStatements(int msecs = 10000);
    // Batches refused in a row since the last one stored.
    int storeFailures() const { return m_storeFailures; }

    static QString courseText(const QVector<QVector3D> &points);

private slots:
    void onInitSECMESReady(const Tavrin::Database::SqlResult &result);
    void onSECMPReady(const Tavrin::Database::SqlResult &result);
    void onSecMesCreated(const Tavrin::Database::SqlResult &result);

private:
    using Statements = QVector<QPair<QString, QMap<QString, QVariant>>>;
    using Reply = void (MeasurementPointsHandler::*)(const Tavrin::Database::SqlResult &);
    struct Batch;
    struct RefusedRead
    {
        QString statement;
        QMap<QString, QVariant> values;
        Reply reply;
    };

    void start(const QString &statement, const QMap<QString, QVariant> &values);
    void queue(const QString &name, const QVector<QString> &arguments);
    void writeCourseText(const QString &record);
    void scheduleFlush();
    // Hands the gathered writes to the runner as one batch, unless one is still on its way.
    void flush();
    void onBatchDone(const bool &);
    // Takes in the outcome of the batch on its way once it has run; a refused one goes back.
    void collectBatch();
    // False when the database refused the read for now; it is then kept and run again.
    bool answered(const Tavrin::Database::SqlResult &result, const QString &statement, Reply reply);
    void retryReads();
    // Writes to the record not yet stored; only those of the statement when one is given.
    bool hasUnstoredRows(const QString &record, const QString &statement = QString()) const;
    // An inspection's course lives in the database of the project that was active when the
    // inspection first came; a statement's database follows from its inspection or record.
    void rememberDatabase(const QString &inspectionId);
    QString databaseOf(const QMap<QString, QVariant> &values) const;

    QStringList m_inspectionIds;
    QMap<QString, QString> m_secMesIds;
    QHash<QString, QString> m_inspectionDatabases;
    std::unique_ptr<Tavrin::Shared::Async> m_async;
    QString m_currentInspectionId;
    QString m_readingRecord;
    bool m_initializing = false;
    int m_pendingReplies = 0;
    QList<QPair<QString, QVector<QString>>> m_queuedCommands;
    // Per course record: one inspection's points never reach another's text.
    QHash<QString, QVector<QVector3D>> m_points;
    Statements m_pendingStatements;
    QStringList m_textDue;
    std::unique_ptr<Batch> m_batch;
    bool m_flushPosted = false;
    int m_storeFailures = 0;
    QTimer m_retryTimer;
    QVector<RefusedRead> m_refusedReads;
    int m_readFailures = 0;
    QTimer m_readRetryTimer;
};

} // namespace Tavrin::View3d
