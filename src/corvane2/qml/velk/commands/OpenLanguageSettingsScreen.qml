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
        // Behind a message box the screen comes later, and its callback with it; a screen that
        // cannot open (the operator is told) must not leave the button disabled for good.
        var postponed = screenManager.topScreenKey() === "MessageBox"
        var shown = screenManager.show("Settings::LanguageSettingsScreen", {
            screenCallback: function() { command.running = false }
        })
        if (!shown && !postponed)
            running = false
    }
}
