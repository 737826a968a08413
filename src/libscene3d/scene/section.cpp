/*
 * Builds one pipe section of the network, places it between its two nodes and keeps shape, label,
 * arrow and lateral connections in step as it is measured or edited. create() reads the stored
 * points into a Pipe, attaches real or virtual nodes and aligns the start to the node's outlet;
 * later edits go through InspectionCommands, writeShape() and sectionGeometryChanged. The
 * inspection direction decides which node counts as upstream and must be known before nodes are
 * attached. An idle section may be parked in the shared SectionInstances, so code that shows or
 * stretches it calls wake() first, and code that ends such a state calls parkWhenIdle().
 */
#include "libscene3d/scene/section.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/inspectioncommands.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/sectioninstances.h"
#include "libscene3d/scene/selectionawareness.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libsettings/appstate.h"

#include <QUrl>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QRayCaster>
#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {

const QString kSectionSource = QStringLiteral("View3d::Section");
const QString kNoLateralConnection =
        QStringLiteral("refreshGeometry: lateral connection does not exist");
// Transform flags are single bits, so they can be combined and are tested with &, as alignToOutlet
// does for the manual bit.
constexpr int kSectionObservations = 1;
constexpr int kSectionManual = 4;
constexpr int kSectionGeosensor = 32;

void logSectionError(const QString &message)
{
    CLogger::logMessage(CLogger::Error, kSectionSource, message);
}

// The tolerance is relative to the smaller value, about one part in 100000. Against exactly 0 only
// 0 itself matches, which is why callers comparing values that may be zero add 1 to both sides.
bool sectionFuzzyEqual(float a, float b)
{
    return std::abs(a - b) * 100000.f <= std::min(std::abs(a), std::abs(b));
}

bool sectionFuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

bool sectionPositionBound(int flags)
{
    return TransformFlags(flags).positionBound();
}

// The temporary transform serves to split the matrix into translation, rotation and scale, so the
// rotation comes out without any scale mixed in.
QQuaternion computeObservationRotation(ObservationConnection *observation)
{
    Qt3DCore::QTransform transform;
    transform.setMatrix(observation->transformMatrix());
    return transform.rotation();
}

} // namespace

InspectionDir::~InspectionDir() = default;

CrawlerTransform::~CrawlerTransform() = default;

// The flags are reset before the signal is connected, so this first reset does not run
// onTransformFlagsChanged on a section that has no pipe or nodes yet.
Section::Section(Qt3DCore::QEntity *parent, SectionAdapterBase *adapter)
    : Renderable(parent), m_props(adapter)
{
    setTouchControl(new TouchControl(this, false));
    setTransformFlags(0);
    connect(transform(), &FlaggedTransform::flagsChanged, this, &Section::onTransformFlagsChanged);
}

Section::~Section()
{
    // The shared instances still refer to a parked section, so they have to drop it before
    // anything else is torn down.
    if (m_parkedIn)
        m_parkedIn->forget(this);
    // Runs while the pipe still exists, because cancelling puts the last segment back to its saved
    // rotation and length.
    connectCancel();
    LowestManholeTracker::instance()->unregisterSection(this);
    emit lateralNotInProximity();
    delete m_commands;
    m_commands = nullptr;
    nodesCleanup();
    // The second pipe hangs under the scene root, not under this section, so Qt's deletion of
    // children would not reach it.
    delete m_secondPipeEntity;
    m_secondPipe = nullptr;
    SceneEntities::instance()->removeObject(this);
}

// create() does not make a section parkable. Until this is called, the parkWhenIdle() calls made
// elsewhere have no effect.
void Section::allowParking()
{
    m_parkable = true;
    parkWhenIdle();
}

void Section::wake()
{
    if (m_parkedIn)
        m_parkedIn->wake(this);
}

// While parked, the parent is taken from the instances that draw the section, so callers get a
// scene parent in both states.
Qt3DCore::QEntity *Section::sceneParent() const
{
    if (m_parkedIn)
        return m_parkedIn->parentEntity();
    return parentEntity();
}

void Section::releasePieces()
{
    if (m_pipe)
        m_pipe->releasePieces();
    // A visible arrow is left alone. A hidden one is deleted, and showDirectionArrow builds it
    // again when needed.
    if (m_directionArrow && !m_directionArrow->isEnabled()) {
        delete m_directionArrow;
        m_directionArrow = nullptr;
    }
    // Pressed through the instances while parked.
    if (touchControl()) {
        // The permission is saved before the control goes, and buildPieces gives it to the new
        // control. A second release finds no control and so does not overwrite the saved value.
        m_touchAllowed = isTouchControlAllowed();
        setTouchControl(nullptr);
    }
}

void Section::buildPieces()
{
    if (m_pipe)
        m_pipe->buildPieces();
    // Built for a parked section's instances to read, it stays without a control.
    if (!m_parkedIn && !touchControl()) {
        setTouchControl(new TouchControl(this, false));
        setEnablePicker(true);
        allowTouchControl(m_touchAllowed);
    }
}

// Tests only whether parking is allowed and not already done. Reasons to stay awake, such as a
// label or a selection, are checked in parkIfIdle.
void Section::parkWhenIdle()
{
    if (m_parkable && !m_parkedIn)
        parkLater();
}

// Refuses while the section has something the instances do not show: a label, an open connection,
// a second pipe, a visible arrow, a selection, active status or a touch in progress. A refusal
// schedules no retry here, so the methods that end such a state call parkWhenIdle again.
void Section::parkIfIdle()
{
    if (!m_parkable || m_parkedIn || m_label || m_connectMode || m_secondPipe
        || directionArrowVisible())
        return;
    SceneRoot *root = SceneRoot::instance();
    if (!root || root->isSelected(guid())
        || SceneEntities::instance()->getActiveSectionEntity() == this)
        return;
    if (auto *control = qobject_cast<TouchControl *>(touchControl()); control && !control->isIdle())
        return;
    SectionInstances::of(root)->park(this);
}

// The order matters: the pipe comes first because outlet offsets use the direction of its first
// segment, then both nodes, then alignment and rotation, which read the nodes. The manual rotation
// offset is computed last, from the final placement.
Section *Section::create(Qt3DCore::QEntity *parent, SectionAdapterBase *adapter)
{
    CLogger::logMessage(CLogger::Debug, kSectionSource, QStringLiteral("create"));
    auto *section = new Section(parent, adapter);
    section->setupPipe();
    auto [start, end] = section->getInspectionNodes();
    section->createVirtualNodes(start, end);
    section->setStartNode(start, false);
    section->setEndNode(end);
    section->setEnablePicker(true);
    section->alignToOutlet(start);
    section->moveEndNodeToPipeEnd();
    if (end && end->has3dPosition())
        section->rotateToEndNodeDirection();
    section->refreshConnectionVisibility();
    section->recalculateManualRotationOffset();
    emit section->sectionGeometryChanged();
    // setupPipe has tied editingFinished to writeShape, and the placement above moves the
    // transform. Cancelling here keeps the mere loading of a section from writing its shape back.
    section->cancelEditingFinished();
    return section;
}

// Replaces only null entries, through the references, so after this call both pointers can be used
// without a check. Existing nodes are left as they are.
void Section::createVirtualNodes(Node *&start, Node *&end) const
{
    Qt3DCore::QEntity *parent = parentEntity();
    if (!start)
        start = Node::createVirtual(parent, false, QString(), QStringLiteral("NOD"));
    if (!end)
        end = Node::createVirtual(parent, false, QString(), QStringLiteral("NOD"));
}

// A section without stored points starts as a short straight stub along local +Z, the axis that
// rotateToTarget later turns towards its target.
QVector<QVector3D> Section::setupPipeInitialPoints() const
{
    return {QVector3D(0, 0, 0), QVector3D(0, 0, Pipe::initialSegmentLength())};
}

void Section::setupPipe()
{
    // Has to precede node assignment: snapToNode and the depth lookups choose their branch by the
    // inspection direction.
    setInspectionDirection();
    const QVector<QVector<QVector3D>> lists = m_shapeAccess.readPoints(this);
    QVector<QVector3D> points;
    if (lists.isEmpty() || lists.first().isEmpty()) {
        points = setupPipeInitialPoints();
        // Clearing the flags marks the position as not bound, so setStartNode will snap the stub
        // to its start node. Stored points keep their own placement.
        setTransformFlags(0);
    } else {
        points = lists.first();
    }
    m_pipe = Pipe::create(this, points, pipeScale());
    if (lists.size() > 1) {
        SceneRoot *root = SceneRoot::instance();
        // Parented to the scene root so that moving or rotating this section does not move the
        // second pipe, whose points come from the stored shape.
        m_secondPipeEntity = new Qt3DCore::QEntity(root ? root : parentEntity());
        m_secondPipe = Pipe::create(m_secondPipeEntity, lists.at(1), pipeScale());
    }
    connect(SceneEntities::instance(), &SceneEntities::start3dRealTimeMeasurements, m_pipe,
            &Pipe::startSensorMeasurement);
    m_commands = new InspectionCommands(m_pipe, this);
    // realTimeEnabledChanged reports only later changes, so the current state has to be copied
    // once here.
    m_commands->m_realTimeEnabled = GlobalNav::instance()->realTimeEnabled();

    // During real-time measurement the end of an edit does not write the shape.
    connect(this, &Renderable::editingFinished, this, [this] {
        if (!m_commands->m_realTimeEnabled)
            writeShape();
    });
    // Course rows go to the active inspection, and only from the section that shows it: another
    // section's pipe changes are not points of the course being measured.
    connect(m_pipe, &Pipe::segmentsRemoved, this, [this](int start, int end, bool recalculate) {
        const QString active = activeInspectionId();
        if (!active.isEmpty() && active == getInspectionObjectId())
            MeasurementPointsHandler::instance()->removeRowsFromSECMP(active, start, end,
                                                                      recalculate);
    });
    connect(m_pipe, &Pipe::segmentAdded, this,
            [this](QVector3D point, int index, bool recalculate) {
                const QString active = activeInspectionId();
                if (!active.isEmpty() && active == getInspectionObjectId())
                    MeasurementPointsHandler::instance()->addRowToSECMP(active, point, index,
                                                                        recalculate);
            });
    connect(GlobalNav::instance(), &GlobalNav::realTimeEnabledChanged, this, [this](bool enabled) {
        setTransformFlags(kSectionGeosensor);
        m_commands->m_realTimeEnabled = enabled;
        SceneEntities::instance()->enable3dMeasurement(enabled);
    });
    // Called after the pipe exists so that the radius reaches it. A section without properties
    // passes 0, which setDiameter turns into its default of 300.
    setDiameter(double(Utils3d::roundToFloat(m_props ? m_props->diameter().toDouble() : 0.0)));
    LowestManholeTracker::instance()->registerSection(this);
}

// Returns an empty string when no inspection is active. Callers must test for that before
// comparing, because a section without properties also reports an empty object id and the two
// would match.
QString Section::activeInspectionId()
{
    const Tavrin::Database::CDomainObjectPointer active =
            AppState::instance()->getActiveInspection();
    return active ? active->id() : QString();
}

// Returns whether the direction differs from before, which modify() uses to decide if the nodes
// must be detached and snapped again. Values other than 1 and 2 set the direction to unknown and
// are logged.
bool Section::setInspectionDirection()
{
    const int before = inspectionDirection();
    const int direction = m_props ? m_props->inspectionDir() : 0;
    if (direction == 1) {
        setInspectionDownstream();
    } else if (direction == 2) {
        setInspectionUpstream();
    } else {
        setInspectionDirUnknown();
        logSectionError(QStringLiteral("Cannot setup inspection flow for %1 ").arg(name()));
    }
    return before != inspectionDirection();
}

// Brings an existing section in line with changed domain data. A node that the data no longer
// names, or that is not in the scene, keeps its present object; a virtual one is made only if
// there was none. A changed direction detaches the replaced nodes and forces a snap to the new
// start, even when the position is bound.
void Section::modify()
{
    const bool directionChanged = setInspectionDirection();
    setDiameter(m_props ? m_props->diameter().toDouble() : 0.0);
    auto [start, end] = getInspectionNodes();
    if (!start)
        start = m_startNode;
    if (!end)
        end = m_endNode;
    createVirtualNodes(start, end);
    if (directionChanged) {
        if (m_endNode && m_endNode != end)
            m_endNode->disconnectSection(this);
        if (m_startNode && m_startNode != start)
            m_startNode->disconnectSection(this);
        // The end goes first. When A to B becomes B to A, the end becomes A while A is still the
        // start; setStartNode(B) then sees that A is also the end and drops only its signals,
        // leaving A attached to the section.
        setEndNode(end);
        setStartNode(start, true);
        if (start->getProps() && start->nodeType() == QLatin1String("CON"))
            start->linkToBegining(this);
    } else {
        setEndNode(end);
        setStartNode(start, false);
    }
    alignToOutlet(m_startNode);
    moveEndNodeToPipeEnd();
    rotateToEndNodeDirection();
    emit sectionGeometryChanged();
}

Node *Section::startNode() const
{
    return m_startNode;
}

Node *Section::endNode() const
{
    return m_endNode;
}

Label *Section::label() const
{
    return m_label;
}

// Start and end follow the order of inspection, so an upstream inspection begins at the downstream
// node and the two roles swap.
Node *Section::upstreamNode() const
{
    return inspectionUpstream() ? m_endNode : m_startNode;
}

Node *Section::downstreamNode() const
{
    return inspectionUpstream() ? m_startNode : m_endNode;
}

bool Section::hasUpstreamNode() const
{
    Node *node = upstreamNode();
    return node && !node->isVirtual();
}

bool Section::hasDownstreamNode() const
{
    Node *node = downstreamNode();
    return node && !node->isVirtual();
}

QVariant Section::startNodeVariant() const
{
    return m_startNode ? QVariant::fromValue(static_cast<QObject *>(m_startNode.data()))
                       : QVariant();
}

QVariant Section::endNodeVariant() const
{
    return m_endNode ? QVariant::fromValue(static_cast<QObject *>(m_endNode.data())) : QVariant();
}

QVector3D Section::startNodePosition() const
{
    return m_startNode->position();
}

QVector3D Section::endNodePosition() const
{
    return m_endNode->position();
}

// Passing null or the current node changes nothing, which also keeps snapToNode from connecting
// the same transform twice. Without forceSnap the section moves to the node only if its own
// position is not bound.
void Section::setStartNode(Node *node, bool forceSnap)
{
    if (!node || node == m_startNode)
        return;
    if (m_startNode) {
        if (!m_startNode->isVirtual())
            hideDirectionArrow();
        // The new start is the node that was being carried by the pipe's end, so it has to be
        // released first; otherwise the section would follow a node that follows the section.
        if (m_ended && node == m_endNode)
            node->unSnapFromSection(this);
        if (!m_startNode->isVirtual() || !node->isVirtual())
            disconnectNode(m_startNode);
    }
    m_startNode = node;
    node->connectSection(this);
    if (forceSnap || !sectionPositionBound(transformFlags()))
        snapToNode(node);
}

// The first end node is attached directly, and it is carried by the pipe if the section is ended
// or the node is virtual. Later calls swap nodes: one virtual node never replaces another, and an
// old end that is also the start stays attached.
void Section::setEndNode(Node *node)
{
    if (!node || node == m_endNode)
        return;
    if (!m_endNode) {
        node->connectSection(this);
        if (m_ended || node->isVirtual())
            node->snapToSection(this);
        m_endNode = node;
        return;
    }
    if (node->isVirtual() && m_endNode->isVirtual())
        return;
    if (m_endNode != m_startNode) {
        disconnectNode(m_endNode);
        m_endNode->disconnectSection(this);
    }
    if (m_ended) {
        m_endNode->unSnapFromSection(this);
        node->snapToSection(this);
    }
    m_endNode = node;
    node->connectSection(this);
}

void Section::disconnectNode(Node *node)
{
    if (!node)
        return;
    // One node can be both start and end while the ends are being swapped. In that case only the
    // signals go and the node keeps its link to the section.
    if (node == m_startNode) {
        if (node != m_endNode)
            node->disconnectSection(this);
        disconnectNodeSignals(node);
    } else if (node == m_endNode) {
        node->disconnectSection(this);
        disconnectNodeSignals(node);
    }
}

void Section::disconnectNodeSignals(Node *node)
{
    if (!node)
        return;
    // The follow-the-node connection made in snapToNode has the node's transform as its sender,
    // not the node, so both objects have to be disconnected.
    disconnect(node, nullptr, this, nullptr);
    // A released transform has no connections left to undo.
    if (FlaggedTransform *transform = node->existingTransform())
        disconnect(transform, nullptr, this, nullptr);
}

// Only clears the pointers and does not call back into the node. Both are tested because the same
// node may stand at both ends.
void Section::unregisterNode(Node *node)
{
    if (m_startNode == node)
        m_startNode = nullptr;
    if (m_endNode == node)
        m_endNode = nullptr;
}

void Section::nodesCleanup()
{
    // Virtual nodes too: a virtual node outlives its section until the scene is emptied, and
    // must not keep a pointer to it.
    if (m_startNode)
        m_startNode->disconnectSection(this);
    if (m_endNode)
        m_endNode->disconnectSection(this);
}

// A missing id and an id not found among the scene's nodes both give null, which callers fill with
// a virtual or existing node.
QPair<Node *, Node *> Section::getInspectionNodes() const
{
    if (!m_props)
        return {nullptr, nullptr};
    QHash<QString, Node *> *nodes = SceneEntities::instance()->getNodes();
    const QString start = m_props->startNodeId();
    const QString end = m_props->endNodeId();
    return {start.isEmpty() ? nullptr : nodes->value(start),
            end.isEmpty() ? nullptr : nodes->value(end)};
}

// Moves the section to its start node. A lateral inspected downstream starts at the node and turns
// towards its end; one inspected in another direction starts at its observation on the main pipe,
// and the node is moved there instead. The outlet alignment then applies to both.
void Section::snapToNode(Node *node)
{
    if (m_props && m_props->isLateral() && node) {
        if (inspectionDownstream()) {
            transform()->setTranslation(node->position(), 0);
            if (m_endNode)
                rotateToPointDirection(m_endNode->position(), 0);
        } else if (ObservationConnection *observation = lateralConnection()) {
            refreshConnectionVisibility();
            Qt3DCore::QTransform placed;
            placed.setMatrix(observation->transformMatrix());
            // Only the direction in which the observation points is kept. Rebuilding the rotation
            // with Y as up drops any roll it had around that axis.
            const QVector3D dir = placed.rotation().rotatedVector(QVector3D(0, 0, 1));
            transform()->setTranslation(placed.translation(), 0);
            transform()->setRotation(QQuaternion::fromDirection(dir, QVector3D(0, 1, 0)), 0);
            transform()->resetFlags(kSectionObservations);
            node->transform()->setRotation(transform()->rotation(), 0);
            node->transform()->setTranslation(transform()->translation(), 0);
            node->transform()->resetFlags(kSectionObservations);
        } else {
            logSectionError(QStringLiteral("Lateral connection does not exist"));
        }
        CLogger::logMessage(
                CLogger::Info, kSectionSource,
                QStringLiteral("Lateral %1 snapped to node %2").arg(name(), node->name()));
    }
    alignToOutlet(node);
    if (!node)
        return;
    // Real nodes other than type CON are followed: when the node moves, the section aligns again.
    // disconnectNodeSignals ends this once the node is replaced or the section's position becomes
    // bound.
    if (node->getProps() && node->nodeType() != QLatin1String("CON")) {
        QPointer<Node> guarded(node);
        connect(node->transform(), &Qt3DCore::QTransform::translationChanged, this,
                [this, guarded] {
                    if (!guarded)
                        return;
                    alignToOutlet(guarded);
                    emit sectionGeometryChanged();
                });
    }
}

// Once the position is bound, the section stops following its start node. If the transform has no
// position any more, the stored points are cleared, as they would describe a place that no longer
// applies.
void Section::onTransformFlagsChanged()
{
    if (m_startNode && sectionPositionBound(transformFlags()))
        disconnectNodeSignals(m_startNode);
    else if (!transform()->hasPosition())
        m_shapeAccess.clearPoints(this);
}

// Measured at the node where inspection data begins: the start when going downstream, otherwise
// the end. A CON node gives 0. A stored value within 0.00001 of zero counts as not given and is
// replaced by half the node's depth, so a node 3 deep gives 1.5.
float Section::fromNodeDepth() const
{
    Node *node = inspectionDownstream() ? m_startNode : m_endNode;
    if (!node)
        return 0;
    if (!node->isVirtual() && node->getProps() && node->getProps()->type() == QLatin1String("CON"))
        return 0;
    const float value = m_props ? m_props->fromNodeDepth().toFloat() : 0.0f;
    return std::abs(value) <= 0.00001f ? node->depth() / 2 : value;
}

float Section::toNodeDepth() const
{
    Node *node = inspectionDownstream() ? m_endNode : m_startNode;
    if (!node)
        return 0;
    if (!node->isVirtual() && node->getProps() && node->getProps()->type() == QLatin1String("CON"))
        return 0;
    const float value = m_props ? m_props->toNodeDepth().toFloat() : 0.0f;
    return std::abs(value) <= 0.00001f ? node->depth() / 2 : value;
}

// Picks whichever of the two depths belongs to this node. For the start node of an upstream
// inspection that is toNodeDepth(), which then reads the start node itself. A node other than the
// start is treated as the end.
float Section::getOutletDepthOffset(Node *node) const
{
    if (node == m_startNode)
        return inspectionDownstream() ? fromNodeDepth() : toNodeDepth();
    return inspectionDownstream() ? toNodeDepth() : fromNodeDepth();
}

// Gives the horizontal share of the offset; height is handled by the depth offset. direction()
// points from the pipe back to its start, so getOutletPosition subtracts this. A pipe along +Z
// with offset 0.5 gives z = -0.5 here, and its start lands 0.5 further along +Z than the node.
QVector3D Section::getOutletOffset() const
{
    const QVariant value = m_props ? m_props->offset() : QVariant();
    const float offset = value.isNull() ? 0.0f : value.toFloat();
    const QVector3D d = direction().normalized();
    return QVector3D(d.x() * offset, 0, d.z() * offset);
}

QVector3D Section::getOutletPosition(Node *node) const
{
    const QVector3D p = node->position();
    const QVector3D f = getOutletOffset();
    return QVector3D(p.x() - f.x(), p.y() - getOutletDepthOffset(node), p.z() - f.z());
}

// A section with the manual flag keeps its place. An unchanged position returns early, so geometry
// listeners are not woken for nothing. With a node at height 100, depth 2 and no stored depth, the
// start is put at height 99.
void Section::alignToOutlet(Node *node)
{
    if (!node || (transformFlags() & kSectionManual))
        return;
    const QVector3D t = getOutletPosition(node);
    const QVector3D current = transform()->translation();
    if (sectionFuzzyEqual(t.x(), current.x()) && sectionFuzzyEqual(t.y(), current.y())
        && sectionFuzzyEqual(t.z(), current.z()))
        return;
    transform()->setTranslation(t, 0);
    emit sectionGeometryChanged();
}

// From here on the end node is carried by the pipe's end. That is allowed only if the node has no
// 3D position of its own, since a surveyed node must not be dragged along.
void Section::lockAsEnded()
{
    if (!m_ended && m_endNode && !m_endNode->has3dPosition()) {
        m_ended = true;
        m_endNode->snapToSection(this);
    }
}

void Section::unlockEnded()
{
    if (m_ended && m_endNode) {
        m_ended = false;
        m_endDistance = 0;
        m_endNode->unSnapFromSection(this);
    }
}

void Section::moveEndNodeToPipeEnd()
{
    if (m_endNode && m_ended)
        m_endNode->moveToEnd();
}

void Section::setEndDistance(float distance)
{
    // Adding 1 makes the relative comparison usable near zero. For 0 and 0.000001 the plain test
    // fails, as the smaller value is 0, while 1 and 1.000001 count as equal.
    if (sectionFuzzyEqual(1 + distance, 1 + m_endDistance))
        return;
    m_endDistance = distance;
    moveEndNodeToPipeEnd();
}

void Section::attachEndNode(float distance)
{
    if (m_endNode && !m_endNode->has3dPosition())
        setEndDistance(distance);
}

// With two pipes, the second is measured back from the far end of the section. An identity matrix
// from the first pipe is taken as no result there. With section length 50, second pipe length 20
// and distance 40, the second pipe is read at 20 - (50 - 40) = 10.
QMatrix4x4 Section::pipeTransMatrixAtDistance(float distance) const
{
    if (!m_pipe)
        return transformMatrix();
    if (!m_secondPipe)
        return m_pipe->getTransformMatrixAtDistance(distance);
    const QMatrix4x4 matrix = m_pipe->getTransformMatrixAtDistanceOrZero(distance);
    if (!matrix.isIdentity())
        return matrix;
    const float sectionLength = m_props ? m_props->sectionLength().toFloat() : 0.0f;
    return m_secondPipe->getTransformMatrixAtDistance(m_secondPipe->length()
                                                      - (sectionLength - distance));
}

QMatrix4x4 Section::pipeTransMatrixAtEndNodeObs() const
{
    return m_pipe ? m_pipe->getTransformMatrixAtDistance(m_endDistance) : transformMatrix();
}

float Section::length() const
{
    return m_pipe ? m_pipe->length() : 0.0f;
}

void Section::setDiameter(double diameter)
{
    // Zero stands for an unknown diameter and is drawn as 300.
    if (std::abs(diameter) <= 1e-12)
        diameter = 300;
    if (sectionFuzzyEqual(1 + diameter, 1 + m_diameter))
        return;
    m_diameter = diameter;
    if (m_pipe)
        m_pipe->setRadius(pipeScale());
    if (m_secondPipe)
        m_secondPipe->setRadius(pipeScale());
}

// Turns the diameter into the drawn radius: 300 gives 0.15. The floor of 0.05 keeps thin pipes
// visible, so diameters up to 100 look the same.
float Section::pipeScale() const
{
    return std::max(float(m_diameter / 2000), 0.05f);
}

void Section::refreshName()
{
    if (m_props)
        setName(m_props->name());
}

// The label is anchored to the section, so the pipe's middle is passed as an offset from the
// section's position. It must be called again after a geometry change.
void Section::placeLabel()
{
    auto *label = qobject_cast<ImageLabel *>(m_label.data());
    if (!label || !m_pipe)
        return;
    const QVector3D middle =
            m_pipe->getTransformMatrixAtDistance(m_pipe->length() / 2).column(3).toVector3D();
    label->setOffset(middle - position());
}

// Works in two states. Without a label it stores the name and registers a request, and the builder
// reads m_name only when it runs, so it uses the latest name. With a label it changes the text.
// Setting the same name again returns early in both states.
void Section::setName(const QString &name)
{
    if (!m_label) {
        LabelsOnDemand *labels = LabelsOnDemand::instance();
        if (labels->isRequested(this) && name == m_name)
            return;
        m_name = name;
        // The label is made only while labels are shown.
        labels->request(
                this, LabelsOnDemand::SectionLabel, false,
                [this](bool) {
                    // A label hangs from its anchor's entity in the scene.
                    wake();
                    auto *label = ImageLabel::create(this, SceneRoot::instance(), m_name);
                    m_label = label;
                    // Out of view or switched off, the label goes: the section may park again.
                    connect(label, &QObject::destroyed, this, &Section::parkWhenIdle);
                    placeLabel();
                    // A section with almost no length hides its label, and the geometry connection
                    // below repeats the test as the pipe grows. That connection uses the label as
                    // its context, so it ends with the label.
                    label->setVisible(length() > 0.01f);
                    connect(this, &Section::sectionGeometryChanged, label, [this] {
                        placeLabel();
                        if (m_label)
                            m_label->setVisible(length() > 0.01f);
                    });
                    return label;
                },
                [this] {
                    // Where the label points: the pipe's middle.
                    return m_pipe ? m_pipe->getTransformMatrixAtDistance(m_pipe->length() / 2)
                                            .column(3)
                                            .toVector3D()
                                  : position();
                });
        emit nameChanged(name);
        return;
    }
    if (m_label->text() == name)
        return;
    m_name = name;
    m_label->setText(name);
    emit nameChanged(name);
}

// The label's text comes first. Without a label, the stored name counts only while a label request
// exists; otherwise the result is "?".
QString Section::name() const
{
    if (m_label)
        return m_label->text();
    return LabelsOnDemand::instance()->isRequested(this) ? m_name : QStringLiteral("?");
}

void Section::setSelectedMaterial()
{
    // A selected section draws itself, in the selection's colour.
    wake();
    if (m_pipe)
        m_pipe->setColor(QColor(60, 60, 255));
}

void Section::setDefaultMaterial()
{
    // The colour is reset before parking is requested, so the section does not leave with the
    // selection colour still on its pipe.
    if (m_pipe)
        m_pipe->setColor(QColor(60, 255, 60));
    parkWhenIdle();
}

void Section::createDirectionArrow()
{
    auto *arrow = new Qt3DCore::QEntity;
    auto *mesh = new Qt3DRender::QMesh(arrow);
    mesh->setSource(QUrl(QStringLiteral("qrc:/models/dirArrow.obj")));
    arrow->addComponent(mesh);
    if (SceneRoot *root = SceneRoot::instance()) {
        if (root->materialSelected())
            arrow->addComponent(root->materialSelected());
    }
    auto *placed = new Qt3DCore::QTransform(arrow);
    QMatrix4x4 matrix;
    matrix.rotate(180, 0, 1, 0);
    placed->setMatrix(matrix);
    // Set after the matrix, because setMatrix splits the matrix into its parts and would overwrite
    // an earlier scale.
    placed->setScale(1.5f);
    arrow->addComponent(placed);
    m_directionArrow = arrow;
    // The arrow is completed and disabled before it gets its parent, so it does not appear in the
    // scene until showDirectionArrow enables it.
    arrow->setEnabled(false);
    arrow->setParent(this);
}

// The arrow matters while the pipe is too short to show its own direction.
// onDistanceCounterChanged hides it once this returns false.
bool Section::needsDirectionArrow() const
{
    return m_startNode && !m_startNode->isVirtual()
           && length() < std::max(Pipe::initialSegmentLength(), 0.1f);
}

bool Section::hasDirectionArrow() const
{
    return m_startNode && !m_startNode->isVirtual() && m_props && m_props->isSection();
}

bool Section::directionArrowVisible() const
{
    return m_directionArrow && m_directionArrow->isEnabled();
}

// Made when first shown: only the active section shows its arrow, and a loaded mesh under each
// of thousands of sections costs Qt 3D its geometry and a walk every frame.
void Section::showDirectionArrow()
{
    if (!m_startNode || m_startNode->isVirtual())
        return;
    wake();
    if (!m_directionArrow)
        createDirectionArrow();
    m_directionArrow->setEnabled(true);
}

void Section::hideDirectionArrow()
{
    if (m_directionArrow)
        m_directionArrow->setEnabled(false);
    parkWhenIdle();
}

void Section::writeShape()
{
    m_shapeAccess.writePoints(this);
}

// During real-time measurement the pipe is not changed, but listeners are still notified.
// Otherwise the manual flag is set before the shape is written, and from then on alignToOutlet
// leaves the section where it is.
void Section::addBend(float clock, float angle, float distance)
{
    if (m_commands && !m_commands->m_realTimeEnabled) {
        m_commands->addBend(clock, angle, distance);
        setTransformFlags(kSectionManual);
        writeShape();
    }
    emit sectionGeometryChanged();
}

void Section::modifyBend(float clock, float angle, float distance)
{
    if (m_commands && !m_commands->m_realTimeEnabled) {
        m_commands->modifyBend(clock, angle, distance);
        writeShape();
    }
    emit sectionGeometryChanged();
}

void Section::removeBend(float distance)
{
    if (m_commands && !m_commands->m_realTimeEnabled) {
        m_commands->removeBend(distance);
        writeShape();
    }
    emit sectionGeometryChanged();
}

// Grows or shortens the pipe to the counter's distance. A section with two pipes ignores the
// counter. Writing the shape and testing for nearby laterals happen only outside real-time
// measurement.
void Section::onDistanceCounterChanged(double distance)
{
    if (m_secondPipe || !m_commands)
        return;
    const bool realTime = m_commands->m_realTimeEnabled;
    m_commands->setDistance(float(distance), !realTime);
    if (!realTime) {
        writeShape();
        testLateralProximity(distance);
    }
    if (m_startNode && !needsDirectionArrow())
        hideDirectionArrow();
    if (m_props && m_props->isLateral())
        refreshConnectionVisibility();
    emit sectionGeometryChanged();
}

void Section::clicked(Qt3DRender::QPickEvent *) { }

void Section::testLateralProximity(double distance)
{
    const float at = float(distance);
    for (auto it = m_lateralDistances.constBegin(); it != m_lateralDistances.constEnd(); ++it) {
        const float c = it.value();
        // The window is half a unit to each side: at 12.3 it spans 11.8 to 12.8, so a lateral at
        // 12.7 is in range. The first lateral found in range ends the search, whether or not it is
        // announced.
        if (at - 0.5f <= c && c <= at + 0.5f) {
            const QList<Section *> laterals =
                    SceneEntities::instance()->pipeEntities.getBySectionId(it.key());
            if (!laterals.isEmpty() && laterals.first() && laterals.first()->inspectionUpstream()) {
                m_lateralInProximity = true;
                emit lateralInProximity(it.key());
            }
            return;
        }
    }
    if (m_lateralInProximity)
        emit lateralNotInProximity();
}

void Section::addLateralConnection(const QString &lateralRef, ObservationConnection *observation)
{
    // Inserting again under the same reference replaces the stored distance, so a repeated call
    // updates it.
    m_lateralDistances.insert(lateralRef, observation->getDistance());
    emit lateralConnectionAdded(lateralRef, observation);
}

void Section::removeLateralConnection(const QString &lateralRef)
{
    // A reference that was not stored emits nothing, so removing twice is harmless to listeners.
    if (m_lateralDistances.remove(lateralRef))
        emit lateralConnectionRemoved(lateralRef);
}

// Looked up by section id on each call instead of being kept, so an observation that is replaced
// or removed leaves no old pointer here. Callers must handle null.
ObservationConnection *Section::lateralConnection() const
{
    if (!m_props)
        return nullptr;
    return qobject_cast<ObservationConnection *>(
            SceneEntities::instance()->getLateralConnections()->value(m_props->sectionId()));
}

void Section::refreshConnectionVisibility()
{
    ObservationConnection *observation = lateralConnection();
    if (!observation)
        return;
    // The connection marker stands in for a lateral that has hardly any pipe yet; once the pipe is
    // longer than 0.1 it is hidden.
    if (length() > 0.1f)
        observation->hideConnection();
    else
        observation->showConnection();
}

void Section::addCoursePoint(const QVector3D &point, float meter)
{
    if (m_commands)
        m_commands->addPoint(point, meter);
}

// An empty list is ignored, so the present course stays instead of being erased.
void Section::setPoints(const QVector<QVector3D> &points)
{
    if (points.isEmpty())
        return;
    if (!m_pipe) {
        m_pipe = Pipe::create(this, points, pipeScale());
        m_commands = new InspectionCommands(m_pipe, this);
    } else {
        m_pipe->updatePoints(points);
    }
    emit sectionGeometryChanged();
}

// The result has two entries in a fixed order, first and second pipe. A pipe that does not exist
// gives an empty list in its place.
QVector<QVector<QVector3D>> Section::getShapePoints() const
{
    return {m_pipe ? m_pipe->getShapePoints() : QVector<QVector3D>(),
            m_secondPipe ? m_secondPipe->getShapePoints() : QVector<QVector3D>()};
}

QString Section::wktPrefix() const
{
    return Tavrin::Database::ShapeWKTHelper::WKT_LINESTRING_PREFIX;
}

QString Section::guid() const
{
    return m_props ? m_props->inspectionId() : Renderable::guid();
}

QString Section::getDomainObjectId() const
{
    return m_props ? m_props->getInspectionObjectId() : QString();
}

QString Section::getInspectionObjectId() const
{
    return m_props ? m_props->getInspectionObjectId() : QString();
}

QString Section::renderableType() const
{
    return QStringLiteral("section");
}

QVector3D Section::center() const
{
    return QVector3D(0, 0, m_commands ? m_commands->totalDistance() / 2 : 0.0f);
}

QQuaternion Section::orientation() const
{
    return QQuaternion();
}

// The far end of the pipe in world coordinates. connectTo() on another renderable stretches its
// last segment to this point.
QVector3D Section::connectionPoint(Renderable *) const
{
    return m_pipe ? m_pipe->worldMatrix().map(m_pipe->lastPoint()) : position();
}

QMatrix4x4 Section::crawlerTransformMatrix() const
{
    return m_commands ? m_commands->crawlerTransformMatrix() : transformMatrix();
}

// Scene heights are relative to the projector's origin, so the origin's height is added: origin
// 120 and translation -2 give 118.
float Section::seaLevel() const
{
    return GdalGeoProjector::instance()->origin().toQVector3D().y()
           + transform()->translation().y();
}

// Until this is called the adapter is only borrowed: the constructor stores the pointer and the
// destructor does not delete it. Its provider has to keep it alive as long as the section.
void Section::takeOwnershipOfProps()
{
    m_ownedProps.reset(m_props);
}

// Only schedules the deletion. Nodes, parking and scene registration are undone by the destructor
// once the event loop runs it.
void Section::deleteAndSave()
{
    deleteLater();
}

// Placement and lateral attachment.

QVector3D Section::pipeEndPoint() const
{
    return m_pipe ? m_pipe->getTransformMatrixAtDistance(m_pipe->length()).column(3).toVector3D()
                  : position();
}

QVector3D Section::firstSegmentEnd() const
{
    if (!m_pipe || !m_pipe->firstSegment())
        return position();
    return m_pipe->getTransformMatrixAtDistance(m_pipe->firstSegment()->length())
            .column(3)
            .toVector3D();
}

// Points backwards, from the end of the first segment to the section's start. A missing pipe or
// segment gives a zero vector, and with it no horizontal outlet offset.
QVector3D Section::direction() const
{
    return (position() - firstSegmentEnd()).normalized();
}

float Section::northRotation() const
{
    const QVector3D p = position();
    const QVector3D e = firstSegmentEnd();
    // Heights are left out, so a sloping pipe gives the same heading as a level one. The sign is
    // turned round at the end: a pipe towards +X turns about +Y and gives a negative angle, one
    // towards -X a positive one.
    QQuaternion q =
            QQuaternion::rotationTo(QVector3D(0, 0, 1), QVector3D(e.x() - p.x(), 0, e.z() - p.z()));
    QVector3D axis;
    float angle = 0;
    Utils3d::getAxisAndAngle(q, axis, angle);
    if (angle == 0.0f)
        return 0.0f;
    return axis.y() < 0 ? angle : -angle;
}

float Section::inclination() const
{
    return m_commands ? m_commands->inclination() : 0.0f;
}

// Points local +Z at the target. Using the first segment's own up direction keeps the section from
// rolling about its axis as it turns.
void Section::rotateToTarget(const QVector3D &point, int flags)
{
    const QVector3D up = m_pipe && m_pipe->firstSegment() ? m_pipe->firstSegment()->upDirection()
                                                          : QVector3D(0, 1, 0);
    transform()->setRotation(QQuaternion::fromDirection(point - position(), up), flags);
    emit sectionGeometryChanged();
}

// Turns the section only when the end node gives a usable target: both nodes must be real, the end
// node's position bound, and the section's own position not bound. Otherwise the stored placement
// would be overridden.
void Section::rotateToEndNodeDirection()
{
    if (!m_autorotation || !m_startNode || !m_endNode || sectionPositionBound(transformFlags())
        || m_startNode->isVirtual() || m_endNode->isVirtual()
        || !sectionPositionBound(m_endNode->transformFlags()))
        return;
    rotateToTarget(getOutletPosition(m_endNode), 0);
}

void Section::rotateToTargetAngleY(float angle, int flags)
{
    transform()->setRotationY(angle, flags);
    recalculateManualRotationOffset();
    emit sectionGeometryChanged();
}

void Section::rotateToTargetInclination(float angle, int flags)
{
    if (m_commands)
        m_commands->rotateToTargetInclination(angle, flags);
    recalculateManualRotationOffset();
    emit sectionGeometryChanged();
}

void Section::rotateToPointDirection(QVector3D pointEndTo, int flags)
{
    const QVector3D p = position();
    const QVector3D e = pipeEndPoint();
    const QVector3D pivot(p.x(), e.y(), p.z());
    // Both vectors are flattened to height 0, so only the heading drives the turn and the pipe
    // keeps its slope.
    const QVector3D from(e.x() - p.x(), 0, e.z() - p.z());
    const QVector3D to(pointEndTo.x() - p.x(), 0, pointEndTo.z() - p.z());
    const QQuaternion q = QQuaternion::rotationTo(from, to);
    QVector3D axis;
    float angle = 0;
    q.getAxisAndAngle(&axis, &angle);
    const QMatrix4x4 turn = Qt3DCore::QTransform::rotateAround(pivot, angle, axis);
    // The turn is multiplied from the left, so it acts in the parent's space around the pivot
    // after the section's own placement.
    transform()->setMatrix(turn * transform()->matrix(), flags);
    recalculateManualRotationOffset();
    emit sectionGeometryChanged();
}

// Swings and stretches the last segment so that it ends at the target, as a preview that
// connectApply keeps and connectCancel reverts. A second call while one is open is ignored, which
// protects the saved rotation and length.
void Section::connectTo(Renderable *target)
{
    if (!target || m_connectMode || !m_pipe || !m_pipe->lastSegment())
        return;
    // The section draws itself during the preview, and parkIfIdle leaves it awake while
    // m_connectMode is set.
    wake();
    const QVector3D p = target->connectionPoint(this);
    EntitySegment *segment = m_pipe->lastSegment();
    const QMatrix4x4 world = m_pipe->worldMatrix();
    const QVector3D begin = world.map(segment->beginPoint());
    const QQuaternion qd = QQuaternion::fromDirection((p - begin).normalized(), QVector3D(0, 1, 0));
    const QQuaternion qw = QQuaternion::fromRotationMatrix(world.normalMatrix());
    const QQuaternion qp = segment->parentRotation();
    // The rotation is saved relative to the preceding rotation, because connectCancel passes it
    // straight to setRotation. With an identity parent there is nothing to take out.
    m_savedSegmentRotation = qp == QQuaternion(1, 0, 0, 0) ? segment->rotation()
                                                           : qp.inverted() * segment->rotation();
    m_savedSegmentLength = segment->length();
    // The wanted direction is in world space, so the pipe's world rotation and the parent rotation
    // are taken out before it is set on the segment.
    segment->setRotation(qw.inverted() * qp.inverted() * qd);
    segment->setLength((p - begin).length());
    segment->createConnectionJoint();
    m_connectMode = true;
}

// The stretched segment is already part of the pipe, so applying means writing the shape and
// leaving connect mode.
void Section::connectApply()
{
    writeShape();
    m_savedSegmentRotation = QQuaternion();
    m_connectMode = false;
    parkWhenIdle();
}

void Section::connectCancel()
{
    // Makes the call harmless when no connection is open, which the destructor relies on.
    if (!m_connectMode)
        return;
    if (m_pipe && m_pipe->lastSegment()) {
        EntitySegment *segment = m_pipe->lastSegment();
        segment->setRotation(m_savedSegmentRotation);
        segment->setLength(m_savedSegmentLength);
        segment->removeConnectionJoint();
    }
    m_savedSegmentRotation = QQuaternion();
    m_connectMode = false;
    parkWhenIdle();
}

// Lengthens the last segment without turning it until it is level with the end node. A virtual end
// node has no surveyed place, so the nearest section along the segment is sought instead.
void Section::connectToEnd()
{
    if (!m_endNode || !m_pipe || !m_pipe->lastSegment())
        return;
    if (m_endNode->isVirtual()) {
        SceneRoot *root = SceneRoot::instance();
        connectToNearestSectionEntity(root ? root->rayCaster() : nullptr);
        return;
    }
    EntitySegment *segment = m_pipe->lastSegment();
    const QVector3D n = m_endNode->position();
    const QVector3D e = pipeEndPoint();
    const QVector3D b = m_pipe->worldMatrix().map(segment->beginPoint());
    const QVector3D a = n - b;
    const QVector3D axis = e - b;
    // A segment without length has no direction, and dividing by it would give an invalid reach.
    if (axis.length() <= 0.00001f)
        return;
    // A node level with or behind the segment's begin cannot be reached along it: the segment
    // would fold back through itself or vanish.
    const float reach = QVector3D::dotProduct(a, axis) / axis.length();
    // Written as a negated comparison so that a NaN reach is rejected too.
    if (!(reach > 0.00001f)) {
        logSectionError(QStringLiteral("End node %1 lies behind the last segment of %2")
                                .arg(m_endNode->name(), name()));
        return;
    }
    segment->setLength(reach);
    emit sectionGeometryChanged();
    writeShape();
}

void Section::connectToNearestSectionEntity(Qt3DRender::QRayCaster *rayCaster)
{
    if (!rayCaster) {
        logSectionError(QStringLiteral("Missing raycaster"));
        return;
    }
    if (!m_pipe || !m_pipe->lastSegment())
        return;
    rayCaster->setRunMode(Qt3DRender::QAbstractRayCaster::SingleShot);
    EntitySegment *segment = m_pipe->lastSegment();
    const QMatrix4x4 world = m_pipe->worldMatrix();
    const QVector3D begin = world.map(segment->beginPoint());
    const QVector3D end = world.map(segment->endPoint());
    const QVector3D d = (end - begin).normalized();
    const float length = (end - begin).length();
    // The ray is cast through the scene: the sections drawn as instances along it join it.
    if (SectionInstances *parked = SectionInstances::existing(SceneRoot::instance()))
        parked->wakeAlong(begin, d, length + 5);
    // The answer comes later: a section deleted meanwhile is left alone.
    QPointer<Section> self(this);
    // The handler has to end its own connection, but that handle exists only after connect
    // returns. Sharing it on the heap lets the lambda see the value assigned afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(rayCaster, &Qt3DRender::QAbstractRayCaster::hitsChanged, rayCaster,
                          [self, connection](const Qt3DRender::QAbstractRayCaster::Hits &hits) {
                              // Disconnecting first limits the handler to one answer; the caster
                              // is shared, and later casts by others must not change this section.
                              QObject::disconnect(*connection);
                              if (!self || !self->m_pipe || !self->m_pipe->lastSegment())
                                  return;
                              for (const Qt3DRender::QRayCasterHit &hit : hits) {
                                  Qt3DCore::QEntity *entity = hit.entity();
                                  if (!entity)
                                      continue;
                                  Qt3DCore::QEntity *climb = entity;
                                  Renderable *renderable = nullptr;
                                  // A hit names the drawn entity, so the parents are climbed until
                                  // a Renderable is found. Hits on this section itself or on
                                  // something that is not a section are skipped.
                                  while (climb && !(renderable = qobject_cast<Renderable *>(climb)))
                                      climb = climb->parentEntity();
                                  auto *other = qobject_cast<Section *>(renderable);
                                  if (!other || other == self)
                                      continue;
                                  // The cylinder or joint hangs from its piece's entity.
                                  CylinderSegment *cylinder = nullptr;
                                  for (Pipe *pipe : {other->pipe(), other->secondPipe()})
                                      if (pipe && !cylinder)
                                          cylinder = pipe->segmentDrawnBy(entity->parentEntity());
                                  // Adds half the other pipe's radius so that the segment ends
                                  // inside it, not on its surface: a hit at 4.0 on a pipe of
                                  // radius 0.2 gives 4.1. The ray starts at the segment's begin,
                                  // so the hit distance can serve as its length.
                                  const float x = cylinder ? cylinder->radius() / 2 : 0.0f;
                                  self->m_pipe->lastSegment()->setLength(hit.distance() + x);
                                  emit self->sectionGeometryChanged();
                                  self->writeShape();
                              }
                          });
    // Reaches 5 beyond the present end, so a section further away than that is not found.
    rayCaster->trigger(begin, d, length + 5);
}

QQuaternion Section::computeManualRotationMatrix(ObservationConnection *observation) const
{
    const QQuaternion obs = computeObservationRotation(observation);
    Qt3DCore::QTransform pipeAt;
    pipeAt.setMatrix(m_pipe ? m_pipe->getTransformMatrixAtDistance(0.1f) : transformMatrix());
    // Expresses the pipe's rotation relative to the observation. repositionToParent multiplies the
    // observation's rotation by this, which restores the same angle between them after the
    // observation has moved or turned.
    return obs.inverted() * pipeAt.rotation();
}

// Has to run after each manual turn of a lateral, or the next reposition() would bring back the
// earlier angle. Without an observation the last offset is kept.
void Section::recalculateManualRotationOffset()
{
    if (!m_props || !m_props->isLateral())
        return;
    if (ObservationConnection *observation = lateralConnection())
        m_manualRotationOffset = computeManualRotationMatrix(observation);
}

// With keepOffset the manual angle to the parent is preserved. Without it the section simply
// follows the parent's direction, with Y as up and no roll.
void Section::repositionToParent(Renderable *parent, bool keepOffset)
{
    if (!parent)
        return;
    const QMatrix4x4 m = parent->transformMatrix();
    QVector3D translation;
    QQuaternion rotation;
    if (keepOffset) {
        translation = m.column(3).toVector3D();
        rotation = QQuaternion::fromRotationMatrix(m.normalMatrix()) * m_manualRotationOffset;
    } else {
        Qt3DCore::QTransform built;
        built.setMatrix(m);
        translation = built.translation();
        rotation = QQuaternion::fromDirection(built.rotation().rotatedVector(QVector3D(0, 0, 1)),
                                              QVector3D(0, 1, 0));
    }
    transform()->setTranslation(translation, 0);
    transform()->setRotation(rotation, 0);
}

// Follows a moved observation and keeps the angle the user gave the lateral. One inspected
// downstream is not moved itself, as it starts at its far node. In both cases the downstream node,
// where the lateral meets the main pipe, goes to the observation. A missing observation returns
// before anything is written.
void Section::reposition()
{
    if (m_props && m_props->isLateral()) {
        ObservationConnection *observation = lateralConnection();
        if (!observation) {
            logSectionError(kNoLateralConnection);
            return;
        }
        if (!inspectionDownstream())
            repositionToParent(observation, true);
        recalculateManualRotationOffset();
        if (Node *node = downstreamNode())
            node->moveToRenderable(observation);
        refreshConnectionVisibility();
    }
    writeShape();
    emit sectionGeometryChanged();
}

// Unlike reposition(), this drops the manual angle and lines the lateral up with the observation,
// then records the new angle so that later moves start from it.
void Section::repositionObservationConnection()
{
    if (m_props && m_props->isLateral()) {
        ObservationConnection *observation = lateralConnection();
        if (!observation) {
            logSectionError(kNoLateralConnection);
            return;
        }
        repositionToParent(observation, false);
        recalculateManualRotationOffset();
        refreshConnectionVisibility();
    }
    writeShape();
    emit sectionGeometryChanged();
}

void Section::refreshLateral(const QString &lateralRef)
{
    refreshLateralSections(lateralRef, &Section::reposition);
}

void Section::refreshLateralFromObservationConnection(const QString &lateralRef)
{
    refreshLateralSections(lateralRef, &Section::repositionObservationConnection);
}

// Applies the given placement method to the sections that share this lateral id, since one lateral
// may have several inspections. The member pointer lets both public refresh methods use the same
// lookup and error handling.
void Section::refreshLateralSections(const QString &lateralRef, void (Section::*reposition)())
{
    auto *observation = qobject_cast<ObservationConnection *>(
            SceneEntities::instance()->getLateralConnections()->value(lateralRef));
    if (!observation) {
        logSectionError(
                QStringLiteral("RefreshLateral: lateral connection observation does not exist "
                               "among scene entities."));
        return;
    }
    // A distance already stored is kept; only a lateral not yet known here is added, so that
    // testLateralProximity can find it.
    if (!m_lateralDistances.contains(lateralRef))
        m_lateralDistances.insert(lateralRef, observation->getDistance());
    for (Section *section : SceneEntities::instance()->pipeEntities.getBySectionId(lateralRef)) {
        if (!section)
            break;
        (section->*reposition)();
        section->refreshName();
    }
}

} // namespace Tavrin::View3d
