import QtQuick 2.15

// The satellite camera's distance counter.
DistanceCounterSetter {
    counter: _merivane ? _merivane.satDistanceCounter : null
    translationClassName: "Tavrin.Merivane.App.SetSATDistanceCounter1Command"
    text: tr.txt("TxtCommandSetSATMeterCounter", "Set SAT Distance Counter")
    icon: typeof design !== "undefined" ? design.icons.setDistanceCounter1 : null
    promptCaption: tr.txt("TxtSetSATDistanceCounterCaption", "Set SAT Distance Counter")
    promptText: tr.txt("TxtSetSATDistanceCounterValue", "New SAT Distance Value")
}
