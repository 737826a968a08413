#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QThread>
#include <QVariant>

class QSqlDatabase;

namespace Tavrin::Validator {

class Rule;
struct Rules;
class ValidationResults;

// Entry point of the project validator: lists the rule files that fit the active job, runs one
// over the open project and keeps the last log. A run is synchronous on the calling thread with
// that thread's connections, or started from the GUI thread on a thread of its own, which
// announces its log by validationFinished on the runner's thread; runs never overlap.
class LIBVALIDATOR_EXPORT ValidatorRunner : public QObject
{
    Q_OBJECT

public:
    static ValidatorRunner *instance();

    Q_INVOKABLE QString runDefaultValidationAndGenerateReport();
    Q_INVOKABLE QString runValidationAndGenerateReport(QString xmlFileNameWithExtention,
                                                       bool storeGeneratedReport);
    Q_INVOKABLE QString runValidationAndGenerateReport(QString xmlFileNameWithExtention);
    // The same runs, stored, off the calling thread: the screens' thread keeps answering and
    // queries no database. An empty file name runs the default file, as the screen opens. The
    // run's number comes back with its log.
    Q_INVOKABLE int startValidation(const QString &xmlFileNameWithExtention);
    Q_INVOKABLE bool isPreviouslyGeneratedReportStillValid();
    Q_INVOKABLE QString getPreviouslyGeneratedReport() const;
    // The last stored log when it was made over that project database, else an empty text: a
    // report of one project must not print another's log.
    QString previouslyGeneratedReportFor(const QString &databaseName);
    // The open project's stored log for its report; empty when the last one is another's.
    QString reportForOpenProject();
    Q_INVOKABLE QVariant getListOfValidationFiles();

    // A run of the file over the given connections; the invokable operations run over the
    // calling thread's connections to the active project's databases.
    QString runValidation(const QString &fileName, bool store, const QSqlDatabase &data,
                          const QSqlDatabase &meta);

    QString generateReport(const ValidationResults &results,
                           const QList<QSharedPointer<Rule>> &rules, bool error) const;
    QString generateReportHeader(const ValidationResults &results) const;
    QString generateReportErrorSection(const ValidationResults &results) const;
    QString generateReportFailureCheckList(const ValidationResults &results,
                                           const QList<QSharedPointer<Rule>> &rules) const;
    static QString formatBrokenRule(const Rules *rule, int level);
    static QString setTextInMiddle(const QString &text);
    static QString removeLineWithDate(const QString &text);

signals:
    // The log of a started run; empty when no single default file fits the job.
    void validationFinished(int run, const QString &log);

public:
    // The whole log of a run that had an error (242 characters).
    static constexpr char ERROR_TEXT[] =
            "There was an error during validation!\n\nUsually, this means that the validation "
            "file has some errors and cannot be evaluated correctly.\nAnother possibility is an "
            "internal error in validator itself.\nPlease check logs for additional information.";

private:
    ValidatorRunner() = default;

    mutable QMutex m_mutex; // the report worker reads what the validator screen stores
    QMutex m_runMutex; // one run at a time, whichever thread it runs on
    QList<QPointer<QThread>> m_workers; // started runs, waited for when the program quits
    bool m_quitHooked = false;
    int m_lastRun = 0;
    QString m_previousReport;
    QString m_previousDatabase;
    QString m_validationFileName;
};

} // namespace Tavrin::Validator
