// Length units of the measurement screens; sees the importing screen's scope (formatHelper).

function initUnit() {
    return formatHelper.distanceUnitString() === "m" ? "mm" : "inch"
}

function displayUnit(unit) {
    return unit === "inch" ? "\"" : unit
}

// Half values round away from zero.
function _round(value, decimals) {
    var factor = Math.pow(10, decimals)
    var scaled = Math.abs(value) * factor
    var rounded = Math.round(Number(scaled.toPrecision(12))) / factor
    return value < 0 ? -rounded : rounded
}

function roundValues(value, unit, forceInt) {
    if (forceInt === undefined)
        forceInt = false
    if (forceInt || unit === "mm")
        return _round(value, 0).toFixed(0)
    if (unit === "inch")
        return _round(value, 2).toFixed(2)
    return value
}

// A rounded value as the operator reads it: the unit's decimal separator, the same decimals.
// Results handed on keep the plain text, which the observation entry converts as a number.
function localized(text) {
    var plain = String(text)
    var number = Number(plain)
    if (plain === "" || isNaN(number))
        return plain
    var point = plain.indexOf(".")
    return number.toLocaleString(Qt.locale(), "f", point < 0 ? 0 : plain.length - point - 1)
}
