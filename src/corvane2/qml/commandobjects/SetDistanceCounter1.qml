import QtQuick 2.15

// The section distance counter, with or without a cable reel.
DistanceCounterSetter {
    counter: _merivane ? _merivane.sectionDistanceCounter : null
    translationClassName: "Tavrin.Merivane.App.SetDistanceCounter1Command"
    text: tr.txt("TxtCommandSetMeterCounter", "Set Section Distance Counter")
    icon: typeof design !== "undefined" ? design.icons.setDistanceCounter1 : null
    promptCaption: tr.txt("TxtSetSectionDistanceCounterCaption", "Set Section Distance Counter")
    promptText: tr.txt("TxtSetSectionDistanceCounter", "New Section Distance Value")
}
