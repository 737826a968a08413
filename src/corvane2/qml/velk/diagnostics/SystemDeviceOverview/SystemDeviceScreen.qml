import QtQuick 2.15
import "../../../utils"

// "System Device Overview": the CAN devices and, on HD units, the network devices, as the
// system monitor reports them.
SystemDeviceScreenForm {
    id: screen

    caption: texts.txt("SystemDeviceOverview", "System Device Overview")

    Translator { id: texts; translationClassName: "Velk.Corvane.App.SystemDeviceOverviewScreen" }
}
