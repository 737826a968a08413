import QtQuick 2.15

// Stands in for the shell's status bar: the flags that screens set.
QtObject {
    property bool velkIpressumButtomVisible: true
    property bool distancePopupButtonEnabled: true
}
