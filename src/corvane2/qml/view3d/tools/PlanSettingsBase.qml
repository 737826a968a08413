import QtQuick 2.15
import com.tavrin.view3d 1.0
import screens.screens 1.0
import velk.controls 1.0 as Controls
import "../../utils"

// What both plan settings screens share: the 3D view in a top view inside the screen, the plan
// alignment controller bound to the screen's plan, the point picking texts and steps in the
// bottom panel, and OK, Cancel and previous point in the command column.
ScreenBase {
    id: base

    property int floorIndex: -1
    property var initialPlanSettings: null
    property bool planEnabledOnStart: true
    property alias access: windowAccess
    property alias controller: planController
    property alias bottomPanel: bottom
    property alias commandPanel: commands
    property alias viewFrame: frame
    // The main window's waiting box; tests hand in theirs.
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    readonly property var twoSectionInterface: access.window && access.window.twoSectionInterface
                                               ? access.window.twoSectionInterface : null

    cacheable: false
    rememberThisScreen: false

    // The plan the screen works on; the site plan screen adds the pending and current plans.
    function targetPlan() {
        if (floorIndex >= 0 && typeof FloorNav !== "undefined" && FloorNav)
            return FloorNav.getFloorPlan(floorIndex)
        return null
    }
    function planMatrix(plan) {
        return plan && plan.transform ? plan.transform.matrix : null
    }
    function sameMatrix(a, b) {
        if (!a || !b)
            return !a && !b
        for (var row = 0; row < 4; ++row) {
            var ra = a.row(row)
            var rb = b.row(row)
            if (Math.abs(ra.x - rb.x) > 1e-5 || Math.abs(ra.y - rb.y) > 1e-5
                    || Math.abs(ra.z - rb.z) > 1e-5 || Math.abs(ra.w - rb.w) > 1e-5)
                return false
        }
        return true
    }
    // A matrix of its own: one read from a property follows the property.
    function copyMatrix(matrix) {
        return matrix ? Qt.matrix4x4(matrix.m11, matrix.m12, matrix.m13, matrix.m14,
                                     matrix.m21, matrix.m22, matrix.m23, matrix.m24,
                                     matrix.m31, matrix.m32, matrix.m33, matrix.m34,
                                     matrix.m41, matrix.m42, matrix.m43, matrix.m44)
                      : null
    }
    function fileNameOf(plan) {
        var path = plan ? String(plan.planFullPath) : ""
        return path.substring(path.lastIndexOf("/") + 1)
    }
    function showWaiting(title, progress) {
        if (!waitingBox)
            return
        waitingBox.textTitle = title
        waitingBox.cancelButtonEnabled = false
        waitingBox.rotationAnimationEnabled = progress === undefined
        if (progress !== undefined)
            waitingBox.progressValue = progress
        waitingBox.visible = true
    }
    function hideWaiting() {
        if (waitingBox)
            waitingBox.visible = false
    }

    function planSettingsInit() {
        access.pushCamera()
        access.moveWindowInto(frame)
        var camera = access.camera
        if (camera && typeof camera.moveToPlanPosition === "function")
            camera.moveToPlanPosition()
        access.set2dTopView()
        initialPlanSettings = copyMatrix(planMatrix(targetPlan()))
        if (access.sceneRoot)
            planEnabledOnStart = access.sceneRoot.planLayerEnabled
    }
    function planSettingsEnter() {
        access.keepWindowIn(frame)
        access.setCameraFollow(false)
        if (access.sceneRoot)
            access.sceneRoot.planLayerEnabled = true
    }
    function planSettingsDeinit() {
        if (twoSectionInterface && twoSectionInterface.enabled)
            twoSectionInterface.finish()
        access.putWindowBack()
        if (access.sceneRoot)
            access.sceneRoot.deselectAll()
        access.popCamera(true)
        if (access.sceneRoot)
            access.sceneRoot.planLayerEnabled = planEnabledOnStart
    }
    function restoreInitialMatrix(plan) {
        if (plan && plan.transform && initialPlanSettings)
            plan.transform.matrix = initialPlanSettings
    }

    function init() { planSettingsInit() }
    function enter() { planSettingsEnter() }
    function deinit() { planSettingsDeinit() }

    Translator { id: baseTr; translationClassName: "Tavrin.Merivane.App.PlanSettingsScreen" }
    Window3dAccess { id: windowAccess }
    BackgroundController { id: planController }

    ToolCommand {
        id: previousPointCommand
        text: baseTr.txt("ButtonTwoSectionsPreviousPoint", "Previous point")
        icon: typeof design !== "undefined" ? design.icons.previousPage : null
        available: base.twoSectionInterface !== null && base.twoSectionInterface.enabled
        action: function() { base.twoSectionInterface.previousStateOfOperationMode() }
    }
    property alias previousPointCommand: previousPointCommand
    property alias planCommands: alignment
    readonly property var planToolsPanel: bottom.controlButtons3d.planToolsPanel

    PlanAlignmentCommands {
        id: alignment
        picker: base.twoSectionInterface
        controller: planController
        sceneRoot: base.access.sceneRoot
    }

    Item {
        id: frame
        objectName: "view3dFrame"
        anchors { left: parent.left; top: parent.top; right: commands.left; bottom: bottom.top }
        clip: true
    }
    Tools3dBottomPanel {
        id: bottom
        anchors { left: parent.left; bottom: parent.bottom }
        width: parent.width - commands.width
        gotoButtonEnabled: false
        // The plan tools instead of the node editing and the structure tools.
        controlButtons3d.planCommands: alignment
        planOperationToolsButton.visible: true
        operationToolsButton.visible: false
        editNodeButton.visible: false
        stepsVisible: base.twoSectionInterface !== null && base.twoSectionInterface.enabled
        steps: base.twoSectionInterface ? base.twoSectionInterface.stateNames.length - 1 : 0
        nextStepAllowed: base.twoSectionInterface !== null
                         && base.twoSectionInterface.ifNextStepButtonShouldBeEnabled()
        nextStepButton.visible: stepsVisible && base.twoSectionInterface
                                && base.twoSectionInterface.ifNextStepButtonShouldBeVisible()
        bodyText: base.twoSectionInterface ? base.twoSectionInterface.getCurrentStepDescription() : ""
        onProceedToNextStepRequest: base.twoSectionInterface.proceedToNextStep()
    }
    Connections {
        target: base.twoSectionInterface
        ignoreUnknownSignals: true
        function onStepStateChanged() {
            bottom.setStep(Math.max(0, base.twoSectionInterface.stateNames.indexOf(
                                        base.twoSectionInterface.stepState)))
        }
    }
    OperationToolsCommandPanel {
        id: commands
        previousStepObjectButton.commandObject: previousPointCommand
    }
}
