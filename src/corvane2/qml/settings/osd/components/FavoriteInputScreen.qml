import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import "../../../utils"
import "../OsdSettingsLogic.js" as Logic

// Several lines of one favourite. The result is the lines joined by line breaks, or nothing on
// cancel.
ScreenBase {
    id: screen

    property var screens: screenManager
    property int lineCount: 1
    // The lines to start with: a favourite's, or the prompt of a new one.
    property var initialLines: []

    readonly property int shownLines: Math.max(1, Math.min(Logic.maxFreeTextLines, lineCount))
    readonly property alias lineRepeater: lineRepeater

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsTabs" }

    function line(index) { return lineRepeater.itemAt(index).input.text }
    function setLine(index, text) { lineRepeater.itemAt(index).input.text = text }

    function lines() {
        var shown = []
        for (var i = 0; i < shownLines; ++i)
            shown.push(line(i))
        return shown
    }

    function enter() {
        for (var i = 0; i < shownLines; ++i)
            setLine(i, i < initialLines.length ? initialLines[i] : "")
        lineRepeater.itemAt(0).input.forceActiveFocus()
    }

    function accept() {
        result = Logic.joinFavorite(lines())
        screens.close()
    }

    function cancel() {
        result = undefined
        screens.close()
    }

    Column {
        x: 20
        y: 20
        spacing: 4
        Text { color: "white"; font.pixelSize: 18; font.bold: true; text: screen.caption }
        Repeater {
            id: lineRepeater
            model: screen.shownLines
            Row {
                property alias input: input
                spacing: 8
                Text {
                    width: 180
                    color: "white"
                    text: tr.txt("TxtOsdSettingsTableFreeTextInputLabel" + (index + 1),
                                 " Free Text line " + (index + 1) + ":")
                }
                TextInput {
                    id: input
                    width: 54 * 13
                    height: 28
                    maximumLength: Logic.columnCount
                    color: "white"
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 18
                    Rectangle { anchors.fill: parent; z: -1; color: "#404040" }
                }
            }
        }
    }

    Column {
        anchors { right: parent.right; top: parent.top; margins: 20 }
        spacing: 8
        CommandButton {
            objectName: "okButton"
            enabled: true
            text: tr.txt("TxtOk", "Ok")
            onClicked: screen.accept()
        }
        CommandButton {
            objectName: "cancelButton"
            enabled: true
            text: tr.txt("TxtCancel", "Cancel")
            onClicked: screen.cancel()
        }
    }
}
