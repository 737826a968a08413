.pragma library

// Gesture arithmetic of the measurement screens.

// A pinch turns the mesh: the angle stays within 0..360, wrapping at either end.
function wrapAngle(angle) {
    if (angle < 0)
        return 360
    if (angle > 360)
        return 0
    return angle
}

// The invisible drag item's position (x in -185..-15, y in -100..0) as the item's offset.
function dragOffset(x, y) {
    return Qt.point(-(x + 100), -(y + 100))
}

// 1 (imperial) for feet and inches, 2 (none) for no unit, else 0 (metric).
function exportUnit(unit) {
    if (unit === "ft" || unit === "inch")
        return 1
    if (unit === "")
        return 2
    return 0
}

// Millimetres into the given unit; other units are taken as millimetres.
function fromMillimetres(mm, unit) {
    if (unit === "inch")
        return mm / 25.4
    if (unit === "ft")
        return mm / 304.8
    if (unit === "m")
        return mm / 1000
    if (unit === "cm")
        return mm / 10
    return mm
}

function toMillimetres(value, unit) {
    if (unit === "inch")
        return value * 25.4
    if (unit === "ft")
        return value * 304.8
    if (unit === "m")
        return value * 1000
    if (unit === "cm")
        return value * 10
    return value
}

// The cross-section result: the share in percent rounded to the step (1 when 0).
function crossSectionResult(measure2, step) {
    var s = step > 0 ? step : 1
    return Math.round(measure2 * 100 / s) * s
}
