.pragma library

// The short country code the project form takes for the two- or three-letter code of a
// geocoded address.

var _short = {
    "AT": "A", "AUT": "A", "AU": "AUS", "AUS": "AUS", "BE": "B", "BEL": "B", "BG": "BG",
    "BGR": "BG", "CA": "CDN", "CAN": "CDN", "CH": "CH", "CHE": "CH", "CZ": "CZ", "CZE": "CZ",
    "DK": "DK", "DNK": "DK", "DE": "D", "DEU": "D", "ES": "E", "ESP": "E", "EE": "EST",
    "EST": "EST", "FR": "F", "FRA": "F", "FI": "FIN", "FIN": "FIN", "GR": "GR", "GRC": "GR",
    "HU": "H", "HUN": "H", "HR": "HR", "HRV": "HR", "TR": "TR", "TUR": "TR", "GB": "UK",
    "GBR": "UK", "CL": "CHL", "CHL": "CHL", "MX": "MX", "MEX": "MX", "BR": "BR", "BRA": "BR",
    "UA": "UA", "UKR": "UA", "IT": "I", "ITA": "I", "IL": "IL", "ISR": "IL", "JP": "J",
    "JPN": "J", "LV": "LV", "LVA": "LV", "NO": "N", "NOR": "N", "NL": "NL", "NLD": "NL",
    "NZ": "NZ", "NZL": "NZ", "PL": "PL", "POL": "PL", "PT": "P", "PRT": "P", "CN": "RC",
    "CHN": "RC", "RO": "RO", "ROU": "RO", "RU": "RUS", "RUS": "RUS", "SE": "S", "SWE": "S",
    "SK": "SK", "SVK": "SK", "SI": "SLO", "SVN": "SLO", "RS": "SRB", "SRB": "SRB", "IE": "IRL",
    "IRL": "IRL", "US": "USA", "USA": "USA", "AR": "AR", "ARG": "AR", "PE": "PE", "PER": "PE",
    "IN": "IND", "IND": "IND", "CO": "COL", "COL": "COL", "419": "LATAM"
}

function shortCountryCode(code) {
    var key = String(code === undefined || code === null ? "" : code).toUpperCase()
    return _short.hasOwnProperty(key) ? _short[key] : "Unknown code"
}
