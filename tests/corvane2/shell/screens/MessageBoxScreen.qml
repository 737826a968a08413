import QtQuick 2.15

// Stands in for the message box screen: answers close the way the real one does.
PlainScreen {
    property var uiMessage: null

    function answer() {
        screenManager.close(true)
    }
}
