.pragma library

// Stored texts of the advanced settings' lists, in the order the lists show them.
var pictureFormats = ["image/png", "image/jpeg"]
var orientations = ["Auto", "Up", "Down"]
var hdmiStates = ["Off", "LiveStreaming", "Mirroring", "MirroringOrLive"]
var baudRates = [1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200]
var marginKeys = ["OSD_TOP_MARGIN", "OSD_BOTTOM_MARGIN", "OSD_LEFT_MARGIN", "OSD_RIGHT_MARGIN"]

function indexOfText(list, text) {
    return list.indexOf(text)
}
