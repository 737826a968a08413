import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "../../utils"

// The load plan command: a plan file from the USB drive becomes the plan to confirm on the plan
// settings screen. A DXF or DWG plan is placed by hand, which the operator is told first.
CommandBase {
    id: command

    readonly property var sceneRoot: typeof window3d !== "undefined" && window3d && window3d.scene3d
                                     ? window3d.scene3d.sceneRoot : null
    property var planLoader: sceneRoot ? sceneRoot.planLoader : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    // Set when the command lives on the plan settings screen itself.
    property var planSettingsScreen: null
    property alias usbLoader: usb

    enabled: planLoader !== null && !planLoader.planLoading
    text: enabled ? tr.txt("LoadPlanButtonCaption", "Load\nPlan")
                  : tr.txt("LoadPlanButtonCaptionLoading", "The Previous\nPlan\nIs\nLoading")
    icon: typeof design !== "undefined" ? design.icons.buttonPlanImport : null

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.PlanLoaderScreen"
    }

    function run() {
        usb.planLoader = planLoader
        usb.execute()
        running = false
    }

    function planFileCopied(path, extension) {
        if (!planSettingsScreen && screenManager.topScreenKey() !== "View3d::PlanSettingsScreen")
            screenManager.show("View3d::PlanSettingsScreen", {})
        var lower = String(extension).toLowerCase()
        if (lower === "dxf" || lower === "dwg") {
            MessageBox.info(tr.txt("DxfPositionMessage",
                                   "The DXF/DWG plan has to be placed manually to the correct latitude and longitude."),
                            tr.txt("DxfPositionCaption", "Loading DXF/DWG plan"),
                            function() { command.startLoading(path) })
            return
        }
        startLoading(path)
    }
    function startLoading(path) {
        var name = String(path).substring(String(path).lastIndexOf("/") + 1)
        if (waitingBox) {
            waitingBox.textTitle = tr.txt("TxtPlanFileCaption", "Loading Plan File") + "\n" + name
            waitingBox.cancelButtonEnabled = true
            waitingBox.visible = true
        }
        if (planLoader)
            planLoader.loadPlan(path)
    }

    property PlanUsbLoader usb: PlanUsbLoader {
        id: usb
        onLoadingFinished: command.planFileCopied(path, extension)
    }
}
