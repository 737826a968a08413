import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// "Logged Messages": the messages of the logging database, filterable, exportable to USB.
ScreenBase {
    id: screen

    property alias panel: commandPanel
    property alias table: messageTable
    caption: texts.txt("LoggedMessageScreen", "Logged Messages")

    function refresh() {
        if (typeof logMsgController !== "undefined" && logMsgController)
            logMsgController.refreshLogModel()
    }

    // Queued rows are written before the list is read.
    Component.onCompleted: refresh()
    onVisibleChanged: if (visible) refresh()

    Translator { id: texts; translationClassName: "Velk.Corvane.App.LoggedMessagesScreen" }

    LoggedMessagesCommandPanel {
        id: commandPanel
        anchors.fill: parent
        LoggedMessagesTable { id: messageTable }
    }
}
