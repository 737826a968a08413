pragma Singleton
import QtQuick 2.15

// Values handed between screens for the whole run: the last measurement and observation.
QtObject {
    property var measurementValue: 0.0
    property var currentMeasurementViewName
    property var measurementPhoto
    property string obsLastCode: "undefined"
    property string obsLastShortCode: "..."

    signal photoTaken(var image, string filePath)

    // A bound measurement's result for the field waiting for it; a value equal to the last one
    // is announced all the same.
    function publishMeasurement(value) {
        if (measurementValue === value)
            measurementValueChanged()
        else
            measurementValue = value
    }

    onPhotoTaken: {
        if (image)
            measurementPhoto = image
    }
}
