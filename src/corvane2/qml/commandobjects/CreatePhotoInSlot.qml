import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0

// "Create Photo N" of the photo management screen: asks before a stored photo is replaced.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var messageBox: MessageBox
    property int slot: -1
    property var observationObject: DomainObjectProvider.invalidObject

    signal photoCreationRequested(var observation, int slot)

    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.CreatePhotoInSlot" }

    text: tr.txt("TxtButtonCreatePhotoSlot", "Create Photo {0}", [slot])
    icon: typeof design !== "undefined" ? design.icons.newPhoto : null
    executionEnabled: observationObject && observationObject.valid === true && slot > 0
                      && (!stateData || slot <= stateData.photoSlots)

    function run() {
        var stored = observationObject.getObservationPhotoBySlot(slot)
        if (!stored || !stored.valid) {
            running = false
            photoCreationRequested(observationObject, slot)
            return
        }
        messageBox.question(tr.msg("MsgPhotoOverwriteQuery",
                                   "Do you really want to overwrite the existing photo?"),
                            tr.msg("MsgConfirmationRequired", "Confirmation required"),
                            function(answer) {
                                command.running = false
                                if (answer === MessageBox.Action.Yes)
                                    command.photoCreationRequested(command.observationObject,
                                                                   command.slot)
                            })
    }
}
