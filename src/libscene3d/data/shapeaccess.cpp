/*
 * Converts between the WKT text in an object's shape column and point lists in scene coordinates,
 * and delays the saving. Reading parses the text, drops unusable points, takes a section's flags
 * from the first point's M value and subtracts the projector's origin; writing goes the opposite
 * way. New texts and clearings gather in one map keyed by object, inspection and column, and each
 * addition restarts a timer whose end runs flush. Flush also runs when the project unloads, when
 * the active project changes and on destruction.
 */
#include "libscene3d/data/shapeaccess.h"

#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/scene/renderable.h"
#include "libscene3d/scene/section.h"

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

using namespace Tavrin::Database;

namespace Tavrin::View3d {

ShapePoints::~ShapePoints() = default;

// Laterals share the column of sections. A type missing from this table has no shape here, so
// reading, writing and clearing return early for it.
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

// Called when the first write enters an empty map. The timer is made once and kept, while the
// connections last for one round of waiting; the checks keep a repeated call from connecting
// twice.
void ShapeAccess::startWaiting()
{
    // Only the quiet time counts: while a course grows without a pause its points are kept row
    // by row in the measurement tables, and the project's end stores what waits (below).
    if (!m_saveTimer) {
        m_saveTimer = new QTimer(this);
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setInterval(kSaveDelayMs);
        connect(m_saveTimer, &QTimer::timeout, this, &ShapeAccess::flush);
    }
    // Pending shapes belong to the project going away: store them while its objects live.
    if (!m_unloadingConnection)
        if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
            m_unloadingConnection = connect(manager, &CProjectDBAccessManager::projectUnloading,
                                            this, &ShapeAccess::flush);
    if (!m_projectChangeConnection)
        m_projectChangeConnection = connect(AppState::instance(), &AppState::activeProjectChanged,
                                            this, &ShapeAccess::flush);
}

void ShapeAccess::stopWaiting()
{
    if (m_saveTimer)
        m_saveTimer->stop();
    // A disconnected Connection tests false, which lets the next startWaiting connect again.
    disconnect(m_unloadingConnection);
    disconnect(m_projectChangeConnection);
}

ShapeAccess::~ShapeAccess()
{
    flush();
}

// Looks only in the active project, so an id from another project is not found through it. Without
// an active project the result is a null pointer.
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

} // namespace

// Returns one list per shape in the text. A shape left without usable points still gives an empty
// list, which writePoints skips.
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
        // Must come before the two steps below: the first remaining point carries the flags and
        // may become the projector's reference, so it has to be a usable one.
        skipUnusablePoints(points);
        initializeSectionWithWktPoints(entity, points, shapeType);
        // The first shape with points sets up the shared projector. The projection text that init
        // was given is then stored in the project, under a source id of its own, so that listeners
        // can tell this save from a shape save.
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
        // Read after the init above, so that the shape that set up the projector is already
        // converted with its values.
        const double scale = projector->scale();
        const Vector3D<double> origin = projector->origin();
        QVector<QVector3D> list;
        list.reserve(points.size());
        // The origin is subtracted in double before narrowing to float. Near 5,800,000 a float
        // moves in steps of 0.5, so narrowing first would lose the detail of the shape.
        for (const WktPoint &point : qAsConst(points))
            list.append((Vector3D<double>(point, scale) - origin).toQVector3D());
        result.append(list);
    }
    return result;
}

void ShapeAccess::skipUnusablePoints(QVector<WktPoint> &points)
{
    const int before = points.size();
    // The first point keeps the shape's flags in its M value, whichever point is dropped.
    const QString flags = points.isEmpty() ? QString() : points.first().M;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [](const WktPoint &point) {
                                    return !GdalGeoProjector::usablePoint(point);
                                }),
                 points.end());
    // With points A, B and C where A carries M = 5 and is dropped, B takes over the 5. If no point
    // is left, the flags go with them.
    if (points.size() != before && !points.isEmpty())
        points.first().M = flags;
}

void ShapeAccess::initializeSectionWithWktPoints(InspDomain *entity, QVector<WktPoint> &points,
                                                 QString &)
{
    if (points.isEmpty())
        return;
    // Has to be read before the reversal below, which moves the point carrying the flags to the
    // end of the list.
    const int flags = int(points.first().M.toDouble());
    auto *section = dynamic_cast<Section *>(entity);
    if (!section)
        return;
    // One number holds both sets of flags; each mask picks out its own bits.
    section->setFirstInspectionDirFlag(flags & InspectionDir::allInspectionDirFlags());
    section->setTransformFlags(flags & TransformFlags::allTransformFlags());
    // A direction the section already has wins, then the one stored in the flags, and upstream is
    // the last resort. The reversal below depends on this choice.
    if (section->inspectionDirUnknown())
        section->setInspectionDir(section->firstInspectionDirFlag());
    if (section->inspectionDirUnknown())
        section->setInspectionUpstream();
    // A downstream section holds its points opposite to the stored order: stored A, B, C becomes
    // C, B, A in the scene. writePoints turns them back, so reading and writing again keeps the
    // stored order.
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
    // A section or node that has no position yet is not written, so its stored text stays. Other
    // entities are not held to this.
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
            // Restores the stored order first, so that the flags set below land on the point that
            // readPoints will find first.
            if (section->inspectionDownstream())
                std::reverse(points.begin(), points.end());
            // The first inspection direction is preferred once it is known, so a later inspection
            // the other way does not replace it in the stored flags. The current direction only
            // fills in while the first is unknown.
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
    // Must have the same three parts as the key built in scheduleSaveToDB, or the pending entry
    // would not be found.
    const Key key{object, inspection, column};
    if (object->readValue(column).toString() == newText) {
        // The stored text again: nothing to write, and a pending clearing stays. A pending
        // other text is replaced: the entity went back (a cancelled move), and storing the
        // text it left would keep what the operator undid.
        const auto pending = m_pendingWrites.constFind(key);
        if (pending == m_pendingWrites.constEnd() || pending.value().isNull())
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
    // The invalid QVariant marks a clearing; writePoints recognises it by isNull and tells it from
    // a pending text.
    scheduleSaveToDB(object, inspection, column, QVariant());
}

void ShapeAccess::scheduleSaveToDB(const CDomainObjectPointer &object,
                                   const CDomainObjectPointer &inspection, const QString &column,
                                   const QVariant &value)
{
    // Has to run before the insert, while the map still shows that this is the first write, and
    // before the timer is used, since it creates it.
    if (m_pendingWrites.isEmpty())
        startWaiting();
    // A later value for the same key replaces the earlier one, so only the last is saved.
    m_pendingWrites.insert(Key{object, inspection, column}, value);
    // Starting a running timer restarts it: writes at 0, 500 and 1000 ms lead to one save at about
    // 1700 ms.
    m_saveTimer->start();
}

void ShapeAccess::flush()
{
    // Waiting ends first, even with nothing pending, so the timer does not fire again after a
    // flush that came from elsewhere.
    stopWaiting();
    if (m_pendingWrites.isEmpty())
        return;
    QVector<QPair<CDomainObjectPointer, CDomainObjectPointer>> pairs;
    for (auto it = m_pendingWrites.constBegin(); it != m_pendingWrites.constEnd(); ++it) {
        const Key &key = it.key();
        // An object that became invalid while its write waited is passed over, and its entry goes
        // with the clear below.
        if (!key.object->isValid())
            continue;
        key.object->updateValue(key.column, it.value());
        // The inspection gets the same value in its own shape column, whatever column the key
        // names, so a clearing clears both.
        if (key.inspection && key.inspection->isValid())
            key.inspection->updateValue(SECINSP_SHAPE_WKT_COLUMN, it.value());
        // Keys that differ only in their column give the same pair, which is then saved once with
        // all its values set.
        const auto pair = qMakePair(key.object, key.inspection);
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
    // The values are in the objects by now. Clearing before the saves means that a write scheduled
    // while they run starts a new round instead of being wiped.
    m_pendingWrites.clear();
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    if (!manager)
        return;
    for (const auto &pair : qAsConst(pairs)) {
        manager->updateObject(pair.first, kOwnSourceId);
        // When the entity's object is the inspection itself, the first call has already saved it.
        if (pair.second && pair.second != pair.first)
            manager->updateObject(pair.second, kOwnSourceId);
    }
}

} // namespace Tavrin::View3d
