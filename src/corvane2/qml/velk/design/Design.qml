import QtQuick 2.15

// The one tree of design constants; the main window holds it as `design`.
QtObject {
    id: root

    readonly property Colors colors: Colors { }
    readonly property ScreenStyle screens: ScreenStyle {
        colors: root.colors
    }
    readonly property MiscStyle misc: MiscStyle {
        colors: root.colors
    }
    readonly property ControlStyle controls: ControlStyle {
        colors: root.colors
        misc: root.misc
        screens: root.screens
    }
    readonly property Icons icons: Icons { }
}
