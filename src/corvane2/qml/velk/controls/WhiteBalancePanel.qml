import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Controls 2.15
import commandobjects 1.0
import "../../utils"
import "../devices/cameracontrol"
import "../devices/cameracontrol/CameraProfilesLogic.js" as Logic

// White balance gains and exposure compensation; every change goes to the camera and is
// reported to the current camera profile.
Column {
    id: panel

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    property var saveUi: defaultUi
    signal saved()

    readonly property int wbAuto: 0
    readonly property int wbManual: 5
    readonly property int compensationOn: 2
    readonly property int compensationOff: 3

    spacing: 6

    CameraProfilesUi { id: defaultUi }
    onVisibleChanged: {
        if (!camera)
            return
        camera.autoWhiteBalanceActivated = visible
        if (visible) {
            rGain.value = camera.rGainValue
            bGain.value = camera.bGainValue
            report("R_GAIN", camera.rGainValue)
            report("B_GAIN", camera.bGainValue)
        }
    }

    function report(parameter, value) {
        profiles.setCameraParameter(parameter, String(value))
    }
    function gainMoved(parameter, value) {
        if (parameter === "R_GAIN")
            camera.rGainValue = value
        else
            camera.bGainValue = value
        report(parameter, value)
        report("WHITE_BALANCE_MODE", wbManual)
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.WhiteBalancePanel" }

    Label { text: tr.txt("WhiteBalanceRGain", "R-Gain") }
    QQC.Slider { id: rGain; objectName: "rGain"; from: 0; to: 255; stepSize: 1
             onMoved: panel.gainMoved("R_GAIN", value) }
    Label { text: tr.txt("WhiteBalanceBGain", "B-Gain") }
    QQC.Slider { id: bGain; objectName: "bGain"; from: 0; to: 255; stepSize: 1
             onMoved: panel.gainMoved("B_GAIN", value) }
    // The panel's own command: its text is the panel's, and the mode goes to this panel's
    // profiles like every other value here.
    CommandButton {
        objectName: "WhiteBalanceModeAuto"
        commandObject: CommandBase {
            text: tr.txt("WhiteBalanceModeAuto", "White\nBalance\nAuto")
            icon: typeof design !== "undefined" && design ? design.icons.toggleWhiteBalanceMode
                                                          : null
            hasActiveState: true
            active: panel.camera !== null && panel.camera.whiteBalanceMode === panel.wbAuto
            executionEnabled: panel.camera !== null
            function run() {
                var mode = panel.camera.whiteBalanceMode === panel.wbAuto ? panel.wbManual
                                                                           : panel.wbAuto
                panel.camera.whiteBalanceMode = mode
                panel.report("WHITE_BALANCE_MODE", mode)
                running = false
            }
        }
    }
    Button {
        objectName: "exposureCompensation"
        text: tr.txt("WhiteBalanceExposureCompensation", "Exposure\nCompensation")
        checked: panel.camera && panel.camera.exposureCompMode === panel.compensationOn
        onClicked: {
            var mode = panel.camera.exposureCompMode === panel.compensationOn
                    ? panel.compensationOff : panel.compensationOn
            panel.camera.exposureCompMode = mode
            panel.report("EXPOSURE_COMPENSATION_ON_OFF", mode)
        }
    }
    Label { text: tr.txt("WhiteBalanceCompensation", "Compensation") }
    QQC.Slider {
        objectName: "compensation"
        readonly property int limit: panel.capability && panel.capability.cameraTamronModuleAvailable ? 6 : 7
        from: -limit; to: limit; stepSize: 1
        enabled: panel.camera && panel.camera.exposureCompMode === panel.compensationOn
        value: panel.camera ? panel.camera.exposureCompValue : 0
        onMoved: { panel.camera.exposureCompValue = value; panel.report("EXPOSURE_VALUE", value) }
    }
    Button {
        objectName: "saveProfile"
        text: tr.txt("WhiteBalanceSaveProfile", "Save\nprofile")
        enabled: panel.profiles ? panel.profiles.saveEnabled : false
        onClicked: Logic.saveOnLeave(panel.profiles, panel.saveUi, {
            questionDefault: "Do you want to save the changes occurred to the default Camera settings?",
            questionCurrent: " Do you want to save the changes on the current Camera profile?",
            caption: tr.txt("TxtOpticalSettingsProfilesSaving", "Profile saving"),
            inputCaption: tr.msg("TxtOpticalSettingsMsgConfirm", "Confirmation required"),
            inputText: tr.msg("TxtOpticalMsgConfirm", "Do you want to save the profile?"),
            copyFailed: tr.txt("TxtProfileCopyFailed", "The camera profile could not be copied."),
            saveFailed: tr.txt("TxtProfileSaveFailed", "The camera profile could not be saved.")
        }, function() { panel.saved() })
    }
}
