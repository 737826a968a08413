import QtQuick 2.15
import QtQuick.Controls 2.15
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
        Button {
            objectName: modelData.key
            text: tr.txt(modelData.key, modelData.text)
            checkable: true
            checked: panel.renderItem && panel.renderItem.viewStyle === index
            onClicked: panel.renderItem.viewStyle = index
        }
    }
}
