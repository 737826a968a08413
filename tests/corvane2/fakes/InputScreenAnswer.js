// Answers a value input screen that a command asked for, on the real screen: it is made with the
// properties the command gave, entered, then cancelled (typed undefined) or given the typed text
// and accepted; the command's callback gets what the screen hands back.
function answer(testCase, parent, properties, typed) {
    var given = {}
    for (var name in properties) {
        if (name !== "screenCallback")
            given[name] = properties[name]
    }
    var screen = testCase.createTemporaryObject(Qt.createComponent(
            "../../../src/corvane2/qml/screens/inputscreensbase/ValueInputScreen.qml"), parent,
            given)
    testCase.verify(screen, "the value input screen")
    screen.enter()
    if (typed === undefined) {
        screen.cancel()
    } else {
        screen.input.text = typed
        screen.accept()
    }
    properties.screenCallback(screen.result)
    return screen
}
