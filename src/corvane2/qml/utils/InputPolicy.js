.pragma library

// Whether a form field can be edited: a field whose input type is always interactive stays
// editable even when its row says otherwise.

function isAlwaysInteractive(inputType) {
    return inputType !== undefined && inputType !== null && inputType.alwaysInteractive === true
}

function effectiveEnabled(enabled, inputType) {
    return enabled === true || isAlwaysInteractive(inputType)
}

function isReadOnly(enabled, inputType) {
    return !effectiveEnabled(enabled, inputType)
}

// Cuts a number text to n digits after its first "." (else its first ","); never rounds.
function cutDecimals(text, n) {
    var value = text === undefined || text === null ? "" : String(text)
    var position = value.indexOf(".")
    if (position < 0)
        position = value.indexOf(",")
    if (position < 0 || value.length <= position + n)
        return value
    return n === 0 ? value.substring(0, position) : value.substring(0, position + n + 1)
}
