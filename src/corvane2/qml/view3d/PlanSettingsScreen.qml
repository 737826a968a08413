import QtQuick 2.15
import com.tavrin.view3d 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import utils 1.0 as Utils
import "tools"
import "plans"
import "plans/PlanCopies.js" as PlanCopies
import "../utils"

// "View3d::PlanSettingsScreen": places the project's background plan under the network, takes a
// newly loaded plan into the project on OK and can export the plan as a GeoTIFF.
PlanSettingsBase {
    id: screen

    // A newly loaded plan waiting for confirmation.
    property var loadedBackgroundPlan: null
    property bool planWasModified: false
    property bool planModifiedWhenGeoTiffSaved: false
    // 0 no background, 1 loaded, 2 new pending, 3 modified, 4 exporting GeoTIFF.
    property int planState: 0
    readonly property bool hasChanges: planState === 2 || planState === 3
    property bool _closeAfterExport: false
    property bool _exportFromButton: false
    property bool _loading: false
    readonly property var planLoader: access.sceneRoot ? access.sceneRoot.planLoader : null

    function currentPlan() {
        return SceneEntities.planLoaded ? SceneEntities.planRenderable : null
    }
    function targetPlan() {
        if (floorIndex >= 0 && typeof FloorNav !== "undefined" && FloorNav)
            return FloorNav.getFloorPlan(floorIndex)
        return loadedBackgroundPlan ? loadedBackgroundPlan : currentPlan()
    }
    function updateState() {
        var current = currentPlan()
        if (loadedBackgroundPlan)
            planState = 2
        else if (!current)
            planState = 0
        else
            planState = sameMatrix(planMatrix(current), initialPlanSettings) ? 1 : 3
    }
    function exportPossible() {
        if (planState === 0 || planState === 4)
            return false
        var plan = loadedBackgroundPlan ? loadedBackgroundPlan : currentPlan()
        return plan !== null && (plan.renderableType === "imagebackground"
                                 || plan.renderableType === "pdfimagebackground")
    }

    // Only the loader's temporary copy of an upload may go: never a file of the drive or of the
    // project's documents folder.
    function isTemporaryCopy(path) {
        return PlanCopies.isTemporaryCopy(path) && String(path).indexOf("/Misc/Docu/") < 0
    }

    // A discarded pending plan takes its own file along: the loader's temporary copy, or the
    // picture rendered from an uploaded PDF, which has a name of its own.
    function deletePendingFile(pending) {
        if (isTemporaryCopy(pending.planFullPath)) {
            files.deleteFile(pending.planFullPath)
            PlanCopies.forget(pending.planFullPath)
        } else if (pending.renderableType === "pdfimagebackground" && pending.renderedFromUpload) {
            files.deleteFile(pending.planFullPath)
        }
    }

    function ok() {
        planWasModified = true
        showWaiting(tr.txt("SavingPlan", "Saving plan..."))
        if (loadedBackgroundPlan) {
            var pending = loadedBackgroundPlan
            if (!planLoader || !planLoader.swapPlan(pending)) {
                hideWaiting()
                MessageBox.error(tr.msg("PlanNotTakenIntoProject",
                                        "The plan file could not be taken into the project."),
                                 tr.msg("PlanSettingsScreen", "Plan settings tool"), null)
                return
            }
            SceneEntities.setBackgroundPlanToConfirm(null)
            SceneEntities.setBackgroundPlan(pending)
            loadedBackgroundPlan = null
        }
        if (access.sceneRoot)
            access.sceneRoot.planLayerLock = false
        // The screen stays up: the placement is not lost, OK may be tried again.
        if (!SceneEntities.saveBackgroundPlan()) {
            hideWaiting()
            MessageBox.error(tr.msg("PlanSettingsNotSaved",
                                    "The plan settings could not be saved (plan.xml)."),
                             tr.msg("PlanSettingsScreen", "Plan settings tool"), null)
            return
        }
        // plan.xml names the new plan now: the file it replaced may go.
        if (planLoader)
            planLoader.removeReplacedPlanFile()
        // The saved placement is the one a later Cancel returns to.
        initialPlanSettings = copyMatrix(planMatrix(currentPlan()))
        updateState()
        if (exportPossible()) {
            _closeAfterExport = true
            startExport(tr.txt("StartingGeoTiffExport", "Starting GeoTIFF export..."))
            return
        }
        hideWaiting()
        screenManager.close()
    }
    function cancel() {
        var current = currentPlan()
        if (loadedBackgroundPlan) {
            var pending = loadedBackgroundPlan
            if (current)
                current.enabled = true
            deletePendingFile(pending)
            SceneEntities.setBackgroundPlanToConfirm(null)
            pending.enabled = false
            pending.destroyLater()
            loadedBackgroundPlan = null
        }
        if (access.sceneRoot)
            access.sceneRoot.planLayerLock = false
        restoreInitialMatrix(current)
        updateState()
        if (planModifiedWhenGeoTiffSaved && exportPossible()) {
            planWasModified = true
            _closeAfterExport = true
            startExport(tr.txt("RevertingGeoTiff", "Re-saving GeoTIFF with original plan..."))
            return
        }
        screenManager.close()
    }
    function saveGeoTiff() {
        if (!exportPossible())
            return
        _closeAfterExport = false
        _exportFromButton = true
        startExport(tr.txt("StartingGeoTiffExport", "Starting GeoTIFF export..."))
    }
    function startExport(text) {
        planState = 4
        showWaiting(text, 0)
        if (planWasModified)
            planModifiedWhenGeoTiffSaved = true
        access.sceneRoot.saveTiffAsync()
    }
    function _exportEnded() {
        planState = 1
        updateState()
        hideWaiting()
    }

    // The load plan command hands the temporary copy here.
    function loadPlanFile(path) {
        if (!planLoader)
            return
        _loading = true
        planLoader.loadPlan(path)
    }

    function init() {
        planSettingsInit()
        updateState()
    }
    function deinit() {
        planSettingsDeinit()
        planModifiedWhenGeoTiffSaved = false
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PlanSettingsScreen" }
    FileSystemHelper { id: files }

    caption: tr.txt("PlanSettingsScreen", "Plan settings tool")
    controller.targetPlan: targetPlan()

    bottomPanel.headerText: tr.txt("HeadTextPlanFileName", "Plan file name: ") + "<i>"
                            + fileNameOf(currentPlan() ? currentPlan() : loadedBackgroundPlan)
                            + "</i>"
    bottomPanel.infoBoxMouseArea.onClicked: {
        if (planLoadCommand.enabled && planLoadCommand.executionEnabled)
            planLoadCommand.execute()
    }

    PlanLoader {
        id: planLoadCommand
        planSettingsScreen: screen
    }
    property alias planLoadCommand: planLoadCommand

    ToolCommand {
        id: okCommand
        text: tr.txt("OKButton", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: screen.access.sceneExists && screen.hasChanges
        action: function() { screen.ok() }
    }
    ToolCommand {
        id: cancelCommand
        text: tr.txt("CancelButton", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        action: function() { screen.cancel() }
    }
    ToolCommand {
        id: geoTiffCommand
        text: tr.txt("SaveGeoTiff", "Save\nGeoTIFF")
        icon: typeof design !== "undefined" ? design.icons.opticalSettingsProfileSave : null
        available: screen.planState === 1
        executionEnabled: screen.planState >= 0 && screen.exportPossible()
        action: function() { screen.saveGeoTiff() }
    }
    property alias okCommand: okCommand
    property alias cancelCommand: cancelCommand
    property alias geoTiffCommand: geoTiffCommand
    commandPanel.okObjectButton.commandObject: okCommand
    commandPanel.cancelObjectButton.commandObject: cancelCommand
    commandPanel.saveGeoTiffButton.commandObject: geoTiffCommand

    Connections {
        target: screen.planLoader
        ignoreUnknownSignals: true
        function onPlanLoaded(plan) {
            screen._loading = false
            var current = screen.currentPlan()
            if (current)
                current.enabled = false
            if (screen.loadedBackgroundPlan && screen.loadedBackgroundPlan !== plan) {
                screen.deletePendingFile(screen.loadedBackgroundPlan)
                screen.loadedBackgroundPlan.enabled = false
                screen.loadedBackgroundPlan.destroyLater()
            }
            screen.loadedBackgroundPlan = plan
            SceneEntities.setBackgroundPlanToConfirm(plan)
            screen.updateState()
            screen.hideWaiting()
            Utils.MessageBoxUtils.showLoadingFinished()
        }
        function onCorruptedPlanFile(errorCode) {
            screen._loading = false
            screen.hideWaiting()
            Utils.MessageBoxUtils.showFileCorrupted(function() { screenManager.close() },
                                                    { errorCode: errorCode ? errorCode.errorCode : 0 }, "")
        }
        function onFileTooLarge(sizeInfo) {
            screen._loading = false
            screen.hideWaiting()
            Utils.MessageBoxUtils.showErrorFileTooLarge(sizeInfo, function() { screenManager.close() })
        }
        function onPdfConverterProblem(errorCode) {
            screen._loading = false
            screen.hideWaiting()
            Utils.MessageBoxUtils.showPdfConverterProblem(function() { screenManager.close() },
                                                          { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }
    // The operator closed the waiting box: a load stops, a running export goes on.
    Connections {
        target: screen.waitingBox
        ignoreUnknownSignals: true
        // Only a box of this screen's own loading or export.
        enabled: screen.planState === 4 || (screen.planLoader !== null && screen.planLoader.planLoading)
        function onBoxClosed() {
            if (screen.planState !== 4 && screen.planLoader)
                screen.planLoader.cancel()
            screen._loading = false
            screenManager.close()
        }
    }
    Connections {
        target: screen.access.sceneRoot
        ignoreUnknownSignals: true
        function onGeoTiffExportProgress(progress, message) {
            if (screen.waitingBox && screen.waitingBox.visible) {
                screen.waitingBox.progressValue = progress
                screen.waitingBox.textTitle = message
            }
        }
        function onGeoTiffExportFinished(outputPath) {
            screen._exportEnded()
            if (screen._closeAfterExport) {
                screen.planModifiedWhenGeoTiffSaved = false
                screenManager.close()
            } else {
                MessageBox.info(tr.msg("GeoTiffExportSuccess", "GeoTIFF export completed successfully"),
                                tr.msg("GeoTiffExportSuccessTitle", "Export Complete"), null)
            }
            screen._exportFromButton = false
        }
        function onGeoTiffExportError(errorMessage) {
            screen._exportEnded()
            screen.planModifiedWhenGeoTiffSaved = false
            MessageBox.error(tr.msg("GeoTiffExportError", "Failed to export GeoTIFF: ") + errorMessage,
                             tr.msg("GeoTiffExportErrorTitle", "Export Error"),
                             function() { screenManager.close() })
            screen._exportFromButton = false
        }
    }
    // A moved plan changes the state, except while a new one waits.
    Connections {
        target: screen.currentPlan() ? screen.currentPlan().transform : null
        ignoreUnknownSignals: true
        function onMatrixChanged() {
            if (screen.planState !== 2 && screen.planState !== 4)
                screen.updateState()
        }
    }
    Connections {
        target: SceneEntities
        function onPlanLoadedChanged() {
            if (screen.planState !== 4)
                screen.updateState()
        }
    }
}
