import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

// The periodic snapshots of the snapshot provider.
CommandBase {
    id: command

    property Translator translator: null
    readonly property var provider: typeof Ombrix !== "undefined" ? Ombrix : null

    text: translator ? translator.txt("txtOmbrixPeriodic", "Ombrix\nOn/Off") : "Ombrix\nOn/Off"
    hasActiveState: true

    Component.onCompleted: active = provider !== null && provider.isPeriodicUpdateActive()

    function run() {
        active = !active
        if (provider) {
            if (active)
                provider.startPeriodicUpdate()
            else
                provider.stopPeriodicUpdate()
        }
        running = false
    }
}
