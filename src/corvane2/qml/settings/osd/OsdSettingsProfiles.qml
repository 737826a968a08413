import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"

// The overlay profiles: a table of the profiles with edit, duplicate and delete, the current one
// chosen by a tap. Changes of the overlay go through the profile saver's question before another
// profile is loaded and before the screen is left by home, menu, back or its profiles button.
ScreenBase {
    id: screen

    property var profiles: typeof VideoOverlayProfiles !== "undefined" ? VideoOverlayProfiles : null
    property var profileSaver: typeof OsdProfileSaver !== "undefined" ? OsdProfileSaver : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    // The table's rows: the model itself, or a list of profiles.
    property var profileRows: profiles
    readonly property alias table: table
    readonly property alias commandPanel: frame
    readonly property string tableKey: "OsdSettings::OsdSettingsTableScreen"

    _key: "OsdSettings::OsdSettingsProfilesScreen"
    caption: tr.txt("TxtCaption", "OSD Settings Profiles")
             + (profiles && profiles.currentProfile ? " / " + profiles.currentProfile.caption : "")

    // The names the profile files take.
    property RegularExpressionValidator nameValidator: RegularExpressionValidator {
        regularExpression: Validators.profileName
    }

    function enter() {
        if (profiles)
            table.currentIndex = profiles.currentProfileIndex
    }
    function leave() {
        _showWaiting(false)
    }

    function _showWaiting(visible) {
        if (waitingBox)
            waitingBox.visible = visible
    }
    // Unsaved changes first; the saver goes on at once when there are none.
    function _afterSaving(next) {
        if (profileSaver)
            profileSaver.saveOnLeave(next)
        else
            next()
    }
    function selectRow(row) {
        if (!profiles || row === profiles.currentProfileIndex)
            return
        table.currentIndex = row
        _afterSaving(function() {
            screen._showWaiting(true)
            if (!screen.profiles.setCurrentProfileByIndex(row))
                screen._showWaiting(false)
        })
    }
    function editName(profile) {
        if (!profile || profile.readonly || !screens)
            return
        screens.show("Input::ValueInputScreen", {
            caption: tr.txt("TxtSettingsProfilesInputForm", "Input Form"),
            text: tr.txt("TxtSettingsProfilesProfileName", " Profile Name:"),
            defaultValue: profile.caption,
            validator: nameValidator,
            screenCallback: function(name) { screen.rename(profile, name) }
        })
    }
    // False for no name or one the file cannot take; the profile keeps its caption.
    function rename(profile, name) {
        if (name === undefined || name === null)
            return false
        var text = String(name).trim()
        if (!Validators.isProfileName(text))
            return false
        if (text === profile.caption)
            return true
        profile.caption = text
        return profile.caption === text
    }
    function duplicate(row) {
        if (profiles)
            profiles.clone(row)
    }
    function remove(row, profile) {
        if (profiles && profile && !profile.readonly)
            profiles.remove(row)
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.OsdSettingsProfiles" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.OsdSettingsPreviewScreen" }
    Connections {
        target: screen.profiles
        ignoreUnknownSignals: true
        function onProfileLoaded() { screen._showWaiting(false) }
        function onCurrentProfileChanged() {
            if (screen.profiles)
                table.currentIndex = screen.profiles.currentProfileIndex
        }
    }

    // A command of the frame that leaves this screen: the saver's question first.
    component LeavingCommand: CommandBase {
        id: leaving
        property var target: null
        text: target ? target.text : ""
        icon: target ? target.icon : null
        executionEnabled: target !== null && target.enabled && target.executionEnabled
        function run() {
            running = false
            var next = target
            screen._afterSaving(function() { next.execute() })
        }
    }
    LeavingCommand { id: leaveHome; target: globalCommands.goToHome }
    LeavingCommand { id: leaveMenu; target: globalCommands.toggleDashboardMenu }
    LeavingCommand { id: leaveBack; target: globalCommands.goBack }
    LeavingCommand {
        id: closeProfiles
        text: panelTr.txt("OsdSettingsProfiles", "Osd Settings Profiles")
        icon: null
        hasActiveState: true
        active: true
        target: CommandBase {
            function run() {
                running = false
                if (screen.screens)
                    screen.screens.close()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    CommandPanelBase {
        id: frame

        Component.onCompleted: {
            homeButton.commandObject = leaveHome
            menuButton.commandObject = leaveMenu
            backButton.commandObject = leaveBack
        }

        Column {
            parent: frame.leftPanel
            CommandButton {
                objectName: "profilesButton"
                commandObject: closeProfiles
            }
        }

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
        ProfilesTable {
            id: table
            x: title.x
            y: title.y + title.height + 10
            width: title.width
            height: parent.height - y - 20
            rows: screen.profileRows
            tabText: tr.txt("TxtSettingsProfiles", " Profiles")
            onSelected: screen.selectRow(row)
            onEditRequested: screen.editName(profile)
            onDuplicateRequested: screen.duplicate(row)
            onRemoveRequested: screen.remove(row, profile)
        }
    }
}
