import QtQuick 2.15
import utils 1.0

// The reel's three distance counters: total, section and autostop, in metres.
Rectangle {
    id: panel

    property var reel: typeof Velk !== "undefined" && Velk && Velk.reel ? Velk.reel : null
    property string translationContext: "Velk.Corvane.App.DistanceCountersPanel"

    color: "white"

    Translator { id: texts; translationClassName: panel.translationContext }

    Column {
        anchors.fill: parent
        anchors.margins: 8
        Repeater {
            model: [
                { name: texts.txt("TxtDistanceTotal", "Total"),
                  value: panel.reel !== null ? panel.reel.distanceCounterTotal : 0 },
                { name: texts.txt("TxtDistanceSection", "Section"),
                  value: panel.reel !== null ? panel.reel.distanceCounterSection : 0 },
                { name: texts.txt("TxtDistanceAutostop", "Autostop"),
                  value: panel.reel !== null ? panel.reel.distanceCounterAutostop : 0 }
            ]
            Text {
                objectName: "distanceCounter" + index
                color: "black"
                text: modelData.name + ": " + Number(modelData.value).toFixed(2) + " m"
            }
        }
    }
}
