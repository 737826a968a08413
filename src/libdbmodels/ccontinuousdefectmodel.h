#pragma once

#include "libdbmodels/libdbmodels_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

namespace Tavrin::Database {
class CPipeInspectionObject;
class CPipeObservationObject;
} // namespace Tavrin::Database

namespace Tavrin::DatabaseModels {

// The open continuous defects of one pipe inspection as observations, read-only. Filled by
// setInspection from the project database on the calling thread. GUI thread only.
class LIBDBMODELS_EXPORT CContinuousDefectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SortOrderRole = 256,
        DistanceRole = 257,
        ObservationCodeRole = 258,
        ContinuousDefectRole = 259,
        ObservationTextRole = 260
    };

    CContinuousDefectModel();
    ~CContinuousDefectModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lists the inspection's open defects (the observation being edited left out), in one reset.
    void setInspection(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                       const QString &excludedObservationId = QString());
    QList<QSharedPointer<Tavrin::Database::CPipeObservationObject>> observations() const
    {
        return m_observations;
    }

signals:
    void openContinousDefectsChanged();

private:
    // Held, not borrowed: an observation deleted meanwhile must not leave a dangling row.
    QList<QSharedPointer<Tavrin::Database::CPipeObservationObject>> m_observations;
};

} // namespace Tavrin::DatabaseModels
