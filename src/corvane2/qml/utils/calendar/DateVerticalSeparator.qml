import QtQuick 2.15

Rectangle {
    property real cellHeight: 80 * 0.7639320225
    width: 1
    height: cellHeight
    color: design.colors.white
}
