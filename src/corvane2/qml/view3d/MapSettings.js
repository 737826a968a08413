.pragma library

// The map servers and start centre, settings of the unit with secure defaults.
var tileHostKey = "OSM_TILE_HOST"
var geocodingHostKey = "OSM_GEOCODING_HOST"
var defaultTileHost = "https://tile.openstreetmap.org/"
var defaultGeocodingHost = "https://nominatim.openstreetmap.org"
var defaultLatitudeKey = "MAP_DEFAULT_LATITUDE"
var defaultLongitudeKey = "MAP_DEFAULT_LONGITUDE"

function setting(appSettings, key, fallback) {
    if (!appSettings)
        return fallback
    var value = String(appSettings.getCustomSetting(key, fallback)).trim()
    return value === "" ? fallback : value
}

function tileHost(appSettings) {
    var host = setting(appSettings, tileHostKey, defaultTileHost)
    return host.charAt(host.length - 1) === "/" ? host : host + "/"
}

function geocodingHost(appSettings) {
    var host = setting(appSettings, geocodingHostKey, defaultGeocodingHost)
    while (host.length > 0 && host.charAt(host.length - 1) === "/")
        host = host.substring(0, host.length - 1)
    return host
}

function number(appSettings, key, fallback, limit) {
    var value = Number(setting(appSettings, key, String(fallback)))
    return isFinite(value) && Math.abs(value) <= limit ? value : fallback
}
