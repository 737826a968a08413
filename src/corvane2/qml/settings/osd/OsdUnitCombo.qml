import QtQuick 2.15
import Tavrin.UiTools 1.0
import "OsdSettingsLogic.js" as Logic

// The unit list of a system text's source. It shows the stored unit, else the locale default,
// else the first entry, and stores a unit only when the operator chooses one.
Rectangle {
    id: combo

    property var element: null
    property string source: ""
    property bool expanded: false

    readonly property var entries: Logic.unitEntries(source, formatHelper,
                                                     formatHelper.currentLocale)
    readonly property int shownIndex: element ? Logic.shownUnitIndex(entries, element.unit,
            Logic.unitDefault(source, formatHelper)) : -1
    readonly property string shownText: shownIndex >= 0 && shownIndex < entries.length
                                        ? entries[shownIndex].text : ""
    readonly property string shownValue: shownIndex >= 0 && shownIndex < entries.length
                                         ? entries[shownIndex].value : ""

    function choose(index) {
        if (index >= 0 && index < entries.length)
            element.unit = entries[index].value
        expanded = false
    }

    FormatHelper { id: formatHelper }

    visible: entries.length > 0
    width: 120
    height: 32
    radius: 4
    color: "#505050"

    Text {
        anchors.centerIn: parent
        color: "white"
        text: combo.shownText + " \u25be"
    }

    MouseArea { anchors.fill: parent; onClicked: combo.expanded = !combo.expanded }

    Column {
        anchors.top: parent.bottom
        visible: combo.expanded
        z: 10
        Repeater {
            model: combo.expanded ? combo.entries : []
            Rectangle {
                width: combo.width
                height: 32
                color: index === combo.shownIndex ? "#4a6a9a" : "#404040"
                Text { anchors.centerIn: parent; color: "white"; text: modelData.text }
                MouseArea { anchors.fill: parent; onClicked: combo.choose(index) }
            }
        }
    }
}
