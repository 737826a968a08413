.pragma library

// A calibration constant as the service panels show it: rounded to two decimals.
function twoDecimals(value) {
    var number = Number(value)
    if (!isFinite(number))
        return "-"
    return String(Math.round(number * 100) / 100)
}

// The camera's own constants, as it reports them: rounded to whole numbers.
function wholeNumber(value) {
    var number = Number(value)
    if (!isFinite(number))
        return "-"
    return String(Math.round(number))
}

function calibrationText(slope, yIntersection, tr, round) {
    var shown = round || twoDecimals
    return tr("Calibration \n y=mx+c") + tr("\n m_Slope: \n") + shown(slope)
            + tr("\n c_yInt: \n") + shown(yIntersection)
}
