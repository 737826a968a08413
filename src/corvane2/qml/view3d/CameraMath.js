.pragma library

// Vector helpers of the camera's view changes. Vectors are Qt.vector3d values.

function rotate(v, axis, degrees) {
    // Rodrigues' rotation of v about the unit axis.
    var k = axis.normalized()
    var a = degrees * Math.PI / 180
    var c = Math.cos(a)
    var s = Math.sin(a)
    return v.times(c).plus(k.crossProduct(v).times(s)).plus(k.times(k.dotProduct(v) * (1 - c)))
}

function lerp(a, b, t) {
    return a.plus(b.minus(a).times(t))
}

// Elevation of the line of sight below the horizon, in degrees (90 looking straight down).
function elevation(viewVector) {
    var horizontal = Math.sqrt(viewVector.x * viewVector.x + viewVector.z * viewVector.z)
    return -Math.atan2(viewVector.y, horizontal) * 180 / Math.PI
}

function isFiniteVector(v) {
    return isFinite(v.x) && isFinite(v.y) && isFinite(v.z)
}

// A vector read from a property follows the property; this one keeps its value.
function copy(v) {
    return Qt.vector3d(v.x, v.y, v.z)
}
