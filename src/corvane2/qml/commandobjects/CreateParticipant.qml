import QtQuick 2.15
import Tavrin.Database 1.0
import utils 1.0
import utils.contactmanagement 1.0

// Creates a participant of the project from a form; once the participant models have read the
// project again, the chosen address book record is written into the project's participant data
// and the domain object. No result is awaited from the database manager itself.
QtObject {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var metaModels: MetaModels
    property var globalRecord: null
    property var primaryObjectContentListModel: null
    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeParticipant
    property bool objectCreationInProgress: false
    readonly property bool pendingParticipantModelsReload: metaModels !== null
                                                           && (metaModels.pendingProjectParticipantReload === true
                                                               || metaModels.globalModelsWorking === true)
    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateParticipant"
    }
    // Declared for the screens that listen for it; nothing emits it.
    signal objectCreated()

    function run() {
        objectCreationInProgress = true
        databaseManager.createObject(newObjectType, parentObject,
                                     primaryObjectContentListModel.getChangeSet())
    }

    onPendingParticipantModelsReloadChanged: {
        if (pendingParticipantModelsReload || !objectCreationInProgress)
            return
        objectCreationInProgress = false
        metaModels.updateProjectParticipantDB(globalRecord)
        metaModels.updateDomainObject(globalRecord)
    }
}
