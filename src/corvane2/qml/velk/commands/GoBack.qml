import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.GoBack"
    }

    text: translator.txt("Caption", "Back")
    icon: design.icons.back
    executionEnabled: screenManager._stackView !== null && screenManager._stackView.depth > 1

    function run() {
        running = false
        if (screenManager._stackView.depth > 1)
            screenManager.close()
    }
}
