import QtQuick 2.15
import commandobjects 1.0
import velk.commands 1.0
import velk.controls 1.0
import velk.systemcontrol 1.0
import "../../../utils"

// The reel screen's buttons: distance counters, autostop panel, reverse mode and the unwind
// delay panel; the last two places stay empty.
CommandPanelBase {
    id: reelPanel

    readonly property var reel: Velk.reel
    readonly property var capability: Velk.capability
    readonly property bool autostopOffered: capability !== null
                                            && capability.reelAutoManualModeAvailable
                                            && !capability.dovrelConnected
                                            && !capability.backyardConnected
    readonly property bool reverseOffered: capability !== null
                                           && capability.reelReverseModeAvailable
    readonly property bool defaultDelay: reel !== null
                                         && reel.unwindDelay === reel.reelUnwindDelayDefault
    readonly property int minimumDelay: 0
    readonly property int maximumDelay: 9999

    property alias distanceCountersCommand: distanceCounters
    property alias autostopPopupCommand: autostopPopup
    property alias invertModeCommand: invertMode
    property alias unwindDelayPopupCommand: unwindDelayPopup
    property alias unwindDelayCommand: unwindDelay
    property alias defaultDelayCommand: defaultDelayValue
    property alias distanceCountersPanel: distanceCountersPanelItem
    property alias autostopPanel: autostopPanelItem
    property alias unwindDelayPanel: unwindDelayPanelItem

    // Only whole milliseconds within the range reach the reel; anything else is dropped.
    function applyUnwindDelay(value) {
        var text = value === undefined || value === null ? "" : String(value).trim()
        if (!/^[0-9]{1,4}$/.test(text))
            return false
        var delay = parseInt(text, 10)
        if (delay < minimumDelay || delay > maximumDelay || !reel)
            return false
        if (reel.unwindDelay !== delay)
            reel.unwindDelay = delay
        return true
    }

    onAutostopOfferedChanged: if (!autostopOffered) {
                                  autostopPanelItem.expanded = false
                                  unwindDelayPanelItem.expanded = false
                              }

    Translator { id: texts; translationClassName: "Velk.Corvane.App.ReelControlCommandPanel" }

    ToggleSlidingPanel {
        id: distanceCounters
        panel: distanceCountersPanelItem
        text: texts.txt("DistanceCountersPopup", "Distance\nCounters\nPopup")
    }
    ToggleSlidingPanel {
        id: autostopPopup
        panel: autostopPanelItem
        executionEnabled: reelPanel.autostopOffered
        text: texts.txt("ReelAutoStopPopup", "Reel\nAutoStop\nPopup")
        icon: design.icons.toggleReelAutostop
    }
    CommandBase {
        id: invertMode
        hasActiveState: true
        executionEnabled: reelPanel.reverseOffered
        active: reelPanel.reel !== null && reelPanel.reel.reelDirMode === VelkReel.ReelDirReverse
        text: texts.txt("ReelInvertMode", "Reel\nInvert\nMode")
        function run() {
            reelPanel.reel.reelDirMode = active ? VelkReel.ReelDirStd : VelkReel.ReelDirReverse
            running = false
        }
    }
    ToggleSlidingPanel {
        id: unwindDelayPopup
        panel: unwindDelayPanelItem
        executionEnabled: reelPanel.autostopOffered
        text: texts.txt("ReelUnwindDelayPopupButton", "Reel\nUnwind\nDelay\nPopup")
    }
    CommandBase {
        id: unwindDelay
        hasActiveState: true
        executionEnabled: reelPanel.reel !== null
        active: reelPanel.defaultDelay
        text: texts.txt("ReelUnwindDelayButton", "Delay:") + "\n"
              + (reelPanel.reel !== null ? reelPanel.reel.unwindDelay : "") + " ms"
        function run() {
            running = false
            screenManager.show("Input::ValueInputScreen", {
                caption: texts.txt("TxtSetReelUnwindDelayCaption", "Set Reel Unwind Delay"),
                text: texts.txt("TxtSetReelUnwindDelayValue", "New Unwind Delay Value"),
                defaultUnit: "ms",
                defaultValue: reelPanel.reel.unwindDelay,
                minimumValue: reelPanel.minimumDelay,
                maximumValue: reelPanel.maximumDelay,
                screenCallback: function (value) { reelPanel.applyUnwindDelay(value) }
            })
        }
    }
    CommandBase {
        id: defaultDelayValue
        hasActiveState: true
        executionEnabled: reelPanel.reel !== null
        active: reelPanel.defaultDelay
        text: texts.txt("SetReelUnwindDelayDefaultButton", "Default\nDelay")
        function run() {
            reelPanel.reel.unwindDelay = reelPanel.reel.reelUnwindDelayDefault
            running = false
        }
    }
    CommandBase { id: emptyCommand; available: false; executionEnabled: false }

    Column {
        parent: reelPanel.leftPanel
        CommandButton { objectName: "distanceCountersButton"; commandObject: distanceCounters }
        CommandButton { objectName: "autostopPopupButton"; commandObject: autostopPopup }
        CommandButton { objectName: "invertModeButton"; commandObject: invertMode }
        CommandButton { objectName: "unwindDelayPopupButton"; commandObject: unwindDelayPopup }
        CommandButton { objectName: "emptyButton4"; commandObject: emptyCommand }
        CommandButton { objectName: "emptyButton5"; commandObject: emptyCommand }
    }

    SlidingPanel {
        id: distanceCountersPanelItem
        objectName: "distanceCountersPanel"
        y: 0
        width: 0
        height: reelPanel.rasterWidth
        fullWidth: 3 * reelPanel.rasterWidth
        orientation: Qt.Horizontal
        z: 3
        DistanceCountersPanel {
            anchors.fill: parent
            reel: reelPanel.reel
            translationContext: "Velk.Corvane.App.ReelControlCommandPanel"
        }
    }

    SlidingPanel {
        id: autostopPanelItem
        objectName: "autostopPanel"
        y: reelPanel.rasterWidth
        width: 0
        height: reelPanel.rasterWidth
        fullWidth: 2 * reelPanel.rasterWidth
        orientation: Qt.Horizontal
        enabled: reelPanel.autostopOffered
        z: 3
        Row {
            // The shell's autostop commands, as home has them.
            CommandButton {
                objectName: "autostopOnOffButton"
                commandObject: globalCommands.toggleReelAutostop
            }
            CommandButton {
                objectName: "autostopDistanceButton"
                commandObject: globalCommands.setDistanceCounterAutostop
            }
        }
    }

    SlidingPanel {
        id: unwindDelayPanelItem
        objectName: "unwindDelayPanel"
        y: 3 * reelPanel.rasterWidth
        width: 0
        height: reelPanel.rasterWidth
        fullWidth: 2 * reelPanel.rasterWidth
        orientation: Qt.Horizontal
        enabled: reelPanel.autostopOffered
        z: 3
        Row {
            CommandButton { objectName: "unwindDelayButton"; commandObject: unwindDelay }
            CommandButton { objectName: "defaultDelayButton"; commandObject: defaultDelayValue }
        }
    }
}
