import QtQuick 2.15
import QtLocation 5.15
import Qt.labs.platform 1.1 as Platform
import "MapSettings.js" as MapSettings

// The "osm" plugin as the 3D map and the projection map use it: tiles and geocoding from the
// servers of the settings, the tile cache in the home folder, no provider lookup on the net.
Plugin {
    id: plugin

    property real minimumFieldOfView: 0.01
    readonly property var _settings: typeof merivane !== "undefined" && merivane
                                     ? merivane.appSettings : null
    readonly property string _home: String(Platform.StandardPaths.writableLocation(
                                               Platform.StandardPaths.HomeLocation))
                                    .replace(/^file:\/\//, "")

    name: "osm"

    PluginParameter { name: "minimumFieldOfView"; value: plugin.minimumFieldOfView }
    PluginParameter { name: "osm.useragent"; value: "CorvaneII" }
    PluginParameter { name: "osm.places.host"; value: MapSettings.geocodingHost(plugin._settings) }
    PluginParameter { name: "osm.geocoding.host"; value: MapSettings.geocodingHost(plugin._settings) }
    PluginParameter { name: "osm.mapping.cache.disk.cost_strategy"; value: "bytesize" }
    PluginParameter { name: "osm.mapping.cache.disk.size"; value: "200000000" }
    PluginParameter { name: "osm.mapping.cache.directory"; value: plugin._home }
    PluginParameter { name: "osm.mapping.providersrepository.disabled"; value: "true" }
    PluginParameter { name: "osm.mapping.custom.host"; value: MapSettings.tileHost(plugin._settings) }
    PluginParameter { name: "osm.mapping.custom.datacopyright"; value: "© OpenStreetMap contributors" }
    PluginParameter { name: "osm.mapping.custom.mapcopyright"; value: "© OpenStreetMap" }
}
