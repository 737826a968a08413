#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/io/wktpoint.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QVector3D>
#include <QVector>
#include <tuple>

namespace Tavrin::View3d {

// An entity whose shape is one or more point lists in scene coordinates.
class LIBSCENE3D_EXPORT ShapePoints
{
public:
    virtual ~ShapePoints();
    virtual QVector<QVector<QVector3D>> getShapePoints() const = 0;
};

// An entity whose shape is stored in a domain object's shape column.
class LIBSCENE3D_EXPORT InspDomain : public ShapePoints
{
public:
    virtual QString getInspectionObjectId() const = 0;
    virtual QString getDomainObjectId() const = 0;
    virtual QString wktPrefix() const = 0;
};

// The shape column of each object type that has one.
LIBSCENE3D_EXPORT const QHash<int, QString> &shapeColumns();

// Reads an entity's shape from its domain object and writes it back, collected until no write
// came for 700 ms and saved with the source id 5000. GUI thread.
class LIBSCENE3D_EXPORT ShapeAccess : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSaveDelayMs = 700;
    static constexpr int kOwnSourceId = 5000;
    static constexpr int kProjectionSourceId = -1;

    explicit ShapeAccess(QObject *parent = nullptr);
    // Pending writes are stored, not dropped: the owner goes while its objects live on.
    ~ShapeAccess() override;

    QVector<QVector<QVector3D>> readPoints(InspDomain *entity);
    void writePoints(InspDomain *entity);
    void clearPoints(InspDomain *entity);
    static Tavrin::Database::CDomainObjectPointer getDomainObject(const QString &id);
    // Points with a coordinate out of range are left out of the scene.
    static void skipUnusablePoints(QVector<Tavrin::Database::WktPoint> &points);
    void initializeSectionWithWktPoints(InspDomain *entity,
                                        QVector<Tavrin::Database::WktPoint> &points,
                                        QString &shapeType);
    void scheduleSaveToDB(const Tavrin::Database::CDomainObjectPointer &object,
                          const Tavrin::Database::CDomainObjectPointer &inspection,
                          const QString &column, const QVariant &value);
    bool hasPendingWrites() const { return !m_pendingWrites.isEmpty(); }

public slots:
    void flush();

private:
    struct Key
    {
        Tavrin::Database::CDomainObjectPointer object;
        Tavrin::Database::CDomainObjectPointer inspection;
        QString column;
        bool operator<(const Key &other) const
        {
            return std::make_tuple(object.data(), inspection.data(), column)
                   < std::make_tuple(other.object.data(), other.inspection.data(), other.column);
        }
    };

    void startWaiting();
    void stopWaiting();

    // Made with the first pending write: a scene holds one shape access per entity, most of
    // which never write.
    QTimer *m_saveTimer = nullptr;
    QMetaObject::Connection m_unloadingConnection;
    QMetaObject::Connection m_projectChangeConnection;
    QMap<Key, QVariant> m_pendingWrites;
};

} // namespace Tavrin::View3d
