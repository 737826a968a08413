import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.controls 1.0
import "DashboardLogic.js" as Logic

// The video page of the dashboard: recording, photo, observation, the camera's light, focus
// and zoom, the macros, the reel, crawler and battery controls, and the right joystick while no
// crawler is present.
DashboardCenterPageForm {
    id: page

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var reel: velk ? velk.reel : null
    readonly property var crawler: velk ? velk.crawler : null
    readonly property var capability: velk ? velk.capability : null
    readonly property var controlPanel: velk ? velk.controlPanel : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property bool easyMode: _merivane !== null && _merivane.appSettings !== null
                                     && _merivane.appSettings.easyProjectMode === true
    readonly property var rules: Logic.cellRules(capability, easyMode)
    readonly property bool simpleProject: _merivane !== null && _merivane.appStateData !== null
                                          && _merivane.appStateData.simpleProjectActive === true
    readonly property int recorderState: _merivane && _merivane.videoRecorder
                                         ? _merivane.videoRecorder.state : 0
    property string hdmiText: tr.txt("pinHDMIMirroring", "HDMI \nMirroring")
    property Item overlapExternalPanel: null
    // False while the home screen shows the 3D view.
    property bool homeVideoOnly: true
    property alias overlapHandler: overlap

    function can(name) { return Logic.has(capability, name) }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.DashboardCenterPage" }

    // The right joystick drives focus and light while no crawler takes it: each axis acts on
    // its own changes only, so that one axis held while the other moves does not act again.
    function onRightJoystickX(x) {
        if (can("crawlerInGeneralAvailable") || !camera || !Logic.anyOf(capability, Logic.focusNames))
            return
        var step = Logic.focusForDeflection(x)
        if (step === "minus")
            globalCommands.minusStepFocus.execute()
        else if (step === "plus")
            globalCommands.plusStepFocus.execute()
    }
    function onRightJoystickY(y) {
        if (can("crawlerInGeneralAvailable") || !camera)
            return
        var light = Logic.lightForDeflection(y, camera.lightIntensity)
        if (light >= 0)
            camera.lightIntensity = Math.round(light)
    }
    // Acts on the reported pressed state, so that a lost change cannot swap presses and releases.
    function onRightJoystickButton(pressed) {
        if (!pressed || can("crawlerInGeneralAvailable") || !camera)
            return
        camera.lightIntensity = Logic.lightForButtonPress(camera.lightIntensity,
                                                          can("cameraHDAvailable"))
    }

    Connections {
        target: page.controlPanel
        function onJoystickRight_X_changed(rightJoystick_X) { page.onRightJoystickX(rightJoystick_X) }
        function onJoystickRight_Y_changed(rightJoystick_Y) { page.onRightJoystickY(rightJoystick_Y) }
        function onButtonJoystickRightChanged(isPressed) { page.onRightJoystickButton(isPressed) }
    }
    Connections {
        target: page.velk ? page.velk.setting : null
        function onHdmiStateChanged() {
            page.hdmiText = page.velk.setting.hdmiState === page.hdmiMirroring
                    ? tr.txt("pinHDMILive", "HDMI \nLive")
                    : tr.txt("pinHDMIMirroring", "HDMI \nMirroring")
        }
    }
    // Time-of-flight readings of the camera on the overlay's free text. Each profile load
    // replaces that element and then resets the list: the page takes the new one, or it would
    // write to none once the operator changed or reverted the profile.
    readonly property var _overlayElements: typeof VideoOverlayElementListModel !== "undefined"
                                            && VideoOverlayElementListModel
                                            ? VideoOverlayElementListModel : null
    property var freeText: _overlayElements ? _overlayElements.freeText : null
    Connections {
        target: page._overlayElements
        function onModelReset() { page.freeText = page._overlayElements.freeText }
    }
    // Asked at each reading: the unit is the helper's answer, of which a binding would not learn
    // when a project with other units is opened.
    function metricUnits() {
        return typeof formatHelper === "undefined" || formatHelper.distanceUnitString() === "m"
    }
    function tofText(millimetres) {
        var metric = metricUnits()
        var value = Logic.tofLength(millimetres, metric)
        var shown = typeof formatHelper !== "undefined" ? formatHelper.variantToLocalizedString(value)
                                                        : String(value)
        return shown + Logic.tofUnitSign(metric)
    }
    function showTof(text) {
        if (!freeText)
            return
        freeText.text = text
        freeText.timeoutDisabled = false
        freeText.visible = true
    }
    Connections {
        target: page.camera
        function onCircularTOFMeasurementChanged(diameter) {
            page.showTof(tr.txt("TOFDiameterScreenOverlayCaption", "DIAMETER:") + " "
                         + page.tofText(diameter))
        }
        function onNoncircularTOFMeasurementChanged(height, width) {
            page.showTof(tr.txt("TOFHeightScreenOverlayCaption", "HEIGHT:") + " "
                         + page.tofText(height) + " "
                         + tr.txt("TOFWidthScreenOverlayCaption", "WIDTH:") + " "
                         + page.tofText(width))
        }
    }

    // HDMI states of the settings interface.
    readonly property int hdmiLiveStreaming: 1
    readonly property int hdmiMirroring: 2

    // Commands of the page's own buttons.
    readonly property var recordingCommand: globalCommands[Logic.recordingCommandName(recorderState,
                                                                                      simpleProject)]
    readonly property var photoCommand: simpleProject ? globalCommands.takePhotoFromLiveVideo
                                                      : globalCommands.openPhotoManagement
    ToggleSlidingPanel {
        id: togglePlumber
        panel: page.plumberPanel
        text: tr.txt("CreateObservationSlidingPanel", "Create observation")
        icon: design.icons.newObservation
    }
    readonly property bool plumberCatalog: typeof ProjectTypeGlobal !== "undefined"
                                           && ProjectTypeGlobal.isPlumberCatalog === true
    readonly property var observationCommand: plumberCatalog
                                              ? globalCommands.replaceButtonCommand(
                                                    globalCommands.openProjectManagement
                                                    || globalCommands.openObservationInput,
                                                    globalCommands.openProjectOverview
                                                    || globalCommands.openObservationInput,
                                                    disabledCommand, togglePlumber)
                                              : globalCommands.openObservationInput
    CommandBase { id: disabledCommand; executionEnabled: false }
    // The observation button hidden (a cutter came) closes its plumber panel.
    Connections {
        target: page.newObservationButton
        function onVisibleChanged() {
            if (!page.newObservationButton.visible)
                page.plumberPanel.expanded = false
        }
    }

    function popup(button, panel, key, english, icon, enabledRule, background) {
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        button.commandObject = toggleComponent.createObject(null, {
            panel: panel, text: tr.txt(key, english), icon: icon
        })
        return button.commandObject
    }
    Component {
        id: toggleComponent
        ToggleSlidingPanel { }
    }

    videoRecordingButton.commandObject: recordingCommand
    videoRecordingButton.commandObject2: globalCommands.stopVideoRecording
    videoRecordingButton.imageBackgroundSource: videoRecordingButton.selectPhotoVideoOrObservationBackground()
    photoButton.commandObject: photoCommand
    photoButton.imageBackgroundSource: photoButton.selectPhotoVideoOrObservationBackground()
    newObservationButton.commandObject: observationCommand
    newObservationButton.visible: rules.observationVisible
    newObservationButton.imageBackgroundSource: newObservationButton.selectPhotoVideoOrObservationBackground()
    cutterPopupButton.visible: rules.cutterVisible
    cutterControls.velk: velk
    lightControls.camera: camera
    laserControls.camera: camera
    zoomControls.velk: velk
    cutterPopupButton.imageBackgroundSource: cutterPopupButton.selectPhotoVideoOrObservationBackground()
    lightPopupButton.enabled: rules.lightEnabled
    lightPopupButton.imageBackgroundSource: lightPopupButton.selectCameraBackground()
    focusPopupButton.enabled: rules.focusEnabled
    focusPopupButton.imageBackgroundSource: focusPopupButton.selectCameraBackground()
    zoomPopupButton.imageBackgroundSource: zoomPopupButton.selectCameraBackground()
    rearCameraPopupButton.enabled: rules.rearCameraEnabled
    rearCameraPopupButton.imageBackgroundSource: rearCameraPopupButton.selectCameraBackground()
    rearCameraSelector.capability: capability
    rearCameraSelector.camera: camera
    rearCameraSelector.inputController: velk && velk.videoInputController
                                        ? velk.videoInputController : null
    rearCameraSelector.visible: can("crawlerRearViewCameraAvailable")
                                || can("extraLightRearViewCameraAvailable")
    // A locator button without a locator would do nothing.
    locatorControl.visible: can("cameraAdjustableLocatorAvailable")
                            || can("crawlerAdjustableLocatorAvailable")
    macroPopupButton.enabled: rules.macroEnabled
    macroPopupButton.imageBackgroundSource: macroPopupButton.selectCameraBackground()
    measurementPopupButton.enabled: rules.measurementEnabled
    measurementPopupButton.imageBackgroundSource: measurementPopupButton.selectMeasurementBackground()
    measurementPanel.imageButtonBackgroundSource: measurementPopupButton.selectMeasurementBackground()
    freeTextButton.commandObject: globalCommands.enterFreeText
    freeTextButton.imageBackgroundSource: freeTextButton.selectMeasurementBackground()
    reelPopupButton.enabled: rules.reelEnabled
    reelPopupButton.imageBackgroundSource: reelPopupButton.selectCrawlerOrReelBackground()
    crawlerPopupButton.visible: rules.crawlerVisible
    crawlerPopupButton.enabled: rules.crawlerEnabled
    crawlerPopupButton.imageBackgroundSource: crawlerPopupButton.selectCrawlerOrReelBackground()
    batteryPopupButton.visible: rules.batteryVisible
    batteryPopupButton.enabled: rules.batteryEnabled
    batteryPopupButton.imageBackgroundSource: batteryPopupButton.selectCrawlerOrReelBackground()
    extraInfoButton.commandObject: globalCommands.toggleExtraInfoRegions
    videoTapArea.enabled: homeVideoOnly
    videoTapArea.preventStealing: swipeable

    // Swiping over the video moves the page view with the finger while it has pages to swipe to.
    // The double tap's area takes the swipe too: a second area in front of the video would take
    // every press, and the double tap to the full-screen view would never come.
    property Item pageView: null
    readonly property bool swipeable: pageView !== null && pageView.interactive
                                      && pageView.count > 1
    property real _pressX: 0
    property real _pressContentX: 0
    property int _pressIndex: 0
    property bool _swiping: false
    function _viewX(mouse) {
        return videoTapArea.mapToItem(pageView, mouse.x, mouse.y).x
    }
    function _returnToPage() {
        page.pageView.returnToBounds()
        page.pageView.positionViewAtIndex(page.pageView.currentIndex, ListView.Beginning)
    }
    // The view's own flick would pick its page from the last press the view itself saw, which a
    // swipe over the video never gives it (and it ignores a flick while it still moves), so the
    // page is chosen here and the view is moved to it at the view's own page speed.
    NumberAnimation {
        id: swipeMove
        property int toPage: 0
        target: page.pageView
        property: "contentX"
        duration: page.pageView ? page.pageView.highlightMoveDuration : 0
        easing.type: Easing.OutQuad
        onFinished: {
            page.pageView.currentIndex = swipeMove.toPage
            page.pageView.positionViewAtIndex(swipeMove.toPage, ListView.Beginning)
        }
    }
    Connections {
        target: page.videoTapArea
        function onPressed(mouse) {
            page._swiping = page.swipeable && mouse.button === Qt.LeftButton
            if (!page._swiping)
                return
            // The finger takes over from a move still running.
            swipeMove.stop()
            page.pageView.cancelFlick()
            page._pressX = page._viewX(mouse)
            page._pressContentX = page.pageView.contentX
            page._pressIndex = page.pageView.currentIndex
        }
        function onPositionChanged(mouse) {
            if (page._swiping)
                page.pageView.contentX = page._pressContentX - (page._viewX(mouse) - page._pressX)
        }
        function onReleased(mouse) {
            if (!page._swiping)
                return
            page._swiping = false
            var view = page.pageView
            var target = Logic.swipeTargetPage(page._viewX(mouse) - page._pressX, page._pressIndex,
                                               view.contentX - view.originX, view.width,
                                               view.count)
            if (target < 0) {
                page._returnToPage()
                return
            }
            swipeMove.toPage = target
            swipeMove.from = view.contentX
            swipeMove.to = view.originX + target * view.width
            swipeMove.restart()
        }
        function onCanceled() {
            if (!page._swiping)
                return
            page._swiping = false
            page.pageView.positionViewAtIndex(page.pageView.currentIndex, ListView.Beginning)
        }
    }
    smartCameraFrame.velk: velk
    pinSmartCameraButton.visible: smartCameraFrame.movementOn
    hdmiButton.visible: velk !== null && velk.setting !== null
                        && velk.setting.mirroringOrLiveEnabled === true
    hdmiButton.commandObject: CommandBase {
        text: page.hdmiText
        function run() {
            var setting = page.velk.setting
            setting.hdmiState = setting.hdmiState === page.hdmiMirroring ? page.hdmiLiveStreaming
                                                                         : page.hdmiMirroring
            running = false
        }
    }
    pinSmartCameraButton.commandObject: CommandBase {
        text: tr.txt("pinSmartCameraMovement", "pin\nSmart\nCamera\nMovement")
        icon: design.icons.pinSmartCameraMovement
        hasActiveState: true
        active: page.smartCameraFrame.pinSmartCameraFrame
        function run() { page.smartCameraFrame.togglePin(); running = false }
    }
    osdSettingsButton.commandObject: CommandBase {
        text: tr.txt("OpenOSDSettings", "OSD\nSettings")
        icon: design.icons.osdSettings
        function run() {
            if (typeof waitingBox_Main !== "undefined")
                waitingBox_Main.visible = true
            screenManager.delayedShow("OsdSettings::OsdSettingsDisplayOverviewScreen", {
                                          hideElementsOnStart: true,
                                          screenCallback: function() { }
                                      })
            running = false
        }
    }

    // The reel panel: the power and speed sliders follow the reel and write while dragged.
    reelPowerSlider.value: reel ? reel.reelPower : 0
    reelPowerSlider.imageBackgroundSource: reelPowerSlider.selectCrawlerOrReelBackground()
    reelSpeedSlider.imageBackgroundSource: reelSpeedSlider.selectCrawlerOrReelBackground()
    reelModeButton.imageBackgroundSource: reelModeButton.selectCrawlerOrReelBackground()
    nullSpeedButton.imageBackgroundSource: nullSpeedButton.selectCrawlerOrReelBackground()
    cruiseSpeedSlider.imageBackgroundSource: cruiseSpeedSlider.selectCrawlerOrReelBackground()
    reelPowerSlider.text: trBoard.txt("ReelPowerSlider", "Reel power")
    reelPowerSlider.handleIcon: design.icons.showReelPowerSlider
    reelSpeedSlider.visible: reel !== null && reel.reelMode === 1
    reelSpeedSlider.text: trBoard.txt("ReelSpeedSlider", "Reel speed")
    nullSpeedButton.visible: reel !== null && reel.reelMode === 1
    Translator { id: trBoard; translationClassName: "Velk.Corvane.DashBoard" }
    Connections {
        target: page.reelPowerSlider
        function onValueChanged() {
            if (page.reelPowerSlider.isSliderPressed && page.reel)
                page.reel.reelPower = page.reelPowerSlider.value
        }
    }
    Connections {
        target: page.reelSpeedSlider
        function onValueChanged() {
            if (page.reelSpeedSlider.isSliderPressed && page.reel)
                page.reel.reelSpeed = page.reelSpeedSlider.value
        }
    }
    Connections {
        target: page.reel
        function onReelSpeedChanged() {
            if (page.reelSpeedSlider.value !== page.reel.reelSpeed)
                page.reelSpeedSlider.value = page.reel.reelSpeed
        }
    }
    reelModeButton.commandObject: CommandBase {
        text: globalCommands.toggleReelMode.text
        icon: globalCommands.toggleReelMode.icon
        hasActiveState: true
        active: globalCommands.toggleReelMode.active
        executionEnabled: globalCommands.toggleReelMode.executionEnabled
        function run() {
            globalCommands.toggleReelMode.execute()
            if (page.reel.reelMode === 1)
                page.reelPanel.expanded = true
            else
                page.reel.reelSpeed = 0
            running = false
        }
    }
    nullSpeedButton.commandObject: CommandBase {
        text: tr.txt("NullSpeedReel", "Null\nSpeed\nReel")
        icon: design.icons.nullPosition
        executionEnabled: page.can("reelSpeedAvailable")
        function run() {
            page.reelSpeedSlider.value = 0
            page.reel.reelSpeed = 0
            running = false
        }
    }

    // Camera macros: three columns, each tap also closes the panel.
    function macro(key, english, icon, method, needsNoSwRotation) {
        return macroComponent.createObject(null, {
            text: tr.txt(key, english), icon: icon, method: method,
            needsNoSwRotation: needsNoSwRotation === true
        })
    }
    Component {
        id: macroComponent
        CommandBase {
            property string method: ""
            // Followed as the capabilities come, which is after the page was made.
            property bool needsNoSwRotation: false
            executionEnabled: page.camera !== null && page.can("cameraMacroSupportAvailable")
                              && (!needsNoSwRotation || !page.can("cameraSwRotationAvailable"))
            function run() {
                page.camera[method]()
                running = false
            }
        }
    }
    CommandBase {
        id: smartMovement
        text: tr.txt("smartCameraMovement", "smart\nCamera\nMovement")
        icon: design.icons.smartCameraMovement
        hasActiveState: true
        active: page.camera !== null && page.camera.isSmartCameraMovement === true
        executionEnabled: page.camera !== null && page.can("cameraMacroSupportAvailable")
                          && page.can("cameraLaserAvailable")
        function run() {
            if (page.camera.isSmartCameraMovement) {
                page.camera.isSmartCameraMovement = false
                page.camera.autoFlipRotationActivated = false
            } else {
                page.camera.autoFlipRotationActivated = true
                page.camera.isSmartCameraMovement = true
            }
            running = false
        }
    }
    readonly property real videoZoomRotation: velk && velk.zoomController
                                              ? velk.zoomController.videoZoomRotation : 0
    function flip(key, english, icon, method, rotation) {
        return flipComponent.createObject(null, {
            text: tr.txt(key, english), icon: icon, method: method, rotation: rotation
        })
    }
    Component {
        id: flipComponent
        CommandBase {
            property string method: ""
            property real rotation: 90
            hasActiveState: true
            active: page.videoZoomRotation === rotation
            executionEnabled: page.camera !== null && page.can("cameraMacroSupportAvailable")
                              && !page.can("cameraHorizontalAvailable")
            function run() {
                if (active)
                    page.camera.autoFlipRotationActivated = false
                else
                    page.camera[method]()
                running = false
            }
        }
    }

    // The crawler panel in columns of five: the elevator, the gears and clutch, the cruise
    // control in two (its speed slider over the empty third column, then its commands and the
    // held drive buttons), and the anti-roll while the crawler has one.
    readonly property var crawlerEntries: {
        var drive = globalCommands.driveStop
        var entries = [
            { command: globalCommands.elevatorUp, release: drive },
            { command: globalCommands.elevatorDown, release: drive },
            globalCommands.autoCenterElevatorIR,
            globalCommands.autoCenterElevatorTOF,
            globalCommands.auto3pointsCenterElevator,
            globalCommands.crawlerGearSpeed,
            globalCommands.crawlerGearSlow,
            globalCommands.crawlerClutchONOFF,
            globalCommands.clutchSaveMode,
            null,
            null, null, null, null, null,
            globalCommands.crawlerCruiseControlONOFF,
            globalCommands.restoreCruiseControlSpeed,
            { command: globalCommands.crawlerDriveForward, release: drive },
            { command: globalCommands.crawlerDriveBackward, release: drive },
            null
        ]
        if (can("crawlerAntiRollAvailable"))
            entries = entries.concat([globalCommands.clawlerAntirollONOFF])
        return entries
    }
    crawlerPanel.entries: crawlerEntries
    // The cruise speed follows the crawler's chosen speed and chooses it while dragged; while
    // the crawler drives without the cruise control (a held drive button), it reads the speed
    // driven, not a cruise speed of 0.
    cruiseSpeedSlider.value: !crawler ? 0
                             : (crawler.cruiseControlState !== 2 && crawler.crawlerSpeed !== 0
                                ? crawler.crawlerSpeed : crawler.desiredCruiseSpeed)
    cruiseSpeedSlider.enabled: crawler !== null && can("crawlerSpeedControlAvailable")
    cruiseSpeedSlider.text: tr.txt("CruiseSpeedSlider", "Cruise speed")
    Connections {
        target: page.cruiseSpeedSlider
        function onValueChanged() {
            if (page.cruiseSpeedSlider.isSliderPressed)
                globalCommands.deviceCommands.chooseCruiseSpeed(page.cruiseSpeedSlider.value)
        }
    }
    Connections {
        target: page.crawler
        ignoreUnknownSignals: true
        function onDesiredCruiseSpeedChanged() {
            if (page.cruiseSpeedSlider.value !== page.crawler.desiredCruiseSpeed)
                page.cruiseSpeedSlider.value = page.crawler.desiredCruiseSpeed
        }
    }

    // The battery panel chooses the unit's power source.
    function powerSource(key, english, icon, source) {
        return powerSourceComponent.createObject(null, {
            text: tr.txt(key, english), icon: icon, source: source
        })
    }
    Component {
        id: powerSourceComponent
        CommandBase {
            property int source: 0
            readonly property var power: page.velk && page.velk.power ? page.velk.power : null
            hasActiveState: true
            active: power !== null && power.activePowerSource === source
            executionEnabled: power !== null && (source !== 2 || power.dualBatteryControlAvailable)
            function run() {
                power.activePowerSource = source
                running = false
            }
        }
    }

    Component.onCompleted: {
        popup(cutterPopupButton, cutterPanel, "CutterPopup", "Cutter \nPopup",
              design.icons.cutter.buttonPopupCutterControl)
        popup(lightPopupButton, lightPanel, "CameraLightLaserControlPopup",
              "Light\nLaser\nControl\nPopup", design.icons.buttonPopupLightLaser)
        popup(focusPopupButton, focusPanel, "FocusPopup", "Focus\nPopup", design.icons.focus)
        var zoomToggle = popup(zoomPopupButton, zoomPanel, "ZoomPopup", "Zoom\nPopup",
                               design.icons.zoomPopup)
        zoomToggle.activeChanged.connect(function() {
            zoomPanel.initJoystickZoomControl(zoomToggle.active)
        })
        popup(rearCameraPopupButton, rearCameraPanel, "SwitchCameraAndLocatorPopup",
              "Switch\nCamera\nAnd\nLocator\nPopup", design.icons.buttonPopupCamRearLocator)
        popup(macroPopupButton, macroPanel, "MacrosPopUp", "Macros\nPopup", design.icons.cameraMakro)
        popup(measurementPopupButton, measurementPanel, "PhotoMeasurePopup",
              "Photo & Measurement", design.icons.photoMeasurementPopup)
        popup(reelPopupButton, reelPanel, "ReelControlPopup", "Reel\nControl\nPopup",
              design.icons.signReelMode)
        popup(crawlerPopupButton, crawlerPanel, "CrawlerControlPopup", "Crawler\nControl\nPopup",
              design.icons.buttonPopupCrawlerTools)
        popup(batteryPopupButton, batteryPanel, "CrevlanBatteryControlPopup",
              "Crevlan\nBattery\nControl\nPopup", design.icons.signBattery)

        macroPanel.entries = [
            smartMovement,
            macro("Macro90Up", "Macro\n90 Up", design.icons.macro90up, "executeMacro90Up"),
            macro("Macro90Down", "Macro\n90 Down", design.icons.macro90down, "executeMacro90Down"),
            macro("Macro90Right", "Macro\n90 Right", design.icons.macro90right, "executeMacro90Right"),
            macro("Macro90Left", "Macro\n90 Left", design.icons.macro90left, "executeMacro90Left"),
            null,
            macro("MacroRotationRightPicture", "Macro\nUpright\nPicture",
                  design.icons.macroRotationUprightPicture, "executeMacroRotationRightPicture",
                  true),
            macro("MacroRotationRightCurrentPosition",
                  "Macro\nRotation\nRight\nCurrent\nPosition",
                  design.icons.macroRotationFromCurrentPosition,
                  "executeMacroRotationRightCurrentPosition", true),
            macro("MacroRotationRight", "Macro\nRotation\nRight", design.icons.macroRotationRight,
                  "executeMacroRotationRight"),
            macro("MacroRotationLeft", "Macro\nRotation\nLeft", design.icons.macroRotationLeft,
                  "executeMacroRotationLeft"),
            null, null,
            macro("MacroDiameterMeasurement", "Macro\nDiameter\nMeasurement",
                  design.icons.diameterMeasurement, "executeMacroDiameterMeasurement"),
            flip("MacroFlip90Right", "Macro\nFlip\n90 Right", design.icons.macro90RightFlip,
                 "executeMacroFlip90Right", 90),
            flip("MacroFlip90Left", "Macro\nFlip\n90 Left", design.icons.macro90LeftFlip,
                 "executeMacroFlip90Left", 270)
        ]
        batteryPanel.entries = [
            powerSource("Battery1", "Battery\n1", design.icons.batteryOne, 1),
            powerSource("Battery2", "Battery\n2", design.icons.batteryTwo, 2),
            powerSource("PowerSupply", "Power\nSupply", design.icons.powerCable, 3)
        ]
        // The colour groups: camera for the macros, crawler and reel for the crawler and the
        // battery.
        macroPanel.backgroundFor = function(button) { return button.selectCameraBackground() }
        crawlerPanel.backgroundFor = function(button) {
            return button.selectCrawlerOrReelBackground()
        }
        batteryPanel.backgroundFor = crawlerPanel.backgroundFor
        overlap.initPanels(page.children)
    }

    PopupOverlappingHandler {
        id: overlap
        externalPanel: page.overlapExternalPanel
    }
}
