/*
 * Holds label places in memory while a project is open, and turns a burst of camera changes into
 * one hide and one show. Reading sets the file path and fills the map; labels then look up, store
 * or remove entries by key. Saving collects the places of the registered labels, writes the map
 * and drops the state, so it has to run before another project is read, which clears the map. The
 * file path doubles as the sign that there is something to save.
 */
#include "libscene3d/geo/labelspositionsloader.h"

#include "libmisc/boundedjson.h"
#include "libmisc/boundedread.h"
#include "libmisc/wholefile.h"

#include "libscene3d/scene/label.h"

#include "libprojectdb/objects/cprojectobject.h"

#include <QDir>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace Tavrin::View3d {

LabelsPositionsLoader::LabelsPositionsLoader() : QObject(nullptr) { }

LabelsPositionsLoader::~LabelsPositionsLoader() = default;

LabelsPositionsLoader *LabelsPositionsLoader::instance()
{
    static LabelsPositionsLoader loader;
    return &loader;
}

QPair<bool, QVector3D> LabelsPositionsLoader::getLabelPosition(const QString &key) const
{
    // The flag tells a missing key from a label really stored at the origin, as both carry (0, 0,
    // 0).
    const auto it = m_positions.constFind(key);
    if (it == m_positions.constEnd())
        return qMakePair(false, QVector3D(0, 0, 0));
    return qMakePair(true, it.value());
}

void LabelsPositionsLoader::storeLabelPosition(const QString &key, const QVector3D &position)
{
    m_positions.insert(key, position);
}

void LabelsPositionsLoader::removeLabelPosition(const QString &key)
{
    // Only a key that was present sets the flag; removing an unknown one gives the save nothing to
    // write.
    if (m_positions.remove(key) > 0)
        m_entryRemoved = true;
}

void LabelsPositionsLoader::registerLabel(ImageLabel *label)
{
    m_liveLabels.insert(label);
}

void LabelsPositionsLoader::forgetLabel(ImageLabel *label)
{
    // A label going while its project is open keeps its place for the save; one of a project
    // already saved is no longer listed and stores nothing.
    if (m_liveLabels.remove(label) && label->isUserPlaced() && !label->positionKey().isEmpty())
        storeLabelPosition(label->positionKey(), label->placementVector());
}

void LabelsPositionsLoader::takeLiveLabelPositions()
{
    for (ImageLabel *label : qAsConst(m_liveLabels)) {
        if (label->isUserPlaced() && !label->positionKey().isEmpty())
            storeLabelPosition(label->positionKey(), label->placementVector());
    }
}

void LabelsPositionsLoader::resetLabelsPositions()
{
    m_positions.clear();
    if (m_filePath.isEmpty())
        return;
    QFile::remove(m_filePath);
    emit labelsPositionsReset();
}

void LabelsPositionsLoader::readLabelsPositionsForProject(
        const QSharedPointer<Tavrin::Database::CDomainObject> &object)
{
    auto project = object.dynamicCast<Tavrin::Database::CProjectObject>();
    if (!project || !project->is3dProject())
        return;
    // Any object but a 3D project has left the current entries and path alone. The path is set
    // before the file is opened, so a project without a file yet can still be saved.
    m_positions.clear();
    m_entryRemoved = false;
    m_filePath = project->projectPath() + QDir::separator() + QStringLiteral("labelPosition.json");
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The file travels with the project (USB, cloud): read it through the bounded reader.
    const QJsonObject top =
            Tavrin::Misc::BoundedJson::parse(
                    Tavrin::Misc::readBounded(file, Tavrin::Misc::JsonLimits::DefaultMaximumBytes))
                    .object();
    file.close();
    // A missing coordinate reads as zero: an entry {"x": 1.5} becomes (1.5, 0, 0).
    for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QVector3D position(float(entry.value(QLatin1String("x")).toDouble()),
                                 float(entry.value(QLatin1String("y")).toDouble()),
                                 float(entry.value(QLatin1String("z")).toDouble()));
        // A number too large for a float would put the label at infinity.
        if (std::isfinite(position.x()) && std::isfinite(position.y())
            && std::isfinite(position.z()))
            m_positions.insert(it.key(), position);
    }
    emit labelsPositionsReset();
}

void LabelsPositionsLoader::saveLabelsPositionsForPreviousProject()
{
    if (m_filePath.isEmpty())
        return;
    takeLiveLabelPositions();
    // With one entry read and then removed, the map is empty but the flag is set, so an empty
    // object replaces the old file; otherwise the removed place would return at the next read.
    if (m_positions.isEmpty() && !m_entryRemoved)
        return;
    QJsonObject top;
    for (auto it = m_positions.constBegin(); it != m_positions.constEnd(); ++it) {
        QJsonObject entry;
        entry.insert(QStringLiteral("x"), double(it.value().x()));
        entry.insert(QStringLiteral("y"), double(it.value().y()));
        entry.insert(QStringLiteral("z"), double(it.value().z()));
        top.insert(it.key(), entry);
    }
    // Whole or not at all: a cut file would lose every stored place.
    if (!Misc::WholeFile::write(m_filePath, QJsonDocument(top).toJson()))
        qWarning("Cannot save the label positions");
    // Dropped even after a failed write. The empty path makes a second save return at once.
    m_filePath.clear();
    m_positions.clear();
    m_entryRemoved = false;
    m_liveLabels.clear();
    emit labelsPositionsReset();
}

LabelsSignalRouter::LabelsSignalRouter() : QObject(nullptr), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(500);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Cleared before the signal, so a camera change raised by a receiver starts a new hide.
        m_hidden = false;
        emit showLabels();
    });
}

LabelsSignalRouter::~LabelsSignalRouter() = default;

LabelsSignalRouter *LabelsSignalRouter::instance()
{
    static LabelsSignalRouter router;
    return &router;
}

void LabelsSignalRouter::onLabelPositionChanged()
{
    if (!m_hidden) {
        m_hidden = true;
        emit hideLabels();
    }
    // Starting a running timer restarts its interval: changes at 0, 300 and 600 ms hide the labels
    // once at 0 and show them at 1100 ms.
    m_timer->start();
}

} // namespace Tavrin::View3d
