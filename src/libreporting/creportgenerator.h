#pragma once

#include "libreporting/libreporting_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace Tavrin::Reporting {

class CReportGeneratorPrivate;
class CReportSetup;

// Runs one report set-up at a time in a worker thread and ends every accepted run with exactly
// one of outputReady, errorOccurred or operationCancelled. The caller keeps the set-up alive and
// unchanged until then. Lives on the GUI thread.
class LIBREPORTING_EXPORT CReportGenerator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State { StateIdle = 0, StateProcessing = 1 };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorBusy = 2,
        ErrorInvalidReportSetup = 3,
        ErrorLoadingReportLayoutFile = 4,
        ErrorGeneratingTableOfContents = 5
    };
    Q_ENUM(Error)

    explicit CReportGenerator(QObject *parent = nullptr);
    ~CReportGenerator() override;

    State state() const;
    Q_INVOKABLE void run(const Tavrin::Reporting::CReportSetup &reportSetup);
    // Composes the set-up on the worker thread and runs it there; the worker owns it for the
    // run. A busy generator refuses without composing.
    void run(std::function<Tavrin::Reporting::CReportSetup *()> compose);
    Q_INVOKABLE void cancel();

    // Module 0x0A, component 0x01, the error as detail code.
    static Base::CErrorCode createErrorCode(Error error);

signals:
    void stateChanged();
    void errorOccurred(Tavrin::Reporting::CReportGenerator::Error error);
    void outputReady(const QStringList &fileList);
    void operationCancelled();

protected:
    // Cancels a run in progress and returns once the worker has left it, with no end signalled.
    // For the destructor of a subclass that owns the set-up: the worker reads it until then.
    void cancelAndWait();

private:
    CReportGeneratorPrivate *d_ptr;
};

} // namespace Tavrin::Reporting

Q_DECLARE_METATYPE(Tavrin::Reporting::CReportGenerator::Error)
