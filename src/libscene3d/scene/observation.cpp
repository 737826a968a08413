/*
 * Places observations along the pipe of their section and lets some of them alter that section:
 * bends change its course, ends attach its end node and lock it, connections join a lateral to it.
 * The code flags choose the class in create(); the constructor reads the adapter's values first,
 * and only then does a subclass act on the section, which performCleanup() undoes as far as
 * needed. An edit goes through modify(), which returns either the same object or a new one, so
 * callers must go on with the pointer it returns. Observations that draw nothing can stand outside
 * the scene, and come back in as soon as a label or marker is to hang from them.
 */
#include "libscene3d/scene/observation.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/connection.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/io/shapewkthelper.h"

#include <QSet>
#include <Qt3DCore/QTransform>

#include <cmath>

namespace Tavrin::View3d {

namespace {

// Callers add 1 to distances and angles so that values near 0 compare sensibly.
bool differs(float a, float b)
{
    // The tolerance is relative, one part in 100000 of the smaller value: 10 and 10.0002 differ
    // (20 > 10), 10 and 10.00005 do not (5 < 10). If one value is 0, the slightest difference
    // counts.
    return std::abs(a - b) * 100000.f > std::min(std::abs(a), std::abs(b));
}

Qt3DCore::QEntity *parentOf(Section *section)
{
    return section ? section->sceneParent() : nullptr;
}

// In a large network, where the nodes are drawn as instances, an observation that draws nothing
// stands out of the scene until it has a label: Qt 3D keeps and walks every entity in it, each
// frame. It is made out there: made in the scene, Qt 3D would first set up the tracking of its
// and its transform's properties, which stays behind when it leaves.
Qt3DCore::QEntity *parkedHolderFor(ObservationAdapter *adapter)
{
    // Connections stay in the scene because they make drawn parts of their own. A missing adapter
    // counts as having no flags. The set of instances is only looked up, not made, so a scene
    // without one keeps its observations in place.
    const unsigned flags = adapter ? adapter->codeTypeFlags() : 0u;
    if (flags & Observation::kConnectionMask)
        return nullptr;
    NodeInstances *instances = NodeInstances::existing(SceneRoot::instance());
    return instances ? instances->holder() : nullptr;
}

// Every observation follows the display switches of labels and observations: one connection for
// all of them, not two of the global navigation's per observation.
QSet<Observation *> &liveObservations()
{
    // Never deleted, so an observation destroyed late, while the program ends, can still remove
    // itself.
    static auto *observations = new QSet<Observation *>;
    return *observations;
}

void showObservations()
{
    GlobalNav *nav = GlobalNav::instance();
    const bool visible = nav->labelsVisible() && nav->obsVisible();
    // Walks a copy, since a handler may make or destroy observations. The check in the loop then
    // skips those gone meanwhile; it compares the pointer only and does not touch the object.
    const QList<Observation *> observations = liveObservations().values();
    for (Observation *observation : observations)
        if (liveObservations().contains(observation))
            emit observation->visibilityChanged(visible);
}

void followDisplaySwitches(Observation *observation)
{
    // The initialiser of a static runs once, so the first observation makes the two connections
    // and later ones only join the set.
    static const bool following [[maybe_unused]] = [] {
        GlobalNav *nav = GlobalNav::instance();
        QObject::connect(nav, &GlobalNav::labelsVisibleChanged, nav, &showObservations);
        QObject::connect(nav, &GlobalNav::obsVisibleChanged, nav, &showObservations);
        return true;
    }();
    liveObservations().insert(observation);
}

} // namespace

// The holder has to be known before the Renderable base is built, as it becomes its parent; hence
// the second constructor.
Observation::Observation(Section *section, ObservationAdapter *adapter)
    : Observation(section, adapter, parkedHolderFor(adapter))
{ }

// Builds the observation under the holder if there is one, otherwise directly under the section's
// parent. Only one made under the holder is ever parkable; the others stay in the scene for life.
Observation::Observation(Section *section, ObservationAdapter *adapter, Qt3DCore::QEntity *parkedIn)
    : Renderable(parkedIn ? parkedIn : parentOf(section)), m_section(section), m_adapter(adapter)
{
    if (parkedIn) {
        m_parkable = true;
        // Kept for wake(), as the actual parent is now the holder.
        m_sceneParent = parentOf(section);
        m_parkedIn = parkedIn;
    }
    // Deleted later from the event loop rather than in the middle of the section's destruction.
    if (section)
        connect(section, &QObject::destroyed, this, &QObject::deleteLater);
    // From here on the adapter belongs to this observation and is deleted with it, unless another
    // observation takes it over.
    if (adapter)
        adapter->setParent(this);
    init3d();
    init();
    // Must follow init(), so that a new observation does not count as changed.
    resetPrev();
    // The call goes through the virtual method, so a connection runs its own version.
    if (section)
        connect(section, &Section::sectionGeometryChanged, this,
                [this] { onSectionGeometryChanged(); });
    followDisplaySwitches(this);
}

Section *Observation::section() const
{
    return m_section;
}

ImageLabel *Observation::label() const
{
    return m_label;
}

Observation::~Observation()
{
    // The set holds plain pointers: an observation left in it would be sent a signal after its
    // end.
    liveObservations().remove(this);
    SceneEntities::instance()->removeObject(this);
}

Observation *Observation::create(Section *section, ObservationAdapter *adapter, bool fromDB)
{
    // The flags are tested in a fixed order, and a code with several of them gets the first class
    // that fits: bend, then connection, then end. Without an adapter it becomes a plain
    // observation.
    const unsigned flags = adapter ? adapter->codeTypeFlags() : 0u;
    Observation *observation = nullptr;
    if (flags & kBendFlag)
        observation = new ObservationBend(section, adapter, fromDB);
    else if (flags & kConnectionMask)
        observation = new ObservationConnection(section, adapter, fromDB);
    else if (flags & kEndFlag)
        observation = new ObservationEnd(section, adapter);
    else
        observation = new Observation(section, adapter);
    // One loaded with the project keeps its stored place: opening a project writes nothing.
    if (!fromDB)
        observation->writePoints();
    // Made parked in a large network (parkedHolderFor); one woken while it was made, by its
    // label, parks again once idle.
    observation->parkWhenIdle();
    return observation;
}

// Only asks for parking. Whether the observation is really idle is tested in parkIfIdle().
void Observation::parkWhenIdle()
{
    if (m_parkable && !m_parkedIn)
        parkLater();
}

// A label or any child entity keeps the observation in the scene. The marker is such a child, so
// an observation that has one no longer parks.
void Observation::parkIfIdle()
{
    if (!m_parkable || m_parkedIn || m_label)
        return;
    // Components such as the transform are child nodes too, but not entities, and do not stand in
    // the way.
    for (Qt3DCore::QNode *child : childNodes()) {
        if (qobject_cast<Qt3DCore::QEntity *>(child))
            return;
    }
    NodeInstances *instances = NodeInstances::existing(SceneRoot::instance());
    if (!instances)
        return;
    // Remembered before setParent() replaces it, so that wake() can return to the same place.
    m_sceneParent = parentEntity();
    m_parkedIn = instances->holder();
    setParent(m_parkedIn);
}

// Does nothing if the observation is in the scene already, so it can be called before anything is
// hung from it.
void Observation::wake()
{
    if (!m_parkedIn)
        return;
    m_parkedIn = nullptr;
    // The remembered parent may be gone by now; then the section's parent is taken, and failing
    // that the root of the scene.
    Qt3DCore::QEntity *parent = m_sceneParent ? m_sceneParent.data() : parentOf(m_section);
    setParent(parent ? static_cast<Qt3DCore::QNode *>(parent) : SceneRoot::instance());
}

// Made at the first call and kept from then on.
Qt3DCore::QEntity *Observation::markerEntity()
{
    if (!m_markerEntity) {
        // It hangs from the observation in the scene.
        wake();
        m_markerEntity = new Qt3DCore::QEntity(this);
        auto *markerTransform = new Qt3DCore::QTransform(m_markerEntity);
        // Turns the marker's own y axis to the scene's -z and its z axis to +y, relative to the
        // observation.
        markerTransform->setRotation(QQuaternion::fromAxisAndAngle(1, 0, 0, -90));
        m_markerEntity->addComponent(markerTransform);
    }
    return m_markerEntity;
}

void Observation::init3d()
{
    GlobalNav *nav = GlobalNav::instance();
    // The label is made only while observation labels are shown.
    LabelsOnDemand::instance()->request(
            this, LabelsOnDemand::ObservationLabel, nav->obsVisible() && nav->labelsVisible(),
            [this](bool) {
                // Read when the label is made, which can be long after this request, so the label
                // shows the code the adapter has by then.
                const QString text = m_adapter ? m_adapter->code() : QStringLiteral("OBS");
                // A label hangs from its anchor's entity in the scene.
                wake();
                m_label = ImageLabel::create(this, SceneRoot::instance(), text);
                // Out of view or switched off, the label goes: the observation may park again.
                connect(m_label, &QObject::destroyed, this, &Observation::parkWhenIdle);
                m_label->setBackgroundColor(QColor(63, 175, 249, 255));
                // Made in the default colour: the picture is painted again in its own.
                m_label->adjustSizeToText();
                return m_label.data();
            });
    emit visibilityChanged(nav->obsVisible() && nav->labelsVisible());
}

void Observation::readObsDistance()
{
    if (!m_adapter)
        return;
    // Not-a-number stands for a missing distance: the last known one stays in use.
    const float distance = m_adapter->distanceMeters();
    if (!std::isnan(distance))
        m_distance = distance;
}

// As in the readers below, a value that cannot be read as a number leaves the field as it was
// instead of setting it to 0.
void Observation::readObsDiameter()
{
    if (!m_adapter)
        return;
    bool ok = false;
    const float diameter = m_adapter->q1Value().toFloat(&ok);
    if (ok)
        m_diameter = diameter;
}

void Observation::readObsBendClock()
{
    if (!m_adapter)
        return;
    bool ok = false;
    const int clock = m_adapter->bendClock().toInt(&ok);
    if (ok)
        m_bendClock = float(clock);
}

void Observation::readObsClock1()
{
    if (!m_adapter)
        return;
    bool ok = false;
    const int clock = m_adapter->clockPos1().toInt(&ok);
    if (ok)
        m_clock1 = float(clock);
}

// Projects store the angle with the side it turns to; the scene turns by the clock position.
void Observation::readObsJointAngle()
{
    if (!m_adapter)
        return;
    bool ok = false;
    const float angle = m_adapter->jointAngle().toFloat(&ok);
    // The sign is dropped: a stored -30 becomes 30.
    if (ok)
        m_jointAngle = std::abs(angle);
}

void Observation::init()
{
    readObsDistance();
    readObsDiameter();
    readObsBendClock();
    readObsClock1();
    readObsJointAngle();
    // Comes last, as the place depends on the distance read above.
    refreshPosition();
}

int Observation::inspDir() const
{
    return m_section ? m_section->inspectionDirection() : 0;
}

// Compares with the values at the last resetPrev(). Distance and diameter are not looked at. The
// values go in without the added 1, so a change to or from 0 counts however small it is.
bool Observation::paramsChanged() const
{
    return differs(m_bendClock, m_prevBendClock) || differs(m_clock1, m_prevClock1)
           || differs(m_jointAngle, m_prevJointAngle);
}

void Observation::resetPrev()
{
    m_prevBendClock = m_bendClock;
    m_prevClock1 = m_clock1;
    m_prevJointAngle = m_jointAngle;
}

// Without a section the observation stays where it is.
void Observation::refreshPosition()
{
    if (!m_section)
        return;
    // Serves only to split the section's matrix into translation and rotation; it never enters the
    // scene.
    Qt3DCore::QTransform place;
    place.setMatrix(m_section->pipeTransMatrixAtDistance(m_distance));
    transform()->setTranslation(place.translation(), 0);
    transform()->setRotation(place.rotation(), 0);
}

void Observation::writePoints()
{
    m_shapeAccess.writePoints(this);
}

// Bends, ends and connections outlive an edit of their observation: without this their label
// would keep the code they were made with.
void Observation::refreshLabelText()
{
    if (m_label && m_adapter)
        m_label->setText(m_adapter->code());
}

void Observation::onSectionGeometryChanged()
{
    // The new place has to be set before the points are written, or the old one would be stored.
    refreshPosition();
    writePoints();
}

// The new observation becomes the adapter's parent, so destroying this one afterwards does not
// take the adapter with it.
Observation *Observation::modify()
{
    // A plain observation has nothing to keep: it is made anew.
    return create(m_section, m_adapter, false);
}

void Observation::performCleanup() { }

QQuaternion Observation::orientation() const
{
    return transform()->rotation();
}

QString Observation::guid() const
{
    return m_adapter ? m_adapter->observationId() : Renderable::guid();
}

QString Observation::renderableType() const
{
    return QStringLiteral("observation");
}

// A single point, still wrapped as one part with one vertex, in line with the point prefix given
// by wktPrefix().
QVector<QVector<QVector3D>> Observation::getShapePoints() const
{
    return {{transform()->translation()}};
}

QString Observation::getDomainObjectId() const
{
    return m_adapter && m_adapter->getDomainObject() ? m_adapter->getDomainObject()->id()
                                                     : QString();
}

QString Observation::getInspectionObjectId() const
{
    return QString();
}

QString Observation::wktPrefix() const
{
    return Tavrin::Database::ShapeWKTHelper::WKT_POINT_PREFIX;
}

// The base constructor has already read clock position, angle and distance, so the section gets
// the real values here.
ObservationBend::ObservationBend(Section *section, ObservationAdapter *adapter, bool fromDB)
    : Observation(section, adapter)
{
    // A bend loaded with the project is already in the stored course.
    if (!fromDB && m_section)
        m_section->addBend(m_bendClock, m_jointAngle, m_distance);
}

Observation *ObservationBend::modify()
{
    // A missing adapter is turned into a missing distance, so one test covers both and the adapter
    // needs no further check below.
    const float distance = m_adapter ? m_adapter->distanceMeters() : std::nanf("");
    if (std::isnan(distance))
        return this;
    // The section knows a bend by its distance. When one moves from 12 to 12.5, the bend at 12 is
    // removed by way of the old m_distance, and the new observation adds one at 12.5. m_distance
    // must therefore not be updated before this.
    if (!(m_adapter->codeTypeFlags() & kBendFlag) || differs(distance + 1, m_distance + 1)) {
        performCleanup();
        return create(m_section, m_adapter, false);
    }
    refreshLabelText();
    bool ok = false;
    const int clock = m_adapter->bendClock().toInt(&ok);
    // With an unreadable clock position or angle the bend keeps its shape, though its label has
    // been refreshed by then.
    if (!ok)
        return this;
    const float angle = std::abs(m_adapter->jointAngle().toFloat(&ok));
    if (!ok)
        return this;
    // The added 1 keeps tiny differences near 0 from counting: angles 0 and 0.000001 are compared
    // as 1 and 1.000001, which is within the tolerance.
    if (differs(float(clock) + 1, m_bendClock + 1) || differs(angle + 1, m_jointAngle + 1)) {
        if (m_section)
            m_section->modifyBend(float(clock), angle, distance);
        m_bendClock = float(clock);
        m_jointAngle = angle;
    }
    readObsDiameter();
    return this;
}

// Uses the distance the bend was added with, not the adapter's, which may have been edited since.
void ObservationBend::performCleanup()
{
    if (m_section)
        m_section->removeBend(m_distance);
}

ObservationEnd::ObservationEnd(Section *section, ObservationAdapter *adapter)
    : Observation(section, adapter)
{
    if (m_section) {
        m_section->attachEndNode(m_distance);
        m_section->lockAsEnded();
    }
    // The base constructor placed the observation before the end node was attached, so it is
    // placed again.
    refreshPosition();
    writePoints();
}

Observation *ObservationEnd::modify()
{
    // No longer an end: the section is unlocked before the observation of the new kind is made.
    if (!m_adapter || !(m_adapter->codeTypeFlags() & kEndFlag)) {
        performCleanup();
        return create(m_section, m_adapter, false);
    }
    const float distance = m_adapter->distanceMeters();
    if (std::isnan(distance))
        return this;
    // Compared before init(), which overwrites m_distance with the new value and would hide the
    // change.
    if (differs(distance + 1, m_distance + 1) && m_section)
        m_section->attachEndNode(distance);
    init();
    refreshLabelText();
    return this;
}

// Takes back only the lock; the end node stays where it was attached.
void ObservationEnd::performCleanup()
{
    if (m_section)
        m_section->unlockEnded();
}

ObservationConnection::ObservationConnection(Section *section, ObservationAdapter *adapter, bool)
    : Observation(section, adapter)
{
    // The connection's parts exist before the section is told of this observation in the next
    // call.
    addConnectionEntity();
    readLateralRef();
}

ObservationConnection::~ObservationConnection() = default;

void ObservationConnection::addConnectionEntity()
{
    m_connection = QSharedPointer<Connection>(new Connection(this));
    m_connectionPoint = QSharedPointer<ConnectionPoint>(new ConnectionPoint(this));
}

// The lateral is joined only if one is named, it is not the observation's own section, and no
// other observation holds it already.
void ObservationConnection::readLateralRef()
{
    m_lateralRef = m_adapter ? m_adapter->lateralSectionRef().toString() : QString();
    if (!m_lateralRef.isEmpty() && !isConnectedToItself() && !isAlreadyConnected() && m_section)
        m_section->addLateralConnection(m_lateralRef, this);
}

bool ObservationConnection::isConnectedToItself() const
{
    return m_section && m_lateralRef == m_section->guid();
}

// An entry of this observation itself does not count. If A and B both name section S and the table
// holds A under S, this is true for B alone: B neither adds S nor removes it in its cleanup, while
// A can do both.
bool ObservationConnection::isAlreadyConnected() const
{
    const auto *table = SceneEntities::instance()->getLateralConnections();
    const auto it = table->constFind(m_lateralRef);
    return it != table->constEnd() && it.value() != this;
}

Observation *ObservationConnection::modify()
{
    const unsigned flags = m_adapter ? m_adapter->codeTypeFlags() : 0u;
    const QString reference = m_adapter ? m_adapter->lateralSectionRef().toString() : QString();
    // The cleanup has to release the old lateral, so m_lateralRef keeps its old value until then;
    // the new observation reads the new one for itself.
    if (reference != m_lateralRef || !(flags & kConnectionMask)) {
        performCleanup();
        return create(m_section, m_adapter, false);
    }
    init();
    if (m_connection)
        m_connection->refreshData();
    if (m_connectionPoint)
        m_connectionPoint->refreshData();
    if (!m_lateralRef.isEmpty() && m_section) {
        // init() has just read the current values, and the previous ones still date from the last
        // resetPrev(). Resetting before this test would make each edit look unchanged.
        if (paramsChanged())
            m_section->refreshLateralFromObservationConnection(m_lateralRef);
        else
            m_section->refreshLateral(m_lateralRef);
    }
    resetPrev();
    refreshLabelText();
    return this;
}

void ObservationConnection::performCleanup()
{
    if (!m_lateralRef.isEmpty() && !isConnectedToItself() && !isAlreadyConnected() && m_section)
        m_section->removeLateralConnection(m_lateralRef);
}

// The observation is placed first, then its connection is refreshed, then the lateral that hangs
// from it.
void ObservationConnection::onSectionGeometryChanged()
{
    refreshPosition();
    writePoints();
    if (m_connection)
        m_connection->refreshData();
    if (m_section)
        m_section->refreshLateral(m_lateralRef);
}

// The direction comes from the connection and the place from the observation; the matrix carries
// no scale.
QMatrix4x4 ObservationConnection::transformMatrix() const
{
    Qt3DCore::QTransform pose;
    pose.setRotation(m_connection ? m_connection->orientation() : orientation());
    pose.setTranslation(transform()->translation());
    return pose.matrix();
}

void ObservationConnection::showConnection()
{
    if (m_connection)
        m_connection->setVisible(true);
}

void ObservationConnection::hideConnection()
{
    if (m_connection)
        m_connection->setVisible(false);
}

} // namespace Tavrin::View3d
