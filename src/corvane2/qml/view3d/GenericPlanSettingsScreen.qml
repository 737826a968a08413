import QtQuick 2.15
import "tools"
import "../utils"

// "View3d::GenericPlanSettingsScreen": places the plan of one floor. OK keeps the placement,
// Cancel gives the plan back the placement it had when the screen opened.
PlanSettingsBase {
    id: screen

    function ok() {
        // A plan left locked would follow every later pan of the camera.
        planCommands.setPlanLock(false)
        if (access.sceneRoot)
            access.sceneRoot.planLayerLock = false
        screenManager.close()
    }
    function cancel() {
        // Unlocked first: the unlock puts the plan where the camera has it.
        planCommands.setPlanLock(false)
        if (access.sceneRoot)
            access.sceneRoot.planLayerLock = false
        restoreInitialMatrix(targetPlan())
        screenManager.close()
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.GenericPlanSettingsScreen" }

    caption: tr.txt("PlanSettingsScreen", "Plan settings tool")
    controller.targetPlan: targetPlan()
    bottomPanel.headerText: tr.txt("HeadTextPlanFileName", "Plan file name: ") + "<i>"
                            + fileNameOf(targetPlan()) + "</i>"

    ToolCommand {
        id: okCommand
        text: tr.txt("OKButton", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: screen.access.sceneExists && screen.targetPlan() !== null
        action: function() { screen.ok() }
    }
    ToolCommand {
        id: cancelCommand
        text: tr.txt("CancelButton", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        action: function() { screen.cancel() }
    }
    property alias okCommand: okCommand
    property alias cancelCommand: cancelCommand
    commandPanel.okObjectButton.commandObject: okCommand
    commandPanel.cancelObjectButton.commandObject: cancelCommand
}
