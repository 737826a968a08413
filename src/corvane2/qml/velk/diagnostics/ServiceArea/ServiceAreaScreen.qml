import QtQuick 2.15
import "../../../utils"

// "Service Area": service staff unlock the service functions with an access code. Closing the
// screen always locks them again.
ServiceAreaScreenForm {
    id: screen

    rememberThisScreen: false
    cacheable: false
    caption: texts.txt("ServiceAreaScreen", "Service Area")

    Translator { id: texts; translationClassName: "Velk.Corvane.App.ServiceAreaScreen" }

    Component.onDestruction: {
        if (Velk.systemMonitor)
            Velk.systemMonitor.serviceAreaState = 0
    }
}
