#include "libremoteserver/executecommandparser.h"

#include "libremoteserver/datamanager.h"

namespace Velk::Pelagon {

namespace {

// One row per overlay item: its show code; hide and toggle follow it.
struct VisibilitySwitch
{
    quint8 show;
    void (DataManager::*set)(bool);
    bool (DataManager::*get)() const;
};

const VisibilitySwitch visibilitySwitches[] = {
        {0x30, &DataManager::setMeterCounter1Visible, &DataManager::meterCounter1Visible},
        {0x36, &DataManager::setMeterCounter2Visible, &DataManager::meterCounter2Visible},
        {0x39, &DataManager::setMeterCounter3Visible, &DataManager::meterCounter3Visible},
        {0x40, &DataManager::setDateVisible, &DataManager::dateVisible},
        {0x50, &DataManager::setTimeVisible, &DataManager::timeVisible},
        {0x70, &DataManager::setVideoCounterVisible, &DataManager::videoCounterVisible},
        {0x90, &DataManager::setStatusLine1Visible, &DataManager::statusLine1Visible},
        {0x93, &DataManager::setStatusLine2Visible, &DataManager::statusLine2Visible},
        {0x96, &DataManager::setStatusLine3Visible, &DataManager::statusLine3Visible},
        {0x99, &DataManager::setStatusLine4Visible, &DataManager::statusLine4Visible},
        {0xB8, &DataManager::setCrawlerTemperatureVisible, &DataManager::crawlerTemperatureVisible},
        {0xBB, &DataManager::setCrawlerPressureVisible, &DataManager::crawlerPressureVisible},
        {0xCC, &DataManager::setCableSpeedVisible, &DataManager::cableSpeedVisible},
        {0xDA, &DataManager::setExtTemperatureVisible, &DataManager::extTemperatureVisible},
        {0xDD, &DataManager::setCrawlerRollVisible, &DataManager::crawlerRollVisible},
        {0xF0, &DataManager::setPanVisible, &DataManager::panVisible},
        {0xF3, &DataManager::setTiltVisible, &DataManager::tiltVisible},
        {0xF6, &DataManager::setCameraTemperatureVisible, &DataManager::cameraTemperatureVisible},
        {0xF9, &DataManager::setPressureVisible, &DataManager::pressureVisible},
        {0xFC, &DataManager::setInclinationVisible, &DataManager::inclinationVisible},
};

} // namespace

ExecuteCommandParser::ExecuteCommandParser(DataManager *dataManager, QObject *parent)
    : QObject(parent), m_dataManager(dataManager)
{ }

void ExecuteCommandParser::parseCommandMessage(CommandMessage message)
{
    const quint8 code = message.cmdId;
    for (const VisibilitySwitch &entry : visibilitySwitches) {
        if (code < entry.show || code > entry.show + 2)
            continue;
        const int action = code - entry.show;
        const bool visible = action == 0   ? true
                             : action == 1 ? false
                                           : !(m_dataManager->*entry.get)();
        (m_dataManager->*entry.set)(visible);
        return;
    }
    switch (code) {
    case 0x80:
        emit executeScreenOverlayOn();
        break;
    case 0x81:
        emit executeScreenOverlayOff();
        break;
    case 0x88:
        emit executeScreenOverlayClearEdit();
        break;
    case 0xD4:
        emit execute3dMeasurementMainPipeActivate();
        break;
    case 0xD5:
        emit execute3dMeasurementLateralActivate();
        break;
    case 0xD6:
        emit execute3dMeasurementDeactivate();
        break;
    default:
        break;
    }
}

} // namespace Velk::Pelagon
