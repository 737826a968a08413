import QtQuick 2.15

// The network page of the settings screens; empty off the unit.
Item {
    id: page
    readonly property bool embedded: typeof isEmbeddedBuild !== "undefined" && isEmbeddedBuild
    readonly property Item content: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        active: page.embedded
        source: "QtDeviceNetworkSettings.qml"
    }
}
