#pragma once

#include "libreporting/libreporting_export.h"

#include <QObject>

namespace Tavrin::Reporting {

class CReportSetup;

// Builds report set-ups from options; the caller owns every set-up it returns.
class LIBREPORTING_EXPORT CReportConfigurator : public QObject
{
    Q_OBJECT

public:
    explicit CReportConfigurator(QObject *parent = nullptr);
    ~CReportConfigurator() override;

    virtual CReportSetup *createReportSetup() const = 0;
};

} // namespace Tavrin::Reporting
