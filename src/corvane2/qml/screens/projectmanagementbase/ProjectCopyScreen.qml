import QtQuick 2.15
import Tavrin.Shared.FileIO 1.0
import screens.screens 1.0
import "../../utils"
import "../../projectmanagement"

// What the import and export screens share: a copy of project folders with its progress, a
// cancel that pauses and asks, and an end that is completion, cancellation or failure. A
// failed copy (a pulled drive, a full disk) ends with its message and code, never as done.
ScreenBase {
    id: screen

    property var screens: screenManager
    property var messageBox: MessageBox
    readonly property var codes: typeof merivane !== "undefined" && merivane
                                 ? merivane.errorCodeHelper : null
    property string label: ""
    property string projectsText: ""
    property string failedText: ""
    property string failedCaption: ""
    property int copyError: 0
    readonly property alias copier: copier
    readonly property bool copying: copier.state !== FileCopyController.StateIdle
    readonly property real progress: copier.totalBytes > 0
                                     ? Math.floor(copier.processedBytes * 100 / copier.totalBytes) : 0

    signal completed()
    signal cancelled()

    Translator { id: trPanel; translationClassName: "Tavrin.Merivane.App.ProjectImportCommandPanel" }

    cacheable: false

    function cancelCopy() {
        copier.pause()
        messageBox.question(trPanel.msg("MsgAbortProjectImport", "Do you really want to cancel import?"),
                            trPanel.msg("MsgAbortProjectImportCaption", "Confirmation required"),
                            function(answer) {
                                // The screen closes once the copy reports its cancellation.
                                if (answer === MessageBox.Action.Yes) {
                                    copier.abort()
                                } else {
                                    copier.resume()
                                }
                            })
    }

    function isLocked() { return copying }

    FileCopyController {
        id: copier
        onOperationCompleted: screen.completed()
        onOperationCanceled: screen.cancelled()
        onErrorOccurred: if (screen.copyError === 0) screen.copyError = errorCode
        onOperationFailed: {
            var code = screen.codes ? screen.codes.fileCopyErrorCode(screen.copyError) : null
            screen.messageBox.error(screen.failedText, screen.failedCaption,
                                    function() { screen.screens.close() },
                                    { errorCode: code ? code.errorCode : 0 })
        }
    }

    CopyProgressForm {
        anchors.fill: parent
        label: screen.label
        projects: screen.projectsText
        progress: screen.progress
        cancelVisible: screen.copying
        cancelText: trPanel.txt("TxtButtonCancel", "Cancel")
        onCancelClicked: screen.cancelCopy()
    }
}
