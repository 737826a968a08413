import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.OpenLimitedSettingsScreen"
    }

    text: translator.txt("OpenLimitedSettings", "Open Network Settings")
    icon: design.icons.openNetworkSettings

    function run() {
        screenManager.show("Settings::LimitedSettingsPlusScreen", { screenCallback: function() { } })
        running = false
    }
}
