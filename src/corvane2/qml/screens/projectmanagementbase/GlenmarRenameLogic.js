.pragma library

// Whether a customer-variant project name of three parts may replace the current one: every
// trimmed part filled, none holding "_" (the parts' separator in the folder name), each valid,
// and at least one part changed.
function canAccept(parts, current, valid) {
    var changed = false
    for (var i = 0; i < 3; ++i) {
        var part = String(parts[i]).trim()
        if (part.length === 0 || part.indexOf("_") >= 0 || valid[i] !== true)
            return false
        if (part !== String(current[i]))
            changed = true
    }
    return changed
}
