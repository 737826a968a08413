import QtQuick 2.15

// The device namespace object with the device system's latest GPS position.
QtObject {
    property QtObject system: QtObject {
        property var gpsData: ({ latitude: 48.1234567, longitude: 11.7654321 })
    }
}
