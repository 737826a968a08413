/*
 * Keeps a scene object with a single point in one of two states: awake, with its own geometry,
 * transform and touch control, or parked, when its NodeInstances draw it and those parts are
 * released. setParkedIn switches between the two. The label is requested from LabelsOnDemand and
 * made by a callback in setName, so m_label may be null. Sections pull the node along through
 * their transform signals until a manual move stops that. The toggle functions at the end switch a
 * label between its short and full layouts.
 */
#include "libscene3d/scene/node.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/units/vector3d.h"

#include <QFont>
#include <QSet>
#include <QTimer>
#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

bool NodeInformationToggle::m_manholeFullInfoVisible = false;
// The settings' default line height over 10, until a node or the operator sets it: labels made
// before the first node are not drawn flat.
float NodeInformationToggle::m_labelLineHeight = 1.0f;

namespace {

const QString kNodeSource = QStringLiteral("View3d::Node");
const QString kNodeWithoutSection = QStringLiteral("Node::calculateTranslation Section is null");

// Bits of the transform flags: 1 is set where the node takes its place from a section or another
// renderable, 4 where move() shifted it.
constexpr int kNodeObservations = 1;
constexpr int kNodeManual = 4;

// Relative comparison: 2.0 and 2.00001 count as equal, since 0.00001 * 100000 = 1 is not above 2.
// Against zero just an exact match passes, which is why callers add 1 to both sides.
bool nodeFuzzyEqual(float a, float b)
{
    return std::abs(a - b) * 100000.f <= std::min(std::abs(a), std::abs(b));
}

bool nodePositionBound(int flags)
{
    return TransformFlags(flags).positionBound();
}

// A new geographic origin is an edit of every node's stored position: one connection for all the
// nodes instead of one each.
QSet<Node *> &geoLocatedNodes()
{
    // Never deleted, so nodes destroyed late in the program's shutdown can still take themselves
    // out of the set.
    static auto *nodes = new QSet<Node *>;
    return *nodes;
}

void finishEditsOfGeoLocatedNodes()
{
    // Works on a copy, because finishing an edit emits a signal whose receivers may delete nodes;
    // the contains test comes before the pointer is used, so a node deleted meanwhile is skipped.
    const QList<Node *> nodes = geoLocatedNodes().values();
    for (Node *node : nodes)
        if (geoLocatedNodes().contains(node))
            node->finishEditNow();
}

} // namespace

Node::Node() : Renderable(nullptr)
{
    setTouchControl(new TouchControl(this, false));
}

Node::Node(Qt3DCore::QEntity *parent, NodeAdapter *adapter, bool isVirtual, bool visible,
           const QString &name)
    : Node(parent, adapter, isVirtual, visible, name, QString())
{ }

Node::Node(Qt3DCore::QEntity *parent, const QString &domainId)
    : Node(parent, nullptr, false, true, QString(), domainId)
{ }

// The order counts: the sizes are read before createMesh hands them to the geometry, and
// visibility is settled before setName passes it with the label request. Parking comes last, since
// releaseWhileParked drops what the steps before made.
Node::Node(Qt3DCore::QEntity *parent, NodeAdapter *adapter, bool isVirtual, bool visible,
           const QString &name, const QString &domainId, NodeInstances *parkIn)
    // A parked node's transform is read by its instances alone, until it wakes.
    : Renderable(parkIn ? parkIn->holder() : parent, !parkIn),
      m_adapter(adapter),
      m_isVirtual(isVirtual),
      m_parkedIn(parkIn),
      m_domainId(domainId),
      m_parkable(parkIn)
{
    initGeoProjectorConnection();
    readDiameter();
    readDepth();
    createMesh(true);
    initVisibility(visible);
    setName(name);
    setDefaultMaterial();
    // A parked node is pressed through its instances: its control is made when it wakes.
    if (!m_parkedIn && !touchControl()) {
        setTouchControl(new TouchControl(this, false));
        setEnablePicker(m_visible);
    }
    if (m_isVirtual) {
        if (visible)
            if (auto *label = qobject_cast<ImageLabel *>(m_label.data()))
                label->addMesh();
    } else {
        // Its moves are written back once they settle, without a connection of its own.
        finishOwnEdits();
        if (m_adapter)
            m_nodeType = m_adapter->type();
    }
    LowestManholeTracker::instance()->registerNode(this);
    NodeInformationToggle::m_labelLineHeight =
            CApplicationSettings::instance()->getDefaultLabelLineHeight() / 10.0f;
    if (m_parkedIn) {
        m_parkedIn->park(this);
        releaseWhileParked();
    }
}

Node::~Node()
{
    if (m_parkedIn)
        m_parkedIn->forget(this);
    geoLocatedNodes().remove(this);
    const QString id = guid();
    if (SceneRoot *root = SceneRoot::instance()) {
        if (root->isSelected(id))
            root->deselectByDomainGuid(id);
    }
    const auto sections = m_connectedSections;
    for (const QPointer<Section> &section : sections) {
        if (section)
            section->unregisterNode(this);
    }
    SceneEntities::instance()->removeObject(this);
    LowestManholeTracker::instance()->unregisterNode(this);
}

// The node is built first, and its stored point is read after that. Without a stored point it
// keeps the position it was built with.
Node *Node::create(Qt3DCore::QEntity *parent, NodeAdapter *adapter, NodeInstances *parkIn)
{
    CLogger::logMessage(CLogger::Debug, kNodeSource, QStringLiteral("create"));
    auto *node = new Node(parent, adapter, false, true, QString(), QString(), parkIn);
    ShapeAccess reader;
    const QVector<QVector<QVector3D>> points = reader.readPoints(node);
    if (!points.isEmpty() && !points.first().isEmpty())
        node->setPosition(points.first().first(), 0);
    return node;
}

Node *Node::createVirtual(Qt3DCore::QEntity *parent, bool visible, const QString &name,
                          const QString &type)
{
    auto *node = new Node(parent, nullptr, true, visible, name);
    node->m_nodeType = type;
    return node;
}

void Node::initGeoProjectorConnection()
{
    static const bool following [[maybe_unused]] =
            bool(connect(GdalGeoProjector::instance(), &GdalGeoProjector::geoLocationChanged,
                         GdalGeoProjector::instance(), &finishEditsOfGeoLocatedNodes));
    geoLocatedNodes().insert(this);
}

void Node::readDiameter()
{
    if (!m_adapter)
        return;
    const float diameter = m_adapter->diameter().toFloat();
    if (diameter > 0)
        m_diameter = diameter;
}

void Node::readDepth()
{
    if (!m_isVirtual && m_adapter)
        m_depth = float(m_adapter->depthToInvert().toDouble());
}

QString Node::storedShapeText() const
{
    return m_adapter ? m_adapter->shape().toString() : QString();
}

QString Node::meshKind() const
{
    return Geometry::NodeGeometry::kindOf(this, m_meshFromAdapter);
}

// m_parkedIn is set before the rest, as createMesh builds a geometry only while it is null. Waking
// then restores the transform, the touch control with its saved permission, and the geometry.
void Node::setParkedIn(NodeInstances *instances)
{
    if (instances == m_parkedIn)
        return;
    m_parkedIn = instances;
    if (m_parkedIn) {
        m_parkable = true;
        releaseWhileParked();
    } else {
        addTransformComponent();
        if (!touchControl()) {
            setTouchControl(new TouchControl(this, false));
            setEnablePicker(m_visible);
            allowTouchControl(m_touchAllowed);
        }
        createMesh(m_meshFromAdapter);
        // createMesh ends with the default material, so the selection's colour has to be put on
        // after it.
        if (SceneRoot *root = SceneRoot::instance(); root && root->isSelected(guid()))
            m_geometry->selected();
    }
}

void Node::releaseWhileParked()
{
    delete m_geometry;
    m_geometry = nullptr;
    // Pressed through its instances while parked: its control and picker, its idle edit timer
    // and its transform (kept as plain values) are made again when it wakes.
    if (touchControl())
        m_touchAllowed = isTouchControlAllowed();
    setTouchControl(nullptr);
    releaseIdleTimer();
    releaseTransform();
}

void Node::ownEditsFinished()
{
    if (m_isVirtual)
        return;
    if (!m_shapeAccess)
        m_shapeAccess = std::make_unique<ShapeAccess>();
    m_shapeAccess->writePoints(this);
}

void Node::finishEditNow()
{
    ownEditsFinished();
    emit editingFinished();
}

// Tells the lowest-manhole tracker and the instances of every move.
void Node::transformHasChanged()
{
    LowestManholeTracker::instance()->nodeChanged(this);
    if (!m_parkedIn)
        return;
    // The instances stand upright: a turned node draws itself.
    if (!rotation().isIdentity())
        wake();
    else
        m_parkedIn->changed(this);
}

void Node::wake()
{
    if (m_parkedIn)
        m_parkedIn->wake(this);
}

// The kind is remembered so that waking can build the same mesh again. A parked node gets no
// geometry: its instances are told instead. Either way shapeChanged is emitted.
void Node::createMesh(bool kindFromAdapter)
{
    m_meshFromAdapter = kindFromAdapter;
    delete m_geometry;
    m_geometry = nullptr;
    if (m_parkedIn) {
        m_parkedIn->changed(this);
        emit shapeChanged();
        return;
    }
    m_geometry = Geometry::NodeGeometry::create(this, kindFromAdapter);
    m_geometry->setRadius(radius());
    m_geometry->setLength(depth());
    m_geometry->setVisible(m_visible);
    setDefaultMaterial();
    emit shapeChanged();
}

// Keeps the mesh from a zero length: 0 or 0.000005 gives 1, while 2.5 and -2.5 come back
// unchanged.
float Node::depth() const
{
    return std::abs(m_depth) <= 0.00001f ? 1.0f : m_depth;
}

// A null value counts as 1, so clearing the depth resets it, where setDiameter keeps the last
// size. The stored value is compared, but the geometry gets depth(), with its substitute for zero.
void Node::setDepth(const QVariant &value)
{
    const float depth = value.isNull() ? 1.0f : value.toFloat();
    if (nodeFuzzyEqual(m_depth + 1, depth + 1))
        return;
    m_depth = depth;
    if (m_geometry)
        m_geometry->setLength(this->depth());
    if (m_parkedIn)
        m_parkedIn->changed(this);
    LowestManholeTracker::instance()->nodeChanged(this);
    emit shapeChanged();
}

void Node::setDiameter(const QVariant &value)
{
    if (value.isNull())
        return;
    // A cleared or unreadable size would shrink the manhole to nothing: keep the last one.
    bool ok = false;
    const float diameter = value.toFloat(&ok);
    // Written as a negation so that NaN, which compares false with everything, is refused as well.
    if (!ok || !(diameter > 0))
        return;
    if (nodeFuzzyEqual(m_diameter + 1, diameter + 1))
        return;
    m_diameter = diameter;
    if (m_geometry)
        m_geometry->setRadius(radius());
    if (m_parkedIn)
        m_parkedIn->changed(this);
}

void Node::setNodeType(const QString &type)
{
    if (type == m_nodeType)
        return;
    m_nodeType = type;
    createMesh(false);
    emit nodeTypeChanged();
}

// Brings the node up to date with its adapter. It ends by setting visibility from the position,
// which also shows a node hidden before.
void Node::modify()
{
    if (m_adapter && m_nodeType != m_adapter->type())
        createMesh(true);
    if (m_adapter) {
        setDepth(m_adapter->depthToInvert());
        setDiameter(m_adapter->diameter());
    }
    ensureVisibility();
}

// With an adapter, both the stored shape and the scene position must be there. Without one, a node
// with a domain id goes by its scene position alone, and a virtual node answers false.
bool Node::has3dPosition() const
{
    if (!m_adapter) {
        // A node known only by its id has nothing stored to read.
        return !m_isVirtual && !m_domainId.isEmpty() && hasPosition();
    }
    const QVariant shape = m_adapter->shape();
    return !shape.isNull() && Tavrin::Database::ShapeWKTHelper::hasPosition(shape.toString())
           && hasPosition();
}

// Does not compare with m_visible as setVisible does, so the first state reaches the geometry,
// picker and labels even if it equals the member's value.
void Node::initVisibility(bool visible)
{
    m_visible = visible;
    if (m_geometry)
        m_geometry->setVisible(visible);
    if (m_parkedIn)
        m_parkedIn->changed(this);
    setEnablePicker(visible);
    LabelsOnDemand::instance()->anchorShown(this, visible);
    emit visibilityChanged(visible);
}

void Node::setVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        if (m_geometry)
            m_geometry->setVisible(visible);
        if (m_parkedIn)
            m_parkedIn->changed(this);
        setEnablePicker(visible);
    }
    LabelsOnDemand::instance()->anchorShown(this, m_visible);
    emit visibilityChanged(m_visible);
}

void Node::show()
{
    if (m_isVirtual || has3dPosition())
        setVisible(true);
}

// Hides as well as shows, and so ends an earlier setVisible(false) once there is a position. A
// virtual node without an adapter ends hidden; show() lets it through.
void Node::ensureVisibility()
{
    setVisible(has3dPosition());
}

float Node::seaLevel() const
{
    // Y is up and scene heights are relative to the projector's origin: origin 100 and position -3
    // give 97.
    return GdalGeoProjector::instance()->origin().toQVector3D().y() + position().y();
}

bool Node::isConnected() const
{
    for (const QPointer<Section> &section : m_connectedSections) {
        if (section)
            return true;
    }
    return false;
}

QList<Section *> Node::connectedSections() const
{
    QList<Section *> result;
    for (const QPointer<Section> &section : m_connectedSections) {
        if (section)
            result.append(section);
    }
    return result;
}

Section *Node::snappedSection() const
{
    return m_snappedSection;
}

Label *Node::getLabel() const
{
    return m_label;
}

// The reverse of moveToStart: with the node at y = 10 and a toNodeDepth() of 2, the section is met
// at y = 8. Other renderables get the node's position itself.
QVector3D Node::connectionPoint(Renderable *other) const
{
    QVector3D point = position();
    if (auto *section = qobject_cast<Section *>(other))
        point.setY(point.y() - section->toNodeDepth());
    return point;
}

void Node::setSelectedMaterial()
{
    // A selected node draws itself, in the selection's colour.
    wake();
    if (m_geometry)
        m_geometry->selected();
}

void Node::setDefaultMaterial()
{
    if (m_geometry)
        m_geometry->unselected();
    parkWhenIdle();
}

// Puts parking off rather than doing it here: it deletes m_geometry, which setParkedIn still uses
// after createMesh came through this method.
void Node::parkWhenIdle()
{
    if (m_parkable && !m_parkedIn)
        parkLater();
}

// Stays awake while something needs the node's own entity or looks: a label hanging from it, a
// turn the upright instances cannot show, the selection, or a touch control at work. Without
// existing instances for the scene nothing happens either.
void Node::parkIfIdle()
{
    if (!m_parkable || m_parkedIn || m_label || !rotation().isIdentity())
        return;
    SceneRoot *root = SceneRoot::instance();
    if (!root || root->isSelected(guid()))
        return;
    if (auto *control = qobject_cast<TouchControl *>(touchControl()); control && !control->isIdle())
        return;
    if (NodeInstances *instances = NodeInstances::existing(root))
        instances->park(this);
}

QString Node::guid() const
{
    if (m_isVirtual)
        return Renderable::guid();
    if (!m_domainId.isEmpty())
        return m_domainId;
    return getDomainObjectId();
}

QString Node::renderableType() const
{
    return QStringLiteral("node");
}

QVector<QVector<QVector3D>> Node::getShapePoints() const
{
    return {{position()}};
}

QString Node::wktPrefix() const
{
    return Tavrin::Database::ShapeWKTHelper::WKT_POINT_PREFIX;
}

QString Node::getDomainObjectId() const
{
    if (m_adapter && m_adapter->getDomainObject())
        return m_adapter->getDomainObject()->id();
    return QString();
}

QString Node::getInspectionObjectId() const
{
    return QString();
}

// While the label is in the full layout, this is its whole text with the extra rows; m_name keeps
// the bare name.
QString Node::name() const
{
    return m_label ? m_label->text() : m_name;
}

// Without a label the name is stored and a maker registered that reads m_name when it runs,
// perhaps much later. With one, its text is compared: in the full layout that differs from the
// bare name, so passing the same name again lays the label out with fresh values.
void Node::setName(const QString &name)
{
    if (!m_label) {
        LabelsOnDemand *labels = LabelsOnDemand::instance();
        if (labels->isRequested(this) && name == m_name)
            return;
        m_name = name;
        // The label is made only while labels are shown.
        labels->request(
                this, LabelsOnDemand::NodeLabel, m_visible,
                [this](bool) {
                    // A label hangs from its anchor's entity in the scene.
                    wake();
                    auto *label = ImageLabel::create(this, SceneRoot::instance(), m_name);
                    // Must be set before the full layout below, which reaches the label through
                    // getLabel().
                    m_label = label;
                    // Out of view or switched off, the label goes: the node may park again.
                    connect(label, &QObject::destroyed, this, &Node::parkWhenIdle);
                    // Made at once or later, a label made while the full information shows
                    // is laid out for it: a bare one would show nothing of it and shrink to a
                    // third when the switch goes off.
                    if (NodeInformationToggle::m_manholeFullInfoVisible) {
                        label->setMultiline(true);
                        NodeInformationToggle::setFullInfoLabelParameters(this,
                                                                          getFullManholeInfo());
                    }
                    return label;
                },
                nullptr, true);
        emit nameChanged(name);
        return;
    }
    if (m_label->text() == name)
        return;
    // A label in the full layout is already three times as high: it is laid out again from the
    // bare name, not made taller with every change of the node.
    const bool fullLayout =
            m_label->text().startsWith(QStringLiteral(" ") + m_name + QStringLiteral("\n DN + "));
    // Changed after fullLayout was worked out, as that test needs the old name.
    m_name = name;
    m_label->setText(name);
    emit nameChanged(name);
    if (NodeInformationToggle::m_manholeFullInfoVisible) {
        m_label->setMultiline(true);
        // setFullInfoLabelParameters triples the height, so a label of height 6 goes to 2 here and
        // back to 6.
        if (fullLayout)
            m_label->setHeight(m_label->height() / 3);
        NodeInformationToggle::setFullInfoLabelParameters(this, getFullManholeInfo());
    }
}

void Node::refreshName()
{
    if (m_adapter)
        setName(m_adapter->key());
}

// A diameter of 1.2, depth of 2.5 and level of 97 give rows reading DN + 1.2, D + 2.5 and t = 97,
// at six significant digits. setName and setShortInfoLabelParameters recognise the full layout by
// the start of this text, so the three change together.
QString Node::getFullManholeInfo() const
{
    return QStringLiteral("\n DN + ") + QString::number(double(m_diameter), 'g', 6)
           + QStringLiteral(" \n") + QStringLiteral(" D + ")
           + QString::number(double(depth()), 'g', 6) + QStringLiteral(" \n")
           + QStringLiteral(" t = ") + QString::number(double(seaLevel()), 'g', 6);
}

void Node::connectSection(Section *section)
{
    if (section && !m_connectedSections.contains(section))
        m_connectedSections.append(section);
    ensureVisibility();
}

void Node::disconnectSection(Section *section)
{
    m_connectedSections.removeAll(section);
    // Sections already gone leave null entries behind.
    m_connectedSections.removeAll(QPointer<Section>());
    ensureVisibility();
    disconnect(m_beginLink);
}

void Node::linkToBegining(Section *section)
{
    if (!section || m_beginLink)
        return;
    QPointer<Section> guarded(section);
    m_beginLink = connect(section->transform(), &Qt3DCore::QTransform::translationChanged, this,
                          [this, guarded] {
                              // Both sides need bit 1. After move() the node's flags are 4, and 4
                              // & 1 is 0, so a node moved by hand stops following.
                              if (guarded && (guarded->transformFlags() & kNodeObservations)
                                  && (transformFlags() & kNodeObservations))
                                  moveToStart(guarded);
                          });
}

void Node::moveToStart(Section *section)
{
    if (!section) {
        CLogger::logMessage(CLogger::Error, kNodeSource, kNodeWithoutSection);
        return;
    }
    setPosition(section->position() + QVector3D(0, section->toNodeDepth(), 0), kNodeObservations);
}

void Node::snapToSection(Section *section)
{
    if (!section || nodePositionBound(transformFlags()) || m_snappedSection)
        return;
    setTransformFlags(transformFlags() | kNodeObservations);
    // Set before moveToEnd, which reads it; the connections then repeat that move whenever the
    // section shifts, turns or changes its geometry.
    m_snappedSection = section;
    moveToEnd();
    connect(section->transform(), &Qt3DCore::QTransform::translationChanged, this,
            &Node::moveToEnd);
    connect(section->transform(), &Qt3DCore::QTransform::rotationChanged, this, &Node::moveToEnd);
    connect(section, &Section::sectionGeometryChanged, this, &Node::moveToEnd);
}

void Node::unSnapFromSection(Section *section)
{
    if (!section || section != m_snappedSection)
        return;
    disconnect(section->transform(), nullptr, this, nullptr);
    disconnect(section, &Section::sectionGeometryChanged, this, &Node::moveToEnd);
    m_snappedSection = nullptr;
}

void Node::moveToEnd()
{
    if (m_isVirtual)
        moveToEndOfThePipe();
    else
        moveToEndInspObservation();
}

void Node::moveToEndOfThePipe()
{
    if (nodePositionBound(transformFlags()))
        return;
    if (!m_snappedSection) {
        CLogger::logMessage(CLogger::Error, kNodeSource, kNodeWithoutSection);
        return;
    }
    // Column 3 of the matrix holds its translation, here the pipe's far end; the node sits
    // toNodeDepth() above it.
    const QVector3D t = m_snappedSection->pipeTransMatrixAtDistance(m_snappedSection->length())
                                .column(3)
                                .toVector3D();
    setPosition(QVector3D(t.x(), t.y() + m_snappedSection->toNodeDepth(), t.z()),
                kNodeObservations);
}

void Node::setEventLoopFinished()
{
    m_eventLoopFinished = true;
}

void Node::moveToEndInspObservation()
{
    if (nodePositionBound(transformFlags()))
        return;
    // Limits the work to one placement per turn of the event loop, as one change of a section can
    // send several signals. The flag is set again by a queued call, posted before the test so that
    // a refused call posts it too.
    QMetaObject::invokeMethod(this, "setEventLoopFinished", Qt::QueuedConnection);
    if (!m_eventLoopFinished)
        return;
    m_eventLoopFinished = false;
    if (!m_snappedSection) {
        CLogger::logMessage(CLogger::Error, kNodeSource, kNodeWithoutSection);
        return;
    }
    const QVector3D t = m_snappedSection->pipeTransMatrixAtEndNodeObs().column(3).toVector3D();
    const float off = m_snappedSection->getOutletDepthOffset(this);
    const Tavrin::Database::WktPoint point(storedShapeText());
    // Scale 1 and no origin shift: these are the stored coordinates themselves, used to tell
    // whether they were given at all.
    const QVector3D raw = Vector3D<double>(point, 1.0).toQVector3D();
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    const QVector3D scene =
            (Vector3D<double>(point, projector->scale()) - projector->origin()).toQVector3D();
    // Starts from the pipe's end and lets stored coordinates win. X and z count as a pair, so a
    // stored x of 500 with z = 0 keeps the pipe's place, while the height counts on its own.
    QVector3D target(t.x(), t.y() + off, t.z());
    if (std::abs(raw.x()) > 0.00001f && std::abs(raw.z()) > 0.00001f) {
        target.setX(scene.x());
        target.setZ(scene.z());
    }
    if (std::abs(raw.y()) > 0.00001f)
        target.setY(scene.y());
    const QVector3D current = position();
    const auto differs = [](float a, float b) {
        return std::abs(a - b) * 100000.f > std::min(std::abs(a), std::abs(b));
    };
    if (differs(target.x(), current.x()) || differs(target.y(), current.y())
        || differs(target.z(), current.z()))
        setPosition(target, kNodeObservations);
    else
        setTransformFlags(kNodeObservations);
}

void Node::moveToRenderable(Renderable *renderable)
{
    if (!renderable)
        return;
    setPosition(renderable->position(), kNodeObservations);
    setRotation(renderable->rotation(), 0);
}

// The flags are replaced, not added to, which clears bit 1 and with it the begin link's pull;
// unsnapping then stops the section's end from moving the node back.
void Node::move(QVector3D delta, int type)
{
    Renderable::move(delta, type);
    setTransformFlags(kNodeManual);
    unSnapFromSection(m_snappedSection);
}

// Expects a label still in the short layout: it triples the height and puts the information behind
// the text already there, so a second call in a row would do both twice.
void NodeInformationToggle::setFullInfoLabelParameters(Node *node, const QString &information)
{
    Label *label = node ? node->getLabel() : nullptr;
    if (!label)
        return;
    QFont font;
    font.setWordSpacing(-5.0);
    font.setPointSize(288);
    const QString text = label->text();
    // Fewer than 10 characters get a stretch of 8, 10 get 10 and 20 get 12.
    font.setStretch(text.size() < 10 ? 8 : int(text.size() * 0.2 + 8.0));
    label->setHeight(label->height() * 3);
    label->setText(QStringLiteral(" ") + text + information);
    label->setFont(font);
}

// The way back from setFullInfoLabelParameters: a third of the height, and the text before the
// separator. With the label at " MH1" followed by the separator, split and trim leave "MH1".
void NodeInformationToggle::setShortInfoLabelParameters(Node *node, const QString &separator)
{
    Label *label = node ? node->getLabel() : nullptr;
    if (!label)
        return;
    QFont font;
    font.setPointSize(24);
    font.setWeight(50);
    label->setHeight(label->height() * 0.33333334f);
    const QString text = label->text();
    // A label laid out before the node moved or changed holds older values than the separator:
    // its bare name is still the node's own.
    const QString fullLayout = QStringLiteral(" ") + node->m_name + QStringLiteral("\n DN + ");
    if (!text.contains(separator) && text.startsWith(fullLayout))
        label->setText(node->m_name.trimmed());
    else
        label->setText(
                text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive).first().trimmed());
    label->setFont(font);
}

} // namespace Tavrin::View3d
