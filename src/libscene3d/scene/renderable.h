#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/flaggedtransform.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QTimer>
#include <QVector3D>
#include <Qt3DCore/QEntity>
#include <memory>

namespace Tavrin::View3d {

class LabelsOnDemand;
class TouchControlBase;

// Base of every entity that can be seen, selected or moved: one flagged transform, an id, a name,
// an optional touch control, and editingFinished once a burst of transform changes has settled.
class LIBSCENE3D_EXPORT Renderable : public Qt3DCore::QEntity, public HasTransform
{
    Q_OBJECT
    Q_INTERFACES(Tavrin::View3d::HasTransform)
    Q_PROPERTY(
            QQuaternion rotation READ rotation WRITE setRotationUnflagged NOTIFY transformChanged)
    Q_PROPERTY(QVector3D position READ position WRITE setPositionUnflagged NOTIFY transformChanged)
    Q_PROPERTY(Tavrin::View3d::FlaggedTransform *transform READ transform WRITE setTransform NOTIFY
                       transformChanged)
    Q_PROPERTY(
            int transformFlags READ transformFlags WRITE setTransformFlags NOTIFY transformChanged)
    Q_PROPERTY(bool isTouchControlAllowed READ isTouchControlAllowed WRITE allowTouchControl NOTIFY
                       touchControlAllowedChanged)
    Q_PROPERTY(QString guid READ guid CONSTANT)
    Q_PROPERTY(QString type READ renderableType CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString renderableType READ renderableType CONSTANT)
    Q_PROPERTY(Tavrin::View3d::TouchControlBase *touchControl READ touchControl WRITE
                       setTouchControl NOTIFY touchControlChanged)

public:
    static constexpr int kEditingFinishedDelayMs = 750;

    explicit Renderable(Qt3DCore::QEntity *parent = nullptr);
    ~Renderable() override;

    // Made again when asked for while released: the accessors below do without it.
    FlaggedTransform *transform() const override;
    // The transform if it is made: what only undoes its own connections asks for this.
    FlaggedTransform *existingTransform() const { return m_transform; }
    bool transformReleased() const { return !m_transform; }
    virtual QMatrix4x4 transformMatrix() const;
    virtual QVector3D center() const;
    virtual QQuaternion orientation() const;
    virtual QVector3D connectionPoint(Renderable *other) const;
    virtual void setSelectedMaterial();
    virtual void setDefaultMaterial();
    // Made when first asked for: most nodes and sections go by their domain object's id.
    virtual QString guid() const;
    virtual QString name() const;
    virtual void setName(const QString &name);
    virtual QString renderableType() const = 0;
    virtual void connectTo(Renderable *target);
    virtual void connectApply();
    virtual void connectCancel();

    QVector3D position() const;
    QQuaternion rotation() const;
    void setPosition(const QVector3D &position, int type);
    void setRotation(const QQuaternion &rotation, int type);
    int transformFlags() const;
    void setTransformFlags(int flags);
    // Its place has a source: it was read or set from somewhere.
    bool hasPosition() const { return transformFlags() != 0; }
    void setTransform(FlaggedTransform *other);

    // An entity just built from what is stored has no edit to finish: nothing is written back,
    // and it keeps no timer until it is edited, one less object each among thousands.
    void cancelEditingFinished()
    {
        delete m_changeFinishedTimer;
        m_changeFinishedTimer = nullptr;
        m_sinceLastChange.invalidate();
        if (m_transform)
            m_transform->forgetLastChange();
        else
            m_released->sinceLastChange.invalidate();
    }
    // A timer waits for the end of a burst of edits, or waited for the last one.
    bool keepsEditTimer() const { return m_changeFinishedTimer; }
    void setAsSelected();
    void setAsDeselected();
    void setEnablePicker(bool enabled);
    void setTouchControl(TouchControlBase *touchControl);
    TouchControlBase *touchControl() const;
    void allowTouchControl(bool allowed);
    bool isTouchControlAllowed() const;
    void transformTouched(bool translated) override;

public slots:
    virtual void move(QVector3D delta, int type);
    // QML's call without flags counts as an observation-bound move.
    void move(QVector3D delta);
    virtual void doubleTapped();

signals:
    void editingFinished();
    void transformChanged();
    void touchControlAllowedChanged(bool allowed);
    void visibilityChanged(bool visible);
    void nameChanged(QString name);
    void touchControlChanged(Tavrin::View3d::TouchControlBase *touchControl);

protected:
    // parkIfIdle() in a later turn, once however often asked: what deselects, drops the label or
    // ends an edit has finished with the entity by then.
    void parkLater();
    // A large network's entity drawn as an instance when nobody works on it parks here.
    virtual void parkIfIdle() { }
    // Without its transform among its components until addTransformComponent: an entity made
    // outside the scene is spared Qt 3D's bookkeeping of the component until it goes in.
    Renderable(Qt3DCore::QEntity *parent, bool transformComponent);
    void addTransformComponent();
    // An entity outside the scene keeps its transform's values only, the transform itself
    // deleted, until it is asked for again: false, and kept, while anyone else listens to it.
    bool releaseTransform();
    // Its edit timer goes while no burst is under way; made again by the next one.
    void releaseIdleTimer();
    void connectNotify(const QMetaMethod &signal) override;
    // Each change of the transform's place, turn or flags, before transformChanged: without a
    // connection of the entity's own.
    virtual void transformHasChanged() { }
    // The entity's own edits end with ownEditsFinished, before editingFinished, as if it were
    // connected to that signal.
    void finishOwnEdits() { m_finishesOwnEdits = true; }
    virtual void ownEditsFinished() { }

private:
    friend class LabelsOnDemand;

    void setPositionUnflagged(const QVector3D &position) { setPosition(position, 0); }
    void setRotationUnflagged(const QQuaternion &rotation) { setRotation(rotation, 0); }
    void noteTransformChange();
    void onChangeQuietTimeout();
    void relayTransformChanges();
    void passTransformChange();
    void passTranslation();
    void passChange(bool translated);
    void startChangeFinishedTimer(int ms);
    void makeTransform();
    void resetReleasedFlags(int flags);

    // A released transform's values.
    struct Released
    {
        QVector3D translation;
        QQuaternion rotation;
        QVector3D scale;
        int flags = 0;
        QElapsedTimer sinceLastChange;
    };

    FlaggedTransform *m_transform;
    std::unique_ptr<Released> m_released;
    TouchControlBase *m_touchControl = nullptr;
    // Made for the first burst someone waits for; the entity's own, without being its child.
    QTimer *m_changeFinishedTimer = nullptr;
    bool m_relayingTransform = false;
    bool m_parkQueued = false;
    bool m_finishesOwnEdits = false;
    // Its label is asked for: the labels on demand are told of its moves and its end.
    bool m_labelAnchor = false;
    QElapsedTimer m_sinceLastChange;
    mutable QString m_guid;
};

} // namespace Tavrin::View3d
