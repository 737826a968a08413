import QtQuick 2.15

// Records the screens asked for; a test answers through the last one's callback. The keys
// shown and not yet closed form the page stack.
QtObject {
    property var shown: []
    // The key of the screen being shown, as the leaving screen sees it.
    property string ongoingScreenKey: ""
    property var lastProperties: null
    property int closes: 0
    property var stack: []
    property var _screens: ({})
    // A screen the test put on top: close hides it, as the page stack does.
    property Item currentScreen: null
    // No page stack unless a test gives one: the navigation commands stay disabled.
    property var _stackView: null
    readonly property var pageStack: ({
        currentItem: stack.length > 0 ? { _key: stack[stack.length - 1] } : null
    })

    // Keys whose screens cannot be made: show returns nothing for them, as for a broken screen.
    property var unavailable: []

    function show(key, properties) {
        shown = shown.concat([key])
        if (unavailable.indexOf(key) >= 0)
            return undefined
        stack = stack.concat([key])
        lastProperties = properties
        return { _key: key }
    }
    function topScreenKey() {
        return stack.length > 0 ? stack[stack.length - 1] : ""
    }
    function delayedShow(key, properties) { show(key, properties) }
    // How the message box script opens its screen.
    function _show(key, properties) {
        show(key, properties)
        return null
    }
    function close() {
        closes += 1
        if (currentScreen)
            currentScreen.visible = false
        stack = stack.slice(0, Math.max(0, stack.length - 1))
    }
    // Only keys are kept here: the screen that closes itself is taken for the top one.
    function closeScreen(screen) { close() }
    // The answering screen closes, then its caller hears the result.
    function answer(value) {
        stack = stack.slice(0, Math.max(0, stack.length - 1))
        var callback = lastProperties.screenCallback
        lastProperties = null
        callback(value)
    }
    function reset() {
        shown = []
        ongoingScreenKey = ""
        lastProperties = null
        closes = 0
        stack = []
        unavailable = []
        _screens = {}
        currentScreen = null
        _stackView = null
    }
}
