import QtQuick 2.15
import velk.controls 1.0
import velk.screens 1.0

// Layout of the video page: the buttons of the bottom row and the left column, and the panels
// they open.
Item {
    id: form

    function cellX(column) { return Raster.calcWidth(column) }
    function cellY(row) { return Raster.calcHeight(row) }

    property alias videoRecordingButton: videoRecordingButtonItem
    property alias photoButton: photoButtonItem
    property alias newObservationButton: newObservationButtonItem
    property alias cutterPopupButton: cutterPopupButtonItem
    property alias lightPopupButton: lightPopupButtonItem
    property alias focusPopupButton: focusPopupButtonItem
    property alias zoomPopupButton: zoomPopupButtonItem
    property alias rearCameraPopupButton: rearCameraPopupButtonItem
    property alias macroPopupButton: macroPopupButtonItem
    property alias measurementPopupButton: measurementPopupButtonItem
    property alias freeTextButton: freeTextButtonItem
    property alias osdSettingsButton: osdSettingsButtonItem
    property alias reelPopupButton: reelPopupButtonItem
    property alias crawlerPopupButton: crawlerPopupButtonItem
    property alias batteryPopupButton: batteryPopupButtonItem
    property alias extraInfoButton: extraInfoButtonItem
    property alias pinSmartCameraButton: pinSmartCameraButtonItem
    property alias hdmiButton: hdmiButtonItem

    property alias lightPanel: lightPanelItem
    property alias lightControls: lightContent
    property alias laserControls: laserContent
    property alias zoomControls: zoomContent
    property alias focusPanel: focusPanelItem
    property alias focusControls: focusContent
    property alias zoomPanel: zoomPanelItem
    property alias rearCameraPanel: rearCameraPanelItem
    property alias rearCameraSelector: rearCameraSelectorItem
    property alias locatorControl: locatorControlItem
    property alias macroPanel: macroPanelItem
    property alias measurementPanel: measurementPanelItem
    property alias reelPanel: reelPanelItem
    property alias crawlerPanel: crawlerPanelItem
    property alias batteryPanel: batteryPanelItem
    property alias cutterPanel: cutterPanelItem
    property alias cutterControls: cutterContent
    property alias plumberPanel: plumberPanelItem
    property alias smartCameraFrame: smartCameraFrameItem
    property alias videoTapArea: videoTapAreaItem

    property alias reelModeButton: reelModeButtonItem
    property alias reelPowerSlider: reelPowerSliderItem
    property alias reelSpeedSlider: reelSpeedSliderItem
    property alias nullSpeedButton: nullSpeedButtonItem
    property alias cruiseSpeedSlider: cruiseSpeedSliderItem

    width: Raster.slideAreaWidth
    height: Raster.calcHeight(6)

    // Behind the buttons: a double tap on the video opens the full-screen view.
    MouseArea {
        id: videoTapAreaItem
        objectName: "videoTapArea"
        x: form.cellX(2)
        width: Raster.calcWidth(7)
        height: Raster.videoContentHeight
        z: -1
    }

    SmartCameraFrame {
        id: smartCameraFrameItem
        x: form.cellX(1)
        y: 0
        z: 1
    }

    // Left column.
    CommandButton { id: videoRecordingButtonItem; objectName: "dashboardVideoRecording"; x: 0; y: form.cellY(0) }
    CommandButton { id: photoButtonItem; objectName: "dashboardPhoto"; x: 0; y: form.cellY(1) }
    CommandButton { id: newObservationButtonItem; objectName: "dashboardNewObservation"; x: 0; y: form.cellY(2) }
    CommandButton { id: cutterPopupButtonItem; objectName: "dashboardCutterPopup"; x: 0; y: form.cellY(2) }
    CommandButton { id: lightPopupButtonItem; objectName: "dashboardLightPopup"; x: 0; y: form.cellY(3) }
    CommandButton { id: focusPopupButtonItem; objectName: "dashboardFocusPopup"; x: 0; y: form.cellY(4) }
    CommandButton { id: zoomPopupButtonItem; objectName: "dashboardZoomPopup"; x: 0; y: form.cellY(5) }
    // Bottom row.
    CommandButton { id: rearCameraPopupButtonItem; objectName: "dashboardRearCameraPopup"; x: form.cellX(1); y: form.cellY(5) }
    CommandButton { id: macroPopupButtonItem; objectName: "dashboardMacroPopup"; x: form.cellX(2); y: form.cellY(5) }
    CommandButton { id: measurementPopupButtonItem; objectName: "dashboardMeasurementPopup"; x: form.cellX(3); y: form.cellY(5) }
    CommandButton { id: freeTextButtonItem; objectName: "dashboardFreeText"; x: form.cellX(4); y: form.cellY(5) }
    CommandButton { id: osdSettingsButtonItem; objectName: "dashboardOsdSettings"; x: form.cellX(6); y: form.cellY(5) }
    CommandButton { id: reelPopupButtonItem; objectName: "dashboardReelPopup"; x: form.cellX(7); y: form.cellY(5) }
    CommandButton { id: crawlerPopupButtonItem; objectName: "dashboardCrawlerPopup"; x: form.cellX(8); y: form.cellY(5) }
    CommandButton { id: batteryPopupButtonItem; objectName: "dashboardBatteryPopup"; x: form.cellX(8); y: form.cellY(5) }
    CommandButton { id: extraInfoButtonItem; objectName: "dashboardExtraInfo"; x: form.cellX(9); y: form.cellY(5) }
    CommandButton {
        id: pinSmartCameraButtonItem
        objectName: "dashboardPinSmartCamera"
        typeTransparentBackground: true
        x: form.cellX(1)
        y: form.cellY(4)
        z: 2
    }
    CommandButton {
        id: hdmiButtonItem
        objectName: "dashboardHdmi"
        typeTransparentBackground: true
        x: form.cellX(9)
        y: form.cellY(4)
    }

    // Panels, placed next to their buttons.
    SlidingPanel {
        id: lightPanelItem
        x: form.cellX(1)
        y: form.cellY(5) - height
        height: lightColumn.height + 16
        fullWidth: lightColumn.width + 16
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        // The laser's two by two buttons beside the lights: below them the panel would reach
        // into the extra information at the top.
        Row {
            id: lightColumn
            x: 8
            y: 8
            spacing: 8
            LightPanel { id: lightContent }
            LaserControl { id: laserContent; columns: 2 }
            // The head's light rings, as tall as the lights beside them.
            LightRingsControl { sliderHeight: lightContent.height - 52 }
        }
    }
    SlidingPanel {
        id: focusPanelItem
        x: form.cellX(1)
        y: form.cellY(4)
        height: Raster.rasterSize
        fullWidth: focusContent.width
        z: 3
        FocusPanel { id: focusContent; tuningShown: true }
    }
    SlidingPanel {
        id: zoomPanelItem
        x: form.cellX(1)
        y: form.cellY(5) - height
        height: zoomContent.height
        fullWidth: zoomContent.width
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        ZoomPanel { id: zoomContent }
        function initJoystickZoomControl(active) { zoomContent.initJoystickZoomControl(active) }
    }
    // One cell wide: the cameras one above the other, the locator below them, or at the top
    // without a rear camera.
    SlidingPanel {
        id: rearCameraPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        x: form.cellX(1)
        y: form.cellY(5)
        width: Raster.rasterSize
        fullHeight: rearCameraContent.height
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        Column {
            id: rearCameraContent
            RearCameraPopup {
                id: rearCameraSelectorItem
                objectName: "rearCameraSelector"
                orientation: Qt.Vertical
            }
            LocatorControl {
                id: locatorControlItem
                objectName: "locatorControl"
                // One cell wide: the frequencies are chosen on the camera control screen.
                frequenciesShown: false
            }
        }
    }
    CommandGridPanel {
        id: macroPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        namePrefix: "macro"
        columns: 3
        rows: 5
        collapseOnTap: true
        x: form.cellX(2)
        y: form.cellY(5)
        width: Raster.calcWidth(3)
        z: 3
    }
    MeasurementPanel {
        id: measurementPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        x: form.cellX(1)
        y: form.cellY(5)
        width: Raster.calcWidth(9)
        fullHeight: Raster.calcHeight(2)
        z: 3
        // This page shows the camera's time-of-flight results.
        timeOfFlightShown: true
    }
    SlidingPanel {
        id: reelPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        x: form.cellX(6)
        y: form.cellY(5)
        width: Raster.calcWidth(4)
        fullHeight: Raster.calcHeight(5)
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        Row {
            CommandButton {
                id: reelModeButtonItem
                objectName: "reelModeButton"
                y: Raster.calcHeight(4)
            }
            Slider {
                id: reelPowerSliderItem
                objectName: "reelPowerSlider"
                width: Raster.rasterSize
                height: Raster.calcHeight(5)
                minimumValue: 0
                maximumValue: 100
                stepSize: 1
                extendedValueBoxText: " %"
                extendedValueDigits: 0
                handleIcon: design.icons.showReelPowerSlider
            }
            Slider {
                id: reelSpeedSliderItem
                objectName: "reelSpeedSlider"
                width: Raster.rasterSize
                height: Raster.calcHeight(5)
                minimumValue: -100
                maximumValue: 100
                stepSize: 1
                extendedValueBoxText: " %"
                extendedValueDigits: 0
                handleIcon: design.icons.showReelSpeedSlider
            }
            CommandButton {
                id: nullSpeedButtonItem
                objectName: "nullSpeedReel"
                y: Raster.calcHeight(4)
            }
        }
    }
    CommandGridPanel {
        id: crawlerPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        namePrefix: "crawler"
        // As many columns as its commands fill: empty columns would only hide the picture.
        columns: Math.max(1, Math.ceil(entries.length / rows))
        rows: 5
        // Its right edge one cell right of its button's.
        x: form.cellX(10) - width
        y: form.cellY(5)
        width: Raster.calcWidth(columns)
        z: 3
        // The cruise control's speed, over the empty third column of the grid.
        Slider {
            id: cruiseSpeedSliderItem
            objectName: "cruiseSpeedSlider"
            x: Raster.calcWidth(2)
            width: Raster.rasterSize
            height: Raster.calcHeight(5)
            z: 1
            minimumValue: -100
            maximumValue: 100
            stepSize: 1
            extendedValueBoxText: " %"
            extendedValueDigits: 0
            handleIcon: design.icons.crawlerCruiseControlSlider
        }
    }
    CommandGridPanel {
        id: batteryPanelItem
        orientation: Qt.Vertical
        layoutDirection: Qt.RightToLeft
        namePrefix: "battery"
        columns: 3
        x: form.cellX(7)
        y: form.cellY(5)
        width: Raster.calcWidth(3)
        z: 3
    }
    // Its bottom two cells below its button's.
    SlidingPanel {
        id: cutterPanelItem
        x: form.cellX(1)
        y: form.cellY(5) - height
        height: cutterContent.height
        fullWidth: cutterContent.width
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        CutterPanel { id: cutterContent }
    }
    PlumberCatalogPanel {
        id: plumberPanelItem
        x: form.cellX(1)
        y: form.cellY(1) - height
        height: Raster.calcHeight(3)
        z: 3
    }
}
