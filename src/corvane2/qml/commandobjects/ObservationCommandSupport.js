.pragma library

// What the create and save commands share: the renaming decision and the database failure box.

// Asks whether the section's name is to be overwritten when the end node's name differs, and
// sets the model's renaming flag from the answer; a box closed without an answer ends the run.
function decideRenaming(command, proceed) {
    var model = command.catalogNavigationModel
    if (model.sectionRenamingDecisionIsNeeded()) {
        command.messageBox.question(
                    command.tr.txt("TxtCreateObservationSectionRenameQuestion",
                                   "Do you want to overwrite sections/laterals name with entered nodes name?"),
                    command.tr.txt("TxtCreateObservationSectionRenameQuestionCaption",
                                   "Section renaming"),
                    function(answer) {
                        // 1: Yes, 2: No of the message box's actions.
                        if (answer === 1 || answer === true) {
                            model.structureRenamingAllowed = true
                            proceed()
                        } else if (answer === 2 || answer === false) {
                            model.structureRenamingAllowed = false
                            proceed()
                        } else {
                            command.running = false
                        }
                    })
        return
    }
    model.structureRenamingAllowed = model.sectionRenamingIsAvailable()
    proceed()
}

function showDatabaseError(command, errorCode, done) {
    var helper = command._merivane ? command._merivane.translationHelper : null
    command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                             command.tr.msg("ErrorMessageCaption", "Error"), done,
                             { errorCode: errorCode ? errorCode.errorCode : 0 })
}

function markEntryScreen(command) {
    if (command.entryScreen)
        command.entryScreen.createObservationClickedFirstTime = true
}
