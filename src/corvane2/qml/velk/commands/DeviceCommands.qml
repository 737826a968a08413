import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// The commands that drive the camera, the crawler, the reel and the distance counters; the
// global command set offers each under its own name.
QtObject {
    id: set

    property Translator translator: null
    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk && velk.camera ? velk.camera : null
    readonly property var crawler: velk && velk.crawler ? velk.crawler : null
    readonly property var reel: velk && velk.reel ? velk.reel : null
    readonly property var system: velk && velk.system ? velk.system : null
    readonly property var capability: velk !== null ? velk.capability : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null

    // Values of the device interfaces' enumerations.
    readonly property int focusModeAuto: 2
    readonly property int focusModeManual: 3
    readonly property int focusModeAllover: 4
    readonly property int focusModeGreaterDN300: 5
    readonly property int focusModeLessDN300: 6
    readonly property int locator512: 5
    readonly property int locator640: 6
    readonly property int locator32768: 9
    readonly property int clutchOff: 0
    readonly property int clutchOn: 1
    readonly property int clutchSecureOff: 0
    readonly property int clutchSecureOn: 1
    readonly property int gear1: 1
    readonly property int gear2: 2
    readonly property int antiRollOn: 1
    readonly property int cruiseOff: 0
    readonly property int cruiseHide: 1
    readonly property int cruiseOn: 2
    readonly property int reelModeAuto: 0
    readonly property int reelModeManual: 1
    readonly property int whiteBalanceAuto: 0
    readonly property int whiteBalanceManual: 5
    // The speed of a held drive button, in percent of the crawler's range.
    property int driveSpeed: 50
    // A held drive command moves a device until the full stop.
    property bool driving: false

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }
    function txt(key, english) {
        return translator ? translator.txt(key, english) : english
    }
    function focusSpeed(value) {
        if (camera.focusMode === focusModeAuto)
            camera.focusMode = focusModeManual
        camera.focusSpeed = value
    }
    function logClutch(what) {
        console.info("Crawler clutch " + crawler.clutchState + ", gear " + crawler.gearState
                     + (what ? ", " + what : ""))
    }
    function fullStop() {
        if (system)
            system.sendFullStopCmd()
    }
    // The counter's zero as the operator's locale reads it back.
    function resetCounter(counter) {
        if (!counter)
            return
        var format = typeof formatHelper !== "undefined" ? formatHelper : null
        counter.distanceValue = format ? format.distanceValueFromLocalizedString(
                                             format.variantToLocalizedString(0))
                                       : 0
    }

    property CommandBase increaseFocus: DeviceCommand {
        text: set.txt("IncreaseFocusSpeedButton", "Increase\nFocus\nSpeed")
        icon: design.icons.increaseFocus
        executionEnabled: set.camera !== null
        action: function() { set.focusSpeed(100) }
    }
    property CommandBase decreaseFocus: DeviceCommand {
        text: set.txt("DecreaseFocusSpeedButton", "Decrease\nFocus\nSpeed")
        icon: design.icons.decreaseFocus
        executionEnabled: set.camera !== null
        action: function() { set.focusSpeed(-100) }
    }
    property CommandBase stopFocus: DeviceCommand {
        executionEnabled: set.camera !== null
        action: function() { set.camera.focusSpeed = 0 }
    }
    property CommandBase plusStepFocus: DeviceCommand {
        text: set.txt("IncreaseFocusPluseButton", "Increase\nFocus\nPulse")
        icon: design.icons.focusPlus
        executionEnabled: set.camera !== null && set.can("cameraFocusPulseAvailable")
        action: function() { set.camera.setFocusPulsePlus() }
    }
    property CommandBase minusStepFocus: DeviceCommand {
        text: set.txt("DecreaseFocusPulseButton", "Decrease\nFocus\nPulse")
        icon: design.icons.focusMinus
        executionEnabled: set.camera !== null && set.can("cameraFocusPulseAvailable")
        action: function() { set.camera.setFocusPulseMinus() }
    }
    property CommandBase toggleAutoFocus: DeviceCommand {
        text: set.txt("ToggleAutoFocus", "Auto\nFocus\nOn/Off")
        icon: design.icons.toggleAutoFocusState
        hasActiveState: true
        executionEnabled: set.camera !== null && set.can("cameraFocusAutoManualAvailable")
        active: set.camera !== null && set.camera.focusMode === set.focusModeAuto
        action: function() {
            if (set.camera.focusMode === set.focusModeAuto)
                set.camera.focusMode = set.focusModeManual
            else if (set.camera.focusMode === set.focusModeManual)
                set.camera.focusMode = set.focusModeAuto
        }
    }
    property CommandBase autoFocusgDN300: DeviceCommand {
        text: set.txt("Focus>DN300Button", "Focus\n>DN300")
        hasActiveState: true
        executionEnabled: set.camera !== null && set.can("cameraFocusAutoManualAvailable")
        active: set.camera !== null && set.camera.focusModeTune === set.focusModeGreaterDN300
        action: function() { set.camera.focusModeTune = set.focusModeGreaterDN300 }
    }
    property CommandBase autoFocuslDN300: DeviceCommand {
        text: set.txt("Focus<DN300Button", "Focus\n<DN300")
        hasActiveState: true
        executionEnabled: set.camera !== null && set.can("cameraFocusAutoManualAvailable")
        active: set.camera !== null && set.camera.focusModeTune === set.focusModeLessDN300
        action: function() { set.camera.focusModeTune = set.focusModeLessDN300 }
    }
    property CommandBase autoFocusAllover: DeviceCommand {
        text: set.txt("FocusAlloverButton", "Focus\nAllover")
        hasActiveState: true
        executionEnabled: set.camera !== null && set.can("cameraFocusAutoManualAvailable")
        active: set.camera !== null && set.camera.focusModeTune === set.focusModeAllover
        action: function() { set.camera.focusModeTune = set.focusModeAllover }
    }

    property CommandBase toggleLocator: DeviceCommand {
        text: set.txt("ToggleLocator", "Locator\nOn/Off")
        icon: design.icons.toggleLocatorState
        hasActiveState: true
        executionEnabled: set.camera !== null && (set.can("cameraAdjustableLocatorAvailable")
                                                  || set.can("crawlerAdjustableLocatorAvailable"))
        active: set.camera !== null && set.camera.locatorState === true
        action: function() { set.camera.locatorState = !set.camera.locatorState }
    }
    property CommandBase locator512Hz: DeviceCommand {
        text: set.txt("Locator512Hz", "Locator\n512Hz")
        icon: design.icons.frequency512Hz
        hasActiveState: true
        executionEnabled: set.camera !== null && (set.can("crawlerLocatorFreq512HzAvailable")
                                                  || set.can("cameraLocatorFreq512HzAvailable")
                                                  || set.can("smartLocatorAvailable"))
        active: set.camera !== null && set.camera.locatorFrequency === set.locator512
        action: function() { set.camera.locatorFrequency = set.locator512 }
    }
    property CommandBase locator640Hz: DeviceCommand {
        text: set.txt("Locator640Hz", "Locator\n640Hz")
        icon: design.icons.frequency640Hz
        hasActiveState: true
        executionEnabled: set.camera !== null && (set.can("crawlerLocatorFreq640HzAvailable")
                                                  || set.can("cameraLocatorFreq640HzAvailable")
                                                  || set.can("smartLocatorAvailable"))
        active: set.camera !== null && set.camera.locatorFrequency === set.locator640
        action: function() { set.camera.locatorFrequency = set.locator640 }
    }
    property CommandBase locator33k: DeviceCommand {
        text: set.txt("Locator33K", "Locator\n33K")
        icon: design.icons.frequency33K
        hasActiveState: true
        executionEnabled: set.camera !== null && (set.can("crawlerLocatorFreq32768HzAvailable")
                                                  || set.can("cameraLocatorFreq32768HzAvailable")
                                                  || set.can("smartLocatorAvailable"))
        active: set.camera !== null && set.camera.locatorFrequency === set.locator32768
        action: function() { set.camera.locatorFrequency = set.locator32768 }
    }

    property CommandBase autoCenterElevatorIR: DeviceCommand {
        text: set.txt("AutoCenterElevatorIR", "Auto\nCenter\nElevator")
        icon: design.icons.autoCenterElevator
        executionEnabled: set.crawler !== null && set.can("elevatorCalibrationAvailable")
        action: function() { set.crawler.sendCmdAutoCenterElevator() }
    }
    property CommandBase crawlerClutchONOFF: DeviceCommand {
        text: set.txt("CrawlerClutchONOFF", "Crawler\nClutch\nON/OFF")
        icon: design.icons.toggleCrawlerClutch
        hasActiveState: true
        executionEnabled: set.crawler !== null && set.can("crawlerClutchOnOffAvailable")
                          && set.crawler.allowNextClutchCmd === true
        active: set.crawler !== null && set.crawler.clutchState === set.clutchOn
        action: function() {
            set.logClutch("")
            set.crawler.clutchState = set.crawler.clutchState === set.clutchOn ? set.clutchOff
                                                                                 : set.clutchOn
        }
    }
    readonly property bool _gearsOffered: crawler !== null && can("crawlerGear1Available")
                                          && can("crawlerGear2Available")
                                          && crawler.allowNextClutchCmd === true
    property CommandBase crawlerGearSlow: DeviceCommand {
        text: set.txt("CrawlerGearSlow", "Crawler\nGear\nSlow")
        icon: design.icons.switchToCrawlerGearTurtle
        hasActiveState: true
        executionEnabled: set._gearsOffered
        active: set.crawler !== null && set.crawler.gearState === set.gear2
                && set.crawler.clutchState === set.clutchOn
        action: function() {
            var gear = set.crawler.gearState
            var on = set.crawler.clutchState === set.clutchOn
            if ((gear !== set.gear2 && !on) || (gear === set.gear1 && on)) {
                set.logClutch("requested gear 2")
                set.crawler.gearState = set.gear2
            }
        }
    }
    property CommandBase crawlerGearSpeed: DeviceCommand {
        text: set.txt("CrawlerGearSpeed", "Crawler\nGear\nSpeed")
        icon: design.icons.switchToCrawlerGearRabbit
        hasActiveState: true
        executionEnabled: set._gearsOffered
        active: set.crawler !== null && set.crawler.gearState === set.gear1
                && set.crawler.clutchState === set.clutchOn
        action: function() {
            var gear = set.crawler.gearState
            var on = set.crawler.clutchState === set.clutchOn
            if ((gear !== set.gear1 && !on) || (gear === set.gear2 && on)) {
                set.logClutch("requested gear 1")
                set.crawler.gearState = set.gear1
            }
        }
    }
    property CommandBase clutchSaveMode: DeviceCommand {
        text: set.txt("ClutchSaveMode", "Clutch\nSave\nMode")
        icon: design.icons.clutchSaveMode
        hasActiveState: true
        executionEnabled: set.crawler !== null && set.can("crawlerClutchSecureAvailable")
                          && set.crawler.clutchState === set.clutchOn
                          && set.crawler.allowNextClutchCmd === true
        active: set.crawler !== null && set.crawler.clutchSecureMode === set.clutchSecureOn
        action: function() {
            set.crawler.clutchSecureMode = set.crawler.clutchSecureMode === set.clutchSecureOff
                    ? set.clutchSecureOn : set.clutchSecureOff
        }
    }
    property CommandBase clawlerAntirollONOFF: DeviceCommand {
        text: set.txt("CrawlerAntirollONOFF", "Crawler\nAntiroll\nON/OFF")
        icon: design.icons.crawlerAntiRoll
        hasActiveState: true
        executionEnabled: set.crawler !== null && set.can("crawlerAntiRollAvailable")
        active: set.crawler !== null && set.crawler.crawlerAntiRollState === set.antiRollOn
        action: function() {
            if (set.crawler.crawlerAntiRollState === set.antiRollOn)
                set.crawler.setCrawlerAntiRollStateOff()
            else
                set.crawler.setCrawlerAntiRollStateOn()
        }
    }
    property CommandBase restoreCruiseControlSpeed: DeviceCommand {
        text: set.txt("RestoreCruiseControlSpeed", "Cruise\nSpeed\nResume")
        icon: design.icons.comfortCruiseControlPositive
        hasActiveState: true
        executionEnabled: set.crawler !== null && set.can("crawlerInGeneralAvailable")
                          && (set.crawler.cruiseControlState === set.cruiseHide
                              || set.crawler.cruiseControlState === set.cruiseOn)
                          && set.crawler.desiredCruiseSpeed !== 0
        active: set.crawler !== null && set.crawler.cruiseControlState === set.cruiseOn
        action: function() {
            if (set.crawler.cruiseControlState !== set.cruiseOn) {
                set.crawler.crawlerSpeed = set.crawler.savedCruiseSpeed
                set.crawler.cruiseControlState = set.cruiseOn
            } else {
                set.fullStop()
            }
        }
    }

    // On drives at the chosen speed and keeps it for resuming; off stops the crawler. Every full
    // stop pauses the cruise control, so a paused one with a chosen speed goes on as well.
    property CommandBase crawlerCruiseControlONOFF: DeviceCommand {
        readonly property bool on: set.crawler !== null
                                   && set.crawler.cruiseControlState === set.cruiseOn
        text: set.txt("CrawlerCruiseControlONOFF", "Cruise\nControl\nON/OFF")
        icon: design.icons.crawlerCruiseControlSlider
        hasActiveState: true
        executionEnabled: set.crawler !== null && set.can("crawlerSpeedControlAvailable")
                          && (on || set.crawler.desiredCruiseSpeed !== 0)
        active: on
        action: function() {
            if (on) {
                set.crawler.crawlerSpeed = 0
                set.crawler.cruiseControlState = set.cruiseOff
            } else {
                set.setCruiseSpeed(set.crawler.desiredCruiseSpeed)
            }
        }
    }
    function setCruiseSpeed(speed) {
        crawler.desiredCruiseSpeed = speed
        crawler.savedCruiseSpeed = speed
        crawler.crawlerSpeed = Math.round(speed)
        crawler.cruiseControlState = cruiseOn
    }
    // A speed chosen while the cruise control is on drives at once; while it is paused, the
    // resume takes it up.
    function chooseCruiseSpeed(speed) {
        if (crawler === null)
            return
        if (crawler.cruiseControlState === cruiseOn) {
            setCruiseSpeed(speed)
            return
        }
        crawler.desiredCruiseSpeed = speed
        if (crawler.cruiseControlState === cruiseHide)
            crawler.savedCruiseSpeed = speed
    }
    // A cruise control switched off forgets its speed, whoever switched it.
    property Connections _cruiseOff: Connections {
        target: set.crawler
        ignoreUnknownSignals: true
        function onCruiseControlStateChanged() {
            if (set.crawler.cruiseControlState === set.cruiseOff)
                set.crawler.desiredCruiseSpeed = 0
        }
    }

    // Held drive buttons: the crawler moves while the button is pressed; its release, like
    // leaving the screen, brings everything to a full stop.
    property CommandBase crawlerDriveForward: DeviceCommand {
        text: set.txt("CrawlerDriveForward", "Crawler\nForward")
        icon: design.icons.comfortCruiseControlPositive
        executionEnabled: set.crawler !== null && set.can("crawlerSpeedControlAvailable")
        action: function() { set.driving = true; set.crawler.crawlerSpeed = set.driveSpeed }
    }
    property CommandBase crawlerDriveBackward: DeviceCommand {
        text: set.txt("CrawlerDriveBackward", "Crawler\nBackward")
        icon: design.icons.comfortCruiseControlNegative
        executionEnabled: set.crawler !== null && set.can("crawlerSpeedControlAvailable")
        action: function() { set.driving = true; set.crawler.crawlerSpeed = -set.driveSpeed }
    }
    property CommandBase elevatorUp: DeviceCommand {
        text: set.txt("ElevatorUp", "Elevator\nUp")
        icon: design.icons.moveElevatorUp
        executionEnabled: set.crawler !== null && (set.can("elevatorInGeneralAvailable")
                                                   || set.can("crawlerElevatorAvailable"))
        action: function() { set.driving = true; set.crawler.setElevatorUp() }
    }
    property CommandBase elevatorDown: DeviceCommand {
        text: set.txt("ElevatorDown", "Elevator\nDown")
        icon: design.icons.moveElevatorDown
        executionEnabled: set.crawler !== null && (set.can("elevatorInGeneralAvailable")
                                                   || set.can("crawlerElevatorAvailable"))
        action: function() { set.driving = true; set.crawler.setElevatorDown() }
    }
    property CommandBase driveStop: DeviceCommand {
        executionEnabled: set.system !== null
        action: function() {
            set.driving = false
            if (set.crawler)
                set.crawler.crawlerSpeed = 0
            set.fullStop()
        }
    }

    readonly property bool _reelModesOffered: reel !== null && can("reelAutoManualModeAvailable")
                                              && !can("dovrelConnected")
                                              && !can("backyardConnected")
    property CommandBase toggleReelMode: DeviceCommand {
        text: set.txt("ToggleReelMode", "Reel\nMode\nAuto/Manual")
        icon: design.icons.switchReelModeManual
        hasActiveState: true
        executionEnabled: set._reelModesOffered
        active: set.reel !== null && set.reel.reelMode !== set.reelModeAuto
        action: function() {
            set.reel.reelMode = set.reel.reelMode === set.reelModeAuto ? set.reelModeManual
                                                                       : set.reelModeAuto
            set.fullStop()
        }
    }
    property CommandBase toggleReelAutostop: DeviceCommand {
        text: set.txt("reelAutostopONOFF", "Reel\nAutostop\nOn/Off")
        icon: design.icons.toggleReelAutostop
        hasActiveState: true
        executionEnabled: set._reelModesOffered
        active: set.reel !== null && set.reel.autostopState === true
        action: function() { set.reel.autostopState = !set.reel.autostopState }
    }
    property CommandBase resetTotalDistanceCounter: DeviceCommand {
        text: set.txt("resetTotalDistanceCounter", "Reset\nTotal\nDistance\nCounter")
        icon: design.icons.resetDistanceCounterAbsolute
        executionEnabled: set.can("reelDistanceCounterAvailable") && set._merivane !== null
        action: function() { set.resetCounter(set._merivane.overallDistanceCounter) }
    }
    property CommandBase resetSectionDistanceCounter: DeviceCommand {
        text: set.txt("resetSectionDistanceCounter", "Reset\nSection\nDistance\nCounter")
        icon: design.icons.resetDistanceCounterRelative
        executionEnabled: set._merivane !== null
        action: function() { set.resetCounter(set._merivane.sectionDistanceCounter) }
    }
    property CommandBase toggleWhiteBalanceMode: DeviceCommand {
        text: set.txt("AutoWhiteBalanceOnOff", "Auto\nWhite\nBalance\nON/OFF")
        icon: design.icons.toggleWhiteBalanceMode
        hasActiveState: true
        executionEnabled: set.camera !== null
        active: set.camera !== null && set.camera.whiteBalanceMode === set.whiteBalanceAuto
        action: function() {
            var mode = set.camera.whiteBalanceMode === set.whiteBalanceAuto
                    ? set.whiteBalanceManual : set.whiteBalanceAuto
            set.camera.whiteBalanceMode = mode
            if (typeof CameraProfiles !== "undefined" && CameraProfiles)
                CameraProfiles.setCameraParameter("WHITE_BALANCE_MODE", mode)
        }
    }
    // The still of the live picture behind the free text screen, held while it is shown; a tap
    // while one is being taken opens nothing more.
    property var _freeTextStill: null
    property bool _takingFreeTextStill: false
    function _openFreeText(still) {
        if (!screenManager.show("OsdSettings::FreeTextPopupScreen", {
                                    screenCallback: function() { },
                                    stillPicture: still
                                }))
            console.warn("The free text screen did not open")
    }
    property CommandBase enterFreeText: DeviceCommand {
        text: set.txt("EnterFreeText", "Enter\nFree\nText")
        icon: design.icons.textGenerator
        action: function() {
            if (set._takingFreeTextStill)
                return
            var video = typeof flickable_VideoOutput !== "undefined" ? flickable_VideoOutput
                                                                      : null
            if (video && video.visible && video.width > 0 && video.height > 0) {
                set._takingFreeTextStill = video.grabToImage(function(result) {
                    set._takingFreeTextStill = false
                    set._freeTextStill = result
                    set._openFreeText(result.url)
                })
                if (set._takingFreeTextStill)
                    return
            }
            set._openFreeText("")
        }
    }
}
