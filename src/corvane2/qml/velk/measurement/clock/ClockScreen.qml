import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"
import "ClockSelection.js" as Selection

// Clock position: twelve hour buttons around the picture centre; one hour, or a range from one
// hour clockwise to another.
MeasurementSimpleScreenFormBase {
    id: screen

    property bool isRangeSelectionClock: false
    property var selection: ({ from: 0, to: 0 })
    readonly property bool okEnabled: selection.from !== 0

    caption: tr.txt("ClockPositionScreen", "ClockPosition")
    cacheable: false
    overlayContent: infoText()

    function touchHour(hour) {
        selection = Selection.touch(selection, hour, isRangeSelectionClock)
    }

    function touchCentre() {
        selection = Selection.touchCentre(selection)
    }

    function infoText() {
        if (selection.from === 0)
            return ""
        if (isRangeSelectionClock && selection.to !== 0)
            return panelTr.txt("InfoClockPositionMeasurementValueFrom", "Clock position from: ")
                    + selection.from + panelTr.txt("InfoClockPositionMeasurementValueTo", " to: ")
                    + selection.to
        return panelTr.txt("InfoClockPositionMeasurementValue", "Clock position: ") + selection.from
    }

    function instruction() {
        if (!isRangeSelectionClock)
            return panelTr.txt("ClockPositionValue", "Please select the current hour position")
        if (selection.from === 0)
            return panelTr.txt("ClockPositionValueSelectFrom", "Please select the 'from' hour position")
        if (selection.to === 0)
            return panelTr.txt("ClockPositionValueSelectTo", "Please select the 'to' hour position")
        return panelTr.txt("ClockPositionValueSelectNewFrom", "Please select new 'from' hour position")
    }

    function ok() {
        if (!okEnabled)
            return
        finish({ measurement: selection.from,
                 measurement2: isRangeSelectionClock && selection.to !== 0 ? selection.to : undefined })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Clock" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.ClockPositionCommandPanel" }

    Item {
        id: dial
        objectName: "dial"
        anchors.centerIn: parent
        width: 450
        height: 450

        Repeater {
            model: 6
            Rectangle {
                x: dial.width / 2 - width / 2
                y: dial.height / 2 - height / 2
                width: 400
                height: 1
                color: "white"
                rotation: 15 + 30 * index
            }
        }

        Repeater {
            model: 12
            Rectangle {
                readonly property int hour: Selection.hourOfIndex(index)
                objectName: "hour" + hour
                width: 50
                height: 50
                radius: 25
                x: dial.width / 2 + 200 * Math.sin(index * Math.PI / 6) - 25
                y: dial.height / 2 - 200 * Math.cos(index * Math.PI / 6) - 25
                color: Selection.selected(screen.selection, hour) ? "white" : "transparent"
                border.color: "white"
                Text {
                    anchors.centerIn: parent
                    text: parent.hour
                    color: Selection.selected(screen.selection, parent.hour) ? "black" : "white"
                }
                MouseArea { anchors.fill: parent; onClicked: screen.touchHour(parent.hour) }
            }
        }

        Rectangle {
            objectName: "centre"
            anchors.centerIn: parent
            width: 50
            height: 50
            radius: 25
            color: "transparent"
            border.color: "white"
            MouseArea { anchors.fill: parent; onClicked: screen.touchCentre() }
        }
    }

    MeasurementCommandColumn {
        screen: screen
        context: "Velk.Corvane.App.ClockPositionCommandPanel"
        okKey: "OKClockPositionMeasurement"
        cancelKey: "CancelClockPositionMeasurement"
        showMeshStyle: false
        showPipeDiameter: false
        okEnabled: screen.okEnabled
        onOk: screen.ok()
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text { objectName: "infoHeader"; color: "white"; style: Text.Outline; styleColor: "black"; text: screen.infoText() }
        Text { objectName: "infoBody"; color: "white"; style: Text.Outline; styleColor: "black"; text: screen.instruction() }
    }
}
