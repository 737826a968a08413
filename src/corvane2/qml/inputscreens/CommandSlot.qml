import QtQuick 2.15

// An empty place in a command column, so that the buttons keep their places on the grid.
Item {
    width: 150
    height: 56
}
