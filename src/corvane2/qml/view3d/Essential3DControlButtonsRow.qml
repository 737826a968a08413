import QtQuick 2.15
import velk.commands 1.0
import velk.controls 1.0 as Controls
import velk.screens 1.0
import utils 1.0
import "tools"

// The 3D buttons of a tool screen's bottom row, with a 3D command set of their own: the screen's
// edit or add node button (its place stays empty without one), the operation tools, the plan
// tools (hidden unless a plan screen shows them), the layers, the jumps and, in the full 3D view,
// the view switch. Each pop-up opens its panel upwards over the 3D view; a panel that opens
// closes the open ones it would cover.
Item {
    id: row

    // The screen's edit or add node command; null for none.
    property var editOrAddNode: null
    // The commands of the operation tools panel: the row's own unless the screen gives others.
    property var nodeCoordinates: commands.nodeCoordinates
    property var nodeElevation: commands.nodeElevation
    property var nodeTriangulation: commands.nodeTriangulation
    property var nodeDelete: commands.nodeDelete
    property var pipeDirection: commands.pipeDirection
    property var pipeInclination: commands.pipeInclination
    property var pipeConnect: commands.pipeConnect
    // The plan alignment commands of a plan screen; the plan tools can run only with them.
    property var planCommands: null
    property bool viewSwitchingDisabled: false
    property bool gotoButtonEnabled: true

    readonly property alias commands3d: commands
    property alias editNodeButton: editButton
    property alias operationToolsButton: operationButton
    property alias planOperationToolsButton: planButton
    property alias layersButton: layersButtonItem
    property alias goToButton: goToButtonItem
    property alias switchViewButton: switchButton
    property alias operationToolsPanel: operationPanel
    property alias planToolsPanel: planPanel
    property alias layersPanel: layers
    property alias goToPanel: goToPanelItem
    property alias switchViewPanel: switchPanel

    width: buttons.width
    height: Raster.rasterSize

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Essential3DCommandsButtons" }

    Essential3DCommands { id: commands }

    Row {
        id: buttons
        Controls.CommandButton {
            id: editButton
            objectName: "editOrAddNodeButton"
            // A blank button in its place would offer a tap that does nothing.
            alwaysVisible: false
            commandObject: row.editOrAddNode
        }
        Controls.CommandButton {
            id: operationButton
            objectName: "operationToolsPopupButton"
            commandObject: ToggleSlidingPanel {
                panel: operationPanel
                text: tr.txt("OperationToolsPopup", "Operation\nTools")
                icon: design.icons.buttonOperationToolsEdit
            }
        }
        Controls.CommandButton {
            id: planButton
            objectName: "planOperationToolsButton"
            visible: false
            commandObject: ToggleSlidingPanel {
                panel: planPanel
                text: tr.txt("OperationToolsPopup", "Operation\nTools")
                icon: design.icons.buttonPlanSettings
                executionEnabled: row.planCommands !== null
            }
        }
        Controls.CommandButton {
            id: layersButtonItem
            objectName: "layersPopupButton"
            commandObject: ToggleSlidingPanel {
                panel: layers
                text: tr.txt("LayersPopupButton", "Layers\nPopup")
                icon: design.icons.button3DLayersPopup
            }
        }
        Controls.CommandButton {
            id: goToButtonItem
            objectName: "goToTargetPopupButton"
            commandObject: ToggleSlidingPanel {
                panel: goToPanelItem
                text: tr.txt("GoToTargetPopupButton", "Go-To\nTarget\nPopup")
                icon: design.icons.button3DGotoTargetPopup
                executionEnabled: row.gotoButtonEnabled
                onExecutionEnabledChanged: if (!executionEnabled) goToPanelItem.expanded = false
            }
        }
        // The views are the full 3D view's: beside the video the camera follows the crawler.
        Controls.CommandButton {
            id: switchButton
            objectName: "switchViewPopupButton"
            visible: !commands._split
            commandObject: ToggleSlidingPanel {
                panel: switchPanel
                text: tr.txt("Switch3D_2DPipeViewButton", "Switch\n3D/2D\nPipe view")
                icon: design.icons.button3DSwitchView
                executionEnabled: !row.viewSwitchingDisabled && !commands._split
                onExecutionEnabledChanged: if (!executionEnabled) switchPanel.expanded = false
            }
        }
    }

    OperationToolsSlidingPanel {
        id: operationPanel
        x: operationButton.x
        y: 0
        xyPositioningButton.commandObject: row.nodeCoordinates
        elevationButton.commandObject: row.nodeElevation
        triangulationButton.commandObject: row.nodeTriangulation
        nodeDeletionButton.commandObject: row.nodeDelete
        pipeRotationButton.commandObject: row.pipeDirection
        pipeInclinationButton.commandObject: row.pipeInclination
        pipeConnectionButton.commandObject: row.pipeConnect
    }
    PlanOperationToolsSlidingPanel {
        id: planPanel
        x: planButton.x
        y: 0
        lockPlanButton.commandObject: row.planCommands ? row.planCommands.lockPlan : null
        sectionRotatePlannButton.commandObject: row.planCommands ? row.planCommands.placePlanByMap
                                                                 : null
        sectionScalePlanButton.commandObject: row.planCommands
                                              ? row.planCommands.scaleAndPlacePlanByMap : null
        scalePlanByValueButton.commandObject: row.planCommands ? row.planCommands.scalePlanByValue
                                                               : null
        northDirectionOfPlanButton.commandObject: row.planCommands
                                                  ? row.planCommands.northDirectionOfPlan : null
    }
    // Its four rows hold the plan, the labels, the map and the photo; the labels' size and
    // placement stay the 3D page's.
    LayersPanel {
        id: layers
        x: Math.max(0, Math.min(layersButtonItem.x, row.parent ? row.parent.width - width
                                                               : layersButtonItem.x))
        y: 0
        togglePlanLayerButton.commandObject: commands.togglePlanLayer
        planLoadChangeButton.commandObject: commands.backgroundPlanLoader
        openPlanSettingsButton.commandObject: commands.openPlanSettings
        toggleAllLabelsButton.commandObject: commands.toggleAllLabels
        toggleObsLabelsButton.commandObject: commands.toggleObsLabels
        resetLabelsPositions.visible: false
        setManholeFullInfoVisible.visible: false
        setLabelLineHeight.visible: false
        toggleMapLayerButton.commandObject: commands.toggleMapLayer
        gridLayerButton.commandObject: commands.toggleGrid
        saveOfflinePositionButton.commandObject: commands.saveOfflinePosition
        offlinePositionManagementButton.commandObject: commands.offlinePositionManagement
        create3DPhotoButton.commandObject: commands.create3DPhoto
    }
    // The address and position inputs; the camera jump and the plain position stay hidden.
    Controls.SlidingPanel {
        id: goToPanelItem
        x: goToButtonItem.x
        y: 0
        width: Raster.rasterSize
        height: 0
        fullHeight: goToColumn.height
        fullWidth: width
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        z: 40
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        Column {
            id: goToColumn
            Controls.CommandButton { objectName: "goToAddressButton"
                commandObject: commands.gpsAddressEdit; commandObject2: commands.gpsAddressAdd
                onClicked: goToPanelItem.expanded = false }
            Controls.CommandButton { objectName: "goToPositionButton"
                commandObject: commands.gpsPositionEdit
                onClicked: goToPanelItem.expanded = false }
            Controls.CommandButton { objectName: "goToCameraButton"; visible: false
                commandObject: commands.goToCamera }
            Controls.CommandButton { objectName: "goToGpsButton"; visible: false
                commandObject: commands.gpsPosition }
        }
    }
    Switch2D3DPanel {
        id: switchPanel
        x: switchButton.x
        y: 0
        view2dTopButton.commandObject: commands.switch2dView
        view2dFrontButton.commandObject: commands.switchFrontView
        view3dButton.commandObject: commands.switch3dView
    }

    Controls.PopupOverlappingHandler { id: overlap }
    Component.onCompleted: overlap.initPanels([operationPanel, planPanel, layers, goToPanelItem,
                                               switchPanel])
}
