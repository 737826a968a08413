.pragma library

// The dashboard's decisions, kept free of items so that they can be checked on tables.

var joystickThreshold = 30
var joystickScaling = 2

function has(capability, name) {
    return capability !== null && capability !== undefined && capability[name] === true
}

function anyOf(capability, names) {
    for (var i = 0; i < names.length; ++i) {
        if (has(capability, names[i]))
            return true
    }
    return false
}

var lightNames = ["cameraLightAvailable", "crawlerExtraLightAvailable",
                  "extraLightInGeneralAvailable", "extraLight2Available",
                  "extraLightRearViewCameraAvailable", "cameraLumiductAvailable"]
var focusNames = ["cameraFocusAutoManualAvailable", "cameraFocusSpeedAvailable",
                  "cameraFocusPulseAvailable"]
var crawlerPanelNames = ["crawlerSpeedControlAvailable", "crawlerAntiRollAvailable",
                         "elevatorInGeneralAvailable", "crawlerElevatorAvailable",
                         "elevatorCalibrationAvailable", "crawlerClutchOnOffAvailable",
                         "crawlerGear1Available", "crawlerGear2Available"]

// Visibility and enabled state of the centre page's pop-up cells.
function cellRules(capability, easyMode) {
    var cutter = has(capability, "cutterInGeneralAvailable")
    var crawler = has(capability, "crawlerInGeneralAvailable")
    return {
        observationVisible: !cutter,
        cutterVisible: cutter,
        lightEnabled: (anyOf(capability, lightNames)
                       || has(capability, "crawlerRearViewCameraAvailable")) && !easyMode,
        focusEnabled: anyOf(capability, focusNames) && !easyMode,
        rearCameraEnabled: has(capability, "crawlerRearViewCameraAvailable")
                           || has(capability, "extraLightRearViewCameraAvailable")
                           || has(capability, "crawlerAdjustableLocatorAvailable")
                           || (has(capability, "cameraAdjustableLocatorAvailable")
                               && has(capability, "reelWithAkkuControlAvailable")),
        macroEnabled: has(capability, "cameraMacroSupportAvailable") && !cutter,
        measurementEnabled: !easyMode && !cutter,
        reelEnabled: has(capability, "reelSpeedAvailable"),
        crawlerVisible: crawler,
        crawlerEnabled: anyOf(capability, crawlerPanelNames),
        batteryVisible: !crawler,
        batteryEnabled: (has(capability, "reelAkku1ControlAvailable")
                         || has(capability, "reelAkku2ControlAvailable"))
                        && !has(capability, "reelPowerSwitchAutomaticAvailable")
    }
}

// The light after a vertical deflection of the right joystick, or -1 when nothing changes.
function lightForDeflection(y, intensity) {
    var range = 100 - joystickThreshold
    if (y > joystickThreshold)
        return Math.min(intensity + ((y - joystickThreshold) / range) * 100 / joystickScaling, 100)
    if (y < -joystickThreshold)
        return Math.max(intensity - ((-y - joystickThreshold) / range) * 100 / joystickScaling, 0)
    return -1
}

// The focus step of a horizontal deflection: "minus", "plus" or "".
function focusForDeflection(x) {
    if (x > joystickThreshold)
        return "minus"
    if (x < -joystickThreshold)
        return "plus"
    return ""
}

// The light after a press of the joystick button.
function lightForButtonPress(intensity, hdCamera) {
    if (intensity > 0)
        return 0
    return hdCamera ? 60 : 100
}

// The recording command that a tap runs for the recorder's state (idle 0, starting 1,
// recording 2, paused 3, ending 4).
function recordingCommandName(state, simpleProject) {
    if (state === 2)
        return "pauseVideoRecording"
    if (state === 3)
        return "resumeVideoRecording"
    return simpleProject ? "startSimpleVideoRecording" : "startVideoRecording"
}

// The combined zoom factor and how the extra information region shows it.
// NaN while the camera reports no zoom position: the box then shows its empty state.
function combinedZoom(digitalFactor, zoomPosition) {
    if (typeof zoomPosition !== "number" || !isFinite(zoomPosition))
        return NaN
    var digital = typeof digitalFactor === "number" && isFinite(digitalFactor) ? digitalFactor : 1
    return digital * Math.max(zoomPosition, 1)
}
function zoomBoxText(factor) {
    if (typeof factor !== "number" || !isFinite(factor))
        return ""
    return (factor > 10 ? factor.toFixed(0) : factor.toFixed(1)) + "\n  x"
}
function zoomBoxActive(factor) {
    return typeof factor === "number" && isFinite(factor) && factor > 1.01
}

// The forward and backward fill of the reel speed bars (0 to 12 metres per minute).
function reelBars(speed) {
    var capped = Math.min(Math.abs(speed), 12)
    return speed >= 0 ? { forward: capped, backward: 0 } : { forward: 0, backward: capped }
}

// The camera target of a cursor position in the smart camera frame's touch area.
function smartCameraTarget(cursorX, cursorY, cursorCenter, cursorWidth, horizontal) {
    var x = cursorX - cursorCenter
    var y = cursorCenter - cursorY
    var beam = Math.sqrt(x * x + y * y) * (1 + (cursorWidth / 2) / cursorCenter)
    var a = x === 0 ? 90 : Math.atan(Math.abs(y) / Math.abs(x)) * 180 / Math.PI
    var pan
    if (horizontal) {
        if (y >= 0)
            pan = x < 0 ? 180 - a : a
        else
            pan = x >= 0 ? -a : -(180 - a)
    } else {
        if (y >= 0)
            pan = x >= 0 ? -(90 - a) : 90 - a
        else
            pan = x >= 0 ? -(90 + a) : 90 + a
    }
    // A target in the very centre points straight ahead.
    if (x === 0 && y === 0)
        pan = 0
    return { beam: beam, pan: Math.round(pan), tilt: Math.round(beam * 90 / cursorCenter) }
}

// The cursor position that stands for the camera's current pan and tilt.
function smartCameraCursor(tilt, pan360, cursorCenter, beamMax, horizontal) {
    var beam = tilt >= -180 && tilt <= 180 ? beamMax / 90 * tilt : beamMax
    var rotation = (horizontal ? pan360 : pan360 - 90) * Math.PI / 180
    return { x: cursorCenter + Math.cos(rotation) * beam, y: cursorCenter + Math.sin(rotation) * beam }
}

// A time-of-flight length in millimetres in the display unit: millimetres with metres, inches
// otherwise, rounded to a whole number.
function tofLength(millimetres, metric) {
    return Math.round(metric ? millimetres : millimetres / 25.4)
}
function tofUnitSign(metric) {
    return metric ? "mm" : "\""
}

// A swipe over the video, from the finger's travel (x at release − x at press): more than 100 to
// the left moves the page view on by a page from the page it was on at the press, or to the page
// nearest to where the finger left it when that lies further on; anything else returns the view
// to its page (-1).
var swipeFlickDistance = 100

function swipeTargetPage(travel, pressIndex, contentX, pageWidth, count) {
    if (travel >= -swipeFlickDistance || pageWidth <= 0)
        return -1
    var nearest = Math.round(contentX / pageWidth)
    var target = Math.min(count - 1, Math.max(pressIndex + 1, nearest))
    return target > pressIndex ? target : -1
}
