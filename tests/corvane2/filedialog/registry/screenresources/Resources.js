// The file dialog tests' screen registry: the real file dialog and value input screens over the
// tests' own home and message box screens (the folder comes from the context property
// shellTestScreens).

function _screens() {
    var base = shellTestScreens
    var program = base + "../../../../src/corvane2/qml/screens/inputscreensbase/"
    return {
        "Screens::InspectionScreen": base + "HomeScreen.qml",
        "Input::FileDialogScreen": program + "FileDialogScreen.qml",
        "Input::ValueInputScreen": program + "ValueInputScreen.qml",
        "MessageBox": base + "MessageBoxScreen.qml"
    }
}

function get(key) {
    var screens = _screens()
    return screens.hasOwnProperty(key) ? screens[key] : undefined
}

function exists(key) {
    return _screens().hasOwnProperty(key)
}
