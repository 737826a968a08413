.pragma library

// The fixed grid of the overlay screens.
var columnCount = 54
var rowCount = 27

// The nearest cell of a dropped position, never past the last one.
function dropCell(position, cellSize, cellCount) {
    var cell = Math.round(position / cellSize)
    return Math.max(0, Math.min(cellCount - 1, cell))
}

// The largest scale that keeps a picture inside the video screen.
function maximumScale(sourceWidth, sourceHeight, screenWidth, screenHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return 1
    return Math.min(screenWidth / sourceWidth, screenHeight / sourceHeight)
}

function pictureTooLarge(sourceWidth, sourceHeight, scale, screenWidth, screenHeight) {
    return sourceWidth * scale > screenWidth || sourceHeight * scale > screenHeight
}

// Puts a text at the front of the favourites unless an equal one is there; true when added.
function addFavorite(favorites, text) {
    if (text.length === 0 || favorites.contains(text))
        return false
    favorites.push_front(text)
    return true
}

// The unit list of a system text's source, with the value each entry stores.
function unitEntries(source, formatHelper, locale) {
    switch (source) {
    case "SPEED":
        return [formatHelper.speedUnits_m_per_min, formatHelper.speedUnits_ft_per_min,
                formatHelper.speedUnits_inch_per_min, formatHelper.speedUnits_cm_per_sec]
                .map(function(unit) { return { text: unit, value: unit } })
    case "CAMERA_TILT": case "CAMERA_PAN": case "CRAWLER_PITCH": case "CRAWLER_ROLL":
        return [formatHelper.angleUnits_degree, formatHelper.angleUnits_hour,
                formatHelper.angleUnits_percent]
                .map(function(unit) { return { text: unit, value: unit } })
    case "SECTION_DISTANCE_COUNTER": case "TOTAL_DISTANCE_COUNTER": case "SAT_DISTANCE_COUNTER":
        return [formatHelper.distanceUnits_m_doublePrec, formatHelper.distanceUnits_m_singlePrec,
                formatHelper.distanceUnits_ft_doublePrec, formatHelper.distanceUnits_ft_singlePrec,
                formatHelper.distanceUnits_inch_doublePrec, formatHelper.distanceUnits_inch_singlePrec]
                .map(function(unit) { return { text: unit, value: unit } })
    case "DATE":
        return [locale.dateFormat(Locale.ShortFormat), "yyyy-MM-dd", "dd-MM-yyyy", "MM-dd-yyyy"]
                .map(function(unit) { return { text: unit, value: unit } })
    case "TIME":
        return [{ text: "24h", value: "HH:mm:ss t" }, { text: "AM/PM", value: "h:mm:ss AP t" }]
    case "VIDEO_TIME_COUNTER":
        return [{ text: "hh:mm:ss", value: "hh:mm:ss" }, { text: "hh:mm", value: "hh:mm" }]
    case "CAMERA_TEMPERATURE": case "CRAWLER_TEMPERATURE": case "OBJECT_TEMPERATURE":
        return [formatHelper.tempUnits_C, formatHelper.tempUnits_F]
                .map(function(unit) { return { text: unit, value: unit } })
    case "CAMERA_PRESSURE": case "CRAWLER_PRESSURE":
        return [formatHelper.pressureUnits_mbar, formatHelper.pressureUnits_atm,
                formatHelper.pressureUnits_pa]
                .map(function(unit) { return { text: unit, value: unit } })
    }
    return []
}

// The locale default of a source's unit list, or "" when the first entry is the default.
function unitDefault(source, formatHelper) {
    switch (source) {
    case "SECTION_DISTANCE_COUNTER": case "TOTAL_DISTANCE_COUNTER": case "SAT_DISTANCE_COUNTER":
        return formatHelper.distanceUnitStringForOsd()
    case "DATE":
        return formatHelper.getDateFormat()
    case "TIME":
        return formatHelper.getTimeFormat()
    case "CAMERA_TEMPERATURE": case "CRAWLER_TEMPERATURE": case "OBJECT_TEMPERATURE":
        return formatHelper.getTempFormat()
    }
    return ""
}

// The entry a unit list shows: the stored unit, else the default, else the first entry.
function shownUnitIndex(entries, storedUnit, defaultUnit) {
    var indexOf = function(value) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].value === value)
                return i
        }
        return -1
    }
    var stored = indexOf(storedUnit)
    if (stored >= 0)
        return stored
    var fallback = indexOf(defaultUnit)
    return fallback >= 0 ? fallback : 0
}

// The text of the empty free-text box: the caption line, then empty lines of the grid's width.
function emptyFreeTextBox(maxLineNumber) {
    var text = Array(21).join(" ") + Array(19).join(" ") + "\n"
    for (var i = 1; i < maxLineNumber; ++i)
        text += Array(columnCount + 1).join(" ") + "\n"
    return text
}

// The logarithmic picture size slider: from 5 % of the largest scale up to it.
function scaleSliderRange(maximum) {
    return { from: Math.log(0.05 * maximum) / Math.LN10, to: Math.log(maximum) / Math.LN10 }
}

// The scale a slider value writes; values near 0 snap to the picture's own size.
function scaleFromSlider(value) {
    if (Math.abs(value) <= 0.02)
        value = 0
    return Math.pow(10, value)
}

// The most lines a free text or a favourite holds.
var maxFreeTextLines = 14

// A favourite's lines, at most the free text's.
function splitFavorite(text) {
    return text.split("\n").slice(0, maxFreeTextLines)
}

// A favourite in the list: its first two lines, marked when it has more than three.
function favoriteSummary(text) {
    var lines = text.split("\n")
    var summary = lines.slice(0, 2).join("\n")
    return lines.length > 3 ? summary + " ..." : summary
}

// The free-text element's text: every line followed by a line break.
function freeTextFromLines(lines) {
    var text = ""
    for (var i = 0; i < lines.length; ++i)
        text += lines[i] + "\n"
    return text
}

// Lines that are all empty make no favourite.
function joinFavorite(lines) {
    for (var i = 0; i < lines.length; ++i) {
        if (lines[i].length > 0)
            return lines.join("\n")
    }
    return ""
}

// A colour that shows as no colour: fully transparent.
function isTransparent(color) {
    return color !== undefined && color !== null && color.a === 0
}
