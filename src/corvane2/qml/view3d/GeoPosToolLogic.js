.pragma library
.import "../projectmanagement/CountryCodes.js" as CountryCodes

// The texts of the geo position tool and the projection map: house numbers found in an address
// text, the street with its number, the geocoding error shown, the short country codes.

// The first of the first three comma-separated parts of the text that holds a number at the
// start of a word; empty when there is none.
function houseNumber(addressText) {
    var parts = String(addressText === undefined || addressText === null ? "" : addressText)
                .split(",")
    for (var i = 0; i < parts.length && i < 3; ++i) {
        if (/(^|\s)\d/.test(parts[i]))
            return parts[i].trim()
    }
    return ""
}

function streetWithNumber(street, addressText) {
    var number = houseNumber(addressText)
    var name = street === undefined || street === null ? "" : String(street)
    return number === "" ? name : name + " " + number
}

// GeocodeModel's status Error is 3, its CommunicationError 2.
function errorText(status, error, tr) {
    if (status !== 3)
        return undefined
    if (error === 2)
        return tr.txt("GeoPosToolScreenNetworkError", "Internet connection error")
    return tr.txt("GeoPosToolScreenOtherErrors", "Error during map position request handling")
}

function convertToShortCode(code) {
    return CountryCodes.shortCountryCode(String(code === undefined || code === null ? "" : code)
                                         .trim())
}

// The record of a geocoding result as the project's address rows take it.
function locationRecord(location) {
    var address = location && location.address ? location.address : null
    if (!address)
        return { OBJ_Street: "", OBJ_City: "", OBJ_Country: "", countryCode: "" }
    return {
        OBJ_Street: streetWithNumber(address.street, address.text),
        OBJ_City: address.city,
        OBJ_Country: address.country,
        countryCode: convertToShortCode(address.countryCode)
    }
}
