/*
 * Builds a row from values its caller has already worked out.
 */
#include "libdbmodels/cabandonedinspectionmodeldata.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"

namespace Tavrin::DatabaseModels {

// Date and direction are stored as given, not read from the inspection, so the texts stay as they
// were if the inspection changes later.
CAbandonedInspectionModelData::CAbandonedInspectionModelData(
        const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
        const QString &inspectionDate, const QString &inspectionDirection, bool marked,
        QObject *parent)
    : QObject(parent),
      m_inspection(inspection),
      m_inspectionDate(inspectionDate),
      m_inspectionDirection(inspectionDirection),
      m_markedToCombine(marked)
{ }

CAbandonedInspectionModelData::~CAbandonedInspectionModelData() = default;

} // namespace Tavrin::DatabaseModels
