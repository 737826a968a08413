import QtQuick 2.15
import Tavrin.Application 1.0
import screens.screens 1.0
import "../../utils"
import "../../controls" as Controls
import "../../projectmanagement"
import "../../commandobjects/CommandTexts.js" as CommandTexts

// Exports the selected projects with the viewer program into the folder picked on the drive;
// the distributor does the work in a thread of its own and says which project it is on.
ScreenBase {
    id: screen

    property var projectPaths: []
    property var projectNames: []
    property string destinationPath: ""
    property var screens: screenManager
    property var messageBox: MessageBox
    property string currentProject: ""
    property int progress: 0
    property bool running: false
    property bool waitingForInterruption: false
    readonly property alias distributor: distributor

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ExportToSildraScreen" }
    Translator { id: trForm; translationClassName: "Tavrin.Merivane.App.ExportToSildraScreenForm" }
    Translator { id: trPanel; translationClassName: "Tavrin.Merivane.App.ExportToSildraCommandPanel" }

    caption: tr.txt("TxtCaption", "Project Export To Sildra")
    cacheable: false

    function list(value) {
        var names = []
        if (value === undefined || value === null)
            return names
        if (typeof value === "string")
            return value === "" ? names : [value]
        for (var i = 0; i < value.length; ++i)
            names.push(String(value[i]))
        return names
    }

    function init() {
        if (running)
            return
        running = true
        distributor.projectsPaths = list(projectPaths)
        distributor.destination = destinationPath
        distributor.distribute()
    }

    function isLocked() { return running }

    function cancelExport() {
        messageBox.question(trPanel.msg("MsgAbortExportToSildra", "Do you really want to cancel export?"),
                            trPanel.msg("MsgAbortExportToSildraCaption", "Confirmation required"),
                            function(answer) {
                                if (answer === MessageBox.Action.Yes && screen.running) {
                                    screen.waitingForInterruption = true
                                    distributor.interrupt()
                                }
                            })
    }

    function finish(successful, errorCode) {
        running = false
        waitingForInterruption = false
        var names = CommandTexts.quoted(list(projectNames))
        var close = function() { screen.screens.close() }
        if (successful) {
            messageBox.info(tr.msg("SildraExportedMsg",
                                   "Project exported to Sildra. Close this dialog and then you can safely remove USB stick")
                            + ": " + names, tr.msg("SildraExportedCaption", "Project Exported"), close)
        } else if (distributor.interrupted) {
            messageBox.info(tr.msg("SildraExportCancMsg",
                                   "Project export to Sildra interrupted. Close this dialog and then you can safely remove USB stick"),
                            tr.msg("SildraExportCancCaption", "Project export cancelled"), close)
        } else {
            messageBox.error(tr.msg("SildraExportFailMsg", "Project export to Sildra failed") + ": " + names,
                             tr.msg("SildraExportFailCaption", "Project export failed"), close,
                             { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }

    SildraDistributor {
        id: distributor
        onStarting: screen.currentProject = projectName
        onProgressChanged: screen.progress = progress
        onFinished: screen.finish(successful, errorCode)
    }

    CopyProgressForm {
        anchors.fill: parent
        label: trForm.txt("TxtProjectSelectedForExport", "Selected project:")
        projects: screen.currentProject
        progress: screen.progress
        cancelVisible: screen.running && !screen.waitingForInterruption
        cancelText: trPanel.txt("TxtButtonCancel", "Cancel")
        onCancelClicked: screen.cancelExport()
    }

    Rectangle {
        objectName: "interruptionWait"
        anchors.fill: parent
        visible: screen.waitingForInterruption
        color: "#A0000000"
        z: 3
        Controls.WaitingAnimation {
            anchors.fill: parent
            color: "transparent"
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.verticalCenter
                      bottomMargin: 90 }
            color: "white"
            font.pixelSize: 26
            text: trForm.txt("TxtProjectExportInterrupted", "Waiting for the process interruption...")
        }
        MouseArea { anchors.fill: parent }
    }
}
