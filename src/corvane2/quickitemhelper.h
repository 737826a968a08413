#pragma once

#include <QObject>

// Helper of the QML items for what QML cannot do itself.
class QuickItemHelper : public QObject
{
    Q_OBJECT

public:
    explicit QuickItemHelper(QObject *parent = nullptr);
    ~QuickItemHelper() override;
};
