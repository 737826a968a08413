import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// Trade fair mode of the reel, kept across restarts in the setting "TradeFair".
CommandBase {
    id: command

    property Translator translator: null
    readonly property var settings: typeof merivane !== "undefined" && merivane.appSettings
                                    ? merivane.appSettings : null

    text: translator ? translator.txt("txtTradeFairSwitch", "Trade Fair\nOn/Off")
                     : "Trade Fair\nOn/Off"
    hasActiveState: true

    Component.onCompleted: {
        active = settings !== null && settings.getCustomSetting("TradeFair", "Off") === "On"
    }

    function run() {
        active = !active
        if (settings)
            settings.setCustomSetting("TradeFair", active ? "On" : "Off")
        if (typeof Velk !== "undefined" && Velk.reel)
            Velk.reel.fairExibitionTrade = active
        running = false
    }
}
