.pragma library

// The two points where two circles of the screen cross, or an empty list when they do not:
// coincident centres, circles apart, or one inside the other.
function intersections(p0, r0, p1, r1) {
    var dx = p1.x - p0.x
    var dy = p1.y - p0.y
    var d2 = dx * dx + dy * dy
    if (d2 === 0 || d2 > (r0 + r1) * (r0 + r1) || d2 < (r0 - r1) * (r0 - r1))
        return []
    var d = Math.sqrt(d2)
    var a = (r0 * r0 - r1 * r1 + d2) / (2 * d)
    var h = Math.sqrt(Math.max(0, r0 * r0 - a * a))
    var x2 = p0.x + a * dx / d
    var y2 = p0.y + a * dy / d
    return [{ x: x2 + h * dy / d, y: y2 - h * dx / d }, { x: x2 - h * dy / d, y: y2 + h * dx / d }]
}

// The intersection within 40 pixels of the tap, the nearer one (the first on a tie); null when
// none is that near.
function nearest(points, x, y) {
    var best = null
    var bestDistance = 1600
    for (var i = 0; i < points.length; ++i) {
        var ddx = points[i].x - x
        var ddy = points[i].y - y
        var distance = ddx * ddx + ddy * ddy
        if (distance <= bestDistance && (best === null || distance < bestDistance)) {
            best = points[i]
            bestDistance = distance
        }
    }
    return best
}
