import QtQuick 2.15

// The locator transmitter of the camera or the crawler: on and off, and its frequency where the
// device lets it be chosen. The buttons carry the shared device commands.
Grid {
    id: control

    // The device commands of the main window's shared set.
    property var commands: typeof globalCommands !== "undefined" && globalCommands
                           ? globalCommands.deviceCommands : null
    // One row of buttons, else one column.
    property bool horizontal: true

    function command(name) {
        return commands ? commands[name] : null
    }

    flow: horizontal ? Grid.LeftToRight : Grid.TopToBottom
    columns: horizontal ? 4 : 1
    rows: horizontal ? 1 : 4

    CommandButton { objectName: "locatorOnOff"; commandObject: control.command("toggleLocator") }
    CommandButton { objectName: "locator512Hz"; commandObject: control.command("locator512Hz") }
    CommandButton { objectName: "locator640Hz"; commandObject: control.command("locator640Hz") }
    CommandButton { objectName: "locator33k"; commandObject: control.command("locator33k") }
}
