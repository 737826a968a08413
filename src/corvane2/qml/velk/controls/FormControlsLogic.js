.pragma library

// The texts and measures of the form and information controls, apart from their items.

// The value box of a slider: the value with `digits` decimals, "+" before a value that rounds
// above 0, then the suffix. A value that rounds to zero shows no sign, not even "-".
function sliderValueText(value, digits, suffix) {
    var number = Number(value)
    if (!isFinite(number))
        return "" + (suffix || "")
    var rounded = number.toFixed(Math.max(0, digits))
    if (Number(rounded) === 0)
        rounded = (0).toFixed(Math.max(0, digits))
    return (Number(rounded) > 0 ? "+" : "") + rounded + (suffix || "")
}

// The share of a progress bar that is filled: the distance from the minimum over the range,
// limited to 0 to 1; nothing while the range is empty.
function progressFraction(value, minValue, maxValue) {
    if (maxValue === minValue || !isFinite(value) || !isFinite(minValue) || !isFinite(maxValue))
        return 0
    var fraction = Math.abs(value - minValue) / (maxValue - minValue)
    return Math.max(0, Math.min(1, fraction))
}

function progressText(value) {
    return value + "%"
}

// A label's text with its unit: "text [unit]".
function withUnit(text, unit) {
    return unit === undefined || unit === null ? text : text + " [" + unit + "]"
}
