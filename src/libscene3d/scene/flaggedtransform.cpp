#include "libscene3d/scene/flaggedtransform.h"

namespace Tavrin::View3d {

FlaggedTransform::FlaggedTransform(int flags) : Qt3DCore::QTransform(nullptr), TransformFlags(flags)
{ }

FlaggedTransform::~FlaggedTransform() = default;

void FlaggedTransform::resetFlags(int flags)
{
    if (flags == getFlags())
        return;
    // The flag set has no setter of its own: assign a new one.
    static_cast<TransformFlags &>(*this) = TransformFlags(flags);
    m_sinceLastChange.start();
    emit flagsChanged();
}

void FlaggedTransform::setFlag(int bit)
{
    resetFlags(getFlags() | bit);
}

void FlaggedTransform::unsetFlag(int bit)
{
    resetFlags(getFlags() & ~bit);
}

void FlaggedTransform::resetFlagsIfKnown(int flags)
{
    if (flags != 0)
        resetFlags(flags);
}

void FlaggedTransform::setTranslation(const QVector3D &translation, int flags)
{
    resetFlagsIfKnown(flags);
    const auto before = Qt3DCore::QTransform::translation();
    Qt3DCore::QTransform::setTranslation(translation);
    if (!(Qt3DCore::QTransform::translation() == before))
        m_sinceLastChange.start();
}

void FlaggedTransform::setMatrix(const QMatrix4x4 &matrix, int flags)
{
    resetFlagsIfKnown(flags);
    const auto before = Qt3DCore::QTransform::matrix();
    Qt3DCore::QTransform::setMatrix(matrix);
    if (!(Qt3DCore::QTransform::matrix() == before))
        m_sinceLastChange.start();
}

void FlaggedTransform::setRotation(const QQuaternion &rotation, int flags)
{
    resetFlagsIfKnown(flags);
    const auto before = Qt3DCore::QTransform::rotation();
    Qt3DCore::QTransform::setRotation(rotation);
    if (!(Qt3DCore::QTransform::rotation() == before))
        m_sinceLastChange.start();
}

void FlaggedTransform::setRotationY(float degrees, int flags)
{
    resetFlagsIfKnown(flags);
    const auto before = Qt3DCore::QTransform::rotationY();
    Qt3DCore::QTransform::setRotationY(degrees);
    if (!(Qt3DCore::QTransform::rotationY() == before))
        m_sinceLastChange.start();
}

HasTransform::~HasTransform() = default;

} // namespace Tavrin::View3d
