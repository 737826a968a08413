import QtQuick 2.15
import "../controls" as Controls
import "../utils"

// The report's chapters and details: the topics on the left, their controls on the right, one
// row each under a black line.
Flickable {
    id: form

    readonly property int rowHeight: 60
    property bool inclinationRowsShown: true
    property bool toleranceRowsShown: false

    property alias projectInformationBox: projectInformationBox
    property alias tableOfContentsBox: tableOfContentsBox
    property alias inspectionSummaryBox: inspectionSummaryBox
    property alias pipeInspectionBox: pipeInspectionBox
    property alias inclinationChoice: inclinationChoice
    property alias toleranceAInput: toleranceAInput
    property alias toleranceBInput: toleranceBInput
    property alias toleranceCInput: toleranceCInput
    property alias inclinationCurveBox: inclinationCurveBox
    property alias fitToLengthBox: fitToLengthBox
    property alias fitToAltitudeBox: fitToAltitudeBox
    property alias photosChoice: photosChoice
    property alias dataLegendBox: dataLegendBox
    property alias validatorBox: validatorBox
    property alias tapArea: tapArea

    Translator { id: trForm; translationClassName: "Velk.Corvane.App.ReportSetupFrame" }

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentWidth: width
    contentHeight: 570 + inclinationChoice.height + photosChoice.height
                   + (inclinationRowsShown ? 180 : 0) + (toleranceRowsShown ? 180 : 0)

    Rectangle {
        width: form.width
        height: Math.max(form.height, form.contentHeight)
        color: "white"
    }
    // The divider between the topics and their details.
    Rectangle {
        x: form.width / 2
        width: 1
        height: Math.max(form.height, form.contentHeight)
        color: "black"
    }

    component FrameRow: Item {
        id: row
        property string label: ""
        property bool heading: false
        default property alias control: controlArea.data
        width: form.width
        height: Math.max(form.rowHeight, controlArea.childrenRect.height)
        Text {
            x: 24
            width: form.width / 2 - 48
            height: form.rowHeight
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: 22
            font.bold: row.heading
            color: "black"
            text: row.label
        }
        Item {
            id: controlArea
            x: form.width / 2 + 24
            width: form.width / 2 - 48
            height: parent.height
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "black"
        }
    }

    Column {
        width: form.width

        FrameRow {
            heading: true
            label: trForm.txt("TxtTopics", "Topics")
            Text {
                height: form.rowHeight
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 22
                font.bold: true
                color: "black"
                text: trForm.txt("TxtDetails", "Details")
            }
        }
        FrameRow {
            label: trForm.txt("TxtProjectInformation", "Project Information")
            Controls.CheckBox {
                id: projectInformationBox
                objectName: "projectInformationBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("TxtTableOfContents", "Table of Contents")
            Controls.CheckBox {
                id: tableOfContentsBox
                objectName: "tableOfContentsBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("TxtInspectionSummary", "Inspection Summary")
            Controls.CheckBox {
                id: inspectionSummaryBox
                objectName: "inspectionSummaryBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("TxtPipeInspectionProtocol", "Pipe Inspection Protocol")
            Controls.CheckBox {
                id: pipeInspectionBox
                objectName: "pipeInspectionBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("TxtInclinationProtocol", "Inclination Protocol")
            z: inclinationChoice.isExpanded ? 2 : 0
            Controls.ComboBox {
                id: inclinationChoice
                objectName: "inclinationChoice"
                width: parent.width
                textRole: "text"
            }
        }
        FrameRow {
            visible: form.toleranceRowsShown
            label: trForm.txt("TxtFixedToleranceClassA", "Fix tolerance class A")
            Rectangle {
                id: toleranceAFrame
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                height: 44
                color: "white"
                border.color: toleranceAInput.activeFocus ? "#3C8DBC" : "#808080"
                border.width: 2
                Controls.TextInput {
                    id: toleranceAInput
                    objectName: "toleranceAInput"
                    anchors.fill: parent
                    anchors.margins: 6
                    color: "black"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: IntValidator { bottom: 1; top: 1000 }
                }
            }
            Text {
                anchors { left: toleranceAFrame.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font.pixelSize: 22
                color: "black"
                text: "mm"
            }
        }
        FrameRow {
            visible: form.toleranceRowsShown
            label: trForm.txt("TxtFixedToleranceClassB", "Fix tolerance class B")
            Rectangle {
                id: toleranceBFrame
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                height: 44
                color: "white"
                border.color: toleranceBInput.activeFocus ? "#3C8DBC" : "#808080"
                border.width: 2
                Controls.TextInput {
                    id: toleranceBInput
                    objectName: "toleranceBInput"
                    anchors.fill: parent
                    anchors.margins: 6
                    color: "black"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: IntValidator { bottom: 1; top: 1000 }
                }
            }
            Text {
                anchors { left: toleranceBFrame.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font.pixelSize: 22
                color: "black"
                text: "mm"
            }
        }
        FrameRow {
            visible: form.toleranceRowsShown
            label: trForm.txt("TxtFixedToleranceClassC", "Fix tolerance class C")
            Rectangle {
                id: toleranceCFrame
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                height: 44
                color: "white"
                border.color: toleranceCInput.activeFocus ? "#3C8DBC" : "#808080"
                border.width: 2
                Controls.TextInput {
                    id: toleranceCInput
                    objectName: "toleranceCInput"
                    anchors.fill: parent
                    anchors.margins: 6
                    color: "black"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: IntValidator { bottom: 1; top: 1000 }
                }
            }
            Text {
                anchors { left: toleranceCFrame.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font.pixelSize: 22
                color: "black"
                text: "mm"
            }
        }
        FrameRow {
            visible: form.inclinationRowsShown
            label: trForm.txt("TxtInclinationCurve", "Show inclination curve")
            Controls.CheckBox {
                id: inclinationCurveBox
                objectName: "inclinationCurveBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            visible: form.inclinationRowsShown
            label: trForm.txt("TxtInclinationFitToLength", "Fit altitude curve to inspection's length")
            Controls.CheckBox {
                id: fitToLengthBox
                objectName: "fitToLengthBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            visible: form.inclinationRowsShown
            label: trForm.txt("TxtInclinationFitToAltitude", "Fit altitude curve to pipe's altitude")
            Controls.CheckBox {
                id: fitToAltitudeBox
                objectName: "fitToAltitudeBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("TxtPhotosPerPage", "Observation photos")
            z: photosChoice.isExpanded ? 2 : 0
            Controls.ComboBox {
                id: photosChoice
                objectName: "photosChoice"
                width: parent.width
                textRole: "text"
            }
        }
        FrameRow {
            label: trForm.txt("LegendOfClass", "Legend Of Classification")
            Controls.CheckBox {
                id: dataLegendBox
                objectName: "dataLegendBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
        FrameRow {
            label: trForm.txt("ValidationReport", "Validation report")
            Controls.CheckBox {
                id: validatorBox
                objectName: "validatorBox"
                anchors.verticalCenter: parent.verticalCenter
                autoToggleChecked: false
            }
        }
    }

    // Sees every tap first and passes it on.
    MouseArea {
        id: tapArea
        width: form.width
        height: Math.max(form.height, form.contentHeight)
        z: 10
        propagateComposedEvents: true
        onPressed: mouse.accepted = false
    }
}
