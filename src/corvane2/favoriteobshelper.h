#pragma once

#include <QObject>

// The operator's favourite observation codes; filled by the observation shortcut work.
class FavoriteObsHelper : public QObject
{
    Q_OBJECT

public:
    explicit FavoriteObsHelper(QObject *parent = nullptr);
    ~FavoriteObsHelper() override;
};
