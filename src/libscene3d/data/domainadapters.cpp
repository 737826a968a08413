/*
 * Gives the 3D scene a uniform way to read sections, nodes and observations from the project's
 * domain objects. The adapters turn getter calls into column reads on the object they hold, so
 * nothing is cached here, and they answer with an empty, zero or invalid value if the object is
 * null. Sections and observations come in through a proxy tied to a notification mapper;
 * createEntityMapper() makes the mapper, and createOwnedProxy() the proxies that keep it alive.
 * Nodes are passed in directly.
 */
#include "libscene3d/data/domainadapters.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/core/idomainnotificationmanager.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/distanceunit.h"

#include <cmath>
#include <memory>

using namespace Tavrin::Database;

namespace Tavrin::View3d {

namespace {

// A child of the proxy: lets go of the mapper after the proxy's own destructor has left it.
class MapperHolder : public QObject
{
public:
    // Only the shared pointer matters: as long as this object exists, the mapper does too.
    MapperHolder(std::shared_ptr<CAsyncNotificationMapper> mapper, QObject *parent)
        : QObject(parent), m_mapper(std::move(mapper))
    { }

    std::shared_ptr<CAsyncNotificationMapper> m_mapper;
};

} // namespace

// Empty if there is no notification manager; createOwnedProxy() then returns null, and the
// adapters accept a null proxy in turn.
std::shared_ptr<CAsyncNotificationMapper> createEntityMapper()
{
    IDomainNotificationManager *manager = CDatabaseLibrary::notificationManager();
    if (!manager)
        return {};
    return std::make_shared<CAsyncNotificationMapper>(*manager);
}

// Returns a proxy that the caller must delete, or null if the mapper or the object is missing.
CDomainObjectProxy *createOwnedProxy(const std::shared_ptr<CAsyncNotificationMapper> &mapper,
                                     const CDomainObjectPointer &object)
{
    if (!mapper || !object)
        return nullptr;
    auto *proxy = new CDomainObjectProxy(*mapper, object);
    // Not a leak: the proxy is the parent and deletes the holder. Children go in the QObject
    // destructor, which runs after that of CDomainObjectProxy, so the mapper is still there while
    // the proxy signs off.
    new MapperHolder(mapper, proxy);
    return proxy;
}

SectionAdapterBase::~SectionAdapterBase() = default;

// Takes over the proxy, which the destructor deletes. A null proxy leaves the section null, and a
// null inspection is accepted too; each getter checks the one it reads.
SectionAdapter::SectionAdapter(const QSharedPointer<CPipeInspectionObject> &inspection,
                               CDomainObjectProxy *proxy)
    : m_section(proxy ? proxy->domainObject() : CDomainObjectPointer()),
      m_proxy(proxy),
      m_inspection(inspection)
{ }

SectionAdapter::~SectionAdapter()
{
    // Also ends the proxy's share in the mapper, through its holder child. Deleting null does
    // nothing.
    delete m_proxy;
}

QString SectionAdapter::sectionId()
{
    return getSectionObjectId();
}

QString SectionAdapter::getSectionObjectId() const
{
    return m_section ? m_section->id() : QString();
}

QString SectionAdapter::inspectionId()
{
    return getInspectionObjectId();
}

QString SectionAdapter::getInspectionObjectId() const
{
    return m_inspection ? m_inspection->id() : QString();
}

// Without a section, both this and isSection() are false, so one is not simply the opposite of the
// other.
bool SectionAdapter::isLateral()
{
    return m_section && m_section->objectType() == ObjectTypeLateral;
}

bool SectionAdapter::isSection()
{
    return m_section && m_section->objectType() == ObjectTypeSection;
}

QString SectionAdapter::name()
{
    return m_section ? m_section->readValue(QStringLiteral("OBJ_Key")).toString() : QString();
}

// 0 stands in when there is no inspection.
int SectionAdapter::inspectionDir()
{
    return m_inspection ? m_inspection->inspectionDirection() : 0;
}

// The nodes are asked of the inspection, not of the section, so a section without an inspection
// has no node ids even if its other values can be read.
QString SectionAdapter::startNodeId()
{
    const auto node = m_inspection ? m_inspection->startNode() : QSharedPointer<CNodeObject>();
    return node ? node->id() : QString();
}

QString SectionAdapter::endNodeId()
{
    const auto node = m_inspection ? m_inspection->endNode() : QSharedPointer<CNodeObject>();
    return node ? node->id() : QString();
}

// Always yields a valid float: a missing section or a value that does not convert reads as 0.
// Callers therefore cannot tell a missing depth or diameter from a real 0.
QVariant SectionAdapter::floatColumn(const QString &column)
{
    const QVariant value = m_section ? m_section->readValue(column) : QVariant();
    return QVariant(value.toFloat());
}

QVariant SectionAdapter::fromNodeDepth()
{
    return floatColumn(QStringLiteral("OBJ_FromNodeDepth"));
}

QVariant SectionAdapter::toNodeDepth()
{
    return floatColumn(QStringLiteral("OBJ_ToNodeDepth"));
}

QVariant SectionAdapter::diameter()
{
    return floatColumn(QStringLiteral("OBJ_Size1"));
}

// Handed on as stored, unlike the depths: an invalid variant shows that there is no section.
QVariant SectionAdapter::offset()
{
    return m_section ? m_section->readValue(QStringLiteral("OBJ_Offset")) : QVariant();
}

QVariant SectionAdapter::sectionLength()
{
    return m_section ? m_section->readValue(QStringLiteral("OBJ_Length")) : QVariant();
}

// Shares the node with the caller and accepts null, which each getter checks for.
NodeAdapter::NodeAdapter(CDomainObjectPointer node) : m_node(std::move(node)) { }

NodeAdapter::~NodeAdapter() = default;

QString NodeAdapter::key()
{
    return m_node ? m_node->readValue(QStringLiteral("OBJ_Key")).toString() : QString();
}

QString NodeAdapter::id()
{
    return m_node ? m_node->id() : QString();
}

QString NodeAdapter::type()
{
    return m_node ? m_node->readValue(QStringLiteral("OBJ_Type")).toString() : QString();
}

// The shape is passed on as the stored column value; parsing it is left to the caller.
QVariant NodeAdapter::shape()
{
    return m_node ? m_node->readValue(QStringLiteral("OBJ_Shape_WKT")) : QVariant();
}

QVariant NodeAdapter::depthToInvert()
{
    return m_node ? m_node->readValue(QStringLiteral("OBJ_DepthToInvert")) : QVariant();
}

// Goes through the column resolver of the reports, whereas SectionAdapter::diameter() returns the
// stored number unconverted. The check above the call keeps a null node away from the resolver.
QVariant NodeAdapter::diameter()
{
    if (!m_node)
        return QVariant();
    return Tavrin::Reporting::CColumnNameResolver::sizeToProjectUnit(m_node,
                                                                     QStringLiteral("OBJ_Size1"));
}

QVariant NodeAdapter::offset()
{
    return m_node ? m_node->readValue(QStringLiteral("OBJ_Offset")) : QVariant();
}

// The distance unit is read once, here: an adapter made before a change of unit keeps its old
// factor. With feet, a stored 10 becomes 10 * 0.3048 = 3.048 metres; with any other unit the
// number is taken as metres.
ObservationAdapter::ObservationAdapter(CDomainObjectProxy *proxy, QObject *parent)
    : QObject(parent),
      m_observation(proxy ? proxy->domainObject() : CDomainObjectPointer()),
      m_proxy(proxy),
      m_distanceFactor(Tavrin::Shared::CLocaleSupport::getDistanceUnit() == Tavrin::Base::Feet
                               ? 0.3048f
                               : 1.0f)
{ }

ObservationAdapter::~ObservationAdapter() = default;

// The static cast has no run-time check, so the proxy must hold a CPipeObservationObject; code()
// depends on this too. A null pointer stays null and gives 0.
unsigned int ObservationAdapter::codeTypeFlags()
{
    auto observation = m_observation.staticCast<CPipeObservationObject>();
    return observation ? unsigned(observation->codeTypeFlags()) : 0u;
}

// Three outcomes to keep apart: 0 without an observation or with a value that does not convert,
// NaN for a value out of range, otherwise metres.
float ObservationAdapter::distanceMeters()
{
    if (!m_observation)
        return 0.0f;
    const double stored = m_observation->readValue(QStringLiteral("OBS_Distance")).toDouble();
    // Multiplied as double and narrowed last. A stored 1e40 is finite as a double but too large
    // for a float, hence the check of both numbers below.
    const float distance = float(stored * double(m_distanceFactor));
    // Not a number stands for "no distance" to the scene: a distance out of range is none.
    if (!std::isfinite(stored) || !std::isfinite(distance)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Warning, QStringLiteral("View3d::ObservationAdapter"),
                QStringLiteral("Observation %1 has a distance out of range, not shown")
                        .arg(m_observation->id()));
        // Callers must test with isnan(), as NaN compares unequal even to itself.
        return std::nanf("");
    }
    return distance;
}

// Gives the stored reference, not the lateral section itself; an invalid variant means there is no
// observation.
QVariant ObservationAdapter::lateralSectionRef()
{
    return m_observation ? m_observation->readValue(QStringLiteral("OBS_LateralSection_REF"))
                         : QVariant();
}

QVariant ObservationAdapter::bendClock()
{
    return m_observation ? m_observation->readValue(QStringLiteral("OBS_BendClkH")) : QVariant();
}

QVariant ObservationAdapter::jointAngle()
{
    return m_observation ? m_observation->readValue(QStringLiteral("OBS_JointAngle")) : QVariant();
}

// As with the other raw columns of an observation, neither unit nor type is converted here.
QVariant ObservationAdapter::q1Value()
{
    return m_observation ? m_observation->readValue(QStringLiteral("OBS_Q1_Value")) : QVariant();
}

QVariant ObservationAdapter::clockPos1()
{
    return m_observation ? m_observation->readValue(QStringLiteral("OBS_ClockPos1")) : QVariant();
}

QString ObservationAdapter::code()
{
    auto observation = m_observation.staticCast<CPipeObservationObject>();
    return observation ? observation->code() : QString();
}

// The id comes from the domain object itself, so unlike code() it needs no cast to the observation
// class.
QString ObservationAdapter::observationId()
{
    return m_observation ? m_observation->id() : QString();
}

} // namespace Tavrin::View3d
