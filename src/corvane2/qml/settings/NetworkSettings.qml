import QtQuick 2.15

// The network page of the settings screens; empty off the unit and where the system image
// lacks the network settings module.
Item {
    id: page
    readonly property bool embedded: typeof isEmbeddedBuild !== "undefined" && isEmbeddedBuild
                                     && typeof hasNetworkSettingsModule !== "undefined"
                                     && hasNetworkSettingsModule
    readonly property Item content: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: page.embedded
        source: "QtDeviceNetworkSettings.qml"
    }
}
