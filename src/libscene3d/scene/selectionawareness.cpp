#include "libscene3d/scene/selectionawareness.h"

namespace Tavrin::View3d {

SelectionAwareness::SelectionAwareness() : QObject(nullptr) { }

SelectionAwareness::~SelectionAwareness() = default;

SelectionAwareness *SelectionAwareness::instance()
{
    static SelectionAwareness selection;
    return &selection;
}

void SelectionAwareness::select(const QString &guid)
{
    if (m_selected.contains(guid))
        return;
    m_selected.append(guid);
    emit selectionChanged();
}

void SelectionAwareness::deselect(const QString &guid)
{
    if (m_selected.removeAll(guid) > 0)
        emit selectionChanged();
}

void SelectionAwareness::deselectAll()
{
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    emit selectionChanged();
}

LowestManholeTracker::LowestManholeTracker() : QObject(nullptr) { }

LowestManholeTracker::~LowestManholeTracker() = default;

LowestManholeTracker *LowestManholeTracker::instance()
{
    static LowestManholeTracker tracker;
    return &tracker;
}

void LowestManholeTracker::setCurrentLowestY(float y)
{
    if (y == m_lowestY)
        return;
    m_lowestY = y;
    emit lowestObjectChanged(y);
}

} // namespace Tavrin::View3d
