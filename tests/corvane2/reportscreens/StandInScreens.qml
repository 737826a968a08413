import QtQuick 2.15

// A screen stack for the tests: the screens of this work are made from their files and go
// through their life cycle as under the shell's screen manager; the input screens answer at
// once with what a test has put in answers (by key), or are only recorded.
Item {
    id: stack

    property var answers: ({})
    property var shown: []
    property var screens: []
    readonly property var topScreen: screens.length > 0 ? screens[screens.length - 1] : null
    readonly property var files: ({
        "Reports::LegendProfilesSelectionScreen": "../../../src/corvane2/qml/reports/LegendProfilesSelectionScreen.qml",
        "Reports::LegendProfileEditor": "../../../src/corvane2/qml/reports/LegendProfileEditor.qml",
        "Reports::LegendProfileItemEditor": "../../../src/corvane2/qml/reports/LegendProfileItemEditor.qml"
    })

    function show(key, properties) {
        var list = shown
        list.push({ key: key, properties: properties })
        shown = list
        if (files.hasOwnProperty(key)) {
            var component = Qt.createComponent(Qt.resolvedUrl(files[key]))
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return null
            }
            var screen = component.createObject(stack, properties)
            screen.screens = stack
            screen.visible = true
            if (topScreen)
                topScreen.leave()
            var open = screens
            open.push(screen)
            screens = open
            screen.init()
            screen.enter()
            return screen
        }
        if (answers.hasOwnProperty(key) && properties.screenCallback) {
            var answer = answers[key]
            properties.screenCallback(typeof answer === "function" ? answer(properties) : answer)
        }
        return { key: key }
    }

    function close() {
        var screen = topScreen
        if (!screen)
            return
        screen.leave()
        screen.deinit()
        var callback = screen.screenCallback
        var result = screen.result
        var open = screens
        open.pop()
        screens = open
        screen.visible = false
        screen.destroy()
        if (typeof callback === "function")
            callback(result)
        if (topScreen)
            topScreen.enter()
    }

    function lastKey() { return shown.length > 0 ? shown[shown.length - 1].key : "" }
}
