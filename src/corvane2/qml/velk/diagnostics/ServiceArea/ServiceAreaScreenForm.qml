import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// Layout of the service area: the command panel over the whole screen, a white page with the
// heading and the column titles.
ScreenBase {
    id: form

    property alias commandPanel: commandPanelItem
    property int paddingSize: 12

    Translator { id: formTexts; translationClassName: "Velk.Corvane.App.ServiceAreaScreenForm" }

    ServiceAreaCommandPanel {
        id: commandPanelItem
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: form.paddingSize
            anchors.rightMargin: form.paddingSize
            anchors.topMargin: form.paddingSize
            anchors.bottomMargin: form.paddingSize
            color: "white"

            Column {
                anchors.fill: parent
                Text {
                    width: parent.width
                    height: design.misc.listViewHeader.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.bold: true
                    color: "black"
                    text: formTexts.txt("txtSystemInfoMaintenace", "System Info & Maintenance")
                }
                Row {
                    width: parent.width
                    height: design.misc.listItem.height
                    Text {
                        width: parent.width / 2
                        height: parent.height
                        leftPadding: 12
                        verticalAlignment: Text.AlignVCenter
                        color: "black"
                        text: formTexts.txt("txtTopics", "Topics")
                    }
                    Text {
                        width: parent.width / 2
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        color: "black"
                        text: formTexts.txt("txtDetails", "Details")
                    }
                }
                Rectangle { width: parent.width; height: 2; color: "black" }
            }
        }
    }
}
