import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../../../utils"
import "CameraProfilesLogic.js" as Logic

// The camera profiles: a table of the profiles with edit, duplicate and delete, the current
// one chosen by a tap; unsaved changes are saved or dropped before another one is chosen and
// before the screen is left by its home, menu, back or optical settings button.
ScreenBase {
    id: screen

    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    // How the screen asks; the shell's message box and input screen unless replaced.
    property var ui: defaultUi
    // The table's rows: the model itself, or a list of profiles.
    property var profileRows: profiles
    property var onReturn: null
    property var manager: typeof screenManager !== "undefined" ? screenManager : null
    readonly property alias table: table
    readonly property alias commandPanel: frame
    readonly property string tableKey: "CameraSettings::CameraSettingsTableScreen"

    readonly property var texts: ({
        questionDefault: tr.txt("TxtProfileSaveQuestionText1",
                                "Do you want to save the changes occurred to the default Camera settings?"),
        questionCurrent: tr.txt("TxtProfileSaveQuestionText2",
                                "Do you want to save the changes on the current Camera profile?"),
        caption: tr.txt("TxtProfileSaveQuestionText3", "Profile saving"),
        inputCaption: tr.txt("TxtSettingsProfilesInputForm", "Input Form"),
        inputText: tr.txt("TxtSettingsProfilesProfileName", " Profile Name:"),
        copyFailed: tr.txt("TxtProfileCopyFailed", "The camera profile could not be copied."),
        saveFailed: tr.txt("TxtProfileSaveFailed", "The camera profile could not be saved."),
        renameFailed: tr.txt("TxtProfileRenameFailed", "The camera profile could not be renamed.")
    })
    readonly property var leaveTexts: ({
        questionDefault: tr.txt("TxtOpticalSettingsQsSaveDefProf",
                                "Do you want to save the changes occurred to the default Camera settings?"),
        questionCurrent: tr.txt("TxtOpticalSettingsQsSaveProf",
                                "Do you want to save the changes on the current Camera profile?"),
        caption: tr.txt("TxtOpticalSettingsProfilesSaving", "Profile saving"),
        inputCaption: tr.txt("TxtOpticalSettingsProfilesInputForm", "Input Form"),
        inputText: tr.txt("TxtOpticalSettingsProfilesCameraProfileName", "CAMERA Profile Name:"),
        copyFailed: tr.txt("TxtProfileCopyFailed", "The camera profile could not be copied."),
        saveFailed: tr.txt("TxtProfileSaveFailed", "The camera profile could not be saved."),
        renameFailed: tr.txt("TxtProfileRenameFailed", "The camera profile could not be renamed.")
    })
    _key: "CameraSettings::CameraSettingsProfilesScreen"
    caption: tr.txt("TxtCaption", "Camera Settings")
             + (profiles && profiles.currentCameraProfile
                ? " / " + profiles.currentCameraProfile.caption : "")

    // The names the profile files take.
    property RegularExpressionValidator nameValidator: RegularExpressionValidator {
        regularExpression: Validators.profileName
    }

    function enter() {
        if (profiles)
            table.currentIndex = profiles.currentCameraProfileIndex
    }
    function leave() {
        ui.showWaiting(false)
    }
    // Back on the camera control screen, whichever way this one closed.
    function deinit() {
        if (onReturn)
            onReturn()
    }
    // Unsaved changes are saved or dropped first; the settings table is reloaded when next shown.
    function saveBeforeLeaving(done) {
        Logic.saveOnLeave(profiles, ui, leaveTexts, function() {
            ui.showWaiting(false)
            var tableScreen = manager && manager._screens ? manager._screens[tableKey] : null
            if (tableScreen && tableScreen.unloadTable)
                tableScreen.unloadTable()
            if (done)
                done()
        })
    }
    function selectRow(row) {
        table.currentIndex = row
        Logic.selectRow(profiles, row, ui, texts, function() {
            table.currentIndex = profiles.currentCameraProfileIndex
        })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraSettings" }
    CameraProfilesUi { id: defaultUi; validator: screen.nameValidator }
    Connections {
        target: screen.profiles
        ignoreUnknownSignals: true
        function onProfileLoaded() { screen.ui.showWaiting(false) }
    }

    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.OpticalSettingsPreviewScreen" }
    // A command of the frame that leaves this screen: the save check first, then the command.
    Component {
        id: leavingCommand
        CommandBase {
            id: leaving
            property var target: null
            text: target ? target.text : ""
            icon: target ? target.icon : null
            executionEnabled: target !== null && target.enabled && target.executionEnabled
            function run() {
                screen.saveBeforeLeaving(function() {
                    leaving.running = false
                    leaving.target.execute()
                })
            }
        }
    }
    property CommandBase _closeCommand: CommandBase {
        function run() {
            running = false
            if (screen.manager)
                screen.manager.close()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    CommandPanelBase {
        id: frame
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        homeButton.commandObject: leavingCommand.createObject(null, {
            target: globalCommands.goToHome })
        menuButton.commandObject: leavingCommand.createObject(null, {
            target: globalCommands.toggleDashboardMenu })
        backButton.commandObject: leavingCommand.createObject(null, {
            target: globalCommands.goBack })

        Column {
            parent: frame.leftPanel
            CommandButton {
                objectName: "CameraSettingsPopup"
                commandObject: leavingCommand.createObject(null, {
                    target: screen._closeCommand,
                    text: panelTr.txt("CameraSettingsPopup", "Optical\nSettings\nPopup"),
                    hasActiveState: true,
                    active: true
                })
            }
            // The parameter panels live on the camera control screen, under this one.
            CommandButton {
                objectName: "ExposureModePopup"
                commandObject: CommandBase {
                    text: panelTr.txt("ExposureModePopup", "Exposure\nMode\nPopup")
                    executionEnabled: false
                }
            }
            CommandButton {
                objectName: "AutoWhiteBalancePopup"
                commandObject: CommandBase {
                    text: panelTr.txt("AutoWhiteBalancePopup", "Auto\nWhite\nBalance\nPopup")
                    executionEnabled: false
                }
            }
            CommandButton {
                objectName: "CameraSettingsTable"
                commandObject: CommandBase {
                    text: panelTr.txt("CameraSettingsTable", "Camera\nSettings\nTable")
                    executionEnabled: screen.manager !== null
                    function run() {
                        running = false
                        screen.manager.show(screen.tableKey, {})
                    }
                }
            }
        }
    }
    Item {
        id: tableArea
        x: frame.rasterWidth + 20
        width: parent.width - 2 * frame.rasterWidth - 40
        height: parent.height
        Text {
            id: title
            objectName: "caption"
            text: screen.caption
            color: "white"
            font.pixelSize: 28
            x: 20; y: 10
        }
        ProfilesTable {
            id: table
            x: 20
            y: title.y + title.height + 10
            width: parent.width - 40
            height: parent.height - y - 20
            rows: screen.profileRows
            tabText: tr.txt("TxtSettingsProfiles", " Profiles")
            onSelected: screen.selectRow(row)
            onEditRequested: Logic.editName(profile, screen.ui, screen.texts)
            onDuplicateRequested: Logic.duplicate(screen.profiles, row, screen.ui, screen.texts)
            onRemoveRequested: Logic.remove(screen.profiles, row, profile)
        }
    }
}
