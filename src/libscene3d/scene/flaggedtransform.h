#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libsharedbase/units/transformflags.h"

#include <QElapsedTimer>
#include <Qt3DCore/QTransform>

namespace Tavrin::View3d {

class FlaggedTransform;

// Reaches the transform of an entity known only as a QEntity.
class LIBSCENE3D_EXPORT HasTransform
{
public:
    virtual FlaggedTransform *transform() const = 0;
    virtual ~HasTransform();
    // Its transform's place (translated), turn or flags changed: told by the transform itself,
    // without a connection each among many thousand entities.
    virtual void transformTouched(bool translated);
};

} // namespace Tavrin::View3d

Q_DECLARE_INTERFACE(Tavrin::View3d::TransformFlags, "TransformFlags")
Q_DECLARE_INTERFACE(Tavrin::View3d::HasTransform, "HasTransform")

namespace Tavrin::View3d {

// A transform that records where its value came from as source bits. A write with flags 0 keeps
// the recorded sources, any other value replaces them; which source may overwrite which is the
// caller's decision. Also the QML type "TransformFlags".
class LIBSCENE3D_EXPORT FlaggedTransform : public Qt3DCore::QTransform, public TransformFlags
{
    Q_OBJECT
    Q_INTERFACES(Tavrin::View3d::TransformFlags)

public:
    enum QmlFlags {
        Unknown = 0,
        Observations = 1,
        CAD = 2,
        Manual = 4,
        GPS = 8,
        GIS = 16,
        Geosensor = 32,
        PipeShape = 64
    };
    Q_ENUM(QmlFlags)

    explicit FlaggedTransform(int flags = 0);
    ~FlaggedTransform() override;

    void resetFlags(int flags);
    void setFlag(int bit);
    void unsetFlag(int bit);
    void resetFlagsIfKnown(int flags);

    // The flag reset comes first, so flagsChanged fires before the value's own signal.
    void setTranslation(const QVector3D &translation, int flags);
    void setMatrix(const QMatrix4x4 &matrix, int flags);
    void setRotation(const QQuaternion &rotation, int flags);
    void setRotationY(float degrees, int flags);

    // Time since the last change made through the setters above; invalid when none was made or
    // it was forgotten. Lets a listener that comes later still hear the end of a burst.
    const QElapsedTimer &sinceLastChange() const { return m_sinceLastChange; }
    void forgetLastChange() { m_sinceLastChange.invalidate(); }
    void setSinceLastChange(const QElapsedTimer &since) { m_sinceLastChange = since; }
    // Someone is connected to a signal of it other than those telling of its end.
    bool isListenedTo() const;

    // Told of every change made through the setters above; a write past them (through
    // Qt3DCore::QTransform's own) is heard only through the signals.
    void setOwner(HasTransform *owner) { m_owner = owner; }

signals:
    void flagsChanged();

private:
    // After a write: tells the owner what of its place and turn changed.
    void touched(const QVector3D &translationBefore, const QQuaternion &rotationBefore);

    QElapsedTimer m_sinceLastChange;
    HasTransform *m_owner = nullptr;
};

} // namespace Tavrin::View3d
