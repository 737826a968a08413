import QtQuick 2.15
import QtQuick.Controls 2.15
import screens.screens 1.0
import "../../../utils"
import "CameraProfilesLogic.js" as Logic

// The camera profiles: a table of the profiles with edit, duplicate and delete, the current
// one chosen by a tap; unsaved changes are saved or dropped before another one is chosen.
ScreenBase {
    id: screen

    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    // How the screen asks; the shell's message box and input screen unless replaced.
    property var ui: defaultUi
    // The table's rows: the model itself, or a list of profiles.
    property var profileRows: profiles
    property var onReturn: null
    readonly property alias table: table

    readonly property var texts: ({
        questionDefault: tr.txt("TxtProfileSaveQuestionText1",
                                "Do you want to save the changes occurred to the default Camera settings?"),
        questionCurrent: tr.txt("TxtProfileSaveQuestionText2",
                                "Do you want to save the changes on the current Camera profile?"),
        caption: tr.txt("TxtProfileSaveQuestionText3", "Profile saving"),
        inputCaption: tr.txt("TxtSettingsProfilesInputForm", "Input Form"),
        inputText: tr.txt("TxtSettingsProfilesProfileName", " Profile Name:")
    })
    readonly property var leaveTexts: ({
        questionDefault: tr.txt("TxtOpticalSettingsQsSaveDefProf",
                                "Do you want to save the changes occurred to the default Camera settings?"),
        questionCurrent: tr.txt("TxtOpticalSettingsQsSaveProf",
                                "Do you want to save the changes on the current Camera profile?"),
        caption: tr.txt("TxtOpticalSettingsProfilesSaving", "Profile saving"),
        inputCaption: tr.txt("TxtOpticalSettingsProfilesInputForm", "Input Form"),
        inputText: tr.txt("TxtOpticalSettingsProfilesCameraProfileName", "CAMERA Profile Name:")
    })
    _key: "CameraSettings::CameraSettingsProfilesScreen"
    caption: tr.txt("TxtCaption", "Camera Settings")
             + (profiles && profiles.currentCameraProfile
                ? " / " + profiles.currentCameraProfile.caption : "")

    // 1 to 54 characters; the profile files take the same names.
    property RegularExpressionValidator nameValidator: RegularExpressionValidator {
        regularExpression: /^(?!\.)(?!.*\.\.)[^\/\\\x00-\x1f\x7f-\x9f]{1,54}$/
    }

    function enter() {
        if (profiles)
            table.currentIndex = profiles.currentCameraProfileIndex
    }
    function leave(done) {
        Logic.saveOnLeave(profiles, ui, leaveTexts, function() {
            ui.showWaiting(false)
            if (screen.onReturn)
                screen.onReturn()
            if (done)
                done()
        })
    }
    function selectRow(row) {
        table.currentIndex = row
        Logic.selectRow(profiles, row, ui, texts)
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraSettings" }
    Translator { id: tableTr; translationClassName: "Tavrin.Merivane.App.OsdSettings.ProfilesTable" }
    CameraProfilesUi { id: defaultUi; validator: screen.nameValidator }
    Connections {
        target: screen.profiles
        ignoreUnknownSignals: true
        function onProfileLoaded() { screen.ui.showWaiting(false) }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Text {
        id: title
        objectName: "caption"
        text: screen.caption
        color: "white"
        font.pixelSize: 28
        x: 20; y: 10
    }
    TabBar {
        id: tabs
        y: title.y + title.height + 10
        x: 20
        TabButton { text: tr.txt("TxtSettingsProfiles", " Profiles") }
        Repeater { model: 6; TabButton { text: "" } }
    }
    Row {
        id: header
        x: 20
        y: tabs.y + tabs.height + 10
        spacing: 20
        Text { width: 400; color: "white"; text: tableTr.txt("LabelName", "name") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelEditCommand", "edit") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelDuplicateCommand", "duplicate") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelDeleteCommand", "delete") }
    }
    ListView {
        id: table
        objectName: "profileTable"
        x: 20
        y: header.y + header.height + 10
        width: parent.width - 40
        height: parent.height - y - 20
        clip: true
        model: screen.profileRows
        delegate: Row {
            id: row
            objectName: "profileRow" + index
            spacing: 20
            height: 60
            readonly property var profile: typeof display !== "undefined" ? display : modelData
            Rectangle {
                width: 400; height: 56
                color: ListView.isCurrentItem ? "#2060a0" : "#303030"
                Text { anchors.centerIn: parent; color: "white"; text: row.profile ? row.profile.caption : "" }
                MouseArea { anchors.fill: parent; onClicked: screen.selectRow(index) }
            }
            Button {
                objectName: "edit"; width: 100; text: "\u270e"
                enabled: row.profile && !row.profile.readonly
                onClicked: Logic.editName(row.profile, screen.ui, screen.texts)
            }
            Button {
                objectName: "duplicate"; width: 100; text: "\u2398"
                onClicked: Logic.duplicate(screen.profiles, index)
            }
            Button {
                objectName: "delete"; width: 100; text: "\u2716"
                enabled: row.profile && !row.profile.readonly
                onClicked: Logic.remove(screen.profiles, index, row.profile)
            }
        }
    }
}
