.pragma library

// The temporary copies of plan files that this program made from a USB drive: only these may be
// deleted when a pending plan is discarded.
var _copies = []

function remember(path) {
    if (_copies.indexOf(String(path)) < 0)
        _copies.push(String(path))
}
function isTemporaryCopy(path) {
    return _copies.indexOf(String(path)) >= 0
}
function forget(path) {
    var index = _copies.indexOf(String(path))
    if (index >= 0)
        _copies.splice(index, 1)
}
