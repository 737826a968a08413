.pragma library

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

var shortCodes = {
    "AT": "A", "AUT": "A", "AU": "AUS", "AUS": "AUS", "BE": "B", "BEL": "B", "BG": "BG",
    "BGR": "BG", "CA": "CDN", "CAN": "CDN", "CH": "CH", "CHE": "CH", "CZ": "CZ", "CZE": "CZ",
    "DK": "DK", "DNK": "DK", "DE": "D", "DEU": "D", "ES": "E", "ESP": "E", "EE": "EST",
    "EST": "EST", "FR": "F", "FRA": "F", "FI": "FIN", "FIN": "FIN", "GR": "GR", "GRC": "GR",
    "HU": "H", "HUN": "H", "HR": "HR", "HRV": "HR", "IT": "I", "ITA": "I", "IL": "IL",
    "ISR": "IL", "JP": "J", "JPN": "J", "LV": "LV", "LVA": "LV", "NO": "N", "NOR": "N",
    "NL": "NL", "NLD": "NL", "NZ": "NZ", "NZL": "NZ", "PL": "PL", "POL": "PL", "CN": "RC",
    "CHN": "RC", "RO": "RO", "ROU": "RO", "RU": "RUS", "RUS": "RUS", "SE": "S", "SWE": "S",
    "SK": "SK", "SVK": "SK", "SI": "SLO", "SVN": "SLO", "RS": "SRB", "SRB": "SRB", "TR": "TR",
    "TUR": "TR", "IE": "IRL", "IRL": "IRL", "GB": "UK", "GBR": "UK", "US": "USA", "USA": "USA",
    "CL": "CHL", "CHL": "CHL", "AR": "AR", "ARG": "AR", "PE": "PE", "PER": "PE", "BR": "BR",
    "BRA": "BR", "IN": "IND", "IND": "IND", "UA": "UA", "UKR": "UA", "CO": "COL", "COL": "COL",
    "PT": "P", "PRT": "P", "MX": "MX", "MEX": "MX", "419": "LATAM"
}

function convertToShortCode(code) {
    var key = String(code === undefined || code === null ? "" : code).trim().toUpperCase()
    return shortCodes.hasOwnProperty(key) ? shortCodes[key] : "Unknown code"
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
