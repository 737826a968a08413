import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "../../utils"

// The five plan commands of the plan settings screens: lock the plan, and place, scale and turn
// it by points picked with the two-section picker, whose result goes to the plan controller.
// Each picking tool first unlocks the plan and ends a running picking; pressing the active tool
// ends it.
QtObject {
    id: commands

    property var picker: null
    property var controller: null
    property var sceneRoot: null
    property string activeTool: ""

    // The lock goes to the plan the screen aligns: a plan waiting for confirmation or a floor's
    // plan is the one shown, not the scene's plan.
    readonly property var lockTarget: controller ? controller.targetPlan : null
    readonly property bool planLocked: lockTarget !== null && lockTarget.locked
    function setPlanLock(lock) {
        if (lockTarget)
            lockTarget.locked = lock
    }

    readonly property CommandBase lockPlan: CommandBase {
        text: commands.planLocked ? tr.txt("UnlockPlan", "Lock plan in world")
                                  : tr.txt("LockPlan", "Lock plan in camera")
        icon: typeof design !== "undefined" ? design.icons.buttonPlanOnOff : null
        executionEnabled: commands.lockTarget !== null
        hasActiveState: true
        active: commands.planLocked
        function run() {
            commands.endPicking()
            commands.setPlanLock(!commands.planLocked)
            running = false
        }
    }
    readonly property CommandBase placePlanByMap: CommandBase {
        text: tr.txt("PlacePlanByMap", "Place\nplan\nby map")
        icon: typeof design !== "undefined" ? design.icons.button2DPlanRotateMove : null
        executionEnabled: commands.ready
        hasActiveState: true
        active: commands.activeTool === "place"
        function run() {
            commands.startPicking("place", TwoSectionMode.twoSections, "rotatePlanFile")
            running = false
        }
    }
    readonly property CommandBase scaleAndPlacePlanByMap: CommandBase {
        text: tr.txt("ScaleAndPlacePlanByMap", "Scale\nand\nplace\nplan\nby map")
        icon: typeof design !== "undefined" ? design.icons.button2DPlanScaleMove : null
        executionEnabled: commands.ready
        hasActiveState: true
        active: commands.activeTool === "scaleAndPlace"
        function run() {
            commands.startPicking("scaleAndPlace", TwoSectionMode.twoSections, "scalePlanFile")
            running = false
        }
    }
    readonly property CommandBase scalePlanByValue: CommandBase {
        text: tr.txt("ScalePlanByValue", "Scale plan by value")
        icon: typeof design !== "undefined" ? design.icons.button2DPlanScaleByValue : null
        executionEnabled: commands.ready
        hasActiveState: true
        active: commands.activeTool === "scaleByValue"
        function run() {
            commands.startPicking("scaleByValue", TwoSectionMode.oneSectionAndValue,
                                  "setPlanScaleWithSectionAndValue")
            running = false
        }
    }
    readonly property CommandBase northDirectionOfPlan: CommandBase {
        text: tr.txt("NorthDirectionOfPlan", "Set plan north direction")
        icon: typeof design !== "undefined" ? design.icons.button2DPlanNorthDirection : null
        executionEnabled: commands.ready
        hasActiveState: true
        active: commands.activeTool === "north"
        function run() {
            commands.startPicking("north", TwoSectionMode.oneSection, "setPlanNorthDirection")
            running = false
        }
    }
    readonly property bool ready: picker !== null && controller !== null
                                  && controller.targetPlan !== null

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.Essential3DCommands"
    }

    function endPicking() {
        if (picker && picker.enabled)
            picker.finish()
        activeTool = ""
    }
    function startPicking(tool, mode, method) {
        var again = activeTool === tool
        endPicking()
        if (again)
            return
        setPlanLock(false)
        activeTool = tool
        picker.oprationMode = mode
        picker.enabled = true
        picker.connectToResultPoints(controller[method])
    }

    // Points that coincide, or a length of 0, leave no scale: the controller keeps the plan as it
    // was, and the operator learns why the picking had no effect.
    property Connections _degenerate: Connections {
        target: commands.controller
        ignoreUnknownSignals: true
        function onDegeneratePick() {
            MessageBox.warning(commands.tr.msg("MsgDegeneratePlanPick",
                                               "The picked points coincide or the length is 0: the plan is left as it was. Please pick again."),
                               commands.tr.msg("MsgDegeneratePlanPickCaption", "Plan not changed"))
        }
    }
    property Connections _ended: Connections {
        target: commands.picker
        ignoreUnknownSignals: true
        function onFinished() { commands.activeTool = "" }
    }
}
