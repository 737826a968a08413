#pragma once

#include "libcatalogmodels/libcatalogmodels_export.h"
#include "libcatalogmodels/observationeditmodeldata.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

namespace Tavrin::Catalogs {
class Catalog;
class CatalogInputField;
class CatalogItem;
} // namespace Tavrin::Catalogs

namespace Tavrin::Database {
class CDomainObject;
}

namespace Tavrin::CatalogModels {

// Default-value markers of catalog input fields: the key of the section's start or end node.
LIBCATALOGMODELS_EXPORT extern const char START_NODE_INSPECTION_MARKER[];
LIBCATALOGMODELS_EXPORT extern const char END_NODE_INSPECTION_MARKER[];

// Resolves the catalog of the inspection being coded and prepares, for one catalog item, the
// menus that lead to it, its parameters and their defaults. Owned by the observation edit model
// and used on the GUI thread only; resolving a catalog may block while its file is parsed.
class LIBCATALOGMODELS_EXPORT CatalogObservationModelDataProvider : public QObject
{
    Q_OBJECT

public:
    using CatalogItemPointer = QSharedPointer<Tavrin::Catalogs::CatalogItem>;

    CatalogObservationModelDataProvider();
    ~CatalogObservationModelDataProvider() override;

    void setInspection(const QSharedPointer<Tavrin::Database::CDomainObject> &inspection);
    QSharedPointer<Tavrin::Catalogs::Catalog> getCatalog() const { return m_catalog; }
    QString getCatalogId() const { return m_catalogId; }
    QString getInspectionId() const { return m_inspectionId; }
    QString getProfile() const { return m_profile; }
    void setProfile(const QString &profile) { m_profile = profile; }

    // Both need a resolved catalog.
    ObservationEditModelData getDataForCatalogById(const QString &id, bool closesContinuousDefect);
    ObservationEditModelData getDataForCatalogByCode(const QString &code,
                                                     bool closesContinuousDefect);
    bool isLateralConnection(const QString &id) const;
    bool isBendObservation(const QString &id) const;
    QString getContinousDefectCode(QString code);
    // Ids of the items sharing a bit with flag, in the catalog's table order.
    QVector<QString> findObservationIdByFlag(int flag);

    // The default text of a field, markers and "=TODAY()" resolved.
    QString getDefaultTextValue(const Tavrin::Catalogs::CatalogInputField &field);

signals:
    void catalogChanged();

private:
    ObservationEditModelData prepareModelData(const CatalogItemPointer &item,
                                              bool closesContinuousDefect);
    void addMenuItems(const CatalogItemPointer &item, ObservationEditModelData &record,
                      const QString &selectedCaption);
    static void updateContinousDefectField(ObservationEditModelData &record,
                                           bool closesContinuousDefect);
    QString getNodeName(const QString &marker) const;
    CatalogItemPointer itemById(const QString &id) const;
    QString chosenPath(const CatalogItemPointer &item) const;

    QSharedPointer<Tavrin::Catalogs::Catalog> m_catalog;
    QSharedPointer<Tavrin::Database::CDomainObject> m_inspection;
    QString m_inspectionId;
    QString m_parentId;
    QString m_catalogId;
    bool m_isNodeInspection = false;
    QString m_profile;
};

} // namespace Tavrin::CatalogModels
