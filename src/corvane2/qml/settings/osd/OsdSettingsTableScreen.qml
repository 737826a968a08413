import QtQuick 2.15

// The element tables in nine tabs. The inspection tabs are covered unless a project with a
// catalog is active.
Rectangle {
    id: screen

    property bool projectWithCatalog: false
    property int currentTab: 0
    readonly property var tabDefinitions: [
        { text: "System Text", type: "^SystemText$", key: "" },
        { text: "Static Text", type: "^StaticText", key: "" },
        { text: "Inspection Text", type: "^InspText$", key: "SEC*", inspection: true },
        { text: "Insp. Text Static", type: "^InspStaticText$", key: "SEC*", inspection: true },
        { text: "Node Insp. Text", type: "^InspText$", key: "NOD*", inspection: true },
        { text: "Node Insp. Static", type: "^InspStaticText$", key: "NOD*", inspection: true },
        { text: "Free Picture", type: "^FreePicture$", key: "", deletable: true },
        { text: "Free Text", type: "^FreeText$", key: "" },
        { text: "General", general: true }
    ]

    signal previewRequested(var element)

    function table(index) { return pages.itemAt(index).item }

    color: "#202020"
    width: 1280
    height: 720

    Row {
        id: tabs
        width: parent.width
        height: 48
        Repeater {
            model: screen.tabDefinitions
            Rectangle {
                width: screen.width / screen.tabDefinitions.length
                height: tabs.height
                color: index === screen.currentTab ? "#4a6a9a" : "#303030"
                border.color: "#202020"
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 14
                    text: modelData.text
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.currentTab = index
                }
            }
        }
    }

    StackLayoutItem {
        id: pages
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: screen.currentTab
        definitions: screen.tabDefinitions
        projectWithCatalog: screen.projectWithCatalog
        onPreviewRequested: screen.previewRequested(element)
    }
}
