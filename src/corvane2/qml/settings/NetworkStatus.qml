pragma Singleton
import QtQuick 2.15

// Connection state for the status bar. Off the unit (or without the system image's network
// settings module) there is no network manager to ask, and the values are fixed.
QtObject {
    readonly property bool embedded: typeof isEmbeddedBuild !== "undefined" && isEmbeddedBuild
                                     && typeof hasNetworkSettingsModule !== "undefined"
                                     && hasNetworkSettingsModule
    readonly property QtObject source: Qt.createComponent(
        embedded ? "NetworkStatusUnitSource.qml" : "NetworkStatusFixedSource.qml").createObject(null)

    readonly property bool isNetworkOnline: source ? source.isNetworkOnline : false
    readonly property bool wireConnectionActive: source ? source.wireConnectionActive : false
    readonly property bool wifiConnectionActive: source ? source.wifiConnectionActive : false
    readonly property int wifiConnectionLevel: source ? source.wifiConnectionLevel : 0
}
