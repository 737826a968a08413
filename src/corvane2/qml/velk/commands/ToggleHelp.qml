import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.ShowHelp"
    }

    text: translator.txt("Caption", "Help")
    icon: design.icons.help
    hasActiveState: true
    active: merivane.appSettings.textButtonSwitch === "active"

    function run() {
        active = !active
        merivane.appSettings.setTextButtonSwitch(active ? "active" : "inactive")
        running = false
    }
}
