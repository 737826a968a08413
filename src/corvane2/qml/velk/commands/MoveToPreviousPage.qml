import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property var pageView: null
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.MoveToPreviousPage"
    }

    text: translator.txt("Caption", "<<\nSlide\nLeft")
    icon: design.icons.previousPage
    executionEnabled: pageView !== null && pageView.currentIndex > 0

    function run() {
        pageView.currentIndex = pageView.currentIndex - 1
        pageView.positionViewAtIndex(pageView.currentIndex, ListView.Beginning)
        running = false
    }
}
