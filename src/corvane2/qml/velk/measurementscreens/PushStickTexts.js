.pragma library

// The push-stick screen's info box: header and body for the measurement's state.
// tr: the screen's translator; metric: true for millimetres.

function unitText(metric) {
    return metric ? " mm" : " \""
}

function lengthText(mm, metric) {
    return metric ? Math.round(mm).toFixed(0) : (mm / 25.4).toFixed(2)
}

function texts(tr, state, type, lengthMm, diameterMm, metric) {
    var length = tr.txt("StickLength", "Stick length: ") + lengthText(lengthMm, metric)
            + unitText(metric)
    if ((state >= 1 && state <= 5) || state === 6) {
        return {
            header: length,
            body: state === 6 ? tr.txt("TipTop", "TIP: please define the TOP stick position")
                              : tr.txt("TipBottom", "TIP: please define the BOTTOM stick position")
        }
    }
    if (state === 7) {
        return {
            header: type >= 1 && type <= 5
                    ? tr.txt("Diameter", "Diameter: ") + lengthText(diameterMm, metric)
                      + unitText(metric)
                    : tr.txt("Caption", "Diameter Push Stick"),
            body: "(" + length + ")"
        }
    }
    return {
        header: tr.txt("Caption", "Diameter Push Stick"),
        body: tr.txt("TipSelect", "TIP: please select one stick")
    }
}
