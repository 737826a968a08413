// The tests' screen registry: the same interface over the tests' own screens (the folder comes
// from the context property shellTestScreens), or over the program's screens that a suite names
// in the context property shellRealScreens.

function _screens() {
    var base = shellTestScreens
    var screens = {
        "Screens::InspectionScreen": base + "HomeScreen.qml",
        "Test::Plain": base + "PlainScreen.qml",
        "Test::Second": base + "PlainScreen.qml",
        "Test::Third": base + "PlainScreen.qml",
        "Test::Locked": base + "LockedScreen.qml",
        "Impressum::VelkImpressumScreen": base + "PlainScreen.qml",
        "Velk::DashboardMenuScreen": base + "MenuScreen.qml",
        "Test::AutoClose": base + "AutoCloseScreen.qml",
        "Test::NotCached": base + "NotCachedScreen.qml",
        "Test::Broken": base + "BrokenScreen.qml",
        "Input::FileDialogScreen": base + "FileDialogScreen.qml",
        "UpdateSettings::StartingUpdateScreen": base + "PlainScreen.qml",
        "MessageBox": base + "MessageBoxScreen.qml"
    }
    // A suite may put the program's own screen in place of a stand-in.
    if (typeof shellRealScreens !== "undefined") {
        for (var key in shellRealScreens)
            screens[key] = shellRealScreens[key]
    }
    return screens
}

function get(key) {
    var screens = _screens()
    return screens.hasOwnProperty(key) ? screens[key] : undefined
}

function exists(key) {
    return _screens().hasOwnProperty(key)
}
