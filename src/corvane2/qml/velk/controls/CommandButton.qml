import QtQuick 2.15

// A button that runs a command on a tap (and a second one on press and hold), or on press and
// release for hold-to-move buttons.
Button {
    id: commandButton

    property var commandObject: null
    property var commandObject2: null
    property bool alwaysVisible: true
    property bool executeOnPress: false
    property bool prefer2ndIcon: false
    property bool iconOnly: false

    function _canRun(command) {
        return command !== null && command !== undefined && command.enabled
                && command.executionEnabled && !command.running
    }
    function _log(what) {
        var caption = text
        for (var i = 0; i < 3; ++i)
            caption = caption.replace("\n", " ")
        console.info("Button \"" + caption + "\" " + what)
    }

    textVisible: typeof globalCommands !== "undefined" && globalCommands !== null
                 && globalCommands.toggleHelp.active && !iconOnly
    enabled: _canRun(commandObject) || _canRun(commandObject2)
    visible: (commandObject ? commandObject.available : false) || alwaysVisible
    text: commandObject ? commandObject.text.toUpperCase() : ""
    icon: prefer2ndIcon && commandObject2 ? commandObject2.icon
                                          : commandObject ? commandObject.icon : null
    checked: commandObject ? commandObject.active : false
    // Holding is not seen on an icon: the face says what it does while it can.
    typeTextWithIcon: _canRun(commandObject2) && commandObject2.holdHint !== undefined
                      && commandObject2.holdHint !== ""
    iconText: typeTextWithIcon ? commandObject2.holdHint.toUpperCase() : ""

    onClicked: {
        if (executeOnPress)
            return
        forceActiveFocus()
        _log("clicked")
        if (commandObject)
            commandObject.execute()
    }
    onPressAndHold: {
        if (executeOnPress)
            return
        _log("onPressAndHold")
        if (commandObject2)
            commandObject2.execute()
    }
    onPressed: {
        if (!executeOnPress)
            return
        forceActiveFocus()
        _log("onPressed")
        if (commandObject)
            commandObject.execute()
    }
    onReleased: {
        if (!executeOnPress)
            return
        _log("onReleased")
        if (commandObject2)
            commandObject2.execute()
    }
}
