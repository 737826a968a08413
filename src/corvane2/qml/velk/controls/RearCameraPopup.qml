import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// The active camera: the front one and whichever rear and cutter cameras the devices have, in a
// row or, in a panel one cell wide, in a column.
Grid {
    id: control

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var inputController: typeof Velk !== "undefined" && Velk
                                  ? Velk.videoInputController : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property int orientation: Qt.Horizontal
    readonly property bool crawlerRear: can("crawlerRearViewCameraAvailable")
    readonly property bool extraLightRear: can("extraLightRearViewCameraAvailable")

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }

    columns: orientation === Qt.Vertical ? 1 : 4
    flow: Grid.LeftToRight

    Translator { id: tr; translationClassName: "Velk.Corvane.App.RearCameraPopup" }

    Repeater {
        // Active camera values of the camera interface; a second rear camera is there when the
        // crawler and the extra light both bring one.
        model: [{ name: "front", key: "CameraFront", text: "Front\nCamera", value: 0,
                  icon: design.icons.cameraFront, shown: true },
                { name: "rear1", key: "CameraRear1", text: "Rear\nCamera 1", value: 1,
                  icon: design.icons.cameraRearI,
                  shown: control.crawlerRear || control.extraLightRear },
                { name: "rear2", key: "CameraRear2", text: "Rear\nCamera 2", value: 2,
                  icon: design.icons.cameraRearII,
                  shown: control.crawlerRear && control.extraLightRear },
                { name: "cutter", key: "CameraCutter", text: "Cutter\nCamera", value: 9,
                  icon: design.icons.cutter.buttonCutterCamera,
                  shown: control.can("cutterInGeneralAvailable") }]
        CommandButton {
            objectName: "camera_" + modelData.name
            visible: modelData.shown
            commandObject: CommandBase {
                text: tr.txt(modelData.key, modelData.text)
                icon: modelData.icon
                hasActiveState: true
                active: control.camera ? control.camera.activeCamera === modelData.value : false
                executionEnabled: control.inputController !== null
                                  && !control.inputController.cameraSwitchLocked
                function run() {
                    control.inputController.changeActiveCamera(modelData.value)
                    running = false
                }
            }
        }
    }
}
