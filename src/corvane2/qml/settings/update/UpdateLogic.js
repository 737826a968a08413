.pragma library

// What the update screens share: the battery rule and the error texts.

// Power sources of the device system ("VelkPower"): the two batteries.
var Battery1 = 1
var Battery2 = 2

// True when an installation must not start: the unit runs on a battery and no cutter (whose
// own supply keeps the unit up) is connected.
function blockedOnBattery(velk) {
    if (!velk || !velk.power)
        return false
    var source = velk.power.activePowerSource
    var onBattery = source === Battery1 || source === Battery2
    var cutter = velk.capability
            && (velk.capability.cutterLMC43Available || velk.capability.cutterLMC43HDAvailable)
    return onBattery && !cutter
}

// UpdateTypes.UpdateErrors
function checkErrorText(tr, error) {
    switch (error) {
    case -5: return tr.txt("WrongServerResponse", "Wrong server response.")
    case -4: return tr.txt("NetworkErrorOccured", "A network error occured.\n Please make sure that the device is connected to the internet.")
    case -3: return tr.txt("UpdatePackageIsTooBig", "The update package is too big.")
    case -1: return tr.txt("ConnectionError", "Connection error. \n Failed to connect to server.")
    case -2: return tr.txt("FailedToReceiveUpdateInformation", "Failed to receive update information.")
    case -6: return tr.txt("DeviceInfoIsNotValid", "The device info is not valid.")
    default: return tr.txt("UnknownErrorOccured", "An unknown error occured.")
    }
}

// UpdateTypes.DownloadErrors
function downloadErrorText(tr, error) {
    switch (error) {
    case 1: return tr.txt("DL_NOT_ENOUGH_DISK_SPACE", "Not enough disk space.")
    case 2: return tr.txt("DL_FAILED_WRITING_FILE", "Failed writing file.")
    case 3: return tr.txt("DL_FAILED_CREATING_FILE", "Failed creating file.")
    case 4: return tr.txt("DL_FAILED_CONTACTING_SERVER", "Failed to connect to the server.")
    case 5: return tr.txt("DL_ONGOING_DOWNLOAD", "The is already a download giong on.")
    case 6: return tr.txt("DL_CHECKSUM_INCORRECT", "The checksum is incorrect.")
    case 7: return tr.txt("DL_NETWORK_ERROR", "Network error.")
    case 8: return tr.txt("DL_SSL_ERROR", "Certificate of update server invalid. Please make sure your time and date setting is correct.")
    default: return tr.txt("UNKNOWN_ERROR", "An unknown error occured.")
    }
}
