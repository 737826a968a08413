/*
 * Sets up the options of a report and fills in its inspections from one object. The constructor
 * takes the layout files from the application settings and the company header and logo from the
 * core application. autoSelectObjectsFromObject then collects section and lateral inspections in
 * two local lists and hands them to the base class together with the project.
 */
#include "libqmlbridge/cmvreportconfigurator.h"

#include "libapplogic/coreapplication.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

// Serves sections and laterals alike, since it needs only inspectionCount() and inspection(i) of
// the pipe. It appends, so calls for several pipes gather in one list.
template<typename Pipe>
void appendInspections(const QSharedPointer<Pipe> &pipe,
                       QList<CMVReportConfigurator::InspectionPointer> &inspections)
{
    if (!pipe)
        return;
    for (int i = 0; i < pipe->inspectionCount(); ++i) {
        // Null entries are left out, so the list may end up shorter than inspectionCount().
        if (const auto inspection = pipe->inspection(i))
            inspections.append(inspection);
    }
}

} // namespace

CMVReportConfigurator::CMVReportConfigurator(QObject *parent) : CDefaultReportConfigurator(parent)
{
    // Without an active project the standard layouts apply.
    const auto project =
            CastObject<CProjectObject>(AppState::instance()->getActiveProject(), ObjectTypeProject);
    CApplicationSettings *settings = CApplicationSettings::instance();
    // Has to come before the layout files are read, because they are taken from the same settings
    // object. Those settings are the shared instance, not a copy for this configurator.
    settings->updateReportTemplates(project ? project->templateID() : QString());
    setReportLayoutFiles(settings->reportLayoutFiles());
    // Without a core application the header text and logo path are not set here.
    if (const AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance()) {
        setCompanyHeaderText(application->companyHeaderText());
        setCompanyLogoFilePath(application->companyLogoFilePath());
    }
}

CMVReportConfigurator::~CMVReportConfigurator() = default;

CMVReportConfigurator::ReportType CMVReportConfigurator::getReportType(
        const CQmlDomainObject &object) const
{
    switch (object.objectType()) {
    case ObjectTypeProject:
        return ReportTypeProject;
    case ObjectTypeSection:
        return ReportTypeSection;
    case ObjectTypeLateral:
        return ReportTypeLateral;
    case ObjectTypePipeInspection:
        return ReportTypePipeInspection;
    default:
        return ReportTypeInvalid;
    }
}

void CMVReportConfigurator::autoSelectObjectsFromObject(const CQmlDomainObject &object)
{
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(object.object());
    QList<InspectionPointer> sections;
    QList<InspectionPointer> laterals;
    switch (object.objectType()) {
    case ObjectTypeProject:
    case ObjectTypeSection:
    case ObjectTypeLateral:
        // An object that belongs to no project leaves both lists empty.
        if (project) {
            for (int i = 0; i < project->sectionCount(); ++i)
                appendInspections(project->section(i), sections);
            for (int i = 0; i < project->lateralCount(); ++i)
                appendInspections(project->lateral(i), laterals);
        }
        break;
    case ObjectTypePipeInspection: {
        // The unchecked cast relies on the case label, which has established the type.
        const auto inspection = object.object().staticCast<CPipeInspectionObject>();
        const CDomainObjectPointer parent = inspection->parentObject();
        // An inspection without a parent gets the invalid type and so enters neither list.
        const ObjectType parentType = parent ? parent->objectType() : ObjectTypeInvalid;
        if (parentType == ObjectTypeSection)
            sections.append(inspection);
        else if (parentType == ObjectTypeLateral)
            laterals.append(inspection);
        break;
    }
    default:
        break;
    }
    // Runs for every object type, so a new choice hands over its lists even when they are empty.
    setProject(project);
    setSectionInspections(sections);
    setLateralInspections(laterals);
}

} // namespace Tavrin::QmlWrapper
