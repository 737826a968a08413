import QtQuick 2.15
import QtQuick.Controls 2.15
import screens.screens 1.0
import velk.controls 1.0 as Controls
import "../../utils"

// "UpdateSettings::ShowReleaseNotesScreen": the release notes of one package as plain text.
ScreenBase {
    id: screen

    property int usedIndex: 0
    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var packages: velk && velk.updateDownloader ? velk.updateDownloader.packages : []
    readonly property string notes: usedIndex >= 0 && usedIndex < packages.length
                                    ? String(packages[usedIndex].ReleaseNote) : ""

    caption: tr.txt("TxtCaptionShowReleaseNotes", "Release Notes")
    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ShowReleaseNotesScreen" }

    // The screen below stays in sight, dimmed, under a command panel without its buttons; none
    // of the buttons below takes a tap meanwhile.
    Controls.CommandPanelBase {
        id: commandPanel
        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = false
            helpButton.visible = false
        }
    }
    Rectangle {
        objectName: "dimmedBelow"
        anchors.fill: parent
        color: "#b0000000"
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 40
        color: "white"
        Flickable {
            anchors.fill: parent
            anchors.margins: 20
            anchors.bottomMargin: 80
            contentHeight: notesText.height
            clip: true
            Text {
                id: notesText
                objectName: "releaseNotes"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 20
                text: screen.notes
            }
        }
        Button {
            objectName: "closeButton"
            anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
            font.pixelSize: 20
            text: tr.txt("TxtCloseReleaseNotes", "Close")
            onClicked: if (typeof screenManager !== "undefined") screenManager.close()
        }
    }
}
