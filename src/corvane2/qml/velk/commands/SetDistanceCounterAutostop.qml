import QtQuick 2.15
import utils 1.0

// The autostop distance counter asked for and set; offered while the reel has its automatic and
// manual modes and no Dovrel or backyard unit takes the distance.
SetDistanceValue {
    id: command

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _reel: velk !== null ? velk.reel : null

    function _can(name) {
        return velk !== null && velk.capability !== null && velk.capability[name] === true
    }

    translator: Translator {
        translationClassName: "Tavrin.Merivane.App.SetDistanceCounterAutostopCommand"
    }
    text: translator.txt("TxtCommandSetAutostopDistanceCounter", "Set Autostop Distance Counter")
    icon: design.icons.setAutostopDistanceCounter
    counter: _merivane ? _merivane.autostopDistanceCounter : null
    // While the reel's autostop is on, its own distance; else the overall distance.
    suggestionCounter: _reel && _reel.autostopState === true
                       ? counter : (_merivane ? _merivane.overallDistanceCounter : null)
    executionEnabled: counter !== null && _can("reelAutoManualModeAvailable")
                      && !_can("dovrelConnected") && !_can("backyardConnected")
    captionKey: "TxtSetAutostopDistanceCounterCaption"
    captionText: "Set Autostop Distance Counter"
    promptKey: "TxtSetAutostopDistanceCounter"
    promptText: "New Distance Value"
}
