import QtQuick 2.15
import controls 1.0 as Controls
import Tavrin.Types 1.0
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import velk.commands 1.0
import velk.controls 1.0
import velk.ui 1.0
import "../../../utils"

// The service area's buttons. What a button offers depends on the unlocked level (the system
// monitor's serviceAreaState); a hidden button leaves an empty one in its place.
CommandPanelBase {
    id: panel

    readonly property int levelNotActive: 0
    readonly property int levelPartner: 1
    readonly property int levelQuorrel: 2
    readonly property int levelVelk: 3
    readonly property int level: Velk.systemMonitor ? Velk.systemMonitor.serviceAreaState : 0
    // The log's controller comes once the database's start-up cleaning has finished.
    property var controller: typeof logMsgController !== "undefined" ? logMsgController : null
    // The USB drive file dialog; made on first use when nobody hands one in.
    property var usbDialog: null
    property alias waiting: waitingAnimation.visible
    // The core dump setting the switch asked for, until the change is announced.
    property var _coreDumpAsked: undefined
    property alias accessCheck: accessCheckItem
    property alias servicePanel: servicePanelItem
    property alias calibrationPanel: calibrationPanelItem
    property alias velkServiceControl: velkServiceControlItem
    property alias calibrationControl: calibrationControlItem
    property alias serviceSettingsCommand: serviceSettings
    property alias quorrelLogoCommand: quorrelLogo
    property alias velkServicePopupCommand: velkServicePopup
    property alias calibrationPopupCommand: calibrationPopup
    property alias coreDumpCommand: coreDumpSwitch
    property alias learningCommand: transmitterLearning
    property alias exportCommand: exportCoreDumps

    function setLevel(newLevel) {
        if (Velk.systemMonitor)
            Velk.systemMonitor.serviceAreaState = newLevel
    }

    function askForCode() {
        screenManager.show("Input::ValueInputScreen", {
            caption: texts.txt("TxtSeviceAreaPasswordScreen", "Service area"),
            text: texts.txt("TxtPassword", "Password:"),
            defaultValue: "",
            validator: /^[^\n\r]{1,40}$/,
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText,
            echoMode: TextInput.Password,
            screenCallback: function (value) { panel.checkCode(value) }
        })
    }

    function learningModeFailed() {
        UiMessenger.info(texts.txt("LearningModeEnableErrorCaption", "Failed to Enable Learning Mode"),
                         texts.txt("LearningModeEnableErrorMessage",
                                   "Please check the Reel is connected properly"))
    }

    // The entered text goes to the check and nowhere else: not to the log, not to the screen.
    function checkCode(value) {
        accessCheckItem.check(value === undefined || value === null ? "" : String(value))
    }

    function dialog() {
        if (!usbDialog)
            usbDialog = Qt.createQmlObject("import commandobjects 1.0; UsbDriveFileDialog { }",
                                           panel, "UsbDriveFileDialog")
        return usbDialog
    }

    function releaseUsb() {
        if (usbDialog && typeof usbDialog.onUSBAccessFinalized === "function")
            usbDialog.onUSBAccessFinalized()
    }

    function closeDialog() {
        if (usbDialog && typeof usbDialog.onDialogClose === "function")
            usbDialog.onDialogClose()
    }

    function onFolderChosen(paths) {
        var path = Array.isArray(paths) ? (paths.length > 0 ? String(paths[0]) : "")
                                        : (paths ? String(paths) : "")
        if (path !== "" && controller) {
            waitingAnimation.visible = true
            controller.exportCrashDumpToUsb(path)
        } else {
            releaseUsb()
            if (path !== "" && !controller)
                tellExportNotReady()
        }
        closeDialog()
    }

    function tellExportNotReady() {
        UiMessenger.info(texts.txt("CopyErrorCaption", "Failed to copy crashDump"),
                         texts.txt("ExportNotReadyMessage",
                                   "The export is still being prepared. Please try again in a moment."))
    }

    function startCrashDumpExport() {
        if (!controller) {
            tellExportNotReady()
            return
        }
        var usbDialog = dialog()
        usbDialog.msgBoxCaption = texts.msg("MsgImportUserSettings", "Confirmation required")
        usbDialog.msgBoxText = texts.msg("MsgExportLoggedMessaged",
                                               "Do you want to export the core dumps to your USB stick?")
                + "<ul>" + "<li>"
                + texts.msg("MsgImportUserSettingsLine1",
                            "Please be sure that a USB stick is correctly inserted.")
                + "</li>"
        usbDialog.fileSelection = false
        usbDialog.allowCreateFolder = true
        usbDialog.disallowBrowsingUp = false
        usbDialog.exportMode = true
        usbDialog.fileDialogCallback = onFolderChosen
        usbDialog.run()
    }

    Translator { id: texts; translationClassName: "Velk.Corvane.App.ServiceAreaCommandPanel" }

    ServiceAccessCheck {
        id: accessCheckItem
        onLevelChecked: panel.setLevel(level)
    }

    Connections {
        target: panel.controller
        ignoreUnknownSignals: true
        function onCrashDumpExportFinished(success) {
            waitingAnimation.visible = false
            panel.releaseUsb()
            if (success) {
                UiMessenger.info(texts.txt("ExportSuccessfulCaption", "Export successful"),
                                 texts.txt("TxtInfoExportSuccessful",
                                           "Export successful. Close this dialog and then you can safely remove the USB stick."))
            } else {
                UiMessenger.info(texts.txt("CopyErrorCaption", "Failed to copy crashDump"),
                                 texts.txt("CopyErrorMessage", "A copy error has occured"))
            }
        }
    }

    Connections {
        target: Velk.system
        ignoreUnknownSignals: true
        function onCoreDumpEnabledChanged(enabled) {
            // The change is announced also when the unit could not store it: the stored
            // setting says whether there is anything to reboot for.
            var asked = panel._coreDumpAsked
            panel._coreDumpAsked = undefined
            if (asked !== undefined && Velk.system.coreDumpEnabled !== asked) {
                UiMessenger.error(texts.txt("CoreDumpNotStoredCaption", "Core dump setting not changed"),
                                  texts.txt("CoreDumpNotStoredMessage",
                                            "The core dump setting could not be stored on the unit. It stays as it was."))
                return
            }
            var message = UiMessenger.question(
                        texts.txt("NeedRebootCaption", "Reboot required"),
                        texts.txt("NeedRebootMessage",
                                  "The changes you made require a reboot. Do you want to shutdown the device now?"))
            if (message) {
                message.finished.connect(function (result) {
                    if (result === UiMessageTypes.Accepted)
                        Velk.power.shutdownActive = true
                })
            }
        }
    }

    Connections {
        target: Velk.reel
        ignoreUnknownSignals: true
        function onRemoteControlLearningModeActivated(success) {
            if (success) {
                UiMessenger.info(texts.txt("LearningModeEnabledCaption", "Learning mode enabled"),
                                 texts.txt("TxtLearningModeEnabled",
                                           "Remote control receiver learning mode activated, please press now a button on the new remote control\n\nIf you have any questions or problems, please contact your Velk service partner"))
            } else {
                panel.learningModeFailed()
            }
        }
    }

    CommandBase {
        id: serviceSettings
        icon: design.icons.passwordLock
        text: texts.txt("txtServiceSettings", "Service\nsettings")
        executionEnabled: panel.level === panel.levelNotActive && !accessCheckItem.busy
        function run() { panel.askForCode(); running = false }
    }
    CommandBase {
        id: quorrelLogo
        hasActiveState: true
        text: texts.txt("txtQuorrelLogo", "Quorrel\nBrand\nOn/Off")
        active: merivane.appSettings.logoQuorrel === "active"
        function run() {
            merivane.appSettings.setLogoQuorrel(active ? "inactive" : "active")
            running = false
        }
    }
    ToggleSlidingPanel {
        id: velkServicePopup
        panel: servicePanelItem
        text: texts.txt("velkServiceControlPopup", "Velk\nservice\nControl\nPopup")
    }
    ToggleSlidingPanel {
        id: calibrationPopup
        panel: calibrationPanelItem
        text: texts.txt("calibrationControlPopup", "calibration\nControl\nPopup")
    }
    CommandBase {
        id: coreDumpSwitch
        hasActiveState: true
        text: texts.txt("txtCoreDumpSwitch", "Core Dump\nOn/Off")
        active: Velk.system ? Velk.system.coreDumpEnabled : false
        function run() {
            panel._coreDumpAsked = !Velk.system.coreDumpEnabled
            Velk.system.coreDumpEnabled = panel._coreDumpAsked
            running = false
        }
    }
    CommandBase {
        id: transmitterLearning
        icon: design.icons.remoteLearnig
        text: texts.txt("txtTransmitterLearning", "Trigger\nTransmitter\nLearning")
        executionEnabled: Velk.capability ? Velk.capability.reelSpeedAvailable === true : false
        function run() {
            // Without a reel the request is refused at once and no outcome is announced.
            if (!Velk.reel.setRemoteControlLearningMode())
                panel.learningModeFailed()
            running = false
        }
    }
    CommandBase {
        id: exportCoreDumps
        icon: design.icons.exportButton
        text: texts.txt("TxtExportCoreDumpsToUSB", "Export\nCore\nDumps\nto USB")
        function run() { panel.startCrashDumpExport(); running = false }
    }
    CommandBase { id: emptyCommand; available: false; enabled: false }

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "serviceSettingsButton"; commandObject: serviceSettings }
        CommandButton {
            objectName: "quorrelLogoButton"
            commandObject: panel.level === panel.levelQuorrel || panel.level === panel.levelVelk
                           ? quorrelLogo : emptyCommand
        }
        CommandButton {
            objectName: "popupButton"
            commandObject: panel.level === panel.levelVelk ? velkServicePopup
                         : panel.level === panel.levelPartner ? calibrationPopup : emptyCommand
        }
        CommandButton {
            objectName: "coreDumpButton"
            commandObject: panel.level !== panel.levelNotActive ? coreDumpSwitch : emptyCommand
        }
        CommandButton { objectName: "learningButton"; commandObject: transmitterLearning }
        // On every level: an operator sends the dumps to the service without a code.
        CommandButton { objectName: "exportButton"; commandObject: exportCoreDumps }
    }

    SlidingPanel {
        id: servicePanelItem
        objectName: "velkServicePanel"
        y: 2 * panel.rasterWidth
        width: 0
        height: panel.rasterWidth
        fullWidth: 7 * panel.rasterWidth
        orientation: Qt.Horizontal
        z: 3
        VelkServiceControl { id: velkServiceControlItem; isVerticalPanel: false }
    }

    SlidingPanel {
        id: calibrationPanelItem
        objectName: "calibrationPanel"
        y: 2 * panel.rasterWidth
        width: 0
        height: panel.rasterWidth
        fullWidth: 4 * panel.rasterWidth
        orientation: Qt.Horizontal
        z: 3
        CalibrationPanel { id: calibrationControlItem }
    }

    // The shell's turning wheel over the whole panel, the content's sliding panels included;
    // it swallows every tap while exporting.
    Controls.WaitingAnimation {
        id: waitingAnimation
        objectName: "waitingAnimation"
        parent: panel
        anchors.fill: parent
        visible: false
    }
}
