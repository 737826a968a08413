import QtQuick 2.15
import utils 1.0

// "Create Observation + Photo": the create command whose observation gets a live photo in the
// first free slot once it is stored (the entry screen builds that plan).
CreateObservation {
    tr.translationClassName: "Tavrin.Merivane.App.CreateObservationWithPhoto"
    text: tr.txt("TxtButtonCreateObservationWithPhoto", "Create Observation + Photo")
    invalidDistanceText: tr.txt("TextInvalidDistanceContinuousDefectEnd",
                                "When closing an open continuous defect, the distance must be larger than the start distance.")
    invalidDistanceCaption: tr.txt("TitleInvalidDistanceContinuousDefectEnd", "Invalid distance")
    tooManyPhotosCaption: tr.txt("InfoObservationPhotoSlotsFull", "Info")
    lateralQuestionCaption: tr.txt("TxtCreateObservationNewLateralQuestionCaption", "Question")
    lateralFormCopyEntry: false
    // The photo icon tells it from the plain create command beside it.
    icon: typeof design !== "undefined" ? design.icons.newObservationWithPhoto : null
}
