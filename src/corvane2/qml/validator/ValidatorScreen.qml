import QtQuick 2.15
import QtQuick.Controls 1.4
import Tavrin.Validator 1.0
import screens.screens 1.0
import "../utils"

// Checks the open project against a rule file that fits its job and shows the log in a
// monospaced font. A run goes on off the screens' thread and shows its log when done; the runner
// keeps the log for the project report.
ScreenBase {
    id: screen

    property string logText: ""
    property var files: []
    property bool _listing: false
    // The run whose log the screen waits for; a log of an earlier one is not shown.
    property int _run: 0
    readonly property string hint: tr.txt("TxtSelectFileHint",
        "Select a new file with validation rules or if the selection is correct, refresh validation.")
    readonly property alias fileList: fileList
    readonly property alias commandPanel: commandPanel

    caption: tr.txt("TxtCaption", "Project Validation")

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ValidatorScreen" }

    function enter() {
        _listing = true
        files = ValidatorRunner.getListOfValidationFiles()
        fileList.currentIndex = files.length > 0 ? 0 : -1
        _listing = false
        _run = ValidatorRunner.startValidation("")
    }

    function showLog(text) {
        logText = text !== "" ? text : hint
        flick.contentY = 0
    }

    function runSelected() {
        if (fileList.currentIndex < 0 || fileList.currentIndex >= files.length)
            return
        _run = ValidatorRunner.startValidation(files[fileList.currentIndex])
    }

    Connections {
        target: ValidatorRunner
        function onValidationFinished(run, log) {
            if (run === screen._run)
                screen.showLog(log)
        }
    }

    ValidatorCommandPanel {
        id: commandPanel
        anchors.fill: parent
        refreshEnabled: screen.files.length > 0
        onRefreshClicked: screen.runSelected()

        Flickable {
            id: flick
            // From the screen's left edge, under the empty left column, to the right column,
            // not under it: the drop-down's end stays visible.
            anchors { fill: parent; leftMargin: -commandPanel.leftPanel.width }
            clip: true
            contentWidth: width
            contentHeight: Math.max(logView.height + fileRow.height + 60, commandPanel.height)

            Column {
                width: flick.width

                Row {
                    id: fileRow
                    width: parent.width
                    height: 48

                    Text {
                        width: parent.width / 5
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        color: "white"
                        text: tr.txt("TxtValidationFile", "Validation file: ")
                    }
                    ComboBox {
                        id: fileList
                        objectName: "validationFileList"
                        width: parent.width * 4 / 5
                        height: parent.height
                        model: screen.files
                        onCurrentIndexChanged: {
                            if (!screen._listing)
                                screen.runSelected()
                        }
                    }
                }

                Rectangle { width: parent.width; height: 2; color: "black" }

                Rectangle {
                    width: parent.width
                    height: logView.height
                    color: "white"

                    Text {
                        id: logView
                        objectName: "validationLog"
                        width: parent.width
                        text: screen.logText
                        textFormat: Text.PlainText
                        font.family: "Courier"
                        font.pointSize: 11
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }
                }
            }
        }
    }
}
