.pragma library

// What the status bar shows for the values it reads. The enumeration values come from the
// registered device types: Power (VelkPower), Atex (VelkAtexMonitor).

var recorderStates = { StateIdle: 0, StateStarting: 1, StateRecording: 2, StatePaused: 3, StateEnding: 4 }

// 3,725 seconds show as "1h 2m"; seconds are not shown.
function remainingTime(seconds) {
    var hours = Math.floor(seconds / 3600)
    var minutes = Math.floor(seconds / 60) % 60
    return hours + "h " + minutes + "m"
}

function caption(screen) {
    if (!screen)
        return ""
    if (screen._key === "MessageBox")
        return "Message"
    return screen.caption === undefined || screen.caption === null ? "" : String(screen.caption)
}

function twoDigits(value) {
    return value < 10 ? "0" + value : "" + value
}

// The image of battery n (1 or 2); "" for no image.
function batteryImage(images, Power, activeSource, n, state) {
    var active = activeSource === (n === 1 ? Power.EBattery1 : Power.EBattery2)
    switch (state) {
    case Power.ENotConnected: return images.notConnected
    case Power.EState100: return active ? images.full : images.fullNotActive
    case Power.EState75: return active ? images.active75 : images.disactive75
    case Power.EState25: return active ? images.active25 : images.disactive25
    case Power.EStateCritical: return active ? images.critical : images.criticalNotActive
    case Power.EStateEmpty: return active ? images.emptyOrError : images.emptyOrErrorNotActive
    default: return ""
    }
}

function powerSupplyImage(images, Power, activeSource, supplyState) {
    if (activeSource === Power.EPowerSupply)
        return supplyState === Power.EPSConnected ? images.strom : images.stromNotConnectedNotActive
    if (supplyState === Power.EPSNotConnected || supplyState === Power.EPBatteryConnected)
        return images.stromNotConnectedNotActive
    return images.stromNotActive
}

// { image, blinking }
function recordingIcon(images, state) {
    switch (state) {
    case recorderStates.StateRecording: return { image: images.recording, blinking: true }
    case recorderStates.StateStarting:
    case recorderStates.StateEnding: return { image: images.recording, blinking: false }
    case recorderStates.StatePaused: return { image: images.pause, blinking: false }
    default: return { image: images.stop, blinking: false }
    }
}

function pressureIcon(images, Atex, state) {
    switch (state) {
    case Atex.SystemPressureWarningTooHigh: return { image: images.warning, blinking: false }
    case Atex.SystemPressureWarningTooLow: return { image: images.warning, blinking: true }
    case Atex.SystemPressureErrorTooHigh: return { image: images.error, blinking: false }
    case Atex.SystemPressureErrorTooLow: return { image: images.error, blinking: true }
    default: return { image: images.ok, blinking: false }
    }
}

function atexIcon(images, Atex, state) {
    if (state === Atex.AtexMonitorDisabled)
        return images.disactive
    if (state === Atex.AtexMonitorActiveOk)
        return images.active
    return images.error
}
