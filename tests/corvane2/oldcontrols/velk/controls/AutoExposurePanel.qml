import QtQuick 2.15

// Stands in for the shell's exposure panel: reports whether it is shown.
Item {
    property var camera: null
    width: 300
    height: 200
}
