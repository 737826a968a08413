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

    onPhotoTaken: {
        if (image)
            measurementPhoto = image
    }
}
