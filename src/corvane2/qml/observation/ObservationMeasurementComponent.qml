import QtQuick 2.15
import Tavrin.UiTools 1.0
import utils 1.0
import "ObservationRowLogic.js" as Logic

// The measurement button beside a parameter row: opens the measurement screen of the row's type
// and writes the result, in the row's unit and step, into the rows of that type.
Item {
    id: button

    property var editModel: null
    property var inputType: null
    property var inputStep: 0
    property int measurementType: 0
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var globals: Globals
    readonly property string unit: inputType && inputType.unit ? String(inputType.unit) : ""
    readonly property var step: inputStep === undefined || inputStep === null ? 0 : Number(inputStep)

    // The format helper's length conversion; a test may hand its own.
    property var convertLength: function(from, to, value) {
        return formatHelper.convertLength(from, to, value)
    }

    signal measurementWritten()

    function write(values) {
        for (var i = 0; i < values.length; ++i)
            editModel.seekAndSet(Logic.Role.MeasurementType, values[i].type,
                                 Logic.Role.InputValue, values[i].value)
        if (values.length > 0)
            measurementWritten()
    }

    function handleResult(result) {
        if (!editModel)
            return
        var list = inputType && inputType.hasList && inputType.itemList ? inputType.itemList : []
        write(Logic.valuesFromResult(measurementType, result, unit, step, list, convertLength))
    }

    function open() {
        var screen = Logic.screenFor(measurementType, unit, step, editModel)
        if (!screen || !screens)
            return false
        if (measurementType === Logic.Measurement.CrackWidth && velk && velk.cracksCalibration)
            velk.cracksCalibration.startCalibration()
        if (measurementType === Logic.Measurement.PipeDiameter && velk && velk.measurement3PointsLaser)
            velk.measurement3PointsLaser.isAuto3pointsCenterElevator = false
        var parameters = screen.parameters
        parameters.freeMeasurement = false
        parameters.screenCallback = function(result) {
            // The pipe diameter arrives through the global value.
            if (button.measurementType !== Logic.Measurement.PipeDiameter)
                button.handleResult(result)
        }
        return screens.show(screen.key, parameters)
    }

    width: 50
    visible: Logic.hasMeasurementButton(measurementType)

    FormatHelper { id: formatHelper }

    Connections {
        target: button.globals
        ignoreUnknownSignals: true
        function onMeasurementValueChanged() {
            if (button.measurementType === Logic.Measurement.PipeDiameter && button.editModel)
                button.editModel.seekAndSet(Logic.Role.MeasurementType, Logic.Measurement.PipeDiameter,
                                            Logic.Role.InputValue, button.globals.measurementValue)
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 4
        color: area.pressed ? "#C1E737" : "#3E3E3D"
        Image {
            objectName: "measurementIcon"
            anchors.centerIn: parent
            width: 36
            height: 36
            fillMode: Image.PreserveAspectFit
            source: Logic.iconFor(button.measurementType, design.icons).enabled
        }
        MouseArea {
            id: area
            objectName: "measurementButton"
            anchors.fill: parent
            onClicked: button.open()
        }
    }
}
