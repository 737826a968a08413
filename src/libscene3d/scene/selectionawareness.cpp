/*
 * Holds two process-wide objects, each made on the first call of its instance().
 * SelectionAwareness keeps the selected ids in order of selection and the time of the last
 * selection, which shields a fresh selection from unforced deselecting. LowestManholeTracker keeps
 * nodes and sections sorted by their lowest height; each track() replaces the object's entry and
 * then looks for the lowest one standing in the scene, telling listeners when it has really
 * changed.
 */
#include "libscene3d/scene/selectionawareness.h"

#include "liblogging/clogger.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>

namespace Tavrin::View3d {

// The order carries meaning: the id selected last stands at the end, where lastSelected() reads
// it.
QList<QString> SelectionAwareness::m_selectedGuids;

SelectionAwareness::SelectionAwareness() : QObject(nullptr), m_timer(new QElapsedTimer)
{
    // Must run before restartInterval(), which reads the elapsed time when no clock is set.
    m_timer->start();
    restartInterval();
}

SelectionAwareness::~SelectionAwareness() = default;

SelectionAwareness *SelectionAwareness::instance()
{
    static SelectionAwareness selection;
    return &selection;
}

// Hands out the list itself, so a change made through it skips the interval and the checks of the
// methods below.
QList<QString> &SelectionAwareness::selectedGuids()
{
    return m_selectedGuids;
}

bool SelectionAwareness::onlyOneSelected() const
{
    return m_selectedGuids.size() == 1;
}

bool SelectionAwareness::nothingSelected() const
{
    return m_selectedGuids.isEmpty();
}

bool SelectionAwareness::isSelected(const QString &guid) const
{
    return m_selectedGuids.contains(guid);
}

QString SelectionAwareness::lastSelected() const
{
    return m_selectedGuids.isEmpty() ? QString() : m_selectedGuids.last();
}

qint64 SelectionAwareness::now() const
{
    // A set clock takes the place of the timer; an empty one brings the timer back.
    return m_clock ? m_clock() : m_timer->elapsed();
}

void SelectionAwareness::restartInterval()
{
    m_lastSelection = now();
}

void SelectionAwareness::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Times of two clocks cannot be compared. With a last selection at 5000 and a new clock
    // starting at 0, the difference would be -5000 and the selection would seem in progress until
    // the new clock caught up.
    restartInterval();
}

// The interval is open at its end: at exactly selectionIntervalMs after the last selection it is
// over.
bool SelectionAwareness::selectionInProgress() const
{
    return now() - m_lastSelection < selectionIntervalMs;
}

void SelectionAwareness::selectOne(const QString &guid)
{
    if (!(onlyOneSelected() && m_selectedGuids.first() == guid)) {
        m_selectedGuids.clear();
        m_selectedGuids.append(guid);
    }
    // Restarted even when the id was already the only one, so selecting it again renews the
    // protection.
    restartInterval();
}

void SelectionAwareness::selectNext(const QString &guid)
{
    if (!(onlyOneSelected() && m_selectedGuids.first() == guid)) {
        // Removed before it is appended, so an id stands in the list once and moves to the end:
        // selecting A in A, B, C gives B, C, A.
        m_selectedGuids.removeAll(guid);
        m_selectedGuids.append(guid);
    }
    restartInterval();
}

void SelectionAwareness::deselect(const QString &guid, bool force)
{
    // Within the interval an unforced call is dropped without a log entry, whether or not the id
    // is selected.
    if (selectionInProgress() && !force)
        return;
    if (!m_selectedGuids.contains(guid)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("Tavrin::SelectionAwareness"),
                QStringLiteral("Trying to deselect id, which is not on selection list"));
        return;
    }
    m_selectedGuids.removeAll(guid);
}

// Does not ask about the interval, unlike deselect(), and does not restart it.
void SelectionAwareness::deselectAll()
{
    m_selectedGuids.clear();
}

LowestManholeTracker::LowestManholeTracker() : QObject(nullptr)
{
    updateLowestObject();
}

LowestManholeTracker::~LowestManholeTracker() = default;

LowestManholeTracker *LowestManholeTracker::instance()
{
    static LowestManholeTracker tracker;
    return &tracker;
}

namespace {

// A height on the y axis: a node at y = -1 with depth 3 reaches down to -4.
float lowestPointOf(const Node *node)
{
    return node->position().y() - node->depth();
}

// Compares the two ends only: the section's own position and the origin of the pipe's matrix at
// its full length.
float lowestPointOf(const Section *section)
{
    const float end =
            section->pipeTransMatrixAtDistance(section->length()).map(QVector3D(0, 0, 0)).y();
    return std::min(section->position().y(), end);
}

} // namespace

void LowestManholeTracker::forget(const QObject *object)
{
    const auto known = m_elevations.find(object);
    if (known == m_elevations.end())
        return;
    // The stored iterator removes exactly this object's entry, even when others share its height,
    // and stays valid while other entries come and go. The object serves only as a key and is not
    // read.
    m_byElevation.erase(known.value());
    m_elevations.erase(known);
}

void LowestManholeTracker::track(Node *node)
{
    // The old entry has to go first: the map is sorted by a height that may have changed, and a
    // second entry would leave the old height counting.
    forget(node);
    // No finite number, no height to count; a NaN would also break the order of the map.
    const float lowest = lowestPointOf(node);
    if (std::isfinite(lowest))
        m_elevations.insert(node, m_byElevation.emplace(lowest, node));
    updateLowestObject();
}

void LowestManholeTracker::track(Section *section)
{
    forget(section);
    // No finite number, no height to count; a NaN would also break the order of the map.
    const float lowest = lowestPointOf(section);
    if (std::isfinite(lowest))
        m_elevations.insert(section, m_byElevation.emplace(lowest, section));
    updateLowestObject();
}

// A node tells of its own moves and depth changes: no connections for each of thousands.
void LowestManholeTracker::registerNode(Node *node)
{
    if (node)
        track(node);
}

void LowestManholeTracker::unregisterNode(Node *node)
{
    if (node)
        forget(node);
}

void LowestManholeTracker::registerSection(Section *section)
{
    if (!section)
        return;
    const auto changed = [this, section] {
        track(section);
    };
    connect(section, &Renderable::transformChanged, this, changed);
    connect(section, &Section::sectionGeometryChanged, this, changed);
    track(section);
}

void LowestManholeTracker::unregisterSection(Section *section)
{
    if (!section)
        return;
    // The slots are lambdas that cannot be named here, so null cuts whatever this tracker has
    // connected to the signal. Left connected, a later change would track the section again.
    disconnect(section, &Renderable::transformChanged, this, nullptr);
    disconnect(section, &Section::sectionGeometryChanged, this, nullptr);
    forget(section);
}

// Asks the root's direct children afresh instead of using the map. Without a scene or a node in it
// the answer is the largest float, which callers must expect. A NaN height is passed over, since
// it never compares as less than lowest.
float LowestManholeTracker::getLowestManholeElevation() const
{
    float lowest = std::numeric_limits<float>::max();
    if (SceneRoot *root = SceneRoot::instance()) {
        for (Qt3DCore::QNode *child : root->childNodes()) {
            if (auto *node = qobject_cast<Node *>(child))
                lowest = std::min(lowest, lowestPointOf(node));
        }
    }
    return lowest;
}

float LowestManholeTracker::getLowestSectionElevation() const
{
    float lowest = std::numeric_limits<float>::max();
    if (SceneRoot *root = SceneRoot::instance()) {
        for (Qt3DCore::QNode *child : root->childNodes()) {
            if (auto *section = qobject_cast<Section *>(child))
                lowest = std::min(lowest, lowestPointOf(section));
        }
    }
    return lowest;
}

// Only what stands directly in the scene counts, as it stands now: an entity may be placed
// before it joins the scene or be taken out of it without a word. A parked node or section is
// drawn as an instance where it stands: it counts as if in the scene, or the plan under the
// network would move each time one wakes.
void LowestManholeTracker::updateLowestObject()
{
    float lowest = std::numeric_limits<float>::max();
    const QObject *root = SceneRoot::instance();
    const auto standsInScene = [root](const QObject *entity) {
        if (entity->parent() == root)
            return true;
        if (const auto *node = qobject_cast<const Node *>(entity))
            return node->isParked();
        if (const auto *section = qobject_cast<const Section *>(entity))
            return section->isParked();
        return false;
    };
    // The map runs from low to high, so the first entry standing in the scene is the answer. With
    // -4.2 out of the scene and -3.1 parked, -3.1 is taken. Without a root the loop does not run.
    for (auto it = m_byElevation.cbegin(); root && it != m_byElevation.cend(); ++it) {
        if (standsInScene(it->second)) {
            lowest = it->first;
            break;
        }
    }
    // Heights above zero count as zero, and so does the starting value when nothing was found.
    if (lowest >= 0)
        lowest = 0;
    // Changes within a hundred-thousandth of the smaller height are ignored. From -3 to -3.00002
    // gives 2 against 3 and stays silent; to -3.0001 gives 10 and is told. If one height is 0, any
    // other value counts as a change, while 0 against 0 returns here.
    if (std::abs(lowest - m_currentLowestY) * 100000.0f
        <= std::min(std::abs(lowest), std::abs(m_currentLowestY)))
        return;
    // Stored before the signal goes out, so that a slot leading back here compares with the new
    // height.
    m_currentLowestY = lowest;
    emit lowestObjectChanged(lowest);
}

} // namespace Tavrin::View3d
