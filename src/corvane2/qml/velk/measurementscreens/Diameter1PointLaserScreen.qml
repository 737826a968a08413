import QtQuick 2.15
import "../../utils"

// "Measurement::Diameter1PointLaserScreen": the diameter from one laser picture of the crown
// and the skid's height. The measurement tools panel starts the run before it opens the screen.
DiameterLaserScreen {
    id: onePoint

    Translator { id: tr; translationClassName: "Velk.Corvane.App.Diameter1PointLaserScreen" }
    Translator { id: skidTr; translationClassName: "Velk.Corvane.App.SkidSelectionPanel" }

    skidChoices: [
        { text: skidTr.txt("NoSkid", "No Skid"), type: 0 },
        { text: skidTr.txt("Skid75", "Skid\n75 mm\n\n(2.99") + "\")", type: 1 },
        { text: skidTr.txt("Skid110", "Skid\n110 mm\n\n(4.33") + "\")", type: 2 },
        { text: skidTr.txt("Skid130", "Skid\n130 mm\n\n(5.11") + "\")", type: 3 },
        { text: skidTr.txt("SkidSmall", "Skid\nsmall\n\n(BRT45)"), type: 4 },
        { text: skidTr.txt("SkidBig", "Skid\nbig\n\n(BRT45)"), type: 5 }
    ]

    caption: tr.txt("Diameter1PointLaserScreen", "Diameter 1 Point Laser")
    measurement: typeof Velk !== "undefined" && Velk ? Velk.measurement1PointLaser : null
    stateProperty: "diameter1PointLaserState"
    resultProperty: "diameterMM1PointLaser"
    startsRunOnEntry: false
    infoBoxContext: "Velk.Corvane.App.Diameter1PointLaserInfoBox"
    commandPanelContext: "Velk.Corvane.App.Diameter1PointLaserCommandPanel"
}
