import QtQuick 2.15
import inputscreens 1.0
import velk.controls 1.0 as Controls
import screens.screens 1.0
import "../../utils"
import "../../view3d/plans" as Plans

// The heights of a building's floors with each floor's background plan. OK hands back the
// heights of the rows that are filled, in row order; the back button leaves without a result.
MultiValueInputScreenForm {
    id: screen

    // The status bar names the screen.
    caption: tr.txt("TxtFloorsCaption", "Floors")
    readonly property bool hasFloorNavigation: typeof FloorNav !== "undefined" && FloorNav !== null
    property int planRevision: 0
    // The 3D scene's floor plan loader and the main window's waiting box; tests hand in theirs.
    property var planLoader: typeof window3d !== "undefined" && window3d && window3d.scene3d
                             && window3d.scene3d.sceneRoot
                             ? window3d.scene3d.sceneRoot.floorPlanLoader : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    property bool planLoading: false
    // The row whose plan file is being brought from the USB drive.
    property int importIndex: -1
    property alias usbLoader: usb

    // The USB loader has copied a plan file for a floor: it is loaded under the waiting box,
    // which can cancel it.
    function planFileCopied(floor, path, extension) {
        if (!planLoader) {
            MessageBox.error(tr.msg("MsgPlanLoaderMissing", "Plans cannot be loaded on this unit."),
                             tr.msg("TxtPlanFileCaption", "Loading Plan File"))
            return
        }
        var name = String(path).substring(String(path).lastIndexOf("/") + 1)
        planLoading = true
        if (waitingBox) {
            waitingBox.textTitle = tr.txt("TxtPlanFileCaption", "Loading Plan File") + "\n" + name
            waitingBox.cancelButtonEnabled = true
            waitingBox.visible = true
        }
        planLoader.loadPlan(path, floor)
    }

    function _endLoading() {
        planLoading = false
        if (waitingBox)
            waitingBox.visible = false
    }
    // A row's height as a number: read up to the first character that cannot continue it. A
    // row that does not begin with a number is not a height.
    function floorHeight(text) {
        return parseFloat(String(text).replace(",", "."))
    }
    function rowAcceptable(index) {
        var text = rowText(index)
        return text.length === 0 || isFinite(floorHeight(text))
    }
    function floorHeights() {
        var heights = []
        for (var i = 0; i < model.length; ++i) {
            var text = rowText(i)
            if (text.length > 0)
                heights.push(floorHeight(text))
        }
        return heights
    }

    function accept() {
        for (var i = 0; i < model.length; ++i) {
            if (!rowAcceptable(i)) {
                MessageBox.error(tr.msg("MsgFloorHeightNoNumber",
                                        "The height of %1 is not a number.").arg(
                                     model[i].labelText !== undefined ? model[i].labelText
                                                                      : String(i + 1)),
                                 tr.msg("TxtFloorsCaption", "Floors"))
                return
            }
        }
        result = { floorsModel: floorHeights() }
        screenManager.close(true)
    }

    function importPlan(floor) {
        importIndex = floor
        usb.execute()
    }

    function planFileName(floor) {
        if (!hasFloorNavigation || !FloorNav.hasFloorPlan(floor))
            return tr.txt("TxtPlanNotLoaded", "No file")
        var plan = FloorNav.getFloorPlan(floor)
        var path = plan ? String(plan.planFullPath) : ""
        return path.length > 0 ? path.substring(path.lastIndexOf("/") + 1)
                               : tr.txt("TxtPlanNotLoaded", "No file")
    }

    function openPlanSettings(floor) {
        FloorNav.current = floor
        screenManager.show("View3d::GenericPlanSettingsScreen", { floorIndex: floor })
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FloorsInputScreen" }

    Plans.PlanUsbLoader {
        id: usb
        planLoader: screen.planLoader
        onLoadingFinished: {
            var floor = screen.importIndex
            screen.importIndex = -1
            screen.planFileCopied(floor, path, extension)
        }
    }

    Connections {
        target: screen.planLoader
        ignoreUnknownSignals: true
        enabled: screen.planLoading
        function onPlanLoaded(plan) {
            screen._endLoading()
            screen.planRevision += 1
            // This screen, not whatever lies on top: a message box that came meanwhile stays.
            screenManager.closeScreen(screen)
        }
        // The messages of plan loading that the plan settings screen shows too.
        function onCorruptedPlanFile(errorCode) {
            screen._endLoading()
            MessageBoxUtils.showFileCorrupted(null, { errorCode: errorCode ? errorCode.errorCode : 0 },
                                              "")
        }
        function onFileTooLarge(sizeInfo) {
            screen._endLoading()
            MessageBoxUtils.showErrorFileTooLarge(sizeInfo, null)
        }
        function onPdfConverterProblem(errorCode) {
            screen._endLoading()
            MessageBoxUtils.showPdfConverterProblem(null, { errorCode: errorCode ? errorCode.errorCode
                                                                                 : 0 })
        }
    }
    // Closing the waiting box cancels the loading.
    Connections {
        target: screen.waitingBox
        ignoreUnknownSignals: true
        enabled: screen.planLoading
        function onBoxClosed() {
            screen.planLoading = false
            screen.planLoader.cancel()
        }
    }

    Connections {
        target: screen.hasFloorNavigation ? FloorNav : null
        ignoreUnknownSignals: true
        function onFloorSet() { screen.planRevision += 1 }
    }
    // The focused row stays in sight above the keyboard. The keyboard slides in and out and
    // stays visible: its opening and closing tell, else the screen, cached, would open again
    // scrolled to the row typed in last, the rows above it out of sight.
    property real focusedRowY: 0
    Connections {
        target: typeof virtualKeyboard !== "undefined" ? virtualKeyboard : null
        ignoreUnknownSignals: true
        function onVisibleChanged() { screen.rows.contentY = 0 }
        function onIsOpenChanged() {
            screen.rows.contentY = virtualKeyboard.isOpen ? screen.focusedRowY : 0
        }
    }
    onRowFocusChanged: {
        focusedRowY = rowY
        if (typeof virtualKeyboard !== "undefined" && virtualKeyboard && virtualKeyboard.isOpen)
            rows.contentY = rowY
    }

    labelWidth: 140
    inputWidth: 100
    rowExtras: Row {
        spacing: 8
        Text {
            objectName: "planFile"
            width: 160
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            elide: Text.ElideMiddle
            text: screen.planRevision >= 0 ? screen.planFileName(parent.parent.rowIndex) : ""
        }
        Controls.SimpleButton {
            objectName: "planSettingsButton"
            btnWidth: 110
            btnHeight: 40
            anchors.verticalCenter: parent.verticalCenter
            surroundRegionColor: design.colors.backgroundClearGrey
            text: tr.txt("TxtPlanSettings", "Plan")
            enabled: screen.planRevision >= 0 && screen.hasFloorNavigation
                     && FloorNav.hasFloorPlan(parent.parent.rowIndex)
            opacity: enabled ? 1 : 0.4
            runfunction: function() { screen.openPlanSettings(parent.parent.rowIndex) }
        }
        Controls.SimpleButton {
            objectName: "planImportButton"
            btnWidth: 110
            btnHeight: 40
            anchors.verticalCenter: parent.verticalCenter
            surroundRegionColor: design.colors.backgroundClearGrey
            text: tr.txt("TxtPlanImport", "Import")
            enabled: screen.planLoader !== null && !screen.planLoading
            opacity: enabled ? 1 : 0.4
            runfunction: function() { screen.importPlan(parent.parent.rowIndex) }
        }
    }

    onOkRequested: accept()
    backButtonShown: true
    leftFirstButton.visible: true
    // Four floors are all the 3D window offers; more cannot be added yet.
    leftFirstButton.enabled: false
    leftFirstButton.text: tr.txt("TxtFloorAdd", "Add\nFloor")
    okButton.text: tr.txt("TxtButtonOk", "Ok")
    okButton.onClicked: accept()
    cancelButton.visible: false
}
