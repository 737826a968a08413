import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import velk.controls 1.0 as Controls
import "../../utils"

// The message box: one UI message full screen, its standard buttons in the right column and its
// custom actions under the text. Made anew for every message; when it goes out of sight it
// tells the message how it was answered.
ScreenBase {
    id: screen

    // Set by the message box library when it opens the screen.
    property var uiMessage: null

    readonly property int boxSize: 96
    readonly property int levelError: 0
    readonly property int levelWarning: 1
    readonly property int levelQuestion: 2
    readonly property int levelInfo: 3
    readonly property int levelDebug: 4
    // The device system's message categories.
    readonly property int categoryVelk: 1
    readonly property int categoryAtex: 2
    // The message bus's answers.
    readonly property int resultNone: 0
    readonly property int resultAccepted: 1
    readonly property int resultRejected: 2
    readonly property int resultCustomAction: 3

    property string messageText: ""
    property int messageLevel: levelInfo
    property int messageButtons: 0
    property var messageActions: []
    // "accepted", "rejected" or empty: how the operator closed the screen.
    property string outcome: ""
    property bool _joystickEnabled: false
    property bool _wasShown: false
    property bool _finished: false

    function captionFor(message) {
        if (message.title !== "")
            return message.title
        var prefix = message.category === categoryAtex ? "ATEX "
                   : message.category === categoryVelk ? "Velk " : ""
        var word
        switch (message.level) {
        case levelError: word = texts.txt("CaptionError", "ERROR"); break
        case levelWarning: word = texts.txt("CaptionWarning", "WARNING"); break
        case levelQuestion: word = texts.txt("CaptionQuestion", "Question"); break
        case levelDebug: word = texts.txt("CaptionDebug", "DEBUG"); break
        default: word = texts.txt("CaptionInformation", "Information")
        }
        return prefix + word
    }

    // Device messages come as rich text; a plain text keeps its line breaks and its own
    // characters.
    function shownBody(body) {
        var text = String(body)
        if (/<[a-zA-Z\/!][^>]*>/.test(text))
            return text
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                   .replace(/\n/g, "<br>")
    }

    // The message's properties carry no change signals: the screen reads them once.
    function load() {
        if (!uiMessage)
            return
        caption = captionFor(uiMessage)
        messageText = shownBody(uiMessage.body)
        messageLevel = uiMessage.level
        messageButtons = uiMessage.msgButtons
        var actions = []
        for (var i = 0; i < uiMessage.actions.length; ++i)
            actions.push(uiMessage.actions[i])
        messageActions = actions
    }

    function hasButton(flag) {
        return (messageButtons & flag) !== 0
    }

    function closeWith(answer) {
        outcome = answer
        screenManager.close(true)
    }

    function chooseAction(action) {
        outcome = ""
        screenManager.close(true)
        action.trigger()
    }

    function finishMessage() {
        if (_finished || !uiMessage)
            return
        _finished = true
        var message = uiMessage
        if (message.actions.length > 0) {
            message.finish(resultCustomAction)
        } else if (outcome === "accepted") {
            message.onStandardButtonClicked(true)
            message.finish(resultAccepted)
        } else if (outcome === "rejected") {
            message.onStandardButtonClicked(false)
            message.finish(resultRejected)
        } else {
            message.finish(resultNone)
        }
    }

    cacheable: false
    rememberThisScreen: false

    onUiMessageChanged: load()
    onVisibleChanged: {
        if (visible) {
            _wasShown = true
            if (typeof statusBar !== "undefined" && statusBar) {
                statusBar.velkIpressumButtomVisible = false
                statusBar.distancePopupButtonEnabled = false
            }
        } else if (_wasShown) {
            finishMessage()
        }
    }
    Component.onCompleted: load()

    Translator { id: texts; translationClassName: "Tavrin.Merivane.App.MessageBox" }

    Controls.CommandPanelBase {
        id: commandPanel
        anchors.fill: parent

        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = false
        }

        Column {
            parent: commandPanel.rightPanel
            z: 2
            Item {
                width: screen.boxSize
                height: screen.boxSize
                Controls.CommandButton {
                    objectName: "okButton"
                    anchors.fill: parent
                    visible: screen.hasButton(UiMessage.ButtonOk)
                    enabled: true
                    text: texts.txt("TxtButtonOK", "Ok")
                    onClicked: screen.closeWith("accepted")
                }
                Controls.CommandButton {
                    objectName: "yesButton"
                    anchors.fill: parent
                    visible: screen.hasButton(UiMessage.ButtonYes)
                    enabled: true
                    text: texts.txt("TxtButtonYes", "Yes")
                    onClicked: screen.closeWith("accepted")
                }
            }
            Item {
                width: screen.boxSize
                height: 3 * screen.boxSize
            }
            Item {
                width: screen.boxSize
                height: screen.boxSize
                Controls.CommandButton {
                    objectName: "noButton"
                    anchors.fill: parent
                    visible: screen.hasButton(UiMessage.ButtonNo)
                    enabled: true
                    text: texts.txt("TxtButtonNo", "No")
                    onClicked: screen.closeWith("rejected")
                }
                Controls.CommandButton {
                    objectName: "cancelButton"
                    anchors.fill: parent
                    visible: screen.hasButton(UiMessage.ButtonCancle)
                    enabled: true
                    text: texts.txt("TxtButtonCancel", "Cancel")
                    onClicked: screen.closeWith("rejected")
                }
            }
        }

        // The message's colour fills the whole screen, behind both columns.
        Rectangle {
            parent: commandPanel
            anchors.fill: parent
            color: screen.messageLevel === screen.levelError ? "#d02020"
                 : screen.messageLevel === screen.levelWarning ? "#f0d020" : "white"

            Column {
                width: 7 * screen.boxSize
                anchors.centerIn: parent

                Row {
                    width: parent.width
                    height: screen.boxSize
                    spacing: 8

                    Rectangle {
                        objectName: "captionIcon"
                        property string kind: screen.messageLevel === screen.levelError ? "error"
                                            : screen.messageLevel === screen.levelWarning ? "warning"
                                            : screen.messageLevel === screen.levelQuestion ? "question"
                                            : "information"
                        width: 97
                        height: 97
                        radius: kind === "warning" ? 0 : 48
                        color: "transparent"
                        border.color: "black"
                        border.width: 4
                        Text {
                            anchors.centerIn: parent
                            font.pixelSize: 56
                            font.bold: true
                            text: parent.kind === "error" ? "\u00d7"
                                : parent.kind === "warning" ? "!"
                                : parent.kind === "question" ? "?" : "i"
                        }
                    }

                    Text {
                        objectName: "captionText"
                        width: parent.width - 97 - parent.spacing
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        // Shown whole: a long caption takes a second line and a smaller font.
                        font.pixelSize: 32
                        minimumPixelSize: 16
                        fontSizeMode: Text.Fit
                        font.bold: true
                        wrapMode: Text.WordWrap
                        text: screen.caption
                    }
                }

                // What the caption and error code rows leave of the screen, so that the
                // column stays clear of the status bar.
                Item {
                    width: parent.width
                    height: Math.max(0, screen.height - 2 * screen.boxSize - 24)

                    // The whole text, never cut: one longer than the box scrolls.
                    Flickable {
                        id: bodyFlickable
                        objectName: "bodyFlickable"
                        anchors { left: parent.left; right: parent.right; top: parent.top
                                  bottom: actionColumn.top; bottomMargin: 4 }
                        clip: true
                        contentWidth: width
                        contentHeight: bodyText.height
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: contentHeight > height

                        Text {
                            id: bodyText
                            objectName: "bodyText"
                            // Room for the scroll bar, always: a width that followed it would
                            // change the height it depends on.
                            width: bodyFlickable.width - 12
                            textFormat: Text.RichText
                            wrapMode: Text.WordWrap
                            lineHeight: 1.3
                            font.pixelSize: 22
                            text: screen.messageText
                        }

                        Rectangle {
                            objectName: "bodyScrollBar"
                            visible: bodyFlickable.interactive
                            x: bodyFlickable.width - 8
                            y: bodyFlickable.contentY
                               + bodyFlickable.visibleArea.yPosition * bodyFlickable.height
                            width: 6
                            height: bodyFlickable.visibleArea.heightRatio * bodyFlickable.height
                            radius: 3
                            color: "#808080"
                        }
                    }

                    Column {
                        id: actionColumn
                        objectName: "actionColumn"
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        spacing: 4
                        Repeater {
                            model: screen.messageActions
                            // Text buttons: an action's text is often longer than a square
                            // button holds.
                            Controls.SimpleButton {
                                objectName: "actionButton" + index
                                anchors.horizontalCenter: parent.horizontalCenter
                                btnWidth: 4 * screen.boxSize
                                btnHeight: 64
                                text: modelData.text
                                runfunction: function() { screen.chooseAction(modelData) }
                            }
                        }
                    }
                }

                Text {
                    objectName: "errorCodeText"
                    width: parent.width
                    height: screen.boxSize
                    verticalAlignment: Text.AlignVCenter
                    text: ""
                }
            }
        }
    }
}
