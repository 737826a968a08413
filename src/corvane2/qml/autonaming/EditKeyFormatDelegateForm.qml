import QtQuick 2.15
import controls 1.0 as StandardControls

// One item of a custom format: its type and, beside it, a field choice or a text.
Rectangle {
    id: form

    property alias typeCombo: typeCombo
    property alias fieldCombo: fieldCombo
    property alias textInput: textInput
    property alias pressArea: pressArea

    height: Math.max(typeCombo.height, fieldCombo.visible ? fieldCombo.height : 60)
    color: index % 2 === 0 ? design.misc.listItem.backgroundColor.normal
                           : design.misc.listItem.backgroundColor.normal2

    MouseArea {
        id: pressArea
        anchors.fill: parent
        z: 10
        propagateComposedEvents: true
    }
    StandardControls.ComboBox {
        id: typeCombo
        objectName: "typeCombo"
        width: form.width * 0.3
        textRole: "text"
    }
    StandardControls.ComboBox {
        id: fieldCombo
        objectName: "fieldCombo"
        x: form.width * 0.3
        width: form.width * 0.7
        textRole: "text"
    }
    StandardControls.TextInput {
        id: textInput
        objectName: "textInput"
        x: form.width * 0.3 + 20
        width: form.width * 0.7 - 40
        height: 60
    }
}
