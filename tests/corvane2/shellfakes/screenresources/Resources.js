// The tests' screen registry: the same interface over the tests' own screens (the folder comes
// from the context property shellTestScreens).

function _screens() {
    var base = shellTestScreens
    return {
        "Screens::InspectionScreen": base + "HomeScreen.qml",
        "Test::Plain": base + "PlainScreen.qml",
        "Test::Second": base + "PlainScreen.qml",
        "Test::Third": base + "PlainScreen.qml",
        "Test::Locked": base + "LockedScreen.qml",
        "Test::AutoClose": base + "AutoCloseScreen.qml",
        "Test::NotCached": base + "NotCachedScreen.qml",
        "Test::Broken": base + "BrokenScreen.qml",
        "Input::FileDialogScreen": base + "FileDialogScreen.qml",
        "UpdateSettings::StartingUpdateScreen": base + "PlainScreen.qml",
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
