#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QObject>
#include <QStringList>

namespace Tavrin::View3d {

// The selected domain guids in selection order.
class LIBSCENE3D_EXPORT SelectionAwareness : public QObject
{
    Q_OBJECT

public:
    static SelectionAwareness *instance();
    ~SelectionAwareness() override;

    void select(const QString &guid);
    void deselect(const QString &guid);
    void deselectAll();
    bool isSelected(const QString &guid) const { return m_selected.contains(guid); }
    QStringList selected() const { return m_selected; }

signals:
    void selectionChanged();

private:
    SelectionAwareness();

    QStringList m_selected;
};

// The lowest manhole of the scene; plans lie just below it.
class LIBSCENE3D_EXPORT LowestManholeTracker : public QObject
{
    Q_OBJECT

public:
    static LowestManholeTracker *instance();
    ~LowestManholeTracker() override;

    float getCurrentLowestY() const { return m_lowestY; }
    void setCurrentLowestY(float y);

signals:
    void lowestObjectChanged(float lowestY);

private:
    LowestManholeTracker();

    float m_lowestY = 0;
};

} // namespace Tavrin::View3d
