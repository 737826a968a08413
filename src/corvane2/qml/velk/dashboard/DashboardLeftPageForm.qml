import QtQuick 2.15
import velk.controls 1.0
import velk.screens 1.0
import view3d 1.0 as View3d
import view3d.tools 1.0 as Tools3d

// Layout of the 3D page: the 3D pop-ups and, in the layout "normal", the recording, photo,
// observation, light, zoom and focus buttons of the bottom row; in the layout "selected" (a 3D
// object is selected) the selection's name and the operation tools instead.
Item {
    id: form

    property alias layersPopupButton: layersButton
    property alias goToPopupButton: goToButton
    property alias switchViewPopupButton: switchViewButton
    property alias videoRecordingButton: recordingButton
    property alias photoButton: photoButtonItem
    property alias newObservationButton: observationButton
    property alias lightPopupButton: lightButton
    property alias zoomPopupButton: zoomButton
    property alias focusPopupButton: focusButton
    property alias lightPanel: lightPanelItem
    property alias zoomPanel: zoomPanelItem
    property alias focusPanel: focusPanelItem
    property alias focusControls: leftFocus
    property alias goToPanel: goToPanelItem
    property alias goToCameraButton: goToCameraButtonItem
    property alias goToCurrentInspectionButton: goToCurrentInspectionButtonItem
    property alias goToAddressButton: goToAddressButtonItem
    property alias goToGpsButton: goToGpsButtonItem
    property alias goToPositionButton: goToPositionButtonItem
    property alias goToSectionButton: goToSectionButtonItem
    property alias goToNodeUpstreamButton: goToNodeUpstreamButtonItem
    property alias goToNodeDownstreamButton: goToNodeDownstreamButtonItem
    property alias switchViewPanel: switchViewPanelItem
    property alias view2dTopButton: switchViewPanelItem.view2dTopButton
    property alias view2dFrontButton: switchViewPanelItem.view2dFrontButton
    property alias view3dButton: switchViewPanelItem.view3dButton
    property alias operationToolsPopupButton: operationToolsButton
    property alias layersPanel: layersPanelItem
    property alias operationToolsPanel: operationToolsPanelItem
    property alias infoBox: infoBoxItem
    property alias emptyButton: emptyButtonItem
    property alias plumberPanel: plumberPanelItem
    // "normal" or "selected".
    property string layout: "normal"

    width: Raster.slideAreaWidth
    height: Raster.calcHeight(6)
    readonly property real bottomY: Raster.calcHeight(5)

    CommandButton { id: layersButton; objectName: "leftLayersPopup"; x: 0; y: form.bottomY }
    CommandButton { id: goToButton; objectName: "leftGoToPopup"; x: Raster.calcWidth(1); y: form.bottomY }
    CommandButton { id: switchViewButton; objectName: "leftSwitchViewPopup"; x: Raster.calcWidth(2); y: form.bottomY }
    // The operation tools work on a selection: only the layout "selected" has them.
    CommandButton { id: operationToolsButton; objectName: "leftOperationToolsPopup"; x: Raster.calcWidth(6); y: form.bottomY; visible: false }
    CommandButton { id: recordingButton; objectName: "leftVideoRecording"; x: Raster.calcWidth(4); y: form.bottomY }
    CommandButton { id: photoButtonItem; objectName: "leftPhoto"; x: Raster.calcWidth(5); y: form.bottomY }
    CommandButton { id: observationButton; objectName: "leftNewObservation"; x: Raster.calcWidth(6); y: form.bottomY }
    CommandButton { id: lightButton; objectName: "leftLightPopup"; x: Raster.calcWidth(7); y: form.bottomY }
    CommandButton { id: zoomButton; objectName: "leftZoomPopup"; x: Raster.calcWidth(8); y: form.bottomY }
    CommandButton { id: focusButton; objectName: "leftFocusPopup"; x: Raster.calcWidth(9); y: form.bottomY }
    InfoBox {
        id: infoBoxItem
        objectName: "leftInfoBox"
        x: 9
        y: form.bottomY + 9
        width: Raster.calcWidth(5) - 18
        rectHeight: Raster.rasterSize - 18
        visible: false
    }
    CommandButton {
        id: emptyButtonItem
        objectName: "leftEmptyButton"
        x: Raster.calcWidth(5)
        y: form.bottomY
        visible: false
        enabled: false
    }
    PlumberCatalogPanel {
        id: plumberPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        x: Raster.calcWidth(6)
        y: form.bottomY
        columns: 4
        width: Raster.calcWidth(4)
        height: 0
        z: 3
    }

    // The 3D jump and view panels open upwards over their buttons; a tap closes them.
    SlidingPanel {
        id: goToPanelItem
        x: Raster.calcWidth(1)
        y: form.bottomY
        width: Raster.calcWidth(2)
        height: 0
        fullHeight: Raster.calcHeight(4)
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        Grid {
            columns: 2
            rows: 4
            flow: Grid.TopToBottom
            CommandButton { id: goToCameraButtonItem; objectName: "leftGoToCamera"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToCurrentInspectionButtonItem
                objectName: "leftGoToCurrentInspection" }
            CommandButton { id: goToAddressButtonItem; objectName: "leftGoToAddress"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToGpsButtonItem; objectName: "leftGoToGps"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToPositionButtonItem; objectName: "leftGoToPosition"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToSectionButtonItem; objectName: "leftGoToSection"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToNodeUpstreamButtonItem; objectName: "leftGoToNodeUpstream"
                onClicked: goToPanelItem.expanded = false }
            CommandButton { id: goToNodeDownstreamButtonItem; objectName: "leftGoToNodeDownstream"
                onClicked: goToPanelItem.expanded = false }
        }
    }
    View3d.Switch2D3DPanel {
        id: switchViewPanelItem
        x: Raster.calcWidth(2)
        y: form.bottomY
        view2dTopButton.objectName: "left2dTopView"
        view2dFrontButton.objectName: "left2dFrontView"
        view3dButton.objectName: "left3dView"
    }
    View3d.LayersPanel {
        id: layersPanelItem
        x: 0
        y: form.bottomY
    }
    Tools3d.OperationToolsSlidingPanel {
        id: operationToolsPanelItem
        x: Raster.calcWidth(6)
        y: form.bottomY
    }
    SlidingPanel {
        id: lightPanelItem
        x: Raster.calcWidth(9) - width
        y: form.bottomY - Raster.rasterSize - height
        height: leftLightColumn.height + 16
        fullWidth: leftLightColumn.width + 16
        layoutDirection: Qt.RightToLeft
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        // The laser's two by two buttons beside the lights: below them the panel would reach
        // into the extra information at the top.
        Row {
            id: leftLightColumn
            x: 8
            y: 8
            spacing: 8
            LightPanel { id: leftLight }
            LaserControl { id: leftLaser; columns: 2 }
            // The head's light rings, as tall as the lights beside them.
            LightRingsControl { sliderHeight: leftLight.height - 52 }
        }
    }
    SlidingPanel {
        id: zoomPanelItem
        x: 0
        y: form.bottomY - Raster.rasterSize - height
        height: leftZoom.height
        fullWidth: leftZoom.width
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        ZoomPanel { id: leftZoom }
        function initJoystickZoomControl(active) { leftZoom.initJoystickZoomControl(active) }
    }
    SlidingPanel {
        id: focusPanelItem
        x: Raster.calcWidth(10)
        y: form.bottomY - Raster.rasterSize
        height: Raster.rasterSize
        fullWidth: leftFocus.width
        layoutDirection: Qt.RightToLeft
        FocusPanel { id: leftFocus }
    }

    states: State {
        name: "selected"
        when: form.layout === "selected"
        PropertyChanges { target: infoBoxItem; visible: true }
        // The edit or add node place: a cell left empty while no command is given, never a
        // blank button.
        PropertyChanges { target: emptyButtonItem; visible: emptyButtonItem.commandObject !== null }
        PropertyChanges { target: operationToolsButton; visible: true }
        PropertyChanges { target: layersButton; x: Raster.calcWidth(7) }
        PropertyChanges { target: layersPanelItem; x: Math.min(Raster.calcWidth(7),
                                                               form.width - layersPanelItem.width) }
        PropertyChanges { target: goToButton; x: Raster.calcWidth(8) }
        PropertyChanges { target: goToPanelItem; x: Raster.calcWidth(7) }
        PropertyChanges { target: switchViewButton; x: Raster.calcWidth(9) }
        PropertyChanges { target: switchViewPanelItem; x: Raster.calcWidth(9) }
        PropertyChanges { target: recordingButton; visible: false }
        PropertyChanges { target: photoButtonItem; visible: false }
        PropertyChanges { target: observationButton; visible: false }
        PropertyChanges { target: lightButton; visible: false }
        PropertyChanges { target: zoomButton; visible: false }
        PropertyChanges { target: focusButton; visible: false }
    }
}
