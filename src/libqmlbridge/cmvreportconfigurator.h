#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libreporting/config/cdefaultreportconfigurator.h"

namespace Tavrin::QmlWrapper {

// The report options as the report screens create them: layout files for the active project's
// template, the company header and logo of the core application, and the inspections chosen
// from one object. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVReportConfigurator
    : public Tavrin::Reporting::CDefaultReportConfigurator
{
    Q_OBJECT

public:
    enum ReportType {
        ReportTypeInvalid = 0,
        ReportTypeProject = 1,
        ReportTypeSection = 2,
        ReportTypeLateral = 3,
        ReportTypePipeInspection = 4,
    };
    Q_ENUM(ReportType)

    explicit CMVReportConfigurator(QObject *parent = nullptr);
    ~CMVReportConfigurator() override;

    Q_INVOKABLE Tavrin::QmlWrapper::CMVReportConfigurator::ReportType getReportType(
            const Tavrin::QmlWrapper::CQmlDomainObject &object) const;
    // A project, section or lateral reports every inspection of the project; a pipe inspection
    // itself alone; anything else nothing.
    Q_INVOKABLE void autoSelectObjectsFromObject(
            const Tavrin::QmlWrapper::CQmlDomainObject &object);
};

} // namespace Tavrin::QmlWrapper
