import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property var pageView: null
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.MoveToNextPage"
    }

    text: translator.txt("Caption", "Slide\nRight\n>>")
    icon: design.icons.nextPage
    executionEnabled: pageView !== null && pageView.currentIndex < pageView.count - 1

    function run() {
        pageView.currentIndex = pageView.currentIndex + 1
        pageView.positionViewAtIndex(pageView.currentIndex, ListView.Beginning)
        running = false
    }
}
