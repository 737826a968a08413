import QtQuick 2.15
import utils 1.0
import velk.controls 1.0

// The key formats in force for sections/laterals and for nodes.
AutonamingScreenForm {
    id: screen

    property var settings: merivane.appSettings

    caption: translator.txt("TxtCaption", "Autonaming")

    function rebuild() {
        rows.clear()
        rows.append({ name: translator.txt("LabelSectionFormat", "Section/Lateral Format:"),
                      format: String(settings.sectionDefaultKeyFormat), keyType: "sec" })
        rows.append({ name: translator.txt("LabelNodeFormat", "Node Format:"),
                      format: String(settings.nodeDefaultKeyFormat), keyType: "nod" })
    }
    function edit(row) {
        var entry = rows.get(row)
        screenManager.show("Autonaming::EditKeyFormatScreen", {
            format: entry.format,
            formatType: entry.keyType,
            screenCallback: function(result) {
                if (result !== undefined && result !== null)
                    screen.rebuild()
            }
        })
    }
    function enter() {
        rebuild()
    }

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.AutonamingScreen"
    }
    Translator {
        id: headerTranslator
        translationClassName: "Tavrin.Merivane.App.SettingsPlusScreen"
    }
    Translator {
        id: panelTranslator
        translationClassName: "Velk.Corvane.App.AutonamingCommandPanel"
    }
    ListModel { id: rows }

    typeTitle.text: headerTranslator.txt("TxtTypeTitle", "Type")
    formatTitle.text: headerTranslator.txt("TxtFormatTitle", "Format")
    list.model: rows
    list.delegate: KeyFormatDelegateForm {
        objectName: "formatRow" + index
        width: ListView.view.width
        nameLabel.text: model.name
        formatLabel.text: model.format
        formatArea.onClicked: screen.edit(index)
    }

    Column {
        parent: screen.panel.leftPanel
        Repeater {
            model: 6
            CommandButton { }
        }
    }
}
