import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.controls 1.0

// The camera control screen's centre page: the camera profiles, the exposure, white balance and
// light panels, the camera's default values and the orange-pipe setting or the motion speeds.
Item {
    id: page

    property var camera: null
    property var capability: null
    property var profiles: null
    property var manager: null
    // Set when the profiles screen or a panel's save returns.
    signal returnedFromSettings()

    readonly property string profilesKey: "CameraSettings::CameraSettingsProfilesScreen"
    readonly property string tableKey: "CameraSettings::CameraSettingsTableScreen"
    readonly property var settingsKeys: [profilesKey, tableKey, "CameraSettings::GeneralPreview"]
    property int _tick: 0
    readonly property string topKey: { _tick; return currentTopKey() }
    readonly property bool settingsOnTop: settingsKeys.indexOf(topKey) >= 0
    readonly property bool profilesOnTop: topKey === profilesKey
    readonly property bool crawlerConnected: can("crawlerInGeneralAvailable")
    readonly property bool orangePipeOffered: can("cameraHDAvailable")
                                              && (!crawlerConnected
                                                  || (camera !== null && camera.isBRC35Available()))
    readonly property var panels: [exposurePanel, whiteBalancePanel, lightPanel, speedPanel]

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }
    function currentTopKey() {
        if (!manager)
            return ""
        if (manager.pageStack !== undefined)
            return manager.pageStack && manager.pageStack.currentItem
                    ? manager.pageStack.currentItem._key : ""
        return manager.topScreenKey ? manager.topScreenKey() : ""
    }
    function refresh() { _tick += 1 }
    function closeOthers(open) {
        for (var i = 0; i < panels.length; ++i) {
            if (panels[i] !== open)
                panels[i].expanded = false
        }
    }
    function openProfiles() {
        if (settingsOnTop) {
            manager.close()
            refresh()
            return
        }
        var table = manager._screens ? manager._screens[tableKey] : null
        if (table && table.unloadTable)
            table.unloadTable()
        if (topKey === tableKey)
            manager.close()
        manager.show(profilesKey, { onReturn: function() { page.returnedFromSettings() } })
        refresh()
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraControlPanelCenter" }
    Connections {
        target: page.manager
        ignoreUnknownSignals: true
        function onScreenEntered() { page.refresh() }
    }

    Column {
        id: buttons
        objectName: "centerButtons"

        CommandButton {
            objectName: "CameraSettingsPopup"
            commandObject: CommandBase {
                text: tr.txt("CameraSettingsPopup", "Optical\nSettings\nPopup")
                hasActiveState: true
                active: page.settingsOnTop
                executionEnabled: page.manager !== null
                function run() {
                    page.openProfiles()
                    running = false
                }
            }
        }
        CommandButton {
            objectName: "ExposureModePopup"
            commandObject: ToggleSlidingPanel {
                panel: exposurePanel
                text: tr.txt("ExposureModePopup", "Exposure\nMode\nPopup")
                enabled: page.can("cameraExposureAutoManualAvailable") && !page.profilesOnTop
            }
        }
        CommandButton {
            objectName: "AutoWhiteBalancePopup"
            commandObject: ToggleSlidingPanel {
                panel: whiteBalancePanel
                text: tr.txt("AutoWhiteBalancePopup", "Auto\nWhite\nBalance\nPopup")
                enabled: page.can("cameraWhiteBalanceAutoManualAvailable") && !page.profilesOnTop
            }
        }
        CommandButton {
            objectName: "CameraLightPopup"
            commandObject: ToggleSlidingPanel {
                panel: lightPanel
                text: tr.txt("CameraLightPopup", "Light\nPopup")
                enabled: (page.can("cameraLightAvailable") || page.can("crawlerExtraLightAvailable")
                          || page.can("extraLightInGeneralAvailable")
                          || page.can("extraLightAvailable") || page.can("extraLight2Available")
                          || page.can("extraLightRearViewCameraAvailable")
                          || page.can("cameraLumiductAvailable"))
                         && !page.profilesOnTop
            }
        }
        CommandButton {
            objectName: "CameraDefaultValue"
            commandObject: CommandBase {
                text: tr.txt("CameraDefaultValue", "Default\nCamera\nValue")
                enabled: page.can("cameraSetDefaultValueAvailable")
                executionEnabled: page.camera !== null
                function run() {
                    page.camera.cameraDefaultValue = true
                    running = false
                }
            }
        }
        CommandButton {
            objectName: "CameraOrangePipeSetting"
            alwaysVisible: false
            commandObject: CommandBase {
                text: tr.txt("CameraOrangePipeSetting", "Orange\nPipe\nSetting")
                available: page.orangePipeOffered
                hasActiveState: true
                active: page.camera ? page.camera.orangePipeSettingsActive : false
                executionEnabled: page.camera !== null
                function run() {
                    page.camera.orangePipeSettingsActive = !page.camera.orangePipeSettingsActive
                    running = false
                }
            }
        }
        CommandButton {
            objectName: "CameraMotionSpeed"
            alwaysVisible: false
            commandObject: ToggleSlidingPanel {
                panel: speedPanel
                text: tr.txt("CameraMotionSpeed", "Camera\nMotion\nSpeed")
                available: !page.orangePipeOffered
                enabled: page.can("cameraVariableSpeedAvailable")
            }
        }
    }

    SlidingPanel {
        id: exposurePanel
        objectName: "exposurePanel"
        x: buttons.width
        y: 0
        height: exposure.height
        fullWidth: exposure.width
        onExpandedChanged: if (expanded) page.closeOthers(exposurePanel)
        AutoExposurePanel {
            id: exposure
            camera: page.camera
            capability: page.capability
            profiles: page.profiles
            onSaved: page.returnedFromSettings()
        }
    }
    SlidingPanel {
        id: whiteBalancePanel
        objectName: "whiteBalancePanel"
        x: buttons.width
        y: 0
        height: whiteBalance.height
        fullWidth: whiteBalance.width
        onExpandedChanged: if (expanded) page.closeOthers(whiteBalancePanel)
        WhiteBalancePanel {
            id: whiteBalance
            camera: page.camera
            capability: page.capability
            profiles: page.profiles
            onSaved: page.returnedFromSettings()
        }
    }
    SlidingPanel {
        id: lightPanel
        objectName: "lightPanel"
        x: buttons.width
        y: 0
        height: light.height
        fullWidth: light.width
        onExpandedChanged: if (expanded) page.closeOthers(lightPanel)
        LightPanel { id: light; camera: page.camera }
    }
    SlidingPanel {
        id: speedPanel
        objectName: "cameraSpeedPanel"
        x: buttons.width
        y: 0
        height: speed.height
        fullWidth: speed.width
        onExpandedChanged: if (expanded) page.closeOthers(speedPanel)
        CameraSpeedPanel { id: speed; camera: page.camera }
    }
}
