import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.GoToHome"
    }

    text: translator.txt("Caption", "Home")
    icon: design.icons.home
    executionEnabled: screenManager._stackView !== null && screenManager._stackView.depth >= 1
    active: screenManager._stackView !== null && screenManager._stackView.currentItem !== null
            && screenManager._stackView.currentItem._key === "Screens::InspectionScreen"

    // Closes down to the bottom screen; stops when a close does not shorten the stack (a locked
    // screen).
    function closeToBottom() {
        var stack = screenManager._stackView
        while (stack.depth > 1) {
            var before = stack.depth
            screenManager.close()
            if (stack.depth >= before)
                break
        }
    }

    function run() {
        closeToBottom()
        var home = screenManager._stackView.currentItem
        if (home && typeof home.showPrimaryHomePage === "function")
            home.showPrimaryHomePage()
        running = false
    }
}
