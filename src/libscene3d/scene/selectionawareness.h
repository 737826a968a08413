#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QElapsedTimer;

namespace Tavrin::View3d {

class Node;
class Section;

// The ids of the selected scene objects in selection order. A deselecting touch right after a
// selection is the same touch, so deselection waits out a short interval.
class LIBSCENE3D_EXPORT SelectionAwareness : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 selectionIntervalMs = 350;
    // Milliseconds of a monotonic clock; tests replace the elapsed timer with their own.
    using Clock = std::function<qint64()>;

    static SelectionAwareness *instance();
    ~SelectionAwareness() override;

    QList<QString> &selectedGuids();
    bool onlyOneSelected() const;
    bool nothingSelected() const;
    bool isSelected(const QString &guid) const;
    QString lastSelected() const;
    bool selectionInProgress() const;

    void selectOne(const QString &guid);
    void selectNext(const QString &guid);
    void deselect(const QString &guid, bool force = false);
    void deselectAll();

    void setClock(Clock clock);

private:
    SelectionAwareness();
    qint64 now() const;
    void restartInterval();

    static QList<QString> m_selectedGuids;
    std::unique_ptr<QElapsedTimer> m_timer;
    Clock m_clock;
    qint64 m_lastSelection = 0;
};

// The lowest point of the network, never above 0; background plans lie just below it. Each node
// and section keeps the elevation it last reported, so a change costs one look at the others'
// numbers instead of a walk through the scene.
class LIBSCENE3D_EXPORT LowestManholeTracker : public QObject
{
    Q_OBJECT

public:
    static LowestManholeTracker *instance();
    ~LowestManholeTracker() override;

    void registerNode(Node *node);
    void unregisterNode(Node *node);
    // A registered node moved or changed its depth.
    void nodeChanged(Node *node) { track(node); }
    void registerSection(Section *section);
    void unregisterSection(Section *section);
    float getLowestManholeElevation() const;
    float getLowestSectionElevation() const;
    float getCurrentLowestY() const { return m_currentLowestY; }

signals:
    void lowestObjectChanged(float y);

private slots:
    void updateLowestObject();

private:
    LowestManholeTracker();
    void track(Node *node);
    void track(Section *section);

    float m_currentLowestY = 0;
    void forget(const QObject *object);

    // The registered nodes and sections by their lowest point when they last reported, lowest
    // first, and where each of them stands in that order.
    using Elevations = std::multimap<float, const QObject *>;
    Elevations m_byElevation;
    QHash<const QObject *, Elevations::iterator> m_elevations;
};

// The section a lateral lies close to.
struct PipeProximity
{
    Section *section = nullptr;
};

} // namespace Tavrin::View3d
