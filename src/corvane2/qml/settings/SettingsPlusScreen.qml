import QtQuick 2.15
import QtQuick.Controls 1.4 as C1
import controls 1.0 as StandardControls
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import velk.systemcontrol 1.0
import "SettingsPlusLogic.js" as Logic

// Advanced settings: system, video and remote-control settings, export and import of user
// settings and value lists, factory reset.
ScreenBase {
    id: screen

    property var settings: merivane.appSettings
    property var deviceSettings: Velk.setting
    property var controlPanel: Velk.controlPanel
    property var power: Velk.power
    property var runner: Velk.pelagonRunner
    property var videoRecorder: merivane.videoRecorder
    property var videoInput: Velk.videoInputController
    // Exports and imports of settings need the unit's access to external drives.
    property bool externalDrivesAllowed: !merivane.appFeatures
                                         || merivane.appFeatures.externalDriveAccessSupported
    property var folderChoice: UsbFolderChoice { }
    property bool osdMarginsChanged: false
    property int currentTab: 0
    readonly property bool projectActive: merivane.appStateData && merivane.appStateData.activeProject
                                          ? merivane.appStateData.activeProject.valid === true : false

    caption: translator.txt("TxtAdvancedSettingsCaption", "Advanced settings")

    // System tab.
    function setPicture(index) {
        var value = Logic.pictureFormats[index]
        if (!value || (deviceSettings && deviceSettings.pictureFormat === value))
            return
        settings.setCustomSetting("IMAGE_CODEC", value)
        if (deviceSettings)
            deviceSettings.pictureFormat = value
    }
    function setBrightness(value) {
        var brightness = Math.round(value)
        // The slider value itself, not one more: start-up applies the stored value as it is.
        settings.setCustomSetting("BRIGHTNESS", brightness)
        if (deviceSettings)
            deviceSettings.displayBrightness = brightness
    }
    function setOrientation(index) {
        if (index < 0 || (deviceSettings && deviceSettings.displayOrientation === index))
            return
        settings.setCustomSetting("DisplayOrientation", Logic.orientations[index])
        if (deviceSettings)
            deviceSettings.displayOrientation = index
    }
    function setHdmi(index) {
        var value = Logic.hdmiStates[index]
        if (!value || settings.getCustomSetting("HdmiState", "Off") === value)
            return
        settings.setCustomSetting("HdmiState", value)
        if (deviceSettings) {
            deviceSettings.hdmiState = index
            deviceSettings.mirroringOrLiveEnabled = index === 3
        }
    }
    function setAutopause(on) {
        settings.setCustomSetting("AUTOPAUSE", on ? "ON" : "OFF")
    }
    function setJoystick(index) {
        var right = index === 1
        if (index < 0 || (controlPanel && controlPanel.joystickAssignment === right))
            return
        settings.setCustomSetting("JOYSTICK_ASSIGNMENT", right ? "1" : "0")
        if (controlPanel)
            controlPanel.joystickAssignment = right
    }
    function setColorMode(on) {
        settings.buttonsColorMode = on ? "ON" : "OFF"
    }
    function setEasyMode(on) {
        settings.easyProjectMode = on
    }

    // Video tab.
    function marginValue(index) {
        return settings.getCustomSetting(Logic.marginKeys[index], 0)
    }
    function applyMargin(index, value) {
        var number = parseInt(value, 10)
        if (isNaN(number) || number < 0 || number > 100 || number === marginValue(index))
            return
        settings.setCustomSetting(Logic.marginKeys[index], number)
        osdMarginsChanged = true
        marginRevision += 1
    }
    property int marginRevision: 0
    function editMargin(index, title) {
        screenManager.show("Input::ValueInputScreen", {
            caption: title,
            text: title,
            defaultValue: String(marginValue(index)),
            minimumValue: 0,
            maximumValue: 100,
            screenCallback: function(value) {
                if (value !== undefined && value !== null)
                    screen.applyMargin(index, value)
            }
        })
    }
    function resetMargins() {
        MessageBox.question(translator.msg("MsgResetOSDMargins",
                                           "Do you want to reset the OSD output margins to default values?"),
                            translator.msg("CapResetOSDMargins", "Confirmation required"),
                            function(result) {
                                if (result !== 1)
                                    return
                                for (var i = 0; i < Logic.marginKeys.length; ++i)
                                    settings.setCustomSetting(Logic.marginKeys[i],
                                                              settings.getCustomSetting(Logic.marginKeys[i] + "_DEFAULT", 0))
                                screen.osdMarginsChanged = true
                                screen.marginRevision += 1
                            })
    }
    function setRecordingQuality(index) {
        if (videoRecorder && index >= 0)
            videoRecorder.recordingQuality = index
    }

    // Remote control tab.
    function setZemInterface(index) {
        if (runner && index >= 0)
            runner.setInterface(index)
        zemPortRevision += 1
        tellIfZemPortClosed()
    }
    function setZemBaudrate(index) {
        if (runner && index >= 0)
            runner.setBaudrate(Logic.baudRates[index])
    }
    function applyZemPort(value) {
        var port = parseInt(value, 10)
        if (isNaN(port) || port < 0 || port > 65535)
            return
        settings.setCustomSetting("ZEM_TCP_PORT", String(port))
        if (runner)
            runner.setZemTcpPort(port)
        zemPortRevision += 1
        tellIfZemPortClosed()
    }
    // A port that another program holds leaves the server closed; the field would still show
    // the port as if a controller could connect there.
    function tellIfZemPortClosed() {
        if (!runner || runner["interface"] !== 1 || runner.zemTcpListening())
            return
        var port = settings.getCustomSetting("ZEM_TCP_PORT", "")
        MessageBox.error(translator.msg("MsgZemTcpPortClosed",
                                        "The remote control cannot listen on TCP port %1. Choose another port.")
                                 .replace("%1", port),
                         translator.msg("MsgZemTcpPortClosedCaption", "Error"))
    }
    property int zemPortRevision: 0
    // Port 0 lets the system choose a port at every start: the operator also sees the one in
    // use, which is the one the controller has to be given.
    function zemPortText() {
        var stored = settings.getCustomSetting("ZEM_TCP_PORT", "")
        var used = runner ? runner.zemTcpPort : 0
        if (parseInt(stored, 10) === 0 && used > 0)
            return stored + " (" + used + ")"
        return stored
    }
    function editZemPort() {
        screenManager.show("Input::ValueInputScreen", {
            caption: translator.txt("ZEM_TCP_PORT_CAPTION", "Tcp Port"),
            text: translator.txt("ZEM_TCP_PORT_TEXT", "Tcp Port"),
            defaultValue: settings.getCustomSetting("ZEM_TCP_PORT", ""),
            minimumValue: 0,
            maximumValue: 65535,
            screenCallback: function(value) {
                if (value !== undefined && value !== null)
                    screen.applyZemPort(value)
            }
        })
    }

    // Export and import through the device settings; only the folder the operator confirmed
    // is handed on.
    function exportUserSettings() {
        folderChoice.open(panelTranslator.msg("MsgExportUserSettings",
                                              "Do you want to export the settings to your USB stick?\nPlease be sure that a USB stick is correctly inserted.\nThe settings will be saved in the folder named: RT850_settings."),
                          panelTranslator.msg("CapConfirmation", "Confirmation required"),
                          function(folder) {
                              var target = deviceSettings ? deviceSettings.exportPrepareDirectory(folder) : ""
                              if (target === "")
                                  return
                              settings.saveCurrentSettings()
                              deviceSettings.exportUserSettings(target)
                          }, true)
    }
    function importUserSettings() {
        folderChoice.open(panelTranslator.msg("MsgImportUserSettings",
                                              "Do you want to import the settings from your USB stick?\nPlease be sure that a USB stick is correctly inserted.\nThen open the folder containing the settings, named RT850_settings.\nThe RT850 will reboot after the import!"),
                          panelTranslator.msg("CapConfirmation", "Confirmation required"),
                          function(folder) {
                              if (!deviceSettings || !deviceSettings.importUserSettings(folder))
                                  settings.loadNewSettings()
                          })
    }
    function exportMdb() {
        folderChoice.open(mdbExportTranslator.msg("MsgChooseFolder", "Choose the folder for the MDB files."),
                          mdbExportTranslator.msg("CapConfirmation", "Confirmation required"),
                          function(folder) {
                              var target = deviceSettings ? deviceSettings.exportPrepareExternalListsDirectory(folder) : ""
                              if (target === "") {
                                  MessageBox.error(mdbExportTranslator.msg("MsgExportFailed", "MDB export failed."),
                                                   mdbExportTranslator.msg("CapExportFailed", "Export failed"), null)
                                  return
                              }
                              // The drive stays in use until the operator has answered.
                              folderChoice.keepDrive()
                              MessageBox.question(mdbExportTranslator.msg("MsgExportOverwrite",
                                                                          "The application will export MDB files to the folder RT850_mdb_lists. Existing MDB files with the same names may be overwritten."),
                                                  mdbExportTranslator.msg("CapConfirmation", "Confirmation required"),
                                                  function(result) {
                                                      var exported = result === 1 && deviceSettings.exportExternalLists(target)
                                                      folderChoice.releaseDrive()
                                                      if (result !== 1)
                                                          return
                                                      if (exported)
                                                          MessageBox.info(mdbExportTranslator.msg("MsgExportDone", "MDB export completed successfully."),
                                                                          mdbExportTranslator.msg("CapExportDone", "Export completed"), null)
                                                      else
                                                          MessageBox.error(mdbExportTranslator.msg("MsgExportFailed", "MDB export failed."),
                                                                           mdbExportTranslator.msg("CapExportFailed", "Export failed"), null)
                                                  })
                          }, true)
    }
    function importMdb() {
        folderChoice.open(mdbImportTranslator.msg("MsgChooseFolder", "Choose the folder with the MDB files."),
                          mdbImportTranslator.msg("CapConfirmation", "Confirmation required"),
                          function(folder) {
                              folderChoice.keepDrive()
                              MessageBox.question(mdbImportTranslator.msg("MsgImportOverwrite",
                                                                          "Recognized MDB files from the selected directory will overwrite matching MDB files on the device."),
                                                  mdbImportTranslator.msg("CapConfirmation", "Confirmation required"),
                                                  function(result) {
                                                      var imported = result === 1 && deviceSettings
                                                                     && deviceSettings.importExternalLists(folder)
                                                      folderChoice.releaseDrive()
                                                      if (result !== 1)
                                                          return
                                                      if (imported)
                                                          MessageBox.info(mdbImportTranslator.msg("MsgImportDone", "MDB import completed successfully. Please restart the device."),
                                                                          mdbImportTranslator.msg("CapImportDone", "Import completed"), null)
                                                      else
                                                          MessageBox.error(mdbImportTranslator.msg("MsgImportFailed", "No supported MDB files were found in the selected directory or the import failed."),
                                                                           mdbImportTranslator.msg("CapImportFailed", "Import failed"), null)
                                                  })
                          }, false, ["*.mdb"])
    }
    function armShutdown() {
        if (!power)
            return
        power.shutdownDelay = 10
        power.shutdownActive = true
    }
    function factoryReset() {
        MessageBox.question(panelTranslator.msg("MsgFactoryReset",
                                                "Do you want to reset the device to factory state?\nAll settings will be erased.\nAll projects and logs will be erased.\nThe sdcard will be formatted.\nThe device will be shut down."),
                            panelTranslator.msg("CapConfirmation", "Confirmation required"),
                            function(result) {
                                if (result !== 1)
                                    return
                                // Refused (another reset runs, the logo could not be kept) or
                                // incomplete: the unit stays on and says so.
                                if (deviceSettings && deviceSettings.startFactoryReset(VelkSetting.ResetAll)) {
                                    screen.armShutdown()
                                    return
                                }
                                MessageBox.error(panelTranslator.msg("MsgFactoryResetFailed",
                                                                     "The factory reset could not be carried out.\nThe device stays on; please try again or contact the service department."),
                                                 panelTranslator.msg("CapFactoryResetFailed", "Factory reset failed"), null)
                            })
    }

    // The screen is kept between visits: the stored margins and port are read anew on each.
    function enter() {
        marginRevision += 1
        zemPortRevision += 1
    }

    // Only when the screen goes (home, menu, back): a value input or file dialog it opens over
    // itself leaves it too, and must not ask.
    function deinit() {
        if (!osdMarginsChanged)
            return
        osdMarginsChanged = false
        MessageBox.question(translator.msg("MsgOsdMarginsChanged",
                                           "Osd output margins changed, to take effect need to restart device.\nDo you want to shutdown device?"),
                            translator.msg("CapVideoSettingsChanged", "Video settings changed"),
                            function(result) {
                                if (result === 1)
                                    screen.armShutdown()
                            })
    }

    Translator { id: translator; translationClassName: "Tavrin.Merivane.App.SettingsPlusScreen" }
    Translator { id: panelTranslator; translationClassName: "Velk.Corvane.App.SettingsPlusCommandPanel" }
    Translator { id: mdbExportTranslator; translationClassName: "Velk.Corvane.App.ExportMdbFiles" }
    Translator { id: mdbImportTranslator; translationClassName: "Velk.Corvane.App.ImportMdbFiles" }

    SettingsPlusCommandPanel {
        id: panel
        screen: screen

        Rectangle {
            anchors.fill: parent
            color: design.colors.listViewBackground

            StandardControls.TabControl {
                id: tabs
                objectName: "tabs"
                width: parent.width
                currentIndex: screen.currentTab
                model: [translator.txt("TxtSystemTab", "System"), translator.txt("TxtVideoTab", "Video"),
                        translator.txt("TxtNetworkTab", "Network"), translator.txt("TxtZEMSettingsTab", "ZEM\nSettings")]
                onTabChanged: screen.currentTab = currentIndex
            }
            Row {
                id: headings
                anchors.top: tabs.bottom
                width: parent.width
                height: 50
                // Over their columns, 20 in like the rows' texts.
                leftPadding: 20
                StandardControls.Label { width: headings.width * 0.3; text: translator.txt("TxtTopicTitle", "Topic") }
                StandardControls.Label { width: headings.width * 0.7 - 40; text: translator.txt("TxtDetailsTitle", "Details") }
            }
            Flickable {
                anchors.top: headings.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: pages.height
                clip: true

                Item {
                    id: pages
                    width: parent.width
                    height: Math.max(systemTab.height, videoTab.height, zemTab.height,
                                     screen.currentTab === 2 ? networkTab.height : 0)

                    NetworkSettings {
                        id: networkTab
                        objectName: "networkTab"
                        width: parent.width
                        height: 600
                        visible: screen.currentTab === 2
                    }

                    Column {
                        id: systemTab
                        objectName: "systemTab"
                        width: parent.width
                        visible: screen.currentTab === 0
                        SettingsRow {
                            rowIndex: 0
                            title: translator.txt("TxtPictureTitle", "Picture")
                            StandardControls.ComboBox {
                                objectName: "pictureList"
                                width: parent.width
                                model: ["PNG", "JPG"]
                                currentIndex: screen.deviceSettings ? Logic.indexOfText(Logic.pictureFormats, screen.deviceSettings.pictureFormat) : -1
                                onItemSelected: screen.setPicture(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 1
                            title: translator.txt("TxtBrightnessTitle", "Display Brightness")
                            C1.Slider {
                                objectName: "brightnessSlider"
                                width: parent.width
                                height: 60
                                style: design.controls.sliderStyle
                                minimumValue: 0
                                maximumValue: 100
                                stepSize: 1
                                value: screen.deviceSettings ? screen.deviceSettings.displayBrightness : 100
                                onValueChanged: screen.setBrightness(value)
                                Component.onCompleted: screen.setBrightness(value)
                            }
                        }
                        SettingsRow {
                            rowIndex: 2
                            title: translator.txt("TxtDisplayOrientation", "Display Orientation")
                            StandardControls.ComboBox {
                                objectName: "orientationList"
                                width: parent.width
                                model: [translator.txt("TxtDisplayOrientationAuto", "Auto"),
                                        translator.txt("TxtDisplayOrientationUp", "Up"),
                                        translator.txt("TxtDisplayOrientationDown", "Down")]
                                currentIndex: screen.deviceSettings ? screen.deviceSettings.displayOrientation
                                                                    : Logic.indexOfText(Logic.orientations, screen.settings.getCustomSetting("DisplayOrientation", "Auto"))
                                onItemSelected: screen.setOrientation(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 3
                            title: translator.txt("TxtHdmiMirroringTitle", "HDMI Mirroring")
                            StandardControls.ComboBox {
                                objectName: "hdmiList"
                                width: parent.width
                                model: [translator.txt("TxtHDMIStatusOff", "OFF"),
                                        translator.txt("TxtHDMIStatusLive", "Live"),
                                        translator.txt("TxtHDMIStatusMirroring", "Mirroring"),
                                        translator.txt("TxtHDMIStatusMirroringOrLive", "Live/Mirroring")]
                                currentIndex: Math.max(0, Logic.indexOfText(Logic.hdmiStates, screen.settings.getCustomSetting("HdmiState", "Off")))
                                onItemSelected: screen.setHdmi(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 4
                            title: translator.txt("TxtAutopauseTitle", "Autopause Video")
                            StandardControls.CheckBox {
                                objectName: "autopauseSwitch"
                                checked: screen.settings.getCustomSetting("AUTOPAUSE", "ON") === "ON"
                                onClicked: screen.setAutopause(checked)
                            }
                        }
                        SettingsRow {
                            rowIndex: 5
                            title: translator.txt("TxtJoystickAssignmentTitle", "Joysticks configuration")
                            StandardControls.ComboBox {
                                objectName: "joystickList"
                                width: parent.width
                                model: [translator.txt("TxtJoystickAssignmentCameraMovementLeft", "camera movement on the left (default)"),
                                        translator.txt("TxtJoystickAssignmentCameraMovementRight", "camera movement on the right")]
                                currentIndex: screen.controlPanel && screen.controlPanel.joystickAssignment ? 1 : 0
                                onItemSelected: screen.setJoystick(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 6
                            title: translator.txt("TxtColorMode", "Color mode")
                            StandardControls.CheckBox {
                                objectName: "colorModeSwitch"
                                checked: screen.settings.buttonsColorMode === "ON"
                                onClicked: screen.setColorMode(checked)
                            }
                        }
                        SettingsRow {
                            rowIndex: 7
                            title: translator.txt("TxtEasyMode", "Easy mode")
                            StandardControls.CheckBox {
                                objectName: "easyModeSwitch"
                                enabled: !screen.projectActive
                                checked: screen.settings.easyProjectMode
                                onClicked: screen.setEasyMode(checked)
                            }
                        }
                    }

                    Column {
                        id: videoTab
                        objectName: "videoTab"
                        width: parent.width
                        visible: screen.currentTab === 1
                        StandardControls.Label {
                            x: 20
                            font.bold: true
                            text: translator.txt("CaptionOSDMargins", "OSD output margins")
                        }
                        Repeater {
                            model: [translator.txt("TxtOsdTopMargin", "Top Margin"),
                                    translator.txt("TxtOsdBottomMargin", "Bottom Margin"),
                                    translator.txt("TxtOsdLeftMargin", "Left Margin"),
                                    translator.txt("TxtOsdRightMargin", "Right Margin")]
                            SettingsRow {
                                rowIndex: index
                                title: modelData
                                StandardControls.Label {
                                    objectName: "marginField" + index
                                    x: 20
                                    width: parent.width - 20
                                    // The whole row's height: level with its title, and all of
                                    // it takes the touch.
                                    height: design.misc.listItem.height
                                    text: (screen.marginRevision, screen.marginValue(index))
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: screen.editMargin(index, modelData)
                                    }
                                }
                            }
                        }
                        Item {
                            width: parent.width
                            height: design.misc.listItem.height
                            SimpleButton {
                                objectName: "resetMarginsButton"
                                x: 20
                                anchors.verticalCenter: parent.verticalCenter
                                btnWidth: 420
                                btnHeight: 50
                                text: translator.txt("ResetOSDMargins", "Reset OSD output margins")
                                runfunction: function() { screen.resetMargins() }
                            }
                        }
                        StandardControls.Label {
                            x: 20
                            font.bold: true
                            text: translator.txt("CaptionRecordingSettings", "Recording settings")
                        }
                        SettingsRow {
                            rowIndex: 0
                            title: translator.txt("TxtRecordingQuality", "Recording quality")
                            StandardControls.ComboBox {
                                objectName: "recordingQualityList"
                                width: parent.width
                                model: ["1080p 8MBit", "720p 5MBit", "576p 3MBit"]
                                enabled: screen.videoRecorder !== null && screen.videoRecorder.state === 0
                                currentIndex: screen.videoRecorder ? screen.videoRecorder.recordingQuality : -1
                                onItemSelected: screen.setRecordingQuality(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 1
                            title: translator.txt("TxtLowLatency", "Low Latency")
                            StandardControls.CheckBox {
                                objectName: "lowLatencySwitch"
                                enabled: screen.videoInput !== null && screen.videoInput.lowLatencyAvailable === true
                                         && screen.videoRecorder !== null && screen.videoRecorder.state === 0
                                checked: screen.videoInput !== null && screen.videoInput.lowLatencyRequested === true
                                onClicked: {
                                    if (screen.videoInput)
                                        screen.videoInput.lowLatencyRequested = checked
                                }
                            }
                        }
                    }

                    Column {
                        id: zemTab
                        objectName: "zemTab"
                        width: parent.width
                        visible: screen.currentTab === 3
                        SettingsRow {
                            rowIndex: 0
                            title: translator.txt("TxtZEMInterface", "Selected Interface")
                            StandardControls.ComboBox {
                                objectName: "zemInterfaceList"
                                width: parent.width
                                model: ["Serial", "TCP"]
                                currentIndex: screen.runner ? screen.runner["interface"] : -1
                                onItemSelected: screen.setZemInterface(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 1
                            title: translator.txt("TxtZEMbaudrate", "Serial Baudrate")
                            StandardControls.ComboBox {
                                objectName: "zemBaudrateList"
                                width: parent.width
                                model: ["1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"]
                                currentIndex: screen.runner ? Logic.baudRates.indexOf(screen.runner.baudrate) : -1
                                onItemSelected: screen.setZemBaudrate(index)
                            }
                        }
                        SettingsRow {
                            rowIndex: 2
                            title: translator.txt("TxtZEMTCPPort", "Tcp Port")
                            StandardControls.Label {
                                objectName: "zemPortField"
                                x: 20
                                width: parent.width - 20
                                height: design.misc.listItem.height
                                text: (screen.zemPortRevision, screen.zemPortText())
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: screen.editZemPort()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
