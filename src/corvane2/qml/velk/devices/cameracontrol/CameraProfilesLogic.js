.pragma library
.import "../../../utils/Validators.js" as Validators

// What the camera profile screens decide, apart from how they ask. `ui` offers:
//   question(text, caption, callback(yes)), askName(caption, text, defaultValue,
//   callback(name)), error(text, caption), showWaiting(visible), later(milliseconds, callback).

function isValidName(name) {
    return Validators.isProfileName(name)
}

function saveFailedText(texts) {
    return texts.saveFailed || "The camera profile could not be saved."
}

// A copy of the current profile under the name, with the edited values, saved.
function saveAsCopy(profiles, name, ui, texts) {
    var copy = profiles.clone(profiles.currentCameraProfile, name)
    if (!copy) {
        ui.error(texts.copyFailed, texts.caption)
        return null
    }
    profiles.applyChanges(copy)
    if (!copy.save()) {
        ui.error(saveFailedText(texts), texts.caption)
        return null
    }
    return copy
}

// The model keeps the edits pending when its file could not be written.
function saveCurrent(profiles, ui, texts) {
    profiles.saveCurrentCameraProfile("")
    if (!profiles.isCurrentCameraProfileChanged())
        return true
    ui.error(saveFailedText(texts), texts.caption)
    return false
}

// A tap on a row of the profile table. `stay` runs when the current profile stays current.
function selectRow(profiles, row, ui, texts, stay) {
    if (row === profiles.currentCameraProfileIndex)
        return
    var choose = function() { profiles.setCurrentCameraProfileByIndex(row) }
    if (!profiles.isCurrentCameraProfileChanged()) {
        ui.showWaiting(true)
        ui.later(100, choose)
        return
    }
    ui.later(100, function() {
        var readOnly = profiles.currentCameraProfile && profiles.currentCameraProfile.readonly
        ui.question(readOnly ? texts.questionDefault : texts.questionCurrent, texts.caption,
                    function(yes) {
            if (!yes) {
                choose()
            } else if (!readOnly) {
                // Switching would drop the edits that could not be written.
                if (saveCurrent(profiles, ui, texts))
                    choose()
                else if (stay)
                    stay()
            } else {
                ui.askName(texts.inputCaption, texts.inputText,
                           profiles.currentCameraProfile.caption, function(name) {
                    if (isValidName(name))
                        saveAsCopy(profiles, name, ui, texts)
                    choose()
                })
            }
        })
    })
}

// Home, menu and back of the profiles screen: unsaved changes are saved or dropped first.
function saveOnLeave(profiles, ui, texts, done) {
    // Without the camera's profiles there is nothing to save.
    if (!profiles || !profiles.isCurrentCameraProfileChanged()) {
        done()
        return
    }
    var readOnly = profiles.currentCameraProfile && profiles.currentCameraProfile.readonly
    ui.question(readOnly ? texts.questionDefault : texts.questionCurrent, texts.caption,
                function(yes) {
        if (!yes) {
            profiles.revertCurrentCameraProfile()
            done()
        } else if (!readOnly) {
            saveCurrent(profiles, ui, texts)
            done()
        } else {
            ui.askName(texts.inputCaption, texts.inputText,
                       profiles.currentCameraProfile.caption, function(name) {
                var copy = isValidName(name) ? saveAsCopy(profiles, name, ui, texts) : null
                if (copy)
                    profiles.setCurrentCameraProfile(copy)
                else
                    profiles.revertCurrentCameraProfile()
                done()
            })
        }
    })
}

// The edit icon of a row: a new caption renames the profile's file.
function editName(profile, ui, texts) {
    if (!profile || profile.readonly)
        return
    ui.askName(texts.inputCaption, texts.inputText, profile.caption, function(name) {
        if (!isValidName(name) || name === profile.caption)
            return
        // A name another profile's file has, or a folder that cannot be written, keeps the old one.
        var before = profile.caption
        if (!profile.rename(name) && profile.caption === before)
            ui.error(texts.renameFailed || "The camera profile could not be renamed.", texts.caption)
    })
}

function duplicate(profiles, row, ui, texts) {
    var copyRow = profiles.clone(row)
    if (copyRow < 0)
        ui.error(texts.copyFailed, texts.caption)
    return copyRow
}

function remove(profiles, row, profile) {
    if (!profile || profile.readonly)
        return false
    return profiles.remove(row)
}

// The rows of the settings table: each parameter of a camera profile with its text and the
// camera's value ("-" without a camera).
var exposureModes = { 0: "Auto", 3: "Manual", 10: "Shutter priority", 11: "Aperture priority",
                      13: "Bright" }
var whiteBalanceModes = { 0: "Auto", 5: "Manual" }
var compensationModes = { 2: "On", 3: "Off" }

function parameterRows(camera, tr) {
    function txt(key, english) { return tr ? tr.txt(key, english) : english }
    function named(names, value) {
        return names[value] !== undefined ? txt("TxtMode" + names[value].replace(/ /g, ""),
                                                names[value])
                                          : String(value)
    }
    function read(name, names) {
        if (!camera || camera[name] === undefined || camera[name] === null)
            return "-"
        return names ? named(names, camera[name]) : String(camera[name])
    }
    return [
        { parameter: "EXPOSURE_MODE", text: txt("TxtExposureMode", "Exposure mode"),
          value: read("autoExposureMode", exposureModes) },
        { parameter: "SHUTTER_MANUAL_CONTROL", text: txt("TxtShutter", "Shutter"),
          value: read("shutterValue") },
        { parameter: "APERTURE_MANUAL_CONTROL", text: txt("TxtAperture", "Aperture"),
          value: read("irisValue") },
        { parameter: "GAIN", text: txt("TxtGain", "Gain"), value: read("gainValue") },
        { parameter: "WHITE_BALANCE_MODE", text: txt("TxtWhiteBalanceMode", "White balance"),
          value: read("whiteBalanceMode", whiteBalanceModes) },
        { parameter: "R_GAIN", text: txt("TxtRGain", "R-Gain"), value: read("rGainValue") },
        { parameter: "B_GAIN", text: txt("TxtBGain", "B-Gain"), value: read("bGainValue") },
        { parameter: "EXPOSURE_COMPENSATION_ON_OFF",
          text: txt("TxtExposureCompensation", "Exposure compensation"),
          value: read("exposureCompMode", compensationModes) },
        { parameter: "EXPOSURE_VALUE", text: txt("TxtExposureValue", "Compensation value"),
          value: read("exposureCompValue") },
    ]
}
