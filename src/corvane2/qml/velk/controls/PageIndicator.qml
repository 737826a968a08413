import QtQuick 2.15

// One dot per page, the current one white.
Row {
    property int count: 0
    property int currentIndex: -1

    spacing: 6

    Repeater {
        model: parent.count
        Rectangle {
            width: 10
            height: 10
            radius: 5
            color: index === currentIndex ? "white" : design.colors.backgroundClearGrey
            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }
}
