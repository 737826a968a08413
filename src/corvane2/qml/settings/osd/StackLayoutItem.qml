import QtQuick 2.15

// The tab pages: one loader per tab, only the current one visible. The current tab is built at
// once, the others in the background; unloading drops them all.
Item {
    id: stack

    property int currentIndex: 0
    property var definitions: []
    property bool projectWithCatalog: false
    property bool loaded: true
    property var screens: null
    property var picker: null
    property var fileDialog: null

    signal previewRequested(var element, int sourceRow)
    signal freeTextPreviewRequested(int sourceRow, string text)

    function itemAt(index) { return pageRepeater.itemAt(index) }

    Repeater {
        id: pageRepeater
        model: stack.definitions
        Loader {
            width: stack.width
            height: stack.height
            visible: index === stack.currentIndex
            active: stack.loaded
            asynchronous: index !== stack.currentIndex
            sourceComponent: modelData.general ? generalPage
                             : modelData.freeText ? freeTextPage : tablePage
            property var definition: modelData
            Component {
                id: tablePage
                OsdElementTable {
                    typeName: definition.type
                    tableKeyPattern: definition.tableKey
                    kind: definition.kind
                    deletable: definition.deletable === true
                    covered: definition.inspection === true && !stack.projectWithCatalog
                    screens: stack.screens
                    picker: stack.picker
                    fileDialog: stack.fileDialog
                    onPreviewRequested: stack.previewRequested(element, sourceRow)
                }
            }
            Component {
                id: freeTextPage
                OsdFreeTextTab {
                    screens: stack.screens
                    picker: stack.picker
                    onFreeTextPreviewRequested: stack.freeTextPreviewRequested(sourceRow, text)
                }
            }
            Component {
                id: generalPage
                OsdGeneralTab {
                    screens: stack.screens
                    picker: stack.picker
                }
            }
        }
    }
}
