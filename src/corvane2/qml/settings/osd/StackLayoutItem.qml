import QtQuick 2.15

// The tab pages: one loader per tab, only the current one visible.
Item {
    id: stack

    property int currentIndex: 0
    property var definitions: []
    property bool projectWithCatalog: false

    signal previewRequested(var element)

    function itemAt(index) { return pageRepeater.itemAt(index) }

    Repeater {
        id: pageRepeater
        model: stack.definitions
        Loader {
            width: stack.width
            height: stack.height
            visible: index === stack.currentIndex
            sourceComponent: modelData.general ? generalPage : tablePage
            property var definition: modelData
            Component {
                id: tablePage
                OsdElementTable {
                    typeName: definition.type
                    tableKeyPattern: definition.key
                    deletable: definition.deletable === true
                    covered: definition.inspection === true && !stack.projectWithCatalog
                    onPreviewRequested: stack.previewRequested(element)
                }
            }
            Component {
                id: generalPage
                OsdGeneralTab {}
            }
        }
    }
}
