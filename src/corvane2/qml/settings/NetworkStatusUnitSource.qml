import QtQuick 2.15
import QtDeviceUtilities.NetworkSettings 1.0
import "NetworkSettingsLogic.js" as Logic

QtObject {
    readonly property QtObject wired: NetworkSettingsManager.currentWiredConnection
    readonly property QtObject wifi: NetworkSettingsManager.currentWifiConnection
    readonly property bool wireConnectionActive: !!wired && wired.state === NetworkSettingsState.Online
    readonly property bool wifiConnectionActive: !!wifi && wifi.state === NetworkSettingsState.Online
    readonly property bool isNetworkOnline: wireConnectionActive || wifiConnectionActive
    readonly property int wifiConnectionLevel: Logic.wifiLevel(
        wifi && wifi.wirelessConfig ? wifi.wirelessConfig.signalStrength : 0)
}
