import QtQuick 2.15

// The total distance counter, which only a reel with its own counter has.
DistanceCounterSetter {
    counter: _merivane ? _merivane.overallDistanceCounter : null
    translationClassName: "Tavrin.Merivane.App.SetDistanceCounter2Command"
    text: tr.txt("TxtCommandSetTotalDistanceCounter", "Set Total Distance Counter")
    icon: typeof design !== "undefined" ? design.icons.setDistanceCounter2 : null
    enabled: typeof Velk !== "undefined" && Velk && Velk.capability
             && Velk.capability.reelDistanceCounterAvailable === true
    promptCaption: tr.txt("TxtSetTotalDistanceCounterCaption", "Set Total Distance Counter")
    promptText: tr.txt("TxtSetTotalDistanceCounter", "New Total Distance Value")

    // Nothing listens for the total counter's change.
    emitsChange: false
}
