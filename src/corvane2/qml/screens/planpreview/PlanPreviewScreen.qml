import QtQuick 2.15
import Tavrin.Reporting 1.0
import screens.screens 1.0
import "../../controls" as Controls
import "../../reports"
import "../../utils"

// The as-built plan of the active project: one page per 3D photo as a preview, its options
// (header data and legend colours of the page's photo), the legend profiles, and the plan as a
// PDF document in the project or on a drive.
ScreenBase {
    id: screen

    enum DocumentType { AsBuiltPlan = 1, RehabPlan = 2 }

    property int documentType: PlanPreviewScreen.AsBuiltPlan
    property var dbObject
    property var screens: screenManager
    property var messageBox: MessageBox
    property bool optionsShown: false
    readonly property alias planModel: planModel
    readonly property alias reportGenerator: reportGenerator
    readonly property alias pages: pages
    readonly property alias optionsList: optionsList
    readonly property alias colorPickerItem: colorPicker
    readonly property alias exportPlan: exportPlan
    readonly property bool pageZoomed: pages.currentItem ? pages.currentItem.zoomed === true : false
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PlanPreviewScreen" }

    caption: documentType === PlanPreviewScreen.RehabPlan
             ? tr.txt("TxtCaptionPlanPreviewRehab", "Plan Preview/Rehab plan")
             : tr.txt("TxtCaptionPlanPreviewAsBuilt", "Plan Preview/As built plan")
    cacheable: false

    function projectObject() {
        var state = _merivane ? _merivane.appStateData : null
        if (dbObject && dbObject.valid)
            return dbObject.queryProject()
        return state ? state.activeProject : null
    }

    function init() {
        var project = projectObject()
        if (project && project.valid) {
            reportGenerator.projectPath = project.queryProjectPath()
            reportGenerator.projectName = project.queryName()
        }
        reportGenerator.configure()
        if (dbObject && dbObject.valid)
            reportGenerator.configurator.autoSelectObjectsFromObject(dbObject)
        reportGenerator.onlyAsBuiltPlan()
        planModel.loadRecordsData()
        reportGenerator.configurator.sectionTypeColorPaletteMap = planModel.getLabelToColorPaletteMap()
        reportGenerator.runPreview()
    }

    function deinit() {
        var page = pages.currentItem
        if (page && page.zoomed)
            page.resetZoom(0, 0)
        reportGenerator.deletePreviewFiles()
    }

    function toggleOptions() {
        if (!optionsShown && planModel.rowCount() === 0) {
            messageBox.info(tr.msg("AsBuiltPlanLackOf3DDataMess",
                                   "Project does not contain 3D photo. Please take new 3D photo."),
                            tr.msg("AsBuiltPlanLackOf3DDataTitle", "No 3D photo"))
            optionsShown = false
            return
        }
        optionsShown = !optionsShown
    }

    function acceptOptions() {
        optionsShown = false
        planModel.storeData()
        reportGenerator.configurator.sectionTypeColorPaletteMap = planModel.getLabelToColorPaletteMap()
        reportGenerator.runPreview()
    }

    function cancelOptions() {
        optionsShown = false
        planModel.loadRecordsData()
    }

    function openPhotoTool(replacePage) {
        planModel.loadDefaultPipeColors()
        var properties = {
            state: "take3D2DPhoto",
            sectionTypeColorPaletteMap: planModel.getColorPaletteMap(),
            columnNameForPaletteMapping: planModel.getColumnNameForPaletteMapping(),
            screenCallback: function(result) { screen.photoTaken(result === true) }
        }
        if (replacePage)
            properties.fileIndex = pages.currentIndex
        screens.show("View3d::NodeSelectionScreen", properties)
    }

    function photoTaken(taken) {
        if (!taken) {
            planModel.resetRecordsData()
            return
        }
        planModel.storeData()
        planModel.loadRecordsData()
        reportGenerator.configurator.sectionTypeColorPaletteMap = planModel.getLabelToColorPaletteMap()
        reportGenerator.runPreview()
    }

    function openLegendProfiles() {
        screens.show("Reports::LegendProfilesSelectionScreen", {
            allLegendProfilesManager: builder.allLegendProfilesManager,
            singleProfileManager: builder.singleProfileManager,
            screenCallback: function() {
                planModel.loadRecordsData()
            }
        })
    }

    function exportToUsb(file) {
        exportPlan.reportFile = file
        exportPlan.execute()
    }

    LegendProfilesManagerBuilder { id: builder }
    AsBuiltPlanModel {
        id: planModel
        extendedList: true
        legendProfilesManager: builder.allLegendProfilesManager
        currentPlanIndex: Math.max(0, pages.currentIndex)
        onCurrentPlanIndexChanged: loadRecordsData()
    }
    PlanPreviewReportGenerator {
        id: reportGenerator
        planModel: planModel
        messageBox: screen.messageBox
        screens: screen.screens
        onDocumentReady: screen.screens.close()
        onUsbFileReady: screen.exportToUsb(file)
    }
    ExportPlan { id: exportPlan }

    PlanPreviewCommandPanel {
        id: panel
        anchors.fill: parent
        optionsShown: screen.optionsShown
        idle: reportGenerator.idle
        hasPhoto: planModel.rowCount() > 0 || optionsList.count > 0
        data3DIncluded: reportGenerator.configurator.data3DIncluded
        onOptionsToggled: screen.toggleOptions()
        onTakeNewPhoto: screen.openPhotoTool(false)
        onChangePhoto: screen.openPhotoTool(true)
        onLegendProfiles: screen.openLegendProfiles()
        onOptionsAccepted: screen.acceptOptions()
        onOptionsCancelled: screen.cancelOptions()
        onCreateDocument: reportGenerator.printToDocument()
        onPrintToUsb: reportGenerator.printToUsb()
        onAbortChanges: screen.screens.close()
        onCancelOperation: reportGenerator.cancel()

        Item {
            id: body
            anchors.fill: parent

            ListView {
                id: pages
                objectName: "planPages"
                anchors.fill: parent
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 200
                preferredHighlightBegin: 0
                preferredHighlightEnd: width
                clip: true
                visible: reportGenerator.idle
                model: reportGenerator.previewFiles
                delegate: PlanPreviewViewItem {
                    width: pages.width
                    height: pages.height
                    source: modelData
                }
            }
            // Without a 3D photo the page asks for one.
            Rectangle {
                objectName: "takePhotoFrame"
                anchors.centerIn: parent
                width: 400
                height: 380
                visible: reportGenerator.idle && optionsList.count === 0 && !screen.pageZoomed
                color: "transparent"
                border.color: "white"
                border.width: 3
                Text {
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    font.pointSize: 32
                    text: tr.txt("TxtPlanPreviewScreenFormTakePhotoText", "CLICK\nTO\nTAKE\nPHOTO")
                }
            }
            MouseArea {
                objectName: "photoTouchArea"
                anchors.centerIn: parent
                width: 400
                height: 380
                // Zoomed, the page takes the touches: pinching and panning.
                enabled: reportGenerator.idle && !screen.optionsShown && !screen.pageZoomed
                onClicked: screen.openPhotoTool(optionsList.count > 0)
            }
            Controls.WaitingAnimation {
                anchors.fill: parent
                visible: !reportGenerator.idle
            }

            Rectangle {
                id: optionsBox
                objectName: "optionsBox"
                anchors.fill: parent
                visible: screen.optionsShown
                color: "white"
                z: 3
                Row {
                    id: optionsHeader
                    width: parent.width
                    height: 60
                    Text {
                        width: parent.width / 2
                        height: parent.height
                        leftPadding: 20
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 22
                        font.bold: true
                        text: tr.txt("TxtTopics", "Topics:")
                    }
                    Text {
                        width: parent.width / 2
                        height: parent.height
                        leftPadding: 20
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 22
                        font.bold: true
                        text: tr.txt("TxtDetails", "Details:")
                    }
                }
                ListView {
                    id: optionsList
                    objectName: "optionsList"
                    anchors { top: optionsHeader.bottom; left: parent.left; right: parent.right
                              bottom: parent.bottom }
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: planModel
                    delegate: AsBuiltEditListDelegate {
                        colorPicker: screen.colorPickerItem
                        onValueInputRequested: screen.screens.show("Input::ValueInputScreen", {
                            caption: label,
                            text: value,
                            defaultValue: value,
                            screenCallback: function(entered) {
                                if (entered !== undefined && entered !== null && String(entered) !== "")
                                    planModel.setValueInputData(optionsList.currentIndex, entered)
                            }
                        })
                    }
                }
            }
            ColorPicker {
                id: colorPicker
                headerDelegate: Text {
                    color: "white"
                    font.pixelSize: 24
                    text: tr.txt("TxtPlanPreviewScreenFormPipeColorPicker", "Pipe color")
                }
            }
        }
    }
}
