#pragma once

#include "libreporting/libreporting_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>

namespace Tavrin::Reporting {

// The report generator's vocabulary: its states and the errors a run ends with, and their
// error codes. The generator that runs set-ups in a worker thread builds on it.
class LIBREPORTING_EXPORT CReportGenerator : public QObject
{
    Q_OBJECT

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

    // Module 0x0A, component 0x01, the error as detail code.
    static Base::CErrorCode createErrorCode(Error error);
};

} // namespace Tavrin::Reporting

Q_DECLARE_METATYPE(Tavrin::Reporting::CReportGenerator::Error)
