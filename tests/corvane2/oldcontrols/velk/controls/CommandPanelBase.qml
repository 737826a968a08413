import QtQuick 2.15

// Stands in for the shell's command panel: a content area, a left and a right button column,
// and home, menu and back buttons. A screen that handles a navigation button continues it with
// goHome, goMenu or goBack; the stand-in records where it went.
Item {
    id: panel

    default property alias content: contentArea.data
    property alias leftPanel: leftColumn.data
    property alias rightPanel: rightColumn.data
    property string navigatedTo: ""
    // The right column's buttons, which a screen may hide or disable.
    property alias homeButton: homeButtonItem
    property alias menuButton: menuButtonItem
    property alias backButton: backButtonItem

    signal homeClicked()
    signal menuClicked()
    signal backClicked()

    function goHome() { navigatedTo = "home" }
    function goMenu() { navigatedTo = "menu" }
    function goBack() { navigatedTo = "back" }

    Column {
        id: leftColumn
        anchors { left: parent.left; top: parent.top; bottom: navigation.top }
        width: 150
        spacing: 4
    }

    Item {
        id: contentArea
        anchors {
            left: leftColumn.right; right: rightColumn.left; top: parent.top
            bottom: parent.bottom; margins: 4
        }
    }

    Column {
        id: rightColumn
        anchors { right: parent.right; top: parent.top; bottom: navigation.top }
        width: 150
        spacing: 4
    }

    component NavigationButton: Rectangle {
        property string key
        property alias text: label.text
        objectName: key + "Button"
        width: 150
        height: 40
        color: "#404040"
        Text { id: label; anchors.centerIn: parent; color: "white" }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (parent.key === "home")
                    panel.homeClicked()
                else if (parent.key === "menu")
                    panel.menuClicked()
                else
                    panel.backClicked()
            }
        }
    }

    Column {
        id: navigation
        anchors { left: parent.left; bottom: parent.bottom }
        width: 150
        spacing: 4
        NavigationButton { id: homeButtonItem; key: "home"; text: "Home" }
        NavigationButton { id: menuButtonItem; key: "menu"; text: "Menu" }
        NavigationButton { id: backButtonItem; key: "back"; text: "Back" }
    }
}
