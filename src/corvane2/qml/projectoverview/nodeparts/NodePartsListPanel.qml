import QtQuick 2.15
import utils 1.0
import ".."

// The parts of the node tab, in their order.
ReorderableListPanel {
    id: panel

    property real panelSpacing: 0
    property alias partsModel: panel.items
    property alias selectedPartIndex: panel.selectedIndex
    signal partSelected(int index)
    signal movePartUp(int index)
    signal movePartDown(int index)

    function captionForPart(editor) {
        if (!editor)
            return ""
        if (editor.listCaption)
            return editor.listCaption
        if (editor.partLabel)
            return editor.partLabel
        return editor.partType ? editor.partType : ""
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.NodePartsListPanel" }

    headerText: tr.txt("TxtNodePartsHeader", "Parts")
    captionOf: captionForPart
    onItemSelected: panel.partSelected(index)
    onMoveUp: panel.movePartUp(index)
    onMoveDown: panel.movePartDown(index)
}
