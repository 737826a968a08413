.pragma library

// The time stamp of a logged message as the operator reads it: 12-hour clock for "en_US",
// day first for every other locale.
function timeStampText(date, localeCode) {
    if (!(date instanceof Date) || isNaN(date.getTime()))
        return ""
    var locale = Qt.locale(localeCode)
    if (localeCode === "en_US") {
        var hour = date.getHours()
        var suffix = hour < 12 ? "AM" : "PM"
        var shown = hour % 12 === 0 ? 12 : hour % 12
        var twoDigits = (shown < 10 ? "0" : "") + shown
        var text = date.toLocaleString(locale, "yyyy.MM.dd '" + twoDigits + "'.mm.ss.zzz")
        return text + " " + suffix
    }
    return date.toLocaleString(locale, "dd.MM.yyyy HH.mm.ss.zzz")
}

// The filter lists of the four filter buttons.
function filterFromButtons(atex, error, warning, info, atexCategory, levels) {
    var categories = atex ? [atexCategory] : []
    var chosen = []
    if (error)
        chosen.push(levels.error)
    if (warning)
        chosen.push(levels.warning)
    if (info)
        chosen.push(levels.info)
    return { categories: categories, levels: chosen }
}

function listHas(list, value) {
    for (var i = 0; i < list.length; ++i) {
        if (list[i] === value)
            return true
    }
    return false
}
