import QtQuick 2.15
import "../../utils"

// "Measurement::Diameter3PointsLaserScreen": the pipe's diameter from three laser pictures.
DiameterLaserScreen {
    Translator { id: tr; translationClassName: "Velk.Corvane.App.Diameter3PointsLaserScreen" }

    caption: tr.txt("Diameter3PointsLaserScreen", "Diameter 3 Points Laser")
    measurement: typeof Velk !== "undefined" && Velk ? Velk.measurement3PointsLaser : null
    stateProperty: "diameter3PointsLaserState"
    resultProperty: "diameterMM3PointsLaser"
    startsRunOnEntry: true
    infoBoxContext: "Velk.Corvane.App.Diameter3PointsLaserInfoBox"
}
