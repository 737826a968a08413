import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.ToggleExtraInfoRegions"
    }

    text: translator.txt("ExtraInfoRegions", "Extra\nInfo")
    icon: design.icons.showExtraInfoRegions
    hasActiveState: true
    active: merivane.appSettings.showExtraInfo === "active"

    function run() {
        active = !active
        merivane.appSettings.setShowExtraInfo(active ? "active" : "inactive")
        running = false
    }
}
