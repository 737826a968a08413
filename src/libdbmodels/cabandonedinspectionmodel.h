#pragma once

#include "libdbmodels/libdbmodels_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

namespace Tavrin::Database {
class CGenericPipeObject;
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::DatabaseModels {

class CAbandonedInspectionModelData;

// The abandoned inspections of one pipe; the operator marks rows, and the marks are ready for
// combining when they are one downstream and one upstream inspection. Rebuilt by setPipeObject
// only, it does not follow the database. GUI thread only; may load the pipe's inspections.
class LIBDBMODELS_EXPORT CAbandonedInspectionModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool selectionReadyForCombining READ selectionReadyForCombining NOTIFY
                       selectionReadyForCombiningChanged)

public:
    enum Roles {
        InspectionNameRole = 256,
        InspectionDateRole = 257,
        InspectionDirectionRole = 258,
        MarkedToCombineRole = 259
    };

    explicit CAbandonedInspectionModel(QObject *parent = nullptr);
    ~CAbandonedInspectionModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QSharedPointer<Tavrin::Database::CGenericPipeObject> pipeObject() const { return m_pipeObject; }
    // Rebuilds the rows; every mark is cleared.
    void setPipeObject(const QSharedPointer<Tavrin::Database::CGenericPipeObject> &pipe);
    bool selectionReadyForCombining() const { return m_selectionReadyForCombining; }
    // The downstream and the upstream inspection of a ready selection; both null otherwise.
    bool queryInspectionsForCombination(
            QSharedPointer<Tavrin::Database::CPipeInspectionObject> &first,
            QSharedPointer<Tavrin::Database::CPipeInspectionObject> &second);

signals:
    void selectionReadyForCombiningChanged();

protected:
    void updateSelectionReadyForCombining();
    void buildModelData();

private:
    QSharedPointer<Tavrin::Database::CGenericPipeObject> m_pipeObject;
    QList<CAbandonedInspectionModelData *> m_rows;
    CAbandonedInspectionModelData *m_downstreamSelection = nullptr;
    CAbandonedInspectionModelData *m_upstreamSelection = nullptr;
    bool m_selectionReadyForCombining = false;
};

} // namespace Tavrin::DatabaseModels
