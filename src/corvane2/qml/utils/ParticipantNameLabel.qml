import QtQuick 2.15
import controls 1.0 as StandardControls
import utils.contactmanagement 1.0

// Name of the participant a form field refers to, from the job or else the address book.
StandardControls.Label {
    property var reference: ""
    property var job: null

    objectName: "participantEditor"
    height: parent ? parent.height : 60
    text: MetaModels.getParticipantNameFromRef(reference, job)
}
