/*
 * Looks up a peer on each call: an object placed here wins, otherwise the facade's current one is
 * returned. All placed pointers sit in one shared record that the place methods fill and clear()
 * empties. The result can be null when neither side has an object, so callers have to check it.
 */
#include "libdevicesystem/fronts/frontpeers.h"

#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkcutter.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksystem.h"

namespace Velk::Library {

namespace {

// QPointer turns null when its object is destroyed, so a deleted double falls back to the facade's
// object even without clear(). Nothing here is owned.
struct Placed
{
    QPointer<IVelkSystem> system;
    QPointer<IVelkCrawler> crawler;
    QPointer<IVelkPower> power;
    QPointer<IVelkCamera> camera;
    QPointer<IVelkReel> reel;
    QPointer<IVelkCutter> cutter;
    QPointer<IVelkMqtt> mqtt;
    QPointer<IVelkCapability> capability;
};

// Created on first use, so it does not depend on the order in which static objects are set up.
Placed &placed()
{
    static Placed peers;
    return peers;
}

// The facade's getter has already run when this is called, even if the placed object wins.
template<typename T>
T *placedOr(const QPointer<T> &own, T *facade)
{
    return own ? own.data() : facade;
}

} // namespace

IVelkSystem *FrontPeers::system()
{
    return placedOr(placed().system, CVelkLibrary::getSystem());
}

IVelkCrawler *FrontPeers::crawler()
{
    return placedOr(placed().crawler, CVelkLibrary::getCrawler());
}

IVelkPower *FrontPeers::power()
{
    return placedOr(placed().power, CVelkLibrary::getPower());
}

IVelkCamera *FrontPeers::camera()
{
    return placedOr(placed().camera, CVelkLibrary::getCamera());
}

IVelkReel *FrontPeers::reel()
{
    return placedOr(placed().reel, CVelkLibrary::getReel());
}

IVelkCutter *FrontPeers::cutter()
{
    return placedOr(placed().cutter, CVelkLibrary::getCutter());
}

IVelkMqtt *FrontPeers::mqtt()
{
    return placedOr(placed().mqtt, CVelkLibrary::getMqtt());
}

IVelkCapability *FrontPeers::capability()
{
    return placedOr(placed().capability, CVelkLibrary::getCapability());
}

// Placing null takes the placed object back for this one peer; the others stay.
void FrontPeers::placeCapability(IVelkCapability *capability)
{
    placed().capability = capability;
}

void FrontPeers::placeSystem(IVelkSystem *system)
{
    placed().system = system;
}

void FrontPeers::placeCrawler(IVelkCrawler *crawler)
{
    placed().crawler = crawler;
}

void FrontPeers::placePower(IVelkPower *power)
{
    placed().power = power;
}

void FrontPeers::placeCamera(IVelkCamera *camera)
{
    placed().camera = camera;
}

void FrontPeers::placeReel(IVelkReel *reel)
{
    placed().reel = reel;
}

void FrontPeers::placeCutter(IVelkCutter *cutter)
{
    placed().cutter = cutter;
}

void FrontPeers::placeMqtt(IVelkMqtt *mqtt)
{
    placed().mqtt = mqtt;
}

// Drops the references only; the placed objects themselves are not deleted.
void FrontPeers::clear()
{
    placed() = Placed();
}

} // namespace Velk::Library
