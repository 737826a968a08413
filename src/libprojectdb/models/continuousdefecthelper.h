#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/models/opencontinuousdefectmodelitem.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// The continuous defects of one pipe inspection, read from the project database on the calling
// thread's connection. Stateless. The database is the inspection's project database file, as
// several projects may be loaded; an empty name reads the data role's database.
class LIBPROJECTDB_EXPORT ContinuousDefectHelper
{
public:
    ContinuousDefectHelper() = delete;

    // The highest continuous-defect number in use; 0 when there is none or the query fails.
    static int getHighestContinuousDefectsNumber(const QString &inspectionKey,
                                                 const QString &databaseFileName = QString());
    // The open defects ordered by sort order, leaving out the observation being edited (an empty
    // key leaves out nothing); empty when the query fails.
    static QList<OpenContinuousDefectModelItem> getOpenContinuousDefects(
            const QString &inspectionKey, const QString &excludedObservationKey,
            const QString &databaseFileName = QString());
};

} // namespace Tavrin::Database
