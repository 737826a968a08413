import QtQuick 2.15
import QtQuick 2.15 as QQ
import screens.screens 1.0
import velk.controls 1.0
import "../../../utils"
import "CameraProfilesLogic.js" as Logic

// The camera's image parameters as the current profile stores them, one row each, read from the
// camera. The table exists only while the screen is shown; the profiles screen unloads it
// before it shows itself and after a save.
ScreenBase {
    id: screen

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    readonly property bool tableLoaded: tableLoader.active
    readonly property alias tableLoader: tableLoader

    _key: "CameraSettings::CameraSettingsTableScreen"
    caption: tr.txt("TxtSettingsTableCaption", "Camera Settings Table")
             + (profiles && profiles.currentCameraProfile
                ? " / " + profiles.currentCameraProfile.caption : "")

    function enter() { tableLoader.active = true }
    function leave() { unloadTable() }
    function unloadTable() { tableLoader.active = false }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraSettings" }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    CommandPanelBase {
        id: frame

        Text {
            id: title
            objectName: "caption"
            x: 40
            y: 10
            width: parent.width - 80
            elide: Text.ElideRight
            text: screen.caption
            color: "white"
            font.pixelSize: 28
        }
        QQ.Loader {
            id: tableLoader
            objectName: "settingsTableLoader"
            x: title.x
            y: title.y + title.height + 20
            width: title.width
            height: parent.height - y - 20
            active: false
            sourceComponent: Column {
                spacing: 4
                Repeater {
                    model: Logic.parameterRows(screen.camera, tr)
                    Row {
                        objectName: "parameter_" + modelData.parameter
                        spacing: 20
                        Rectangle {
                            width: 560
                            height: 52
                            color: "#303030"
                            Text {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                color: "white"
                                font.pixelSize: 22
                                text: modelData.text
                            }
                        }
                        Rectangle {
                            width: 300
                            height: 52
                            color: "#202020"
                            Text {
                                objectName: "value"
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                color: "white"
                                font.pixelSize: 22
                                text: modelData.value
                            }
                        }
                    }
                }
            }
        }
    }
}
