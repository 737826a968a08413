import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.controls 1.0

// The camera control screen's left page: one button per row, each opening its panel to the
// right; opening one closes the others.
Item {
    id: page

    property var camera: null
    property var capability: null
    property var reel: null
    property var inputController: null
    readonly property real rowHeight: buttons.children.length > 0 ? buttons.children[0].height : 0
    readonly property var panels: [operationPanel, laserPanel, rearPanel, locatorPanel, focusPanel]

    // Camera interface values.
    readonly property int operationModeStandard: 0
    readonly property int operationModeCleaning: 1
    readonly property int operationModeHorizontal: 2
    readonly property int operationModePosition: 3
    readonly property int videoSourceInternal: 0
    readonly property int videoSourceExternal: 1
    readonly property int videoSourceExternal2: 2

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }
    function closeOthers(open) {
        for (var i = 0; i < panels.length; ++i) {
            if (panels[i] !== open)
                panels[i].expanded = false
        }
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraControlPanelLeft" }

    Column {
        id: buttons
        objectName: "leftButtons"

        CommandButton {
            objectName: "OperationModePopup"
            commandObject: ToggleSlidingPanel {
                panel: operationPanel
                text: tr.txt("OperationModePopup", "Operation\nMode\nPopup")
                enabled: page.can("cameraOperationModeAvailable")
            }
        }
        CommandButton {
            objectName: "LaserIntensityPopup"
            commandObject: ToggleSlidingPanel {
                panel: laserPanel
                text: tr.txt("LaserIntensityPopup", "Laser\nIntensity\nPopup")
                enabled: page.can("cameraLaserAvailable")
            }
        }
        CommandButton {
            objectName: "CameraRearPopup"
            commandObject: ToggleSlidingPanel {
                panel: rearPanel
                text: tr.txt("CameraRearPopup", "Rear\nCamera\nPopup")
                enabled: page.can("crawlerRearViewCameraAvailable")
                         || page.can("extraLightRearViewCameraAvailable")
            }
        }
        CommandButton {
            objectName: "VideoSourceExternal"
            // Active follows the source, but the command has no active state to show.
            checked: commandObject.hasActiveState && commandObject.active
            commandObject: CommandBase {
                readonly property int source: page.reel ? page.reel.videoSource
                                                        : page.videoSourceInternal
                text: tr.txt("VideoSourceExternal", "Video Source\nExternal")
                enabled: page.can("reelVideoSourceSwitchAvailable")
                         && !(page.inputController && page.inputController.cameraSwitchLocked)
                executionEnabled: page.reel !== null && page.inputController !== null
                active: source === page.videoSourceExternal || source === page.videoSourceExternal2
                function run() {
                    page.inputController.changeVideoSource(source === page.videoSourceInternal
                                                           ? page.videoSourceExternal
                                                           : page.videoSourceInternal)
                    running = false
                }
            }
        }
        CommandButton {
            objectName: "LocatorPopup"
            commandObject: ToggleSlidingPanel {
                panel: locatorPanel
                text: tr.txt("LocatorPopup", "Locator\nPopup")
            }
        }
        CommandButton {
            objectName: "FocusPopup"
            commandObject: ToggleSlidingPanel {
                panel: focusPanel
                text: tr.txt("FocusPopup", "Focus\nPopup")
                enabled: page.can("cameraFocusAutoManualAvailable")
                         || page.can("cameraFocusSpeedAvailable")
                         || page.can("cameraFocusPulseAvailable")
            }
        }
    }

    SlidingPanel {
        id: operationPanel
        objectName: "operationModePanel"
        x: buttons.width
        y: 0
        height: page.rowHeight
        fullWidth: operationRow.width
        onExpandedChanged: if (expanded) page.closeOthers(operationPanel)

        Row {
            id: operationRow
            readonly property bool anyOtherMode: page.can("cameraOperationModeCleaning")
                                                 || page.can("cameraOperationModeHorizontal")
                                                 || page.can("cameraOperationModePosition")
            Repeater {
                model: [{ key: "CamStandardMode", text: "Camera\nStandard\nMode",
                          mode: page.operationModeStandard, capability: "" },
                        { key: "CamCleaningMode", text: "Camera\nCleaning\nMode",
                          mode: page.operationModeCleaning,
                          capability: "cameraOperationModeCleaning" },
                        { key: "CamHorizontalMode", text: "Camera\nHorizontal\nMode",
                          mode: page.operationModeHorizontal,
                          capability: "cameraOperationModeHorizontal" },
                        { key: "CamPositionMode", text: "Camera\nPosition\nMode",
                          mode: page.operationModePosition,
                          capability: "cameraOperationModePosition" }]
                CommandButton {
                    objectName: modelData.key
                    alwaysVisible: false
                    commandObject: CommandBase {
                        text: tr.txt(modelData.key, modelData.text)
                        available: modelData.capability === "" ? operationRow.anyOtherMode
                                                               : page.can(modelData.capability)
                        hasActiveState: true
                        active: page.camera ? page.camera.operationModeState === modelData.mode
                                            : false
                        executionEnabled: page.camera !== null
                        function run() {
                            page.camera.operationModeState = modelData.mode
                            running = false
                        }
                    }
                }
            }
            CommandButton {
                objectName: "CamRotation"
                commandObject: CommandBase {
                    text: tr.txt("CamRotation", "Display 360\nCamera\nRotation")
                    hasActiveState: true
                    active: page.camera ? page.camera.display360RotationActivated : false
                    executionEnabled: page.camera !== null
                    function run() {
                        page.camera.display360RotationActivated =
                                !page.camera.display360RotationActivated
                        running = false
                    }
                }
            }
        }
    }
    SlidingPanel {
        id: laserPanel
        objectName: "laserPanel"
        x: buttons.width
        y: page.rowHeight
        height: page.rowHeight
        fullWidth: laser.width
        onExpandedChanged: if (expanded) page.closeOthers(laserPanel)
        LaserControl { id: laser; camera: page.camera }
    }
    SlidingPanel {
        id: rearPanel
        objectName: "rearCameraPanel"
        x: buttons.width
        y: 2 * page.rowHeight
        height: page.rowHeight
        fullWidth: rear.width
        onExpandedChanged: if (expanded) page.closeOthers(rearPanel)
        RearCameraPopup { id: rear; camera: page.camera; inputController: page.inputController }
    }
    SlidingPanel {
        id: locatorPanel
        objectName: "locatorPanel"
        x: buttons.width
        y: 4 * page.rowHeight
        height: page.rowHeight
        fullWidth: locator.width
        onExpandedChanged: if (expanded) page.closeOthers(locatorPanel)
        LocatorControl { id: locator }
    }
    SlidingPanel {
        id: focusPanel
        objectName: "focusPanel"
        x: buttons.width
        y: 5 * page.rowHeight
        height: page.rowHeight
        fullWidth: focusRow.width
        onExpandedChanged: if (expanded) page.closeOthers(focusPanel)
        FocusPanel { id: focusRow }
    }
}
