import QtQuick 2.15
import utils 1.0

// "Create Observation + Photo": the create command whose observation gets a live photo in the
// first free slot once it is stored (the entry screen builds that plan).
CreateObservation {
    property Translator photoTr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateObservationWithPhoto"
    }
    text: photoTr.txt("TxtButtonCreateObservationWithPhoto", "Create Observation + Photo")
    // The photo icon tells it from the plain create command beside it.
    icon: typeof design !== "undefined" ? design.icons.newObservationWithPhoto : null
}
