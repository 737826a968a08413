import QtQuick 2.15
import QtTest 1.15
import velk.systemcontrol 1.0
import "../../../src/corvane2/qml/velk/statusbar/StatusBarLogic.js" as Logic

// What the status bar shows for the time left, the screen caption and the power sources.
TestCase {
    name: "StatusBarTables"

    // Image names stand for the images.
    readonly property var battery: ({
        notConnected: "notConnected", full: "full", fullNotActive: "fullNotActive",
        active75: "active75", disactive75: "disactive75", active25: "active25",
        disactive25: "disactive25", critical: "critical", criticalNotActive: "criticalNotActive",
        emptyOrError: "emptyOrError", emptyOrErrorNotActive: "emptyOrErrorNotActive"
    })
    readonly property var supply: ({
        strom: "strom", stromNotActive: "stromNotActive",
        stromNotConnectedNotActive: "stromNotConnectedNotActive"
    })

    function test_remainingTime_data() {
        return [
            { tag: "under a minute", seconds: 59, text: "0h 0m" },
            { tag: "one hour two minutes", seconds: 3725, text: "1h 2m" },
            { tag: "a day", seconds: 86400, text: "24h 0m" },
            { tag: "nothing", seconds: 0, text: "0h 0m" }
        ]
    }
    function test_remainingTime(data) {
        compare(Logic.remainingTime(data.seconds), data.text)
    }

    function test_caption_data() {
        return [
            { tag: "message box", screen: { _key: "MessageBox", caption: "Storage full" }, text: "Message" },
            { tag: "screen", screen: { _key: "Screens::InspectionScreen", caption: "Home" }, text: "Home" },
            { tag: "no caption", screen: { _key: "Test::Plain" }, text: "" },
            { tag: "no screen", screen: null, text: "" }
        ]
    }
    function test_caption(data) {
        compare(Logic.caption(data.screen), data.text)
    }

    function test_twoDigits_data() {
        return [
            { tag: "zero", value: 0, text: "00" },
            { tag: "nine", value: 9, text: "09" },
            { tag: "ten", value: 10, text: "10" },
            { tag: "twenty three", value: 23, text: "23" }
        ]
    }
    function test_twoDigits(data) {
        compare(Logic.twoDigits(data.value), data.text)
    }

    function test_battery_data() {
        return [
            { tag: "feeding, full", source: VelkPower.EBattery1, n: 1, state: VelkPower.EState100, image: "full" },
            { tag: "not feeding, full", source: VelkPower.EBattery2, n: 1, state: VelkPower.EState100, image: "fullNotActive" },
            { tag: "second feeding, 25", source: VelkPower.EBattery2, n: 2, state: VelkPower.EState25, image: "active25" },
            { tag: "critical, not feeding", source: VelkPower.EPowerSupply, n: 2, state: VelkPower.EStateCritical, image: "criticalNotActive" },
            { tag: "not connected", source: VelkPower.EBattery1, n: 1, state: VelkPower.ENotConnected, image: "notConnected" },
            { tag: "not visible keeps no image", source: VelkPower.EBattery1, n: 1, state: VelkPower.EStateNotVisible, image: "" }
        ]
    }
    function test_battery(data) {
        compare(Logic.batteryImage(battery, VelkPower, data.source, data.n, data.state), data.image)
    }

    function test_powerSupply_data() {
        return [
            { tag: "supply feeding", source: VelkPower.EPowerSupply, state: VelkPower.EPSConnected, image: "strom" },
            { tag: "batteries feeding", source: VelkPower.EBattery1, state: VelkPower.EPBatteryConnected, image: "stromNotConnectedNotActive" },
            { tag: "supply unplugged", source: VelkPower.EBattery1, state: VelkPower.EPSNotConnected, image: "stromNotConnectedNotActive" },
            { tag: "supply there, not feeding", source: VelkPower.EBattery2, state: VelkPower.EPSConnected, image: "stromNotActive" }
        ]
    }
    function test_powerSupply(data) {
        compare(Logic.powerSupplyImage(supply, VelkPower, data.source, data.state), data.image)
    }

    function test_recordingIcon_data() {
        var images = { recording: "recording", pause: "pause", stop: "stop" }
        return [
            { tag: "recording blinks", images: images, state: 2, image: "recording", blinking: true },
            { tag: "starting", images: images, state: 1, image: "recording", blinking: false },
            { tag: "ending", images: images, state: 4, image: "recording", blinking: false },
            { tag: "paused", images: images, state: 3, image: "pause", blinking: false },
            { tag: "idle", images: images, state: 0, image: "stop", blinking: false },
            { tag: "unknown", images: images, state: 9, image: "stop", blinking: false }
        ]
    }
    function test_recordingIcon(data) {
        var icon = Logic.recordingIcon(data.images, data.state)
        compare(icon.image, data.image)
        compare(icon.blinking, data.blinking)
    }

    // Too low a pressure blinks, too high does not.
    function test_pressureIcon_data() {
        return [
            { tag: "warning high", state: VelkAtexMonitor.SystemPressureWarningTooHigh, image: "warning", blinking: false },
            { tag: "warning low", state: VelkAtexMonitor.SystemPressureWarningTooLow, image: "warning", blinking: true },
            { tag: "error high", state: VelkAtexMonitor.SystemPressureErrorTooHigh, image: "error", blinking: false },
            { tag: "error low", state: VelkAtexMonitor.SystemPressureErrorTooLow, image: "error", blinking: true },
            { tag: "difference", state: VelkAtexMonitor.SystemPressureErrorDiff, image: "ok", blinking: false },
            { tag: "ok", state: VelkAtexMonitor.SystemPressureOK, image: "ok", blinking: false }
        ]
    }
    function test_pressureIcon(data) {
        var icon = Logic.pressureIcon({ ok: "ok", warning: "warning", error: "error" },
                                      VelkAtexMonitor, data.state)
        compare(icon.image, data.image)
        compare(icon.blinking, data.blinking)
    }

    function test_atexIcon_data() {
        return [
            { tag: "disabled", state: VelkAtexMonitor.AtexMonitorDisabled, image: "disactive" },
            { tag: "ok", state: VelkAtexMonitor.AtexMonitorActiveOk, image: "active" },
            { tag: "error", state: VelkAtexMonitor.AtexMonitorActiveError, image: "error" },
            { tag: "unknown", state: 99, image: "error" }
        ]
    }
    function test_atexIcon(data) {
        compare(Logic.atexIcon({ disactive: "disactive", active: "active", error: "error" },
                               VelkAtexMonitor, data.state), data.image)
    }
}
