.pragma library

// The decisions of the program-wide connections, apart from the objects they act on: each
// function takes the marks it keeps and a new value, updates the marks and says what to do.

var sdCardWarningSeconds = 1800
var overallWarningSeconds = 900
// A value of -1 switches the overall and slice checks off.
var switchedOff = -1

function newMarks() {
    return { warningWasDisplayed: false, errorWasDisplayed: false }
}

function _actions() {
    return { stop: false, disableRecording: false, enableRecording: false, error: false,
             warning: false }
}

// A warning once per crossing of the threshold: re-armed only above it.
function _warnOnce(marks, seconds, threshold, act) {
    if (seconds <= threshold) {
        if (!marks.warningWasDisplayed) {
            marks.warningWasDisplayed = true
            act.warning = true
        }
    } else {
        marks.warningWasDisplayed = false
    }
}

// Remaining recording time on the SD card, in seconds.
function sdCardTime(marks, seconds) {
    var act = _actions()
    if (seconds <= 0) {
        if (!marks.errorWasDisplayed) {
            marks.errorWasDisplayed = true
            act.stop = true
            act.disableRecording = true
            act.error = true
        }
        return act
    }
    if (marks.errorWasDisplayed) {
        marks.errorWasDisplayed = false
        act.enableRecording = true
    }
    _warnOnce(marks, seconds, sdCardWarningSeconds, act)
    return act
}

// Remaining overall recording time of the length limit, in seconds.
function overallTime(marks, seconds) {
    var act = _actions()
    if (seconds === switchedOff)
        return act
    if (seconds <= 0) {
        if (!marks.errorWasDisplayed) {
            marks.errorWasDisplayed = true
            act.stop = true
            act.error = true
        }
        return act
    }
    marks.errorWasDisplayed = false
    _warnOnce(marks, seconds, overallWarningSeconds, act)
    return act
}

// Remaining time of the current slice: at its end the slice is closed and a new video started.
function sliceEnded(seconds) {
    return seconds !== switchedOff && seconds <= 0
}

// The recorder's states (VideoRecorder.State).
var recorderIdle = 0
var recorderStarting = 1
var recorderRecording = 2
var recorderPaused = 3

// What a screen change does: `pauseAuto`/`resumeAuto` of the recorder and the joystick rule.
// joystick: true (enable), false (disable and send a full stop) or null (leave alone).
function screenChange(screen, autopause, recorderState, remoteControlShown) {
    var act = { resume: false, pause: false, joystick: null }
    var hasRecording = screen !== null && screen !== undefined && screen._hasVideoRecording === true
    if (autopause === "ON") {
        if (hasRecording && recorderState === recorderPaused)
            act.resume = true
        else if (!hasRecording && (recorderState === recorderRecording
                                   || recorderState === recorderStarting))
            act.pause = true
    }
    if (!remoteControlShown)
        act.joystick = screen !== null && screen !== undefined && screen._joystickEnabled === true
    return act
}
