import QtQuick 2.15
import Tavrin.Shared.FileIO 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import "../../utils"
import "../../projectmanagement"

// Copies the plan's PDF into the folder picked on the drive, with its progress.
ScreenBase {
    id: screen

    property string destinationPath: ""
    property string reportFile: ""
    property var screens: screenManager
    property var messageBox: MessageBox
    readonly property var codes: typeof merivane !== "undefined" && merivane
                                 ? merivane.errorCodeHelper : null
    property int copyError: 0
    readonly property alias copier: copier
    readonly property bool copying: copier.state !== FileCopyController.StateIdle

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PlanExportScreen" }
    FileSystemHelper { id: files }

    caption: tr.txt("TxtCaption", "As built plan Export")
    cacheable: false

    // One file in the controller's own thread, with its progress and its end signalled (the
    // plain file copy signals nothing).
    function init() {
        copier.copyDatabaseFile(reportFile, files.buildAbsoluteFileName(destinationPath,
                                                                 files.fileNameFromFilePath(reportFile)))
    }

    function isLocked() { return copying }

    FileCopyController {
        id: copier
        onOperationCompleted: screen.messageBox.info(
                                  tr.msg("PlanExportedMessage",
                                         "As built plan exported. Close this dialog and then you can safely remove USB stick."),
                                  tr.msg("PlanExportedTitle", "As built plan Exported"),
                                  function() { screen.screens.close() })
        onOperationCanceled: screen.messageBox.info(
                                 tr.msg("PlanExportCanceledMessage", "As built plan export canceled."),
                                 tr.msg("PlanExportCanceledTitle", "As built plan Export Canceled"),
                                 function() { screen.screens.close() })
        onErrorOccurred: if (screen.copyError === 0) screen.copyError = errorCode
        onOperationFailed: {
            var code = screen.codes ? screen.codes.fileCopyErrorCode(screen.copyError) : null
            screen.messageBox.error(tr.msg("PlanExportFailedMessage", "As built plan export failed."),
                                    tr.msg("PlanExportFailedTitle", "As built plan Export Failed"),
                                    function() { screen.screens.close() },
                                    { errorCode: code ? code.errorCode : 0 })
        }
    }

    CopyProgressForm {
        anchors.fill: parent
        label: tr.txt("TxtPDFPlan", "Copying As built plan:")
        projects: screen.reportFile
        progress: copier.totalBytes > 0 ? Math.floor(copier.processedBytes * 100 / copier.totalBytes) : 0
        cancelVisible: false
    }
}
