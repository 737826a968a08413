#pragma once

#include "libsettings/libsettings_export.h"

#include <QObject>

namespace Tavrin {

// Switches of optional features, derived from the active project; follows every announcement
// of a new project. GUI thread.
class LIBSETTINGS_EXPORT FeatureFlags : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool manholeInspection READ manholeInspection NOTIFY manholeInspectionChanged)

public:
    static FeatureFlags *instance();
    ~FeatureFlags() override;

    bool manholeInspection() const;
    void updateManholeInspectionFlag();

public slots:
    void onActiveProjectChanged();

signals:
    void manholeInspectionChanged(bool value);

private:
    FeatureFlags();

    bool m_manholeInspection = false;
};

} // namespace Tavrin
