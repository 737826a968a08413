import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0

// The message bus as the message box script uses it (MessageBox.init(boxes, boxes)): every box
// in order with its kind, text, caption, error code and the properties it was shown with; a test
// answers the oldest open one.
QtObject {
    id: boxes

    readonly property var kinds: ["error", "warning", "question", "info"]
    property var shown: []
    property var open: []
    property var _code: 0
    property Component _messageComponent: Component { UiMessage { } }

    function setStandardMessage(title, body, type, buttons, timeout, code) {
        _code = code
        return _messageComponent.createObject(boxes, { title: title, body: body, level: type })
    }
    function _show(key, properties) {
        var message = properties.uiMessage
        var box = { kind: kinds[message.level], text: message.body, caption: message.title,
                    message: message, code: _code, extra: properties }
        shown = shown.concat([box])
        open = open.concat([box])
        return null
    }
    function answer(action) {
        var box = open[0]
        open = open.slice(1)
        box.message.finish(action)
        return box
    }
    function confirm() { return answer(MessageBox.Action.Yes) }
    function reset() {
        shown = []
        open = []
    }
}
