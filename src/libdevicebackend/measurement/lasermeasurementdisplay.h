#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QPoint>
#include <QString>

namespace Velk::Measurement {

// What the screen of a guided laser measurement shows: the two laser points as crosses, the
// info box's header and body, and the progress bar, which takes the run's progress once per
// change. The setters store and notify always. GUI thread only.
class LIBDEVICEBACKEND_EXPORT LaserMeasurementDisplay : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPoint laserPoint1 READ laserPoint1 WRITE setLaserPoint1 NOTIFY laserPoint1Changed)
    Q_PROPERTY(QPoint laserPoint2 READ laserPoint2 WRITE setLaserPoint2 NOTIFY laserPoint2Changed)
    Q_PROPERTY(QString headerMeasurementText READ headerMeasurementText WRITE
                       setHeaderMeasurementText NOTIFY headerMeasurementTextChanged)
    Q_PROPERTY(QString bodyMeasurementText READ bodyMeasurementText WRITE setBodyMeasurementText
                       NOTIFY bodyMeasurementTextChanged)
    Q_PROPERTY(int measurementProgressBar READ measurementProgressBar WRITE
                       setMeasurementProgressBar NOTIFY measurementProgressBarChanged)

public:
    using QObject::QObject;

    QPoint laserPoint1() const { return m_laserPoint1; }
    QPoint laserPoint2() const { return m_laserPoint2; }
    QString headerMeasurementText() const { return m_headerText; }
    QString bodyMeasurementText() const { return m_bodyText; }
    int measurementProgressBar() const { return m_progressBar; }

public slots:
    void setLaserPoint1(QPoint point);
    void setLaserPoint2(QPoint point);
    void setHeaderMeasurementText(const QString &text);
    void setBodyMeasurementText(const QString &text);
    void setMeasurementProgressBar(int value);

signals:
    void laserPoint1Changed(QPoint newLaserPoint1);
    void laserPoint2Changed(QPoint newLaserPoint2);
    void headerMeasurementTextChanged();
    void bodyMeasurementTextChanged();
    void measurementProgressBarChanged();

protected:
    void updateTitle(const QString &text) { setHeaderMeasurementText(text); }
    void updateOperation(const QString &text) { setBodyMeasurementText(text); }
    // The run's progress; the bar takes it at the next tick.
    void setProgress(int value) { m_progress = value; }
    // Hands a changed progress to the bar.
    void updateProgressBar();
    void pushProgressNow(int value);
    // Progress and bar back to 0.
    void resetProgress();

private:
    QPoint m_laserPoint1;
    QPoint m_laserPoint2;
    QString m_headerText;
    QString m_bodyText;
    int m_progressBar = 0;
    int m_progress = 0;
    // Per object: one value for the class would let two objects suppress each other's values.
    int m_lastPushedProgress = 0;
};

} // namespace Velk::Measurement
