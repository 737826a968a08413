import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0
import velk.systemcontrol 1.0
import "../../utils"

// The monitor's frame in the program: its on/off button as the first command of the left column,
// home, menu and back on the right.
CommandPanelBase {
    id: panel

    property Item screen: null

    Translator { id: panelTexts; translationClassName: "Velk.Corvane.App.AtexMonitorCommandPanel" }

    CommandBase {
        id: onOffCommand
        text: panelTexts.txt("TxtAtexMonitorOnOff", "Atex Monitor\non/off")
        executionEnabled: panel.screen !== null && panel.screen.monitor.fullAtexSystem
        hasActiveState: true
        active: panel.screen !== null
                && panel.screen.monitor.atexMonitorState !== VelkAtexMonitor.AtexMonitorDisabled
        function run() {
            panel.screen.toggleMonitoring()
            running = false
        }
    }

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "atexMonitorOnOffButton"; commandObject: onOffCommand }
    }
}
