import QtQuick 2.15
import velk.controls 1.0
import "../../../utils"

// Looking upstream or downstream into the bend.
Row {
    id: panel
    property var renderItem: null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.StreamTypeSlidingPanel" }

    CommandButton {
        objectName: "upstream"
        text: tr.txt("UpstreamTypeUpstream", "Upstream")
        enabled: panel.renderItem !== null
        checked: panel.renderItem !== null && !panel.renderItem.viewDownstream
        onClicked: panel.renderItem.viewDownstream = false
    }
    CommandButton {
        objectName: "downstream"
        text: tr.txt("UpstreamTypeDownstream", "Downstream")
        enabled: panel.renderItem !== null
        checked: panel.renderItem !== null && panel.renderItem.viewDownstream
        onClicked: panel.renderItem.viewDownstream = true
    }
}
