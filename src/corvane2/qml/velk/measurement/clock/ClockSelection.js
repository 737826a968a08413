.pragma library

// The hour selection of the clock screen: a state { from, to } (0 for none).

// The hour shown by button index 0..11, 12 at the top.
function hourOfIndex(index) {
    return ((index + 11) % 12) + 1
}

function touch(state, hour, range) {
    if (!range)
        return { from: hour, to: 0 }
    if (state.from === 0 || state.to !== 0)
        return { from: hour, to: 0 }
    if (hour === state.from)
        return { from: 0, to: 0 }
    return { from: state.from, to: hour }
}

// The centre button: the full circle, or nothing when the full circle is already selected.
function touchCentre(state) {
    if (state.from === 12 && state.to === 12)
        return { from: 0, to: 0 }
    return { from: 12, to: 12 }
}

// Whether an hour lies on the selection, clockwise from "from" to "to".
function selected(state, hour) {
    if (state.from === 0)
        return false
    if (state.to === 0)
        return hour === state.from
    if (state.from === 12 && state.to === 12)
        return true
    var h = state.from
    for (var i = 0; i < 12; ++i) {
        if (h === hour)
            return true
        if (h === state.to)
            return false
        h = h % 12 + 1
    }
    return false
}
