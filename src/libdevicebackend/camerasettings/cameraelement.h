#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QRecursiveMutex>

namespace Velk::CameraSettings {

// One camera parameter of the active profile: its current state beside the record it was made
// from. It only records what the operator changed; nothing is sent to the camera from here.
class LIBDEVICEBACKEND_EXPORT CameraElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString cameraId READ getCameraId WRITE setCameraId NOTIFY cameraIdChanged)
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int maxValue READ getMaxValue WRITE setMaxValue NOTIFY maxValueChanged)
    Q_PROPERTY(int minValue READ getMinValue WRITE setMinValue NOTIFY minValueChanged)
    Q_PROPERTY(QString parameter READ getParameter WRITE setParameter NOTIFY parameterChanged)

public:
    enum CameraType { CameraText = 0, Invalid = 1 };
    Q_ENUM(CameraType)

    CameraElement();

    // The kind of a record; missing or unreadable kinds count as a camera parameter.
    static CameraType readType(const CameraElementParam &param);
    static bool isModeParameter(const QString &parameter);

    QString getCameraId() const;
    int getValue() const;
    int getMaxValue() const;
    int getMinValue() const;
    QString getParameter() const;
    CameraType type() const;

    void setCameraId(const QString &cameraId);
    void setValue(int value);
    void setMaxValue(int value);
    void setMinValue(int value);
    void setParameter(const QString &parameter);
    void setType(CameraType type);

    void setParamObject(const CameraElementParam &param);
    CameraElementParam getParamObject() const;
    CameraElementParam *getParamObjectRef() { return &m_param; }

    virtual CameraElementParam getAllProperties() const;
    virtual CameraElementParam getChangedProperties() const;
    virtual bool setChangedCameraParameter(const QString &parameterName, const QString &valueText);
    virtual void applyChangesToOrigParams();

signals:
    void typeChanged();
    void cameraIdChanged();
    void valueChanged();
    void maxValueChanged();
    void minValueChanged();
    void parameterChanged();
    void captionCameraChanged();

private:
    CameraType m_type = Invalid;
    QString m_cameraId;
    int m_value = 0;
    int m_minValue = 0;
    int m_maxValue = 0;
    QString m_parameter;
    CameraElementParam m_param;
    mutable QRecursiveMutex m_lock;
};

// Fills an element from its record, all in the constructor.
class LIBDEVICEBACKEND_EXPORT CameraElementDatasource : public QObject
{
    Q_OBJECT

public:
    CameraElementDatasource(CameraElement *element, const CameraElementParam &param);

private:
    CameraElementParam m_param;
    CameraElement *m_element = nullptr;
};

} // namespace Velk::CameraSettings

Q_DECLARE_METATYPE(Velk::CameraSettings::CameraElement::CameraType)
