import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// "Logged Messages": the messages of the logging database, filterable, exportable to USB.
ScreenBase {
    id: screen

    property alias panel: commandPanel
    property alias table: messageTable
    caption: texts.txt("LoggedMessageScreen", "Logged Messages")

    // The log's controller comes once the database's start-up cleaning has finished; a screen
    // opened before must tell it then that it shows the list.
    property var controller: typeof logMsgController !== "undefined" ? logMsgController : null

    function setViewActive(active) {
        if (controller)
            controller.logViewActive = active
    }

    // Queued rows are written before the list is read; while hidden the list is not re-read.
    Component.onCompleted: setViewActive(visible)
    Component.onDestruction: setViewActive(false)
    onVisibleChanged: setViewActive(visible)
    onControllerChanged: setViewActive(visible)

    Translator { id: texts; translationClassName: "Velk.Corvane.App.LoggedMessagesScreen" }

    LoggedMessagesCommandPanel {
        id: commandPanel
        anchors.fill: parent
        LoggedMessagesTable { id: messageTable }
    }
}
