#pragma once

#include "libphotoassist/libphotoassist_export.h"
#include "libphotoassist/pamath.h"

namespace Tavrin::PhotoAssistent {

class MiniGL;

// Turns a drag of the rear circle into a touch rotation and walks it back when the rear circle
// would leave the front circle on the screen. Works on the owner's renderer, whose model-view
// matrix holds the camera set-up; every operation leaves that matrix as it found it.
class LIBPHOTOASSIST_EXPORT CircleRotationCorrector
{
public:
    explicit CircleRotationCorrector(MiniGL &gl);

    Vec2 getNewRotationToKeepRearCircleInsideFrontCircle(Vec3 offset, double diameter);
    Vec2 calculateDirectionVectorFromRearToFrontCircle() const;
    Vec3 correctedPositionOfPointOnFrontCircleToBeNearPointOnRearCircle(Vec3 front,
                                                                        Vec3 rear) const;
    double correctAngleBetweenPointOnFrontCircleAndRearCircle();
    double distanceBetweenFrontAndRearCircle() const;
    void correctTouchRotationWhenRearCircleBeyondFrontCircleLimit();

    MiniGL &gl;
    Vec2 touchRotation;
    double diameterM = 0.0;
    Vec3 frontPoint;
    Vec2 screenDirection;
};

} // namespace Tavrin::PhotoAssistent
