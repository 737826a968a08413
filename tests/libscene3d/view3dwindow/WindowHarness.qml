import QtQuick 2.15
import QtQuick.Window 2.15
import velk.design 1.0
import view3d 1.0

// The 3D window as the main window holds it, with stand-ins of the program's objects it reads.
Window {
    id: harness

    property alias window3d: window3d
    property alias screens: screenManager
    property int lastStatus: -1
    property int lastError: -1

    width: 1120
    height: 576
    visible: true

    Design { id: design }

    QtObject {
        id: merivane
        property QtObject translator: QtObject {
            function txt(context, key, text) { return text }
            function msg(context, key, text) { return text }
        }
        property QtObject appSettings: QtObject {
            // The map's servers: the test's stub on the loopback interface.
            property var values: ({ OSM_TILE_HOST: stubUrl + "/", OSM_GEOCODING_HOST: stubUrl })
            function getCustomSetting(key, fallback) {
                return values[key] !== undefined ? values[key] : fallback
            }
            function setCustomSetting(key, value) { values[key] = value }
        }
        property QtObject appStateData: QtObject {
            property QtObject activeProject: QtObject { property bool valid: false }
            property QtObject activeInspection: QtObject {
                property bool valid: false
                function getStartNode() { return { valid: false } }
            }
            function lookupObject(id) { return activeInspection }
        }
    }

    QtObject {
        id: screenManager
        property string current: "Screens::InspectionScreen"
        property var shown: []
        function currentItemName() { return current }
        function show(key, args) { shown.push(key) }
    }

    Connections {
        target: window3d.map ? window3d.map : null
        function onGeocodeModelStatusChanged(status, error) {
            harness.lastStatus = status
            harness.lastError = error
        }
    }

    Window3d {
        id: window3d
        objectName: "window3d"
        anchors.fill: parent
        Component.onCompleted: sceneLoader.active = true
    }
}
