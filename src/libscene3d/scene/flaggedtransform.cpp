/*
 * Wraps the value setters of Qt3DCore::QTransform so that a write can also replace the recorded
 * source bits, start a clock and call the owner directly. Each setter takes the flags first,
 * remembers the old value, writes through the base class and leaves the comparison to touched(),
 * which starts the clock and calls the owner. Writing a value already held, with flags 0 or
 * unchanged, therefore starts no clock and reaches no owner.
 */
#include "libscene3d/scene/flaggedtransform.h"

#include <QMetaMethod>

namespace Tavrin::View3d {

// QML names the bits the database stores: the two sets must not drift apart.
namespace {
using Stored = Tavrin::Database::WktPoint;
// The two enums are distinct types, so the bits are compared as int; being constexpr, a mismatch
// stops the build.
constexpr bool sameBit(FlaggedTransform::QmlFlags shown, Stored::MeasurementType stored)
{
    return int(shown) == int(stored);
}
static_assert(sameBit(FlaggedTransform::Unknown, Stored::Unknown)
                      && sameBit(FlaggedTransform::Observations, Stored::Observations)
                      && sameBit(FlaggedTransform::CAD, Stored::CAD)
                      && sameBit(FlaggedTransform::Manual, Stored::Manual)
                      && sameBit(FlaggedTransform::GPS, Stored::GPS)
                      && sameBit(FlaggedTransform::GIS, Stored::GIS)
                      && sameBit(FlaggedTransform::Geosensor, Stored::Geosensor)
                      && sameBit(FlaggedTransform::PipeShape, Stored::PipeShape),
              "transform flags differ from the stored measurement types");
} // namespace

FlaggedTransform::FlaggedTransform(int flags) : Qt3DCore::QTransform(nullptr), TransformFlags(flags)
{ }

FlaggedTransform::~FlaggedTransform() = default;

void FlaggedTransform::resetFlags(int flags)
{
    // An equal set ends here, so repeated writes from the same source emit nothing.
    if (flags == getFlags())
        return;
    // The flag set has no setter of its own: assign a new one.
    static_cast<TransformFlags &>(*this) = TransformFlags(flags);
    // The new flags and the clock are both in place before the signal, so a slot can read either.
    m_sinceLastChange.start();
    emit flagsChanged();
    if (m_owner)
        m_owner->transformTouched(false);
}

void FlaggedTransform::setFlag(int bit)
{
    resetFlags(getFlags() | bit);
}

void FlaggedTransform::unsetFlag(int bit)
{
    // With flags 10 (CAD and GPS), unsetting 8 leaves 2. Unsetting the last bit stores 0, a value
    // that resetFlagsIfKnown() would ignore.
    resetFlags(getFlags() & ~bit);
}

void FlaggedTransform::resetFlagsIfKnown(int flags)
{
    if (flags != 0)
        resetFlags(flags);
}

void FlaggedTransform::touched(const QVector3D &translationBefore,
                               const QQuaternion &rotationBefore)
{
    // Compares what the base class holds now, not what was asked for: a write it ignored counts as
    // no change.
    const bool turned = !(Qt3DCore::QTransform::rotation() == rotationBefore);
    const bool translated = !(Qt3DCore::QTransform::translation() == translationBefore);
    if (!turned && !translated)
        return;
    m_sinceLastChange.start();
    if (!m_owner)
        return;
    // As often as the turn's and the place's signals fire.
    if (turned)
        m_owner->transformTouched(false);
    if (translated)
        m_owner->transformTouched(true);
}

void FlaggedTransform::setTranslation(const QVector3D &translation, int flags)
{
    resetFlagsIfKnown(flags);
    const QVector3D before = Qt3DCore::QTransform::translation();
    Qt3DCore::QTransform::setTranslation(translation);
    // The rotation passed as the old one is the current one, so only the translated branch can
    // run.
    touched(before, Qt3DCore::QTransform::rotation());
}

void FlaggedTransform::setMatrix(const QMatrix4x4 &matrix, int flags)
{
    resetFlagsIfKnown(flags);
    const QMatrix4x4 before = Qt3DCore::QTransform::matrix();
    const QVector3D translationBefore = Qt3DCore::QTransform::translation();
    const QQuaternion rotationBefore = Qt3DCore::QTransform::rotation();
    Qt3DCore::QTransform::setMatrix(matrix);
    if (Qt3DCore::QTransform::matrix() == before)
        return;
    // touched() looks at place and turn only; a matrix that differs in scale alone would not start
    // the clock there.
    m_sinceLastChange.start();
    touched(translationBefore, rotationBefore);
}

void FlaggedTransform::setRotation(const QQuaternion &rotation, int flags)
{
    resetFlagsIfKnown(flags);
    const QQuaternion before = Qt3DCore::QTransform::rotation();
    Qt3DCore::QTransform::setRotation(rotation);
    touched(Qt3DCore::QTransform::translation(), before);
}

void FlaggedTransform::setRotationY(float degrees, int flags)
{
    resetFlagsIfKnown(flags);
    const QQuaternion before = Qt3DCore::QTransform::rotation();
    const float degreesBefore = Qt3DCore::QTransform::rotationY();
    Qt3DCore::QTransform::setRotationY(degrees);
    // The angle is compared apart from the quaternion, so a new angle starts the clock whatever
    // touched() finds.
    if (!(Qt3DCore::QTransform::rotationY() == degreesBefore))
        m_sinceLastChange.start();
    touched(Qt3DCore::QTransform::translation(), before);
}

bool FlaggedTransform::isListenedTo() const
{
    static const QMetaMethod destroyedSignal = QMetaMethod::fromSignal(&QObject::destroyed);
    static const QMetaMethod nodeDestroyedSignal =
            QMetaMethod::fromSignal(&Qt3DCore::QNode::nodeDestroyed);
    // The method list includes inherited methods, so a connection to a base class signal such as
    // translationChanged counts too.
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method != destroyedSignal
            && method != nodeDestroyedSignal && isSignalConnected(method))
            return true;
    }
    return false;
}

HasTransform::~HasTransform() = default;

void HasTransform::transformTouched(bool) { }

} // namespace Tavrin::View3d
