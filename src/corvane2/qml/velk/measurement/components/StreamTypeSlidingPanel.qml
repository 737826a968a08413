import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"

// Looking upstream or downstream into the bend.
Row {
    id: panel
    property var renderItem: null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.StreamTypeSlidingPanel" }

    Button {
        objectName: "upstream"
        text: tr.txt("UpstreamTypeUpstream", "Upstream")
        checkable: true
        checked: panel.renderItem && !panel.renderItem.viewDownstream
        onClicked: panel.renderItem.viewDownstream = false
    }
    Button {
        objectName: "downstream"
        text: tr.txt("UpstreamTypeDownstream", "Downstream")
        checkable: true
        checked: panel.renderItem && panel.renderItem.viewDownstream
        onClicked: panel.renderItem.viewDownstream = true
    }
}
