#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QObject>

namespace Tavrin::View3d {

// The manipulation handle a renderable holds: picking, moving, turning, axis arrows. A plain
// object: the entities it draws with are made when first used, so that the thousands of
// renderables nobody touches add nothing to Qt 3D's walks through the scene every frame.
class LIBSCENE3D_EXPORT TouchControlBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool allowed READ isAllowed WRITE allow NOTIFY allowedChanged)
    Q_PROPERTY(bool axisArrowVisible READ axisArrowVisible WRITE setAxisArrowVisible NOTIFY
                       axisArrowVisibleChanged)
    Q_PROPERTY(QString axisArrowMode READ axisArrowMode WRITE setAxisArrowMode NOTIFY
                       axisArrowModeChanged)

public:
    enum Mode { Translation = 0, Rotation = 1, ScreenTranslation = 2 };
    Q_ENUM(Mode)

    explicit TouchControlBase(QObject *parent = nullptr);
    ~TouchControlBase() override;

public slots:
    virtual void disableArrows() = 0;
    virtual void enablePick() = 0;
    virtual void disablePick() = 0;
    virtual void allow(bool allowed) = 0;
    virtual bool isAllowed() = 0;
    virtual void setMode(const Tavrin::View3d::TouchControlBase::Mode &mode) = 0;
    virtual void addAxisControlArrows(float size) = 0;
    virtual void clearAxisControlArrows() = 0;
    virtual bool axisArrowVisible() const = 0;
    virtual void setAxisArrowVisible(bool visible) = 0;
    virtual QString axisArrowMode() const = 0;
    virtual void setAxisArrowMode(const QString &mode) = 0;

signals:
    void allowedChanged(bool isAllowed);
    void axisArrowVisibleChanged(bool axisArrowVisible);
    void axisArrowModeChanged();
};

} // namespace Tavrin::View3d
