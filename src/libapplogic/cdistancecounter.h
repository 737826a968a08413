#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QObject>

namespace Tavrin::AppLogic {

// One distance of the inspection in metres, shown in the application's distance unit. A value
// the application sets is announced with forwardDistanceToReel (it must go to the device); one
// the device reports comes through updateDistanceValue without it. GUI thread only.
class LIBAPPLOGIC_EXPORT CDistanceCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double distanceValue READ distanceValue WRITE setDistanceValue NOTIFY
                       distanceValueChanged)
    Q_PROPERTY(double localizedDistanceValue READ localizedDistanceValue WRITE
                       setLocalizedDistanceValue NOTIFY distanceValueChanged)

public:
    explicit CDistanceCounter(QObject *parent = nullptr);

    double distanceValue() const { return m_distanceValue; }
    void updateDistanceValue(double value, bool forward);
    void setDistanceValue(double value);

    // Rounded to 5 decimal places.
    double localizedDistanceValue() const;
    void setLocalizedDistanceValue(double value);
    // Metres in the display unit, not rounded.
    double convert(double meters) const;

signals:
    void distanceValueChanged(double value);
    void forwardDistanceToReel(double value);

private:
    double m_distanceValue = 0.0;
};

} // namespace Tavrin::AppLogic
