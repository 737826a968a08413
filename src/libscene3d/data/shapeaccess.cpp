#include "libscene3d/data/shapeaccess.h"

#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/scene/renderable.h"
#include "libscene3d/scene/section.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/io/wktparser.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsettings/appstate.h"
#include "libsharedbase/units/vector3d.h"

#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Tavrin::Database;

namespace Tavrin::View3d {

ShapePoints::~ShapePoints() = default;

const QHash<int, QString> &shapeColumns()
{
    static const QHash<int, QString> columns{
            {ObjectTypeSection, SECTION_SHAPE_WKT_COLUMN},
            {ObjectTypeLateral, SECTION_SHAPE_WKT_COLUMN},
            {ObjectTypePipeInspection, SECINSP_SHAPE_WKT_COLUMN},
            {ObjectTypePipeObservation, SECOBS_SHAPE_WKT_COLUMN},
            {ObjectTypeNode, NODE_SHAPE_WKT_COLUMN},
    };
    return columns;
}

ShapeAccess::ShapeAccess(QObject *parent) : QObject(parent) { }

void ShapeAccess::startWaiting()
{
    if (!m_saveTimer) {
        m_saveTimer = new QTimer(this);
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setInterval(kSaveDelayMs);
        connect(m_saveTimer, &QTimer::timeout, this, &ShapeAccess::flush);
        // Writes arriving faster than the delay would postpone the save for ever.
        m_maxDelayTimer = new QTimer(this);
        m_maxDelayTimer->setSingleShot(true);
        m_maxDelayTimer->setInterval(kMaxSaveDelayMs);
        connect(m_maxDelayTimer, &QTimer::timeout, this, &ShapeAccess::flush);
    }
    // Pending shapes belong to the project going away: store them while its objects live.
    if (!m_unloadingConnection)
        if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
            m_unloadingConnection = connect(manager, &CProjectDBAccessManager::projectUnloading,
                                            this, &ShapeAccess::flush);
    if (!m_projectChangeConnection)
        m_projectChangeConnection = connect(AppState::instance(), &AppState::activeProjectChanged,
                                            this, &ShapeAccess::flush);
    m_maxDelayTimer->start();
}

void ShapeAccess::stopWaiting()
{
    if (m_saveTimer) {
        m_saveTimer->stop();
        m_maxDelayTimer->stop();
    }
    disconnect(m_unloadingConnection);
    disconnect(m_projectChangeConnection);
}

ShapeAccess::~ShapeAccess()
{
    flush();
}

CDomainObjectPointer ShapeAccess::getDomainObject(const QString &id)
{
    const auto project = AppState::instance()->getActiveProject();
    if (!project || project->objectType() != ObjectTypeProject)
        return {};
    return project.staticCast<CProjectObject>()->lookupObject(id);
}

namespace {

bool hasShapeColumn(const CDomainObjectPointer &object)
{
    return object && object->isValid() && shapeColumns().contains(object->objectType());
}

// Courses read and written again pass through single-precision scene coordinates: what differs
// by less than half a millimetre is the stored shape, not a change to write.
constexpr double kSameShapeTolerance = 0.0005;

bool sameShape(const QString &stored, const QString &written)
{
    if (stored == written)
        return true;
    const QVector<QString> a = WktParser::parseWkt(stored);
    const QVector<QString> b = WktParser::parseWkt(written);
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        QVector<WktPoint> first;
        QVector<WktPoint> second;
        QString firstType;
        QString secondType;
        if (!ShapeWKTHelper::wktStringToWktPoints(a.at(i), first, firstType)
            || !ShapeWKTHelper::wktStringToWktPoints(b.at(i), second, secondType)
            || firstType != secondType || first.size() != second.size())
            return false;
        for (int j = 0; j < first.size(); ++j) {
            const WktPoint &p = first.at(j);
            const WktPoint &q = second.at(j);
            if (std::abs(p.X.toDouble() - q.X.toDouble()) > kSameShapeTolerance
                || std::abs(p.Y.toDouble() - q.Y.toDouble()) > kSameShapeTolerance
                || std::abs(p.Z.toDouble() - q.Z.toDouble()) > kSameShapeTolerance
                || int(p.M.toDouble()) != int(q.M.toDouble()))
                return false;
        }
    }
    return true;
}

} // namespace

QVector<QVector<QVector3D>> ShapeAccess::readPoints(InspDomain *entity)
{
    QVector<QVector<QVector3D>> result;
    if (!entity || entity->getDomainObjectId().isEmpty())
        return result;
    const CDomainObjectPointer object = getDomainObject(entity->getDomainObjectId());
    if (!hasShapeColumn(object))
        return result;
    const QVariant value = object->readValue(shapeColumns().value(object->objectType()));
    if (!value.isValid() || value.toString().trimmed().isEmpty())
        return result;
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    for (const QString &shape : WktParser::parseWkt(value.toString())) {
        QVector<WktPoint> points;
        QString shapeType;
        ShapeWKTHelper::wktStringToWktPoints(shape, points, shapeType);
        skipUnusablePoints(points, object->id());
        initializeSectionWithWktPoints(entity, points, shapeType);
        if (!projector->initialized() && !points.isEmpty()) {
            const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(object);
            if (project) {
                QString projection = project->projectionWKT();
                projector->init(points.first(), projection);
                project->setProjectionWKT(projection);
                if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
                    manager->updateObject(project, kProjectionSourceId);
            }
        }
        const double scale = projector->scale();
        const Vector3D<double> origin = projector->origin();
        QVector<QVector3D> list;
        list.reserve(points.size());
        for (const WktPoint &point : qAsConst(points))
            list.append((Vector3D<double>(point, scale) - origin).toQVector3D());
        result.append(list);
    }
    return result;
}

void ShapeAccess::skipUnusablePoints(QVector<WktPoint> &points, const QString &objectId)
{
    const int before = points.size();
    // The first point keeps the shape's flags in its M value, whichever point is dropped.
    const QString flags = points.isEmpty() ? QString() : points.first().M;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [](const WktPoint &point) {
                                    return !GdalGeoProjector::usablePoint(point);
                                }),
                 points.end());
    if (points.size() == before)
        return;
    if (!points.isEmpty())
        points.first().M = flags;
    Logging::CLogger::logMessage(
            Logging::CLogger::Warning, QStringLiteral("View3d::ShapeAccess"),
            QStringLiteral("%1 of the points of %2 are out of range and not shown")
                    .arg(before - points.size())
                    .arg(objectId));
}

void ShapeAccess::initializeSectionWithWktPoints(InspDomain *entity, QVector<WktPoint> &points,
                                                 QString &)
{
    if (points.isEmpty())
        return;
    const int flags = int(points.first().M.toDouble());
    auto *section = dynamic_cast<Section *>(entity);
    if (!section)
        return;
    section->setFirstInspectionDirFlag(flags & InspectionDir::allInspectionDirFlags());
    section->setTransformFlags(flags & TransformFlags::allTransformFlags());
    if (section->inspectionDirUnknown())
        section->setInspectionDir(section->firstInspectionDirFlag());
    if (section->inspectionDirUnknown())
        section->setInspectionUpstream();
    if (section->inspectionDownstream())
        std::reverse(points.begin(), points.end());
}

void ShapeAccess::writePoints(InspDomain *entity)
{
    if (!entity || entity->getDomainObjectId().isEmpty())
        return;
    const CDomainObjectPointer object = getDomainObject(entity->getDomainObjectId());
    if (!hasShapeColumn(object))
        return;
    auto *renderable = dynamic_cast<Renderable *>(entity);
    if (renderable
        && (renderable->renderableType() == QLatin1String("section")
            || renderable->renderableType() == QLatin1String("node"))
        && !renderable->hasPosition())
        return;
    auto *section = dynamic_cast<Section *>(entity);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QVector<QString> shapes;
    for (const QVector<QVector3D> &list : entity->getShapePoints()) {
        if (list.isEmpty())
            continue;
        QVector<WktPoint> points;
        projector->convertToWktPoints(list, points);
        int flags = renderable ? renderable->transformFlags() : 0;
        if (section) {
            if (section->inspectionDownstream())
                std::reverse(points.begin(), points.end());
            flags |= section->firstInspectionDirFlag() != InspectionDir::InspDirUnknown
                             ? section->firstInspectionDirFlag()
                             : section->inspectionDirection();
        }
        points.first().M = QString::number(flags);
        const QString text = ShapeWKTHelper::toWktShape(points, entity->wktPrefix());
        if (text.trimmed() != QLatin1String("EMPTY"))
            shapes.append(text);
    }
    const QString newText = WktParser::toMultiWkt(shapes);
    const QString column = shapeColumns().value(object->objectType());
    const CDomainObjectPointer inspection =
            entity->getInspectionObjectId().isEmpty()
                    ? CDomainObjectPointer()
                    : getDomainObject(entity->getInspectionObjectId());
    // Compared with what the column will hold: a pending value, else the stored one. A write
    // that merely restores the stored text must still replace a pending clear.
    const auto pending = m_pendingWrites.constFind(Key{object, inspection, column});
    if (pending != m_pendingWrites.constEnd()) {
        if (!pending.value().isNull() && sameShape(pending.value().toString(), newText))
            return;
        if (pending.value().isNull() && newText.isEmpty())
            return;
    } else if (sameShape(object->readValue(column).toString(), newText)) {
        return;
    }
    scheduleSaveToDB(object, inspection, column, QVariant(newText));
}

void ShapeAccess::clearPoints(InspDomain *entity)
{
    if (!entity || entity->getDomainObjectId().isEmpty())
        return;
    const CDomainObjectPointer object = getDomainObject(entity->getDomainObjectId());
    if (!hasShapeColumn(object))
        return;
    const CDomainObjectPointer inspection =
            entity->getInspectionObjectId().isEmpty()
                    ? CDomainObjectPointer()
                    : getDomainObject(entity->getInspectionObjectId());
    const QString column = shapeColumns().value(object->objectType());
    // Clearing what holds nothing is no write: an inspection without a course stays untouched.
    if (!m_pendingWrites.contains(Key{object, inspection, column})
        && object->readValue(column).toString().trimmed().isEmpty())
        return;
    scheduleSaveToDB(object, inspection, column, QVariant());
}

void ShapeAccess::scheduleSaveToDB(const CDomainObjectPointer &object,
                                   const CDomainObjectPointer &inspection, const QString &column,
                                   const QVariant &value)
{
    if (m_pendingWrites.isEmpty())
        startWaiting();
    m_pendingWrites.insert(Key{object, inspection, column}, value);
    m_saveTimer->start();
}

void ShapeAccess::flush()
{
    stopWaiting();
    if (m_pendingWrites.isEmpty())
        return;
    QVector<QPair<CDomainObjectPointer, CDomainObjectPointer>> pairs;
    for (auto it = m_pendingWrites.constBegin(); it != m_pendingWrites.constEnd(); ++it) {
        const Key &key = it.key();
        if (!key.object->isValid())
            continue;
        key.object->updateValue(key.column, it.value());
        if (key.inspection && key.inspection->isValid())
            key.inspection->updateValue(SECINSP_SHAPE_WKT_COLUMN, it.value());
        const auto pair = qMakePair(key.object, key.inspection);
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
    m_pendingWrites.clear();
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    if (!manager)
        return;
    for (const auto &pair : qAsConst(pairs)) {
        manager->updateObject(pair.first, kOwnSourceId);
        if (pair.second && pair.second != pair.first)
            manager->updateObject(pair.second, kOwnSourceId);
    }
}

} // namespace Tavrin::View3d
