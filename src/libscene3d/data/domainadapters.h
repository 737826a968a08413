#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariant>
#include <memory>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CDomainObjectProxy;
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

// The notification mapper that the proxies of the scene's entities share; null without a
// notification manager. It stays subscribed while a proxy or its owner holds it.
LIBSCENE3D_EXPORT std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> createEntityMapper();

// A proxy over the object, registered with the shared mapper and holding it: released with its
// adapter, the proxy leaves the mapper, and the mapper goes with the last proxy. Null without a
// mapper or object.
LIBSCENE3D_EXPORT Tavrin::Database::CDomainObjectProxy *createOwnedProxy(
        const std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> &mapper,
        const Tavrin::Database::CDomainObjectPointer &object);

// Read access of a section entity to its pipe and inspection; every call reads the objects now.
class LIBSCENE3D_EXPORT SectionAdapterBase
{
public:
    virtual ~SectionAdapterBase();
    virtual QString sectionId() = 0;
    virtual QString inspectionId() = 0;
    virtual bool isLateral() = 0;
    virtual bool isSection() = 0;
    virtual QString name() = 0;
    virtual int inspectionDir() = 0;
    virtual QString startNodeId() = 0;
    virtual QString endNodeId() = 0;
    virtual QVariant fromNodeDepth() = 0;
    virtual QVariant toNodeDepth() = 0;
    virtual QVariant diameter() = 0;
    virtual QVariant offset() = 0;
    virtual QVariant sectionLength() = 0;
    virtual QString getSectionObjectId() const = 0;
    virtual QString getInspectionObjectId() const = 0;
};

// Over a section or lateral and one of its inspections; owns the proxy of the pipe.
class LIBSCENE3D_EXPORT SectionAdapter : public SectionAdapterBase
{
public:
    SectionAdapter(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                   Tavrin::Database::CDomainObjectProxy *proxy);
    ~SectionAdapter() override;
    SectionAdapter(const SectionAdapter &) = delete;
    SectionAdapter &operator=(const SectionAdapter &) = delete;

    QString sectionId() override;
    QString inspectionId() override;
    bool isLateral() override;
    bool isSection() override;
    QString name() override;
    int inspectionDir() override;
    QString startNodeId() override;
    QString endNodeId() override;
    QVariant fromNodeDepth() override;
    QVariant toNodeDepth() override;
    QVariant diameter() override;
    QVariant offset() override;
    QVariant sectionLength() override;
    QString getSectionObjectId() const override;
    QString getInspectionObjectId() const override;
    Tavrin::Database::CDomainObjectProxy *proxy() const { return m_proxy; }

private:
    QVariant floatColumn(const QString &column);

    Tavrin::Database::CDomainObjectPointer m_section;
    Tavrin::Database::CDomainObjectProxy *m_proxy;
    QSharedPointer<Tavrin::Database::CPipeInspectionObject> m_inspection;
};

// Over a node. It reads the object and watches nothing: a large network has many nodes, and the
// scene hears of their changes through its domain reader.
// A plain object, not a QObject: a network's thousands of nodes each have one.
class LIBSCENE3D_EXPORT NodeAdapter
{
public:
    explicit NodeAdapter(Tavrin::Database::CDomainObjectPointer node);
    ~NodeAdapter();

    QString key();
    QString id();
    QString type();
    QVariant shape();
    QVariant depthToInvert();
    // In the project's size unit.
    QVariant diameter();
    QVariant offset();
    Tavrin::Database::CDomainObjectPointer getDomainObject() const { return m_node; }

private:
    Tavrin::Database::CDomainObjectPointer m_node;
};

// Over a pipe observation; the proxy stays its creator's.
class LIBSCENE3D_EXPORT ObservationAdapter : public QObject
{
    Q_OBJECT

public:
    explicit ObservationAdapter(Tavrin::Database::CDomainObjectProxy *proxy,
                                QObject *parent = nullptr);
    ~ObservationAdapter() override;

    unsigned int codeTypeFlags();
    // The stored distance in metres: feet projects are converted.
    float distanceMeters();
    QVariant lateralSectionRef();
    QVariant bendClock();
    QVariant jointAngle();
    QVariant q1Value();
    QVariant clockPos1();
    QString code();
    QString observationId();
    Tavrin::Database::CDomainObjectPointer getDomainObject() const { return m_observation; }
    float distanceFactor() const { return m_distanceFactor; }

private:
    Tavrin::Database::CDomainObjectPointer m_observation;
    Tavrin::Database::CDomainObjectProxy *m_proxy;
    float m_distanceFactor;
};

} // namespace Tavrin::View3d
