import QtQuick 2.15
import QtTest 1.15
import "../../../src/corvane2/qml/velk/dashboard/DashboardLogic.js" as Logic

// The dashboard's decisions on tables: cells against capability sets, the right joystick, the
// smart camera frame's target, the zoom box and the reel bars.
TestCase {
    name: "DashboardLogic"

    function test_cells_data() {
        var camera = { cameraLightAvailable: true, cameraFocusPulseAvailable: true,
                       cameraMacroSupportAvailable: true, reelSpeedAvailable: true,
                       reelAkku1ControlAvailable: true }
        var crawler = { cameraLightAvailable: true, crawlerInGeneralAvailable: true,
                        crawlerSpeedControlAvailable: true, cameraMacroSupportAvailable: true }
        var cutter = { cameraLightAvailable: true, cutterInGeneralAvailable: true,
                       crawlerInGeneralAvailable: true, cameraMacroSupportAvailable: true }
        return [
            { tag: "no crawler", caps: camera, easy: false,
              expect: { observationVisible: true, cutterVisible: false, lightEnabled: true,
                        focusEnabled: true, macroEnabled: true, measurementEnabled: true,
                        reelEnabled: true, crawlerVisible: false, batteryVisible: true,
                        batteryEnabled: true, rearCameraEnabled: false } },
            { tag: "no crawler, easy mode", caps: camera, easy: true,
              expect: { lightEnabled: false, focusEnabled: false, measurementEnabled: false } },
            { tag: "crawler", caps: crawler, easy: false,
              expect: { observationVisible: true, crawlerVisible: true, crawlerEnabled: true,
                        batteryVisible: false, focusEnabled: false, reelEnabled: false } },
            { tag: "cutter", caps: cutter, easy: false,
              expect: { observationVisible: false, cutterVisible: true, macroEnabled: false,
                        measurementEnabled: false, crawlerVisible: true, crawlerEnabled: false } },
            { tag: "nothing known", caps: null, easy: false,
              expect: { lightEnabled: false, crawlerVisible: false, batteryEnabled: false } }
        ]
    }
    function test_cells(data) {
        var rules = Logic.cellRules(data.caps, data.easy)
        for (var name in data.expect)
            compare(rules[name], data.expect[name], name)
    }

    function test_joystickLight_data() {
        return [
            { tag: "+30 nothing", y: 30, light: 40, expect: -1 },
            { tag: "-30 nothing", y: -30, light: 40, expect: -1 },
            { tag: "full up adds 50", y: 100, light: 20, expect: 70 },
            { tag: "full up caps at 100", y: 100, light: 80, expect: 100 },
            { tag: "full down takes 50", y: -100, light: 60, expect: 10 },
            { tag: "down stops at 0", y: -100, light: 10, expect: 0 },
            { tag: "65 adds 25", y: 65, light: 0, expect: 25 }
        ]
    }
    function test_joystickLight(data) {
        compare(Logic.lightForDeflection(data.y, data.light), data.expect)
    }
    function test_joystickFocus() {
        compare(Logic.focusForDeflection(30), "")
        compare(Logic.focusForDeflection(-30), "")
        compare(Logic.focusForDeflection(31), "minus")
        compare(Logic.focusForDeflection(-31), "plus")
    }
    function test_joystickButton() {
        compare(Logic.lightForButtonPress(0, false), 100)
        compare(Logic.lightForButtonPress(0, true), 60)
        compare(Logic.lightForButtonPress(100, false), 0)
        compare(Logic.lightForButtonPress(1, true), 0)
    }

    function test_recordingCommand_data() {
        return [
            { tag: "idle", state: 0, simple: false, expect: "startVideoRecording" },
            { tag: "idle simple", state: 0, simple: true, expect: "startSimpleVideoRecording" },
            { tag: "starting", state: 1, simple: false, expect: "startVideoRecording" },
            { tag: "recording", state: 2, simple: false, expect: "pauseVideoRecording" },
            { tag: "paused", state: 3, simple: true, expect: "resumeVideoRecording" },
            { tag: "ending", state: 4, simple: false, expect: "startVideoRecording" }
        ]
    }
    function test_recordingCommand(data) {
        compare(Logic.recordingCommandName(data.state, data.simple), data.expect)
    }

    // The tap at the touch area's right edge, level with its centre: x 285, y 0.
    function test_smartCameraTarget_data() {
        return [
            { tag: "right edge, upright camera", x: 256.5 + 285, y: 256.5, horizontal: false,
              tilt: 111, pan: -90 },
            { tag: "right edge, horizontal camera", x: 256.5 + 285, y: 256.5, horizontal: true,
              tilt: 111, pan: 0 },
            { tag: "straight up, upright camera", x: 256.5, y: 0, horizontal: false,
              tilt: 100, pan: 0 },
            { tag: "left, upright camera", x: 0, y: 256.5, horizontal: false, tilt: 100, pan: 90 },
            { tag: "centre", x: 256.5, y: 256.5, horizontal: false, tilt: 0, pan: 0 }
        ]
    }
    function test_smartCameraTarget(data) {
        var target = Logic.smartCameraTarget(data.x, data.y, 256.5, 57, data.horizontal)
        compare(target.tilt, data.tilt)
        compare(target.pan, data.pan)
    }
    function test_smartCameraBeam() {
        var target = Logic.smartCameraTarget(256.5 + 285, 256.5, 256.5, 57, false)
        fuzzyCompare(target.beam, 316.67, 0.01)
    }

    function test_zoomBox_data() {
        return [
            { tag: "1.01 grey", factor: 1.01, active: false, text: "1.0\n  x" },
            { tag: "1.02 green", factor: 1.02, active: true, text: "1.0\n  x" },
            { tag: "12.4", factor: 12.4, active: true, text: "12\n  x" },
            { tag: "no position", factor: NaN, active: false, text: "" },
            { tag: "nothing", factor: undefined, active: false, text: "" }
        ]
    }
    function test_zoomBox(data) {
        compare(Logic.zoomBoxActive(data.factor), data.active)
        compare(Logic.zoomBoxText(data.factor), data.text)
    }
    function test_combinedZoom() {
        compare(Logic.combinedZoom(2, 0.5), 2)
        compare(Logic.combinedZoom(1.5, 4), 6)
        // A camera that reports no zoom position, or not a number.
        verify(isNaN(Logic.combinedZoom(2, undefined)))
        verify(isNaN(Logic.combinedZoom(1, NaN)))
        verify(isNaN(Logic.combinedZoom(1, "1.5")))
        // No digital zoom known: the camera's position alone.
        compare(Logic.combinedZoom(undefined, 3), 3)
    }

    function test_reelBars() {
        compare(Logic.reelBars(-3.5), { forward: 0, backward: 3.5 })
        compare(Logic.reelBars(4), { forward: 4, backward: 0 })
        compare(Logic.reelBars(20), { forward: 12, backward: 0 })
    }

    // 305 mm is 12.0 inches.
    function test_tofLength() {
        compare(Logic.tofLength(305, false), 12)
        compare(Logic.tofUnitSign(false), "\"")
        compare(Logic.tofLength(305.4, true), 305)
        compare(Logic.tofUnitSign(true), "mm")
    }

    // Pages 1000 wide; the content position is where the finger left the view.
    function test_swipeTargetPage_data() {
        return [
            { tag: "100 to the left returns", travel: -100, from: 0, x: 100, count: 2, page: -1 },
            { tag: "101 to the left moves on", travel: -101, from: 0, x: 101, count: 2, page: 1 },
            { tag: "to the right returns", travel: 300, from: 1, x: 700, count: 2, page: -1 },
            { tag: "on the last page returns", travel: -300, from: 1, x: 1300, count: 2, page: -1 },
            { tag: "one page at a time", travel: -400, from: 0, x: 400, count: 3, page: 1 },
            { tag: "past half the next page", travel: -1600, from: 0, x: 1600, count: 3, page: 2 },
            { tag: "no further than the last", travel: -2600, from: 0, x: 2600, count: 3, page: 2 },
            { tag: "a single page", travel: -300, from: 0, x: 300, count: 1, page: -1 }
        ]
    }
    function test_swipeTargetPage(data) {
        compare(Logic.swipeTargetPage(data.travel, data.from, data.x, 1000, data.count), data.page)
    }
}
