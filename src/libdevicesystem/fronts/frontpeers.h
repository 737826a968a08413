#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QPointer>

namespace Velk::Library {

class IVelkCamera;
class IVelkCapability;
class IVelkControlPanel;
class IVelkCrawler;
class IVelkCutter;
class IVelkMqtt;
class IVelkPower;
class IVelkReel;
class IVelkSystem;

// How a front object reaches the others at the moment it needs them: the facade's objects,
// unless one was placed here (tests place doubles). GUI thread only.
class LIBDEVICESYSTEM_EXPORT FrontPeers
{
public:
    FrontPeers() = delete;

    static IVelkSystem *system();
    static IVelkCrawler *crawler();
    static IVelkPower *power();
    static IVelkCamera *camera();
    static IVelkReel *reel();
    static IVelkCutter *cutter();
    static IVelkMqtt *mqtt();
    static IVelkCapability *capability();

    static void placeSystem(IVelkSystem *system);
    static void placeCrawler(IVelkCrawler *crawler);
    static void placePower(IVelkPower *power);
    static void placeCamera(IVelkCamera *camera);
    static void placeReel(IVelkReel *reel);
    static void placeCutter(IVelkCutter *cutter);
    static void placeMqtt(IVelkMqtt *mqtt);
    static void placeCapability(IVelkCapability *capability);
    // Back to the facade's objects.
    static void clear();
};

} // namespace Velk::Library
