.pragma library

// A calibration constant as the service panels show it: rounded to two decimals.
function twoDecimals(value) {
    var number = Number(value)
    if (!isFinite(number))
        return "-"
    return String(Math.round(number * 100) / 100)
}

function calibrationText(slope, yIntersection, tr) {
    return tr("Calibration \n y=mx+c") + tr("\n m_Slope: \n") + twoDecimals(slope)
            + tr("\n c_yInt: \n") + twoDecimals(yIntersection)
}
