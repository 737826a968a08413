import QtQuick 2.15

// The shell's message boxes: every box shown, in order; a test confirms the oldest open one,
// which calls its callback. A question's callback gets the answer.
QtObject {
    property var shown: []
    property var open: []

    function record(kind, text, caption, callback, extra) {
        var box = { kind: kind, text: text, caption: caption, callback: callback, extra: extra }
        shown = shown.concat([box])
        open = open.concat([box])
    }
    function info(text, caption, callback, extra) { record("info", text, caption, callback, extra) }
    function warning(text, caption, callback, extra) { record("warning", text, caption, callback, extra) }
    function error(text, caption, callback, extra) { record("error", text, caption, callback, extra) }
    function question(text, caption, callback, extra) { record("question", text, caption, callback, extra) }

    function confirm(answer) {
        var box = open[0]
        open = open.slice(1)
        if (box.callback)
            box.callback(answer === undefined ? true : answer)
    }
    function reset() {
        shown = []
        open = []
    }
}
