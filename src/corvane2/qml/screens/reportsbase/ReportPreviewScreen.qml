import QtQuick 2.15
import Tavrin.Reporting 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0 as VelkControls
import "../../controls" as Controls
import "../../utils"

// The report of the active inspection, structure or project: the operator chooses its chapters
// in the set-up frame and creates the PDF document in the project's documents.
ScreenBase {
    id: screen

    property var dbObject
    property var screens: screenManager
    property var messageBox: MessageBox
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property alias configurator: configurator
    readonly property alias generator: generator
    readonly property alias frame: frame
    readonly property bool generating: generator.state !== ReportGenerator.StateIdle
    // The document of the last run, for the operator's message.
    property string documentFile: ""
    property bool _awaiting: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ReportPreviewScreen" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.ReportPreviewCommandPanel" }
    FileSystemHelper { id: files }

    caption: tr.txt("TxtCaption", "Report Preview")
    cacheable: false

    function projectPath() {
        var state = _merivane ? _merivane.appStateData : null
        if (dbObject && dbObject.valid)
            return dbObject.queryProjectPath()
        return state && state.activeProject.valid ? state.activeProject.queryProjectPath() : ""
    }

    function init() {
        if (dbObject && dbObject.valid)
            configurator.autoSelectObjectsFromObject(dbObject)
        frame.reportConfigurator = configurator
    }

    function createDocument() {
        var folder = projectPath()
        if (folder === "") {
            messageBox.error(tr.msg("NoProjectMessage", "No project is open."),
                             tr.msg("NoProjectCaption", "Report not created"))
            return
        }
        documentFile = files.generateReportFileName(folder, "")
        // A report already there stays: the new one is named apart ("Sim 1 (2).pdf").
        var stem = documentFile.slice(0, documentFile.length - 4)
        for (var copy = 2; files.fileExists(documentFile); ++copy)
            documentFile = stem + " (" + copy + ").pdf"
        // A project copied without its empty documents folder gets it back.
        files.createDirectory(files.extractPath(documentFile))
        configurator.outputType = ReportConfigurator.OutputTypePDF
        configurator.fileName = documentFile
        _awaiting = true
        generator.run()
        // A configuration that makes no report starts no run and sends nothing.
        Qt.callLater(function() {
            if (screen._awaiting && !screen.generating) {
                screen._awaiting = false
                screen.messageBox.warning(tr.msg("ReportingNothingToPrint", "Nothing to print selected"),
                                          tr.msg("ReportingNothingToPrintNotification", "Notification"))
            }
        })
    }

    ReportConfigurator { id: configurator }
    ReportGenerator {
        id: generator
        reportConfigurator: configurator
        onStateChanged: if (state !== ReportGenerator.StateIdle) screen._awaiting = false
        onOutputReady: {
            screen._awaiting = false
            if (fileList.length === 0) {
                screen.messageBox.warning(tr.msg("ReportingNothingToPrint", "Nothing to print selected"),
                                          tr.msg("ReportingNothingToPrintNotification", "Notification"))
                return
            }
            // Where it lies, as the unit names the place.
            screen.messageBox.info(tr.msg("ReportCreatedMessage", "Report document created: ")
                                   + files.unitPath(screen.documentFile),
                                   tr.msg("ReportCreatedCaption", "Report created"))
        }
        onOperationCancelled: {
            screen._awaiting = false
            screen.messageBox.info(tr.msg("ReportingCanceled", "Report process cancelled"),
                                   tr.msg("ReportingCanceledNotification", "Notification"))
        }
        onErrorOccurred: {
            screen._awaiting = false
            var helper = screen._merivane ? screen._merivane.translationHelper : null
            screen.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                    tr.msg("ReportingErrorCaption", "Report not created"),
                                    null, { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }

    CommandBase {
        id: createDocumentCommand
        text: trPanel.txt("TxtBtnCreateDocument", "Create document")
        icon: typeof design !== "undefined" ? design.icons.printToDocument : null
        executionEnabled: !screen.generating
        function run() {
            running = false
            screen.createDocument()
        }
    }
    CommandBase {
        id: cancelOperationCommand
        text: trPanel.txt("TxtBtnCancelOperation", "Cancel Operation")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        available: screen.generating
        executionEnabled: screen.generating
        function run() {
            running = false
            generator.cancel()
        }
    }

    VelkControls.CommandPanelBase {
        id: panel
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: "white"

            ReportSetupFrame {
                id: frame
                objectName: "reportSetupFrame"
                anchors.fill: parent
                enabled: !screen.generating
            }
            Controls.WaitingAnimation {
                anchors.fill: parent
                visible: screen.generating
            }
        }

        Column {
            parent: panel.leftPanel
            VelkControls.CommandButton {
                objectName: "createDocumentButton"
                commandObject: createDocumentCommand
            }
            VelkControls.CommandButton {
                objectName: "cancelOperationButton"
                commandObject: cancelOperationCommand
                alwaysVisible: false
            }
        }
    }
}
