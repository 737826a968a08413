import QtQuick 2.15
import velk.controls 1.0
import "DashboardMenuLogic.js" as Logic

// A wide button of the menu carrying a command; hidden while the command does not exist yet or,
// unless `alwaysShown`, is not available.
CommandButton {
    property bool alwaysShown: false

    typeLong: true
    alwaysVisible: false
    visible: Logic.commandShown(commandObject, alwaysShown)
}
