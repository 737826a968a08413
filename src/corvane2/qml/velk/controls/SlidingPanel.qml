import QtQuick 2.15

// A panel that opens to a full width (horizontal) or height (vertical) in the layout direction;
// closed, it keeps its own size and is hidden.
Item {
    id: panel

    property bool expanded: false
    property real fullHeight: 0
    property real fullWidth: 0
    property int layoutDirection: Qt.LeftToRight
    property int orientation: Qt.Horizontal
    property real _closedX: 0
    property real _closedY: 0
    property real _closedWidth: 0
    property real _closedHeight: 0

    signal panelExpanded(var panel)

    objectName: "SlidingPanel"
    visible: expanded
    clip: true

    Component.onCompleted: {
        _closedX = x
        _closedY = y
        _closedWidth = width
        _closedHeight = height
    }

    states: [
        State {
            name: "openRight"
            when: panel.expanded && panel.orientation === Qt.Horizontal
                  && panel.layoutDirection === Qt.LeftToRight
            PropertyChanges { target: panel; width: panel.fullWidth }
        },
        State {
            name: "openLeft"
            when: panel.expanded && panel.orientation === Qt.Horizontal
                  && panel.layoutDirection === Qt.RightToLeft
            PropertyChanges {
                target: panel
                width: panel.fullWidth
                x: panel._closedX - panel.fullWidth
            }
        },
        State {
            name: "openUp"
            when: panel.expanded && panel.orientation === Qt.Vertical
                  && panel.layoutDirection === Qt.LeftToRight
            PropertyChanges { target: panel; height: panel.fullHeight }
        },
        State {
            name: "openDown"
            when: panel.expanded && panel.orientation === Qt.Vertical
                  && panel.layoutDirection === Qt.RightToLeft
            PropertyChanges {
                target: panel
                height: panel.fullHeight
                y: panel._closedY - panel.fullHeight
            }
        }
    ]

    transitions: Transition {
        SequentialAnimation {
            NumberAnimation {
                properties: "x,y,width,height"
                duration: 200
                easing.type: Easing.InOutQuad
            }
            ScriptAction {
                script: {
                    if (panel.expanded)
                        panel.panelExpanded(panel)
                }
            }
        }
    }
}
