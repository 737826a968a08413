import QtQuick 2.15
import QtQuick.Controls 1.4
import "../utils"

Row {
    spacing: 12
    signal accepted()
    signal canceled()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SettingsApBoxCommandPanel" }

    Button { text: tr.txt("TxtButtonOk", "Ok"); onClicked: accepted() }
    Button { text: tr.txt("TxtButtonCancel", "Cancel"); onClicked: canceled() }
}
