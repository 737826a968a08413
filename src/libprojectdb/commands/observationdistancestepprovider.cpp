/*
 * Derives a rounding step from the file name of an inspection's catalog and applies it to the
 * distance in a change set. The catalog id leads to a file name, the name to a step, and the step
 * to the rounded value. A step of 0 runs through this path as the sign to leave the distance
 * alone.
 */
#include "libprojectdb/commands/observationdistancestepprovider.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "libcatalog/catalogmanager.h"
#include "liblogging/clogger.h"

#include <QFileInfo>

#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

double ObservationDistanceStepProvider::stepForCatalogFileName(const QString &fileName)
{
    if (!fileName.startsWith(QLatin1String("NASSCO_")))
        return 0.0;
    // A name that holds several keys takes the longest, the most specific one.
    double step = 0.0;
    // Hash order is not fixed, so the longest match so far is remembered; a shorter key met later
    // cannot replace it.
    int matched = 0;
    static const QHash<QString, double> steps = observationDistanceSteps();
    for (auto entry = steps.cbegin(); entry != steps.cend(); ++entry) {
        const QString &key = entry.key();
        if (key.size() > matched && fileName.contains(key)) {
            step = entry.value();
            matched = key.size();
        }
    }
    return step;
}

double ObservationDistanceStepProvider::stepForCatalog(const QString &catalogId)
{
    const QString fileName =
            QFileInfo(Catalogs::CatalogManager::instance()->findFileNameById(catalogId)).fileName();
    const double step = stepForCatalogFileName(fileName);
    CLogger::logMessage(CLogger::Info, QStringLiteral("ObservationDistanceStepProvider"),
                        QStringLiteral("Catalog reference '%1', file '%2', observation distance "
                                       "step %3")
                                .arg(catalogId, fileName, QString::number(step)));
    return step;
}

double ObservationDistanceStepProvider::roundToStep(double value, double step)
{
    // The step must be greater than zero, as it is a divisor here and the argument of a logarithm
    // below.
    const double rounded = std::round(value / step) * step;
    // A step of 0.1 gives 1 decimal and 0.01 gives 2; the 1e-9 keeps a tiny excess in the
    // logarithm from adding another. With step 0.1, 12.34 becomes 123 steps and is stored as 12.3.
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    return QString::number(rounded, 'f', decimals).toDouble();
}

void ObservationDistanceStepProvider::normalizePipeObservationDistance(
        CDomainObjectChangeSet &changeSet, const CDomainObjectPointer &inspection)
{
    if (!inspection)
        return;
    const double step =
            stepForCatalog(inspection->readValue(SECINSP_CATALOG_REF_COLUMN).toString());
    const QVariant distance =
            changeSet.readValue(ObjectTypePipeObservation, SECOBS_DISTANCE_COLUMN);
    // A change set that does not touch the distance, or clears it, stays as it is.
    if (!distance.isValid() || distance.isNull() || step <= 0.0)
        return;
    changeSet.writeValue(ObjectTypePipeObservation, SECOBS_DISTANCE_COLUMN,
                         roundToStep(distance.toDouble(), step));
}

} // namespace Tavrin::Database
