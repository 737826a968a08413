import QtQuick 2.15
import velk.controls 1.0
import "../../../utils"

// Nothing, minimal or maximal mesh of the pipe model.
Row {
    id: panel
    property var renderItem: null

    Translator { id: tr; translationClassName: "Velk.Corvane.App.MeasurementToolsMeshStyle" }

    Repeater {
        model: [{ key: "MeshStyleNothing", text: "Nothing" },
                { key: "MeshStyleMinimal", text: "Minimal" },
                { key: "MeshStyleMaximal", text: "Maximal" }]
        CommandButton {
            objectName: modelData.key
            text: tr.txt(modelData.key, modelData.text)
            enabled: panel.renderItem !== null
            checked: panel.renderItem !== null && panel.renderItem.viewStyle === index
            onClicked: panel.renderItem.viewStyle = index
        }
    }
}
