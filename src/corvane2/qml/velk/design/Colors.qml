import QtQuick 2.15

// The colour palette.
QtObject {
    readonly property color backgroundDark: "#131313"
    readonly property color backgroundGrey: "#3E3E3D"
    readonly property color backgroundClearGrey: "#666666"
    readonly property color backgroundVeryClearGrey: "#E0E0E0"
    readonly property color backgroundBlue: "#4D71BA"
    readonly property color backgroundYellow: "#D2A00A"
    readonly property color backgroundRed: "#C4241C"
    readonly property color white: "#FFFFFF"
    readonly property color red: "#D92019"
    readonly property color green: "#C1E737"
    readonly property color yellow: "#E9BB36"
    readonly property color black: "#000000"
    // Background of mandatory fields.
    readonly property color strangeYellow: "#FFF9EE"
    readonly property color activeTableBackground: white
    readonly property color activeTableText: black
    readonly property color inactiveTableBackground: "#3E3E3D"
    readonly property color inactiveTableText: white
    readonly property color popUpListBackground: "#E0E0E0"
    readonly property color popUpListText: black
    readonly property color headerBackground: white
    readonly property color headerText: black
    readonly property color inactiveFocusListItemBackground: "#E0E0E0"
    readonly property color markedListItemBackground: "#E5F4FF"
    readonly property color markedListItemText: black
    readonly property color unmarkedListItemBackground: white
    readonly property color unmarkedListItemText: black
    readonly property color listViewBackground: white
}
