#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"

#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QString>

#include <memory>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

class ObservationConnection;
class Section;

// The section entities of the scene by inspection id and by section id. Owns none.
class LIBSCENE3D_EXPORT PipeEntities
{
public:
    void addPipeEntity(Section *section);
    Section *getByInspectionId(const QString &inspectionId) const;
    // The most recently added first.
    QList<Section *> getBySectionId(const QString &sectionId) const;
    QList<Section *> getPipeEntities() const;
    void remove(Section *section);
    Section *removeByInspectionId(const QString &inspectionId);
    void deleteSectionEntities();

private:
    QHash<QString, Section *> m_byInspection;
    QMultiMap<QString, Section *> m_bySection;
};

// Builds the section entity of an inspection and its observation entities from the project
// database, and wires the section's lateral signals.
class LIBSCENE3D_EXPORT PipeEntityBuilder : public QObject
{
public:
    explicit PipeEntityBuilder(QObject *parent = nullptr);
    ~PipeEntityBuilder() override;

    // The mapper that the proxies of the built entities register with.
    void setMapper(std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> mapper);

    Section *create(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void loadObservations(
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void insertObservation(const Tavrin::Database::CDomainObjectPointer &observation, bool fromDB);
    Section *createOrReplace(
            Section *old, Section *existing,
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);

    void onLateralConnectionAdded(const QString &sectionId, ObservationConnection *connection);
    void onLateralConnectionRemoved(const QString &sectionId);
    void onLateralRefreshRequest(const QString &sectionId);
    void onLateralInProximity(const QString &id);

private:
    std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> m_mapper;
};

} // namespace Tavrin::View3d
