import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    // Shows the regions without storing the setting, for as long as a screen needs them (the
    // full-screen view). The active state stays bound to the setting: assigning it would cut the
    // binding, and a later store (the 3D page's) would no longer hide the regions.
    property bool shownWithoutSetting: false
    readonly property bool _stored: merivane.appSettings.showExtraInfo === "active"

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.ToggleExtraInfoRegions"
    }

    text: translator.txt("ExtraInfoRegions", "Extra\nInfo")
    icon: design.icons.showExtraInfoRegions
    hasActiveState: true
    active: shownWithoutSetting || _stored

    function run() {
        var show = !active
        shownWithoutSetting = false
        merivane.appSettings.setShowExtraInfo(show ? "active" : "inactive")
        running = false
    }
}
