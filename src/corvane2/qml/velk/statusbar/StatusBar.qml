import QtQuick 2.15
import settings 1.0
import utils 1.0
import velk.systemcontrol 1.0
import "StatusBarLogic.js" as Logic

// The strip above every screen: recording time left, screen, device states, recording,
// explosion protection and pressure, time, project and inspection, distance counters.
StatusBarForm {
    id: statusBar

    readonly property var _screen: typeof pageStack !== "undefined" && pageStack
                                   ? pageStack.currentItem : null
    readonly property var _state: merivane.appStateData
    readonly property var _images: design.misc.statusBar

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.StatusBar"
    }

    function openVelkImpressumScreen() {
        if (screenManager.currentItemName() === "Impressum::VelkImpressumScreen")
            screenManager.close()
        else
            screenManager.show("Impressum::VelkImpressumScreen", { screenCallback: function() { } })
    }

    function _distance(counter) {
        var unused = localeChanged
        if (!counter || typeof formatHelper === "undefined")
            return ""
        return formatHelper.distanceValueToLocalizedString(counter.localizedDistanceValue, true)
    }

    wifiLevel: typeof NetworkStatus !== "undefined" && NetworkStatus !== null
               ? NetworkStatus.wifiConnectionLevel : 0
    onWifiLevelChanged: design.misc.statusBar.wifi.level = wifiLevel

    logo.source: merivane.appSettings.logoQuorrel === "active" ? _images.quorrelLogo : _images.velkLogo

    remainingTimeText.text: Logic.remainingTime(Velk.uiHelper.remainingVideoRecordingTime)
    captionText.text: {
        if (_screen)
            console.debug("Current screen:", _screen._key)
        return Logic.caption(_screen)
    }

    touchOffIcon.visible: Velk.system !== null && !Velk.system.touchScreenActive
    flipIcon.visible: Velk.camera !== null && Velk.camera.autoFlipRotationActivated
    wifiIcon.visible: !networkIcon.visible
    networkIcon.visible: typeof NetworkStatus !== "undefined" && NetworkStatus !== null
                         && NetworkStatus.wireConnectionActive === true
    cruiseControlIcon.visible: Velk.crawler !== null
                               && Velk.crawler.cruiseControlState === VelkCrawler.ECruiseControlOn
    battery1Icon.visible: Velk.capability !== null
                          && (Velk.capability.reelWithAkkuControlAvailable
                              || Velk.capability.cutterLMC43Available
                              || Velk.capability.cutterLMC43HDAvailable)
    powerSupplyIcon.visible: Velk.capability !== null && Velk.capability.reelWithAkkuControlAvailable
    battery2Icon.visible: powerSupplyIcon.visible
    battery1Icon.source: Velk.power ? Logic.batteryImage(_images.battStatus, VelkPower,
                                                         Velk.power.activePowerSource, 1,
                                                         Velk.power.battery1State) : ""
    battery2Icon.source: Velk.power ? Logic.batteryImage(_images.battStatus, VelkPower,
                                                         Velk.power.activePowerSource, 2,
                                                         Velk.power.battery2State) : ""
    powerSupplyIcon.source: Velk.power ? Logic.powerSupplyImage(_images, VelkPower,
                                                                Velk.power.activePowerSource,
                                                                Velk.power.powerSupplyState) : ""

    readonly property var _recording: Logic.recordingIcon(_images.videoStatus,
                                                          merivane.videoRecorder
                                                          ? merivane.videoRecorder.state : 0)
    readonly property var _pressure: Logic.pressureIcon(_images.pressureStatus, VelkAtexMonitor,
                                                        Velk.atexMonitor
                                                        ? Velk.atexMonitor.systemPressureState : 0)
    recordingIcon.source: _recording.image
    pressureIcon.source: _pressure.image
    atexIcon.source: Logic.atexIcon(_images.atexStatus, VelkAtexMonitor,
                                    Velk.atexMonitor ? Velk.atexMonitor.atexMonitorStatusBarIconState
                                                     : VelkAtexMonitor.AtexMonitorDisabled)

    clock.hours: Velk.uiHelper.clockHours
    clock.minutes: Velk.uiHelper.clockMinutes

    // The active project's name as the bar shows it; the 3D photo tool shows the same.
    function determineActiveProjectText() {
        return _state && _state.activeProject && _state.activeProject.valid
                ? _state.activeProject.queryName()
                : translator.txt("NoProjectLoaded", "No project loaded")
    }

    projectText.text: determineActiveProjectText()
    structureText.text: _state && _state.activeStructure && _state.activeStructure.valid
                        && _state.activeInspection && _state.activeInspection.valid
                        ? _state.activeStructure.queryName() + " / " + _state.activeInspection.queryName()
                        : translator.txt("NoStructureSelected", "No inspection selected")

    overallDistanceText.text: _distance(merivane.overallDistanceCounter)
    sectionDistanceText.text: _distance(merivane.sectionDistanceCounter)
    autostopDistanceText.text: _distance(merivane.autostopDistanceCounter)
    autostopLine.visible: Velk.reel !== null && Velk.reel.autostopState

    Connections {
        target: statusBar.logoTouchArea
        function onClicked() {
            statusBar.openVelkImpressumScreen()
        }
    }

    Connections {
        target: typeof formatHelper !== "undefined" ? formatHelper : null
        ignoreUnknownSignals: true
        function onCurrentLocaleChanged() {
            statusBar.localeChanged = !statusBar.localeChanged
        }
    }

    // Blinks: opacity 1.0 and 0.4, 1000 ms each.
    SequentialAnimation {
        running: statusBar._recording.blinking
        loops: Animation.Infinite
        onRunningChanged: if (!running) statusBar.recordingIcon.opacity = 1
        PropertyAction { target: statusBar.recordingIcon; property: "opacity"; value: 1.0 }
        PauseAnimation { duration: 1000 }
        PropertyAction { target: statusBar.recordingIcon; property: "opacity"; value: 0.4 }
        PauseAnimation { duration: 1000 }
    }
    SequentialAnimation {
        running: statusBar._pressure.blinking
        loops: Animation.Infinite
        onRunningChanged: if (!running) statusBar.pressureIcon.opacity = 1
        PropertyAction { target: statusBar.pressureIcon; property: "opacity"; value: 1.0 }
        PauseAnimation { duration: 1000 }
        PropertyAction { target: statusBar.pressureIcon; property: "opacity"; value: 0.4 }
        PauseAnimation { duration: 1000 }
    }
}
