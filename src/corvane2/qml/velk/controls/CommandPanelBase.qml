import QtQuick 2.15
import velk.commands 1.0
import velk.screens 1.0

// The frame of every device-side screen: a left column for the screen's own buttons, the content
// between, and the right column with home, menu, page sliding, back and help.
Item {
    id: panel

    default property alias contentData: contentArea.data
    property alias leftPanel: leftColumn
    property alias content: contentArea
    property alias rightPanel: rightColumn
    property alias homeButton: homeButtonItem
    property alias menuButton: menuButtonItem
    property alias slideRightButton: slideRightButtonItem
    property alias slideLeftButton: slideLeftButtonItem
    property alias backButton: backButtonItem
    property alias helpButton: helpButtonItem
    property alias menuBarBackground: menuBarBackgroundImage
    readonly property real rasterWidth: Raster.rasterSize
    property var sliderButtonsPageView: null

    anchors.fill: parent

    Item {
        id: contentArea
        anchors { left: leftColumn.right; right: rightColumn.left; top: parent.top
                  bottom: parent.bottom }
    }

    Item {
        id: leftColumn
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: panel.rasterWidth
        z: 1
    }

    Item {
        id: rightColumn
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: panel.rasterWidth
        z: 1

        Image {
            id: menuBarBackgroundImage
            source: design.misc.menuBar.background
            x: 0
            y: 0
            width: parent.width + 13
            height: parent.height
        }

        Column {
            CommandButton {
                id: homeButtonItem
                objectName: "homeButton"
                backgroundVisible: false
                commandObject: globalCommands.goToHome
            }
            CommandButton {
                id: menuButtonItem
                objectName: "menuButton"
                backgroundVisible: false
                commandObject: globalCommands.toggleDashboardMenu
            }
            CommandButton {
                id: slideRightButtonItem
                objectName: "slideRightButton"
                backgroundVisible: false
                visible: panel.sliderButtonsPageView !== null
                commandObject: MoveToNextPage {
                    pageView: panel.sliderButtonsPageView
                }
            }
            CommandButton {
                id: slideLeftButtonItem
                objectName: "slideLeftButton"
                backgroundVisible: false
                visible: panel.sliderButtonsPageView !== null
                commandObject: MoveToPreviousPage {
                    pageView: panel.sliderButtonsPageView
                }
            }
            CommandButton {
                id: backButtonItem
                objectName: "backButton"
                backgroundVisible: false
                commandObject: globalCommands.goBack
            }
        }
        // Always in the last row, where home has it: a screen's own right buttons fill the rows
        // above, and the hidden ones above must not move it under them.
        CommandButton {
            id: helpButtonItem
            objectName: "helpButton"
            y: 5 * panel.rasterWidth
            backgroundVisible: false
            commandObject: globalCommands.toggleHelp
        }
    }
}
