/*
 * Bundles a shared inspection with display texts fixed at construction and one changeable mark.
 */
#pragma once

#include "libdbmodels/libdbmodels_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CPipeInspectionObject;
}

namespace Tavrin::DatabaseModels {

// One row of the abandoned inspection list: the inspection, its date and direction texts and
// whether the operator marked it for combining.
class LIBDBMODELS_EXPORT CAbandonedInspectionModelData : public QObject
{
    Q_OBJECT

public:
    CAbandonedInspectionModelData(
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
            const QString &inspectionDate, const QString &inspectionDirection, bool marked,
            QObject *parent = nullptr);
    ~CAbandonedInspectionModelData() override;

    QSharedPointer<Tavrin::Database::CPipeInspectionObject> inspection() const
    {
        return m_inspection;
    }
    QString inspectionDate() const { return m_inspectionDate; }
    // Text for display; the check for a combinable pair goes by the inspection's own numeric
    // direction instead.
    QString inspectionDirection() const { return m_inspectionDirection; }
    bool markedToCombine() const { return m_markedToCombine; }
    // Emits nothing: whoever sets the mark has to notify the views and rescan the selection, as
    // the list model's setData does.
    void setMarkedToCombine(bool marked) { m_markedToCombine = marked; }

private:
    // Shared ownership keeps the inspection alive for as long as the row exists.
    QSharedPointer<Tavrin::Database::CPipeInspectionObject> m_inspection;
    QString m_inspectionDate;
    QString m_inspectionDirection;
    bool m_markedToCombine;
};

} // namespace Tavrin::DatabaseModels
