import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0
import "../../utils"
import ".."

// The bottom panel of the 3D tool screens: the row of 3D buttons, the tool buttons a screen puts
// beside it, the information box with its steps bar and the next step button.
Item {
    id: panel

    property alias infoBox: box
    property alias infoBoxMouseArea: boxArea
    property alias stepsProgressBar: box.stepsProgressBar
    property alias currentStep: box.currentStep
    property alias headerText: box.setHeaderLine
    property alias bodyText: box.setBodyText
    property alias nextStepButton: nextButton
    property alias toolRow: tools
    property alias controlButtons3d: controlRow
    property alias editNodeButton: controlRow.editNodeButton
    property alias operationToolsButton: controlRow.operationToolsButton
    property alias planOperationToolsButton: controlRow.planOperationToolsButton
    property bool stepsVisible: false
    property int steps: 0
    property alias viewSwitchingDisabled: controlRow.viewSwitchingDisabled
    property alias gotoButtonEnabled: controlRow.gotoButtonEnabled
    // Whether the screen's next step may run at all, besides the step count.
    property bool nextStepAllowed: true

    property bool _settingStep: false

    signal proceedToNextStepRequest()
    signal stepTapped(int step)

    // The screen's own step change, which is no tap.
    function setStep(step) {
        _settingStep = true
        box.currentStep = step
        _settingStep = false
    }

    width: Raster.rasterSize * 10
    height: Raster.rasterSize

    Translator { id: tr; translationClassName: "Velk.Corvane.App.NodeSelectionScreen" }

    Essential3DControlButtonsRow {
        id: controlRow
        objectName: "controlButtons3d"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        // Its panels open over the 3D view above the row.
        z: 2
    }
    Row {
        id: tools
        objectName: "toolRow"
        anchors { left: controlRow.right; verticalCenter: parent.verticalCenter }
        height: parent.height
    }

    Controls.InfoBox {
        id: box
        objectName: "toolsInfoBox"
        anchors { left: tools.right; right: nextButton.visible ? nextButton.left : parent.right }
        anchors.verticalCenter: parent.verticalCenter
        width: undefined
        rectHeight: panel.height - 8
        stepsProgressBar.visible: panel.stepsVisible
        stepsProgressBar.steps: panel.steps
        MouseArea {
            id: boxArea
            anchors.fill: parent
            anchors.bottomMargin: panel.stepsVisible ? 24 : 0
        }
    }
    Connections {
        target: box.stepsProgressBar
        function onCurrentStepChanged() {
            if (!panel._settingStep)
                panel.stepTapped(box.stepsProgressBar.currentStep)
        }
    }

    Controls.CommandButton {
        id: nextButton
        objectName: "nextStepButton"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: panel.stepsVisible
        commandObject: ToolCommand {
            text: tr.txt("TxtButtonNextStep", "Next step")
            icon: typeof design !== "undefined" ? design.icons.proceedToNextStep : null
            executionEnabled: panel.nextStepAllowed && panel.currentStep < panel.steps
            action: function() {
                if (panel.currentStep < panel.steps - 1)
                    panel.proceedToNextStepRequest()
            }
        }
    }
}
