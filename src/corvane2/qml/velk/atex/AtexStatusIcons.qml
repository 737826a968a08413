import QtQuick 2.15
import velk.systemcontrol 1.0

// The two ATEX pictures of the status bar: the monitoring state (an error stays until the
// program ends) and the system pressure, blinking while the pressure is too low.
Row {
    id: icons

    property var monitor: Velk.atexMonitor
    readonly property string atexPicture: {
        switch (monitor.atexMonitorStatusBarIconState) {
        case VelkAtexMonitor.AtexMonitorDisabled: return "disabled"
        case VelkAtexMonitor.AtexMonitorActiveOk: return "active"
        default: return "error"
        }
    }
    readonly property string pressurePicture: {
        switch (monitor.systemPressureState) {
        case VelkAtexMonitor.SystemPressureWarningTooHigh:
        case VelkAtexMonitor.SystemPressureWarningTooLow: return "warning"
        case VelkAtexMonitor.SystemPressureErrorTooHigh:
        case VelkAtexMonitor.SystemPressureErrorTooLow: return "error"
        default: return "ok"
        }
    }
    readonly property bool pressureBlinking: monitor.systemPressureState === VelkAtexMonitor.SystemPressureErrorTooLow
                                             || monitor.systemPressureState === VelkAtexMonitor.SystemPressureWarningTooLow

    function pictureColour(picture) {
        switch (picture) {
        case "active": case "ok": return "#2e7d32"
        case "warning": return "#ef8f00"
        case "error": return "#c62828"
        default: return "#9e9e9e"
        }
    }

    spacing: 6

    Rectangle {
        objectName: "atexIcon"
        width: 40; height: 40; radius: 6
        color: icons.pictureColour(icons.atexPicture)
        Text { anchors.centerIn: parent; text: "Ex"; color: "white"; font.bold: true }
    }

    Rectangle {
        id: pressureIcon
        objectName: "pressureIcon"
        width: 40; height: 40; radius: 20
        color: icons.pictureColour(icons.pressurePicture)
        Text { anchors.centerIn: parent; text: "P"; color: "white"; font.bold: true }

        SequentialAnimation on opacity {
            running: icons.pressureBlinking
            loops: Animation.Infinite
            onRunningChanged: if (!running) pressureIcon.opacity = 1.0
            PropertyAction { value: 1.0 }
            PauseAnimation { duration: 1000 }
            PropertyAction { value: 0.4 }
            PauseAnimation { duration: 1000 }
        }
    }
}
