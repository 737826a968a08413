import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.design 1.0

// The shared device commands of the crawler's clutch and gears, the reel's mode and autostop,
// the distance counters, the free overlay text and the held focus, over stand-ins of the device
// fronts (their property and method names) that record what the commands ask of them.
Item {
    id: root

    Design { id: design }
    QtObject {
        id: screenManager
        property var shown: []
        property var lastArgs: null
        function show(key, args) {
            shown = shown.concat([key])
            lastArgs = args
            return {}
        }
    }
    QtObject {
        id: merivane
        property var appSettings: null
        property QtObject overallDistanceCounter: QtObject { property real distanceValue: 12.5 }
        property QtObject sectionDistanceCounter: QtObject { property real distanceValue: 3.25 }
    }
    // A locale with the decimal comma.
    QtObject {
        id: formatHelper
        property var asked: []
        function variantToLocalizedString(value) { return String(value) + ",00" }
        function distanceValueFromLocalizedString(text) {
            asked = asked.concat([text])
            return Number(text.replace(",", "."))
        }
    }

    QtObject {
        id: fakeVelk
        property QtObject camera: QtObject {
            // Auto 2, Manual 3, allover 4.
            property int focusMode: 2
            property int focusSpeed: 0
            // allover 4, >DN300 5, <DN300 6.
            property int focusModeTune: 4
            // Auto 0, Manual 5.
            property int whiteBalanceMode: 0
        }
        property QtObject crawler: QtObject {
            // Off 0, On 1.
            property int clutchState: 0
            // Gear 1 and gear 2; 0 before the crawler told its gear.
            property int gearState: 0
            // Off 0, On 1.
            property int clutchSecureMode: 0
            property bool allowNextClutchCmd: true
            property var sent: []
            onGearStateChanged: sent = sent.concat(["gear " + gearState])
            onClutchStateChanged: sent = sent.concat(["clutch " + clutchState])
            onClutchSecureModeChanged: sent = sent.concat(["secure " + clutchSecureMode])
        }
        property QtObject reel: QtObject {
            // Auto 0, Manual 1.
            property int reelMode: 0
            property bool autostopState: false
        }
        property QtObject system: QtObject {
            property int fullStops: 0
            function sendFullStopCmd() { fullStops += 1 }
        }
        property var capability: ({})
    }

    DeviceCommands { id: commands; velk: fakeVelk }

    TestCase {
        name: "DeviceCommands"

        readonly property var gears: ({ crawlerClutchOnOffAvailable: true,
                                        crawlerGear1Available: true,
                                        crawlerGear2Available: true,
                                        crawlerClutchSecureAvailable: true })

        function init() {
            var crawler = fakeVelk.crawler
            crawler.clutchState = 0
            crawler.gearState = 0
            crawler.clutchSecureMode = 0
            crawler.allowNextClutchCmd = true
            crawler.sent = []
            fakeVelk.reel.reelMode = 0
            fakeVelk.reel.autostopState = false
            fakeVelk.system.fullStops = 0
            screenManager.shown = []
            fakeVelk.capability = gears
        }
        function caps(extra) {
            var set = {}
            for (var name in gears)
                set[name] = gears[name]
            for (name in extra)
                set[name] = extra[name]
            return set
        }

        // Slow is gear 2, speed is gear 1: with the clutch off any other gear changes, with it
        // on only the other gear does.
        function test_gears_data() {
            return [
                { tag: "slow from gear 1, clutch off", command: "crawlerGearSlow", gear: 1,
                  clutch: 0, sent: ["gear 2"] },
                { tag: "slow from no gear, clutch off", command: "crawlerGearSlow", gear: 0,
                  clutch: 0, sent: ["gear 2"] },
                { tag: "slow in gear 2, clutch off", command: "crawlerGearSlow", gear: 2,
                  clutch: 0, sent: [] },
                { tag: "slow from gear 1, clutch on", command: "crawlerGearSlow", gear: 1,
                  clutch: 1, sent: ["gear 2"] },
                { tag: "slow in gear 2, clutch on", command: "crawlerGearSlow", gear: 2,
                  clutch: 1, sent: [] },
                { tag: "speed from gear 2, clutch off", command: "crawlerGearSpeed", gear: 2,
                  clutch: 0, sent: ["gear 1"] },
                { tag: "speed from no gear, clutch off", command: "crawlerGearSpeed", gear: 0,
                  clutch: 0, sent: ["gear 1"] },
                { tag: "speed in gear 1, clutch off", command: "crawlerGearSpeed", gear: 1,
                  clutch: 0, sent: [] },
                { tag: "speed from gear 2, clutch on", command: "crawlerGearSpeed", gear: 2,
                  clutch: 1, sent: ["gear 1"] },
                { tag: "speed in gear 1, clutch on", command: "crawlerGearSpeed", gear: 1,
                  clutch: 1, sent: [] }
            ]
        }
        function test_gears(data) {
            var crawler = fakeVelk.crawler
            crawler.gearState = data.gear
            crawler.clutchState = data.clutch
            crawler.sent = []
            var command = commands[data.command]
            verify(command.executionEnabled)
            command.execute()
            compare(crawler.sent, data.sent)
            verify(!command.running)
        }

        // A gear shows engaged only with the clutch on; no gear change while the crawler has not
        // answered the last clutch command, nor without both gears.
        function test_gearsOfferedAndShown() {
            var crawler = fakeVelk.crawler
            crawler.gearState = 2
            verify(!commands.crawlerGearSlow.active)
            crawler.clutchState = 1
            verify(commands.crawlerGearSlow.active)
            verify(!commands.crawlerGearSpeed.active)
            crawler.gearState = 1
            verify(commands.crawlerGearSpeed.active)
            crawler.allowNextClutchCmd = false
            verify(!commands.crawlerGearSlow.executionEnabled)
            verify(!commands.crawlerGearSpeed.executionEnabled)
            crawler.sent = []
            commands.crawlerGearSlow.execute()
            compare(crawler.sent, [])
            crawler.allowNextClutchCmd = true
            fakeVelk.capability = caps({ crawlerGear2Available: false })
            verify(!commands.crawlerGearSlow.executionEnabled)
        }

        function test_clutch_data() {
            return [
                { tag: "off engages", from: 0, to: 1 },
                { tag: "on releases", from: 1, to: 0 },
                { tag: "an unknown state engages", from: 2, to: 1 }
            ]
        }
        function test_clutch(data) {
            var crawler = fakeVelk.crawler
            crawler.clutchState = data.from
            compare(commands.crawlerClutchONOFF.active, data.from === 1)
            commands.crawlerClutchONOFF.execute()
            compare(crawler.clutchState, data.to)
            compare(commands.crawlerClutchONOFF.active, data.to === 1)
            crawler.allowNextClutchCmd = false
            verify(!commands.crawlerClutchONOFF.executionEnabled)
            commands.crawlerClutchONOFF.execute()
            compare(crawler.clutchState, data.to)
        }

        // The clutch save mode is offered only with the clutch on; an unknown mode switches off.
        function test_clutchSaveMode_data() {
            return [
                { tag: "off to on", from: 0, to: 1 },
                { tag: "on to off", from: 1, to: 0 },
                { tag: "unknown to off", from: 3, to: 0 }
            ]
        }
        function test_clutchSaveMode(data) {
            var crawler = fakeVelk.crawler
            crawler.clutchSecureMode = data.from
            verify(!commands.clutchSaveMode.executionEnabled)
            crawler.clutchState = 1
            verify(commands.clutchSaveMode.executionEnabled)
            compare(commands.clutchSaveMode.active, data.from === 1)
            commands.clutchSaveMode.execute()
            compare(crawler.clutchSecureMode, data.to)
            fakeVelk.capability = caps({ crawlerClutchSecureAvailable: false })
            verify(!commands.clutchSaveMode.executionEnabled)
        }

        // The reel's mode and autostop need a reel with both modes and no Dovrel or Duviravo
        // termination; each mode change stops everything.
        function test_reelModeAndAutostop_data() {
            return [
                { tag: "reel alone", extra: {}, offered: true },
                { tag: "with a Dovrel termination", extra: { dovrelConnected: true },
                  offered: false },
                { tag: "with a Duviravo termination", extra: { backyardConnected: true },
                  offered: false },
                { tag: "without both modes", extra: { reelAutoManualModeAvailable: false },
                  offered: false }
            ]
        }
        function test_reelModeAndAutostop(data) {
            var extra = { reelAutoManualModeAvailable: true }
            for (var name in data.extra)
                extra[name] = data.extra[name]
            fakeVelk.capability = caps(extra)
            var reel = fakeVelk.reel
            compare(commands.toggleReelMode.executionEnabled, data.offered)
            compare(commands.toggleReelAutostop.executionEnabled, data.offered)
            commands.toggleReelMode.execute()
            commands.toggleReelAutostop.execute()
            if (!data.offered) {
                compare(reel.reelMode, 0)
                verify(!reel.autostopState)
                compare(fakeVelk.system.fullStops, 0)
                return
            }
            compare(reel.reelMode, 1)
            verify(commands.toggleReelMode.active)
            compare(fakeVelk.system.fullStops, 1)
            verify(reel.autostopState)
            verify(commands.toggleReelAutostop.active)
            commands.toggleReelMode.execute()
            compare(reel.reelMode, 0)
            verify(!commands.toggleReelMode.active)
            compare(fakeVelk.system.fullStops, 2)
            // Any mode other than automatic goes back to automatic.
            reel.reelMode = 5
            commands.toggleReelMode.execute()
            compare(reel.reelMode, 0)
            commands.toggleReelAutostop.execute()
            verify(!reel.autostopState)
        }

        // The total counter is reset only where the reel counts; the section counter always.
        function test_counterResets() {
            var total = merivane.overallDistanceCounter
            var section = merivane.sectionDistanceCounter
            total.distanceValue = 12.5
            section.distanceValue = 3.25
            verify(!commands.resetTotalDistanceCounter.executionEnabled)
            commands.resetTotalDistanceCounter.execute()
            compare(total.distanceValue, 12.5)
            verify(commands.resetSectionDistanceCounter.executionEnabled)
            commands.resetSectionDistanceCounter.execute()
            compare(section.distanceValue, 0)
            fakeVelk.capability = caps({ reelDistanceCounterAvailable: true })
            commands.resetTotalDistanceCounter.execute()
            compare(total.distanceValue, 0)
            verify(!commands.resetTotalDistanceCounter.running)
            compare(formatHelper.asked, ["0,00", "0,00"])
        }

        // The free text opens its screen; the run is over at once, so the next tap opens it again.
        function test_freeText() {
            commands.enterFreeText.execute()
            compare(screenManager.shown, ["OsdSettings::FreeTextPopupScreen"])
            compare(typeof screenManager.lastArgs.screenCallback, "function")
            verify(!commands.enterFreeText.running)
            commands.enterFreeText.execute()
            compare(screenManager.shown.length, 2)
        }

        // The automatic focus switch turns automatic into manual focus and back and leaves the
        // other modes; the tuning buttons each set their tuning and show it; the white balance
        // switch turns automatic into manual and anything else into automatic.
        function test_focusAndWhiteBalanceSwitches_data() {
            return [
                { tag: "auto focus off", command: "toggleAutoFocus", property: "focusMode",
                  before: 2, after: 3, activeBefore: true, activeAfter: false },
                { tag: "auto focus on", command: "toggleAutoFocus", property: "focusMode",
                  before: 3, after: 2, activeBefore: false, activeAfter: true },
                { tag: "allover focus stays", command: "toggleAutoFocus", property: "focusMode",
                  before: 4, after: 4, activeBefore: false, activeAfter: false },
                { tag: "tuning above DN300", command: "autoFocusgDN300",
                  property: "focusModeTune", before: 4, after: 5, activeBefore: false,
                  activeAfter: true },
                { tag: "tuning below DN300", command: "autoFocuslDN300",
                  property: "focusModeTune", before: 5, after: 6, activeBefore: false,
                  activeAfter: true },
                { tag: "tuning allover", command: "autoFocusAllover", property: "focusModeTune",
                  before: 6, after: 4, activeBefore: false, activeAfter: true },
                { tag: "white balance manual", command: "toggleWhiteBalanceMode",
                  property: "whiteBalanceMode", before: 0, after: 5, activeBefore: true,
                  activeAfter: false },
                { tag: "white balance automatic", command: "toggleWhiteBalanceMode",
                  property: "whiteBalanceMode", before: 5, after: 0, activeBefore: false,
                  activeAfter: true },
                { tag: "other white balance", command: "toggleWhiteBalanceMode",
                  property: "whiteBalanceMode", before: 3, after: 0, activeBefore: false,
                  activeAfter: true }
            ]
        }
        function test_focusAndWhiteBalanceSwitches(data) {
            fakeVelk.capability = caps({ cameraFocusAutoManualAvailable: true })
            var camera = fakeVelk.camera
            var command = commands[data.command]
            camera[data.property] = data.before
            verify(command.executionEnabled)
            compare(command.active, data.activeBefore)
            command.execute()
            verify(!command.running)
            compare(camera[data.property], data.after)
            compare(command.active, data.activeAfter)
            camera.focusMode = 2
            camera.focusModeTune = 4
            camera.whiteBalanceMode = 0
        }
        // Without automatic and manual focus the camera offers neither the switch nor tuning.
        function test_focusSwitchesNeedTheirCapability() {
            fakeVelk.capability = caps({})
            for (var name of ["toggleAutoFocus", "autoFocusgDN300", "autoFocuslDN300",
                              "autoFocusAllover"])
                verify(!commands[name].executionEnabled, name)
        }
        // A held focus on a camera in automatic focus switches it to manual focus first; other
        // modes stay as they are.
        function test_heldFocus_data() {
            return [
                { tag: "increase from automatic", command: "increaseFocus", mode: 2, after: 3,
                  speed: 100 },
                { tag: "increase in manual", command: "increaseFocus", mode: 3, after: 3,
                  speed: 100 },
                { tag: "decrease from automatic", command: "decreaseFocus", mode: 2, after: 3,
                  speed: -100 },
                { tag: "decrease in allover tuning", command: "decreaseFocus", mode: 4, after: 4,
                  speed: -100 }
            ]
        }
        function test_heldFocus(data) {
            var camera = fakeVelk.camera
            camera.focusMode = data.mode
            commands[data.command].execute()
            compare(camera.focusMode, data.after)
            compare(camera.focusSpeed, data.speed)
            commands.stopFocus.execute()
            compare(camera.focusSpeed, 0)
            compare(camera.focusMode, data.after)
        }
    }
}
