import QtQuick 2.15
import Tavrin.Reporting 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import "../../utils"

// The as-built plan's report: SVG pages for the preview, a PDF document in the project or a PDF
// for the drive. The plan file name is the operator's text: it is made a plain file name and the
// document stays in the project's documents.
Item {
    id: generatorItem

    property var planModel: null
    property var messageBox: MessageBox
    property var screens: screenManager
    property string projectPath: ""
    property string projectName: ""
    property var previewFiles: []
    property string reportFile: ""
    // "preview", "document" or "usb": what the running report is for.
    property string purpose: ""
    readonly property alias configurator: configurator
    readonly property alias generator: generator
    readonly property bool idle: generator.state === ReportGenerator.StateIdle
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null

    signal documentReady(string file)
    signal usbFileReady(string file)

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PlanPreviewReportGen" }
    FileSystemHelper { id: files }

    function configure() {
        configurator.outputType = ReportConfigurator.OutputTypeSVG
        configurator.pipeInspectionProtocolIncluded = true
        configurator.inspectionSummaryIncluded = true
        var state = _merivane ? _merivane.appStateData : null
        if (state)
            configurator.companyHeaderText = state.companyHeaderText
        if (planModel)
            configurator.sectionTypeColorPaletteMap = planModel.getLabelToColorPaletteMap()
    }

    // Nothing but the as-built plan.
    function onlyAsBuiltPlan() {
        configurator.projectInformationIncluded = false
        configurator.tableOfContentsIncluded = false
        configurator.pipeInspectionProtocolIncluded = false
        configurator.defectInformationIncluded = false
        configurator.dataLegendIncluded = false
        configurator.inspectionSummaryIncluded = false
        configurator.validatorDataIncluded = false
        configurator.inclinationProtocol = ReportConfigurator.NoInclinationProtocol
        configurator.pipeInspectionPhotosPerPage = ReportConfigurator.PhotosPerPage0
        configurator.data3DIncluded = true
    }

    function deletePreviewFiles() {
        if (previewFiles.length > 0)
            files.deleteFiles(previewFiles, true)
        previewFiles = []
    }

    // A preview asked for while a report runs (the options accepted meanwhile) is made after it:
    // the running report keeps its purpose and its files.
    property bool _previewWanted: false
    onIdleChanged: {
        if (idle && _previewWanted)
            Qt.callLater(_runWantedPreview)
    }
    function _runWantedPreview() {
        if (_previewWanted && idle)
            runPreview()
    }

    function runPreview() {
        if (!idle) {
            _previewWanted = true
            return
        }
        _previewWanted = false
        deletePreviewFiles()
        var folder = files.uniqueTempDirPath()
        if (folder === "")
            return
        purpose = "preview"
        configurator.outputType = ReportConfigurator.OutputTypeSVG
        configurator.fileName = files.buildAbsoluteFileName(folder, "preview.svg")
        generator.run()
    }

    // The document's name from the plan file name of the options: a plain name in the project's
    // documents, or "As Built Plan".
    function documentFileName() {
        var name = planModel ? String(planModel.getPlanFileName()) : ""
        name = files.getValidFileSystemName(name)
        if (name.trim() === "")
            name = "As Built Plan"
        var file = files.generateReportFileName(projectPath, name)
        var folder = files.extractPath(file)
        var expected = files.extractPath(files.generateReportFileName(projectPath, "x"))
        return folder === expected && file.indexOf(projectPath) === 0 ? file : ""
    }

    function printToDocument() {
        var file = documentFileName()
        if (file === "") {
            messageBox.error(tr.msg("AsBuiltPlanFileNameRefused", "The plan file name cannot be used"),
                             tr.msg("AsBuiltPlanFileNameRefusedCaption", "Plan not created"))
            return
        }
        if (files.fileExists(file)) {
            messageBox.question(tr.msg("AsBuiltPlanFileExistMessagePart1",
                                       "Do you want to overwrite an existing report file?\nCurrent file name: ")
                                + files.fileNameFromFilePath(file) + "\n"
                                + tr.msg("AsBuiltPlanFileExistMessagePart2",
                                         "The output file name can be changed in 'As built plan options'"),
                                tr.msg("AsBuiltPlanFileExistCaption", "File already exists"),
                                function(answer) {
                                    if (answer === MessageBox.Action.Yes)
                                        generatorItem.generatePdf(file, "document")
                                })
            return
        }
        generatePdf(file, "document")
    }

    function printToUsb() {
        var name = files.getValidFileSystemName("As_built_plan_" + projectName)
        generatePdf(files.generateReportFileName(projectPath, name), "usb")
    }

    function generatePdf(file, why) {
        deletePreviewFiles()
        // A project copied without its empty documents folder gets it back.
        files.createDirectory(files.extractPath(file))
        reportFile = file
        purpose = why
        configurator.outputType = ReportConfigurator.OutputTypePDF
        configurator.fileName = file
        generator.run()
    }

    function cancel() {
        _previewWanted = false
        generator.cancel()
    }

    ReportConfigurator { id: configurator }
    ReportGenerator {
        id: generator
        reportConfigurator: configurator
        onOutputReady: {
            if (fileList.length === 0) {
                generatorItem.messageBox.info(tr.msg("ReportingNothingToPrint", "Nothing to print selected"),
                                              tr.msg("ReportingNothingToPrintNotification", "Notification"))
                return
            }
            if (generatorItem.purpose === "preview") {
                var list = []
                for (var i = 0; i < fileList.length; ++i)
                    list.push(String(fileList[i]))
                generatorItem.previewFiles = list
            } else if (generatorItem.purpose === "usb") {
                // The screen stays: its export copies the file to the drive.
                generatorItem.usbFileReady(generatorItem.reportFile)
            } else {
                // The screen closes with its document.
                generatorItem._previewWanted = false
                generatorItem.documentReady(generatorItem.reportFile)
            }
        }
        onOperationCancelled: generatorItem.messageBox.info(
                                  tr.msg("ReportingCanceled", "Report process cancelled"),
                                  tr.msg("ReportingCanceledNotification", "Notification"))
        onErrorOccurred: {
            generatorItem.deletePreviewFiles()
            var helper = generatorItem._merivane ? generatorItem._merivane.translationHelper : null
            generatorItem.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                           tr.msg("ReportingErrorCaption", "Error"), null,
                                           { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }
}
