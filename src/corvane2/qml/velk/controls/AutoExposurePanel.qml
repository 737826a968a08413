import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import QtQuick.Controls 2.15
import "../../utils"
import "../devices/cameracontrol"
import "../devices/cameracontrol/CameraProfilesLogic.js" as Logic

// Exposure mode and the manual exposure values; every change goes to the camera and is
// reported to the current camera profile.
Column {
    id: panel

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    property var saveUi: defaultUi
    signal saved()

    // Modes of the camera interface.
    readonly property int aeFullAuto: 0
    readonly property int aeManual: 3
    readonly property int aeShutterPriority: 10
    readonly property int aeIrisPriority: 11
    readonly property int mode: camera ? camera.autoExposureMode : aeFullAuto

    spacing: 6

    CameraProfilesUi { id: defaultUi }
    onVisibleChanged: if (camera) camera.exposureModeActivated = visible

    function setMode(value) {
        camera.autoExposureMode = value
        profiles.setCameraParameter("EXPOSURE_MODE", String(value))
    }
    function report(parameter, value) {
        profiles.setCameraParameter(parameter, String(value))
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.AutoExposurePanel" }

    Row {
        spacing: 6
        Button { objectName: "manual"; text: tr.txt("AutoExposureManualModeOnBtn", "Manual\nMode\nON")
                 checked: panel.mode === panel.aeManual; onClicked: panel.setMode(panel.aeManual) }
        Button { objectName: "auto"; text: tr.txt("AutoExposureAutoModeOnBtn", "Auto\nMode\nON")
                 checked: panel.mode === panel.aeFullAuto; onClicked: panel.setMode(panel.aeFullAuto) }
        Button { objectName: "shutterPriority"
                 text: tr.txt("AutoExposureShutterPriorityOnBtn", "Shutter\nPriority\nON")
                 checked: panel.mode === panel.aeShutterPriority
                 onClicked: panel.setMode(panel.aeShutterPriority) }
        Button { objectName: "aperturePriority"
                 text: tr.txt("AutoExposureAperturePriorityOnBtn", "Aperture\nPriority\nON")
                 checked: panel.mode === panel.aeIrisPriority
                 onClicked: panel.setMode(panel.aeIrisPriority) }
    }
    Label { text: tr.txt("ShutterManualControl", "Shutter\nManual\nControl:") }
    QQC.Slider {
        objectName: "shutter"
        from: 0; to: 21; stepSize: 1
        enabled: panel.mode === panel.aeManual || panel.mode === panel.aeShutterPriority
        value: panel.camera ? panel.camera.shutterValue : 0
        onMoved: { panel.camera.shutterValue = value; panel.report("SHUTTER_MANUAL_CONTROL", value) }
    }
    Label { text: tr.txt("ApertureManualControl", "Aperture\nManual\nControl:") }
    QQC.Slider {
        objectName: "aperture"
        from: 0; to: 17; stepSize: 1
        enabled: panel.mode === panel.aeManual || panel.mode === panel.aeIrisPriority
        value: panel.camera ? panel.camera.irisValue : 0
        onMoved: { panel.camera.irisValue = value; panel.report("APERTURE_MANUAL_CONTROL", value) }
    }
    Label { text: tr.txt("MainGain", "Main\nGain:") }
    QQC.Slider {
        objectName: "gain"
        from: 0
        to: panel.capability && panel.capability.cameraTamronModuleAvailable ? 28 : 15
        stepSize: 1
        enabled: panel.mode === panel.aeManual
        value: panel.camera ? panel.camera.gainValue : 0
        onMoved: { panel.camera.gainValue = value; panel.report("GAIN", value) }
    }
    Button {
        objectName: "saveProfile"
        text: tr.txt("AutoExposureApertureSaveProfile", "Save\nprofile")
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
