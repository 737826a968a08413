import QtQuick 2.15

// The locator transmitter of the camera or the crawler: on and off, and its frequency where the
// device lets it be chosen. The buttons carry the shared device commands.
Row {
    id: control

    // The device commands of the main window's shared set.
    property var commands: typeof globalCommands !== "undefined" && globalCommands
                           ? globalCommands.deviceCommands : null
    // The frequency buttons after the switch; a panel without their room shows the switch only.
    property bool frequenciesShown: true

    function command(name) {
        return commands ? commands[name] : null
    }

    CommandButton { objectName: "locatorOnOff"; commandObject: control.command("toggleLocator") }
    CommandButton {
        objectName: "locator512Hz"
        visible: control.frequenciesShown
        commandObject: control.command("locator512Hz")
    }
    CommandButton {
        objectName: "locator640Hz"
        visible: control.frequenciesShown
        commandObject: control.command("locator640Hz")
    }
    CommandButton {
        objectName: "locator33k"
        visible: control.frequenciesShown
        commandObject: control.command("locator33k")
    }
}
