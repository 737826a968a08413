import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// "Logged Messages": the messages of the logging database, filterable, exportable to USB.
ScreenBase {
    id: screen

    property alias panel: commandPanel
    property alias table: messageTable
    caption: texts.txt("LoggedMessageScreen", "Logged Messages")

    function setViewActive(active) {
        if (typeof logMsgController !== "undefined" && logMsgController)
            logMsgController.logViewActive = active
    }

    // Queued rows are written before the list is read; while hidden the list is not re-read.
    Component.onCompleted: setViewActive(visible)
    Component.onDestruction: setViewActive(false)
    onVisibleChanged: setViewActive(visible)

    Translator { id: texts; translationClassName: "Velk.Corvane.App.LoggedMessagesScreen" }

    LoggedMessagesCommandPanel {
        id: commandPanel
        anchors.fill: parent
        LoggedMessagesTable { id: messageTable }
    }
}
