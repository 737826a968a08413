#pragma once

#include <QObject>

class QQuickItem;

// Helper of the QML items for what QML cannot do itself.
class QuickItemHelper : public QObject
{
    Q_OBJECT

public:
    explicit QuickItemHelper(QObject *parent = nullptr);
    ~QuickItemHelper() override;

    // Among the direct children of the item, the visible one with the highest z whose own shape
    // contains the point (in the item's coordinates); the earlier child wins a tie. Null for none.
    Q_INVOKABLE QQuickItem *topMostItemAtPos(QQuickItem *pParentItem, double x, double y) const;
};
