import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    id: command

    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenLanguageAndTimeSupport"
    }

    text: translator.txt("TxtCommandLanguageAndTimeSupport", "Language & Time Support")
    icon: design.icons.languageDateTime

    function run() {
        screenManager.show("Settings::LanguageSettingsScreen", {
            screenCallback: function() { command.running = false }
        })
    }
}
