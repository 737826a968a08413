pragma Singleton
import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.FileLoaders 1.0
import screens.screens 1.0
import settings 1.0

// The participant models of the address book and of the active project, kept in step: an
// address book record is written into the project (updating its participant of that type or
// creating it), the project's participant objects are made to reload afterwards, and writes to
// the project's participants run one after the other. The project models read and write the
// meta database of their own project: the active one, or the one a project screen reloads them
// for; another loaded project may be the process's meta role.
QtObject {
    id: metaModels

    readonly property var stateData: typeof merivane !== "undefined" && merivane.appStateData
                                     ? merivane.appStateData : null
    readonly property var databaseManager: typeof merivane !== "undefined"
                                           && merivane.databaseManager
                                           ? merivane.databaseManager : null
    readonly property var activeProject: stateData && stateData.activeProject
                                         && stateData.activeProject.valid
                                         ? stateData.activeProject : null

    readonly property var globalClients: stateData ? stateData.globalClientsModel : null
    readonly property var globalContractors: stateData ? stateData.globalContractorsModel : null
    readonly property var globalManagers: stateData ? stateData.globalManagersModel : null
    readonly property var globalModels: [globalClients, globalContractors, globalManagers]

    property MetaParticipantModel projectClients: MetaParticipantModel {
        metaStorageLocation: MetaEnum.ACTIVE_PROJECT
        metaEntryType: MetaEnum.CLIENT
    }
    property MetaParticipantModel projectContractors: MetaParticipantModel {
        metaStorageLocation: MetaEnum.ACTIVE_PROJECT
        metaEntryType: MetaEnum.CONTRACTOR
    }
    property MetaParticipantModel projectManagers: MetaParticipantModel {
        metaStorageLocation: MetaEnum.ACTIVE_PROJECT
        metaEntryType: MetaEnum.MANAGER
    }
    readonly property var projectModels: [projectClients, projectContractors, projectManagers]
    onActiveProjectChanged: useProject(activeProject)

    // Classifies records and is the default source of newRecordCreated.
    property MetaParticipantModel helperModel: MetaParticipantModel {}

    property TemplateLoader templateLoader: TemplateLoader {
        templateId: metaModels.templateId
        onTemplateStatusChanged: {
            if (templateStatus !== TemplateLoader.TemplateStatusLoading)
                metaModels.initEditModel()
        }
    }

    // The defaults of a new participant, with its type text.
    property ObjectDefaultValueProvider defaultValueProvider: ObjectDefaultValueProvider {
        property string metatypeString: ""
        objectType: DatabaseManager.ObjectTypeParticipant
        templateLoader: metaModels.templateLoader
        onDefaultValuesChanged: metaModels.initVirtualObject()
        onMetatypeStringChanged: metaModels.initVirtualObject()
    }

    property DomainObjectDataAccessor helperAccessor: DomainObjectDataAccessor {}
    property ObjectContentListModel helperObjectContentListModel: ObjectContentListModel {
        dataAccessor: metaModels.helperAccessor
        templateLoader: metaModels.templateLoader
        property alias dbObject: metaModels.helperAccessor.dbObject
    }

    property VirtualDomainObjectDataAccessor virtualAccessor: VirtualDomainObjectDataAccessor {}
    property ObjectContentListModel virtualObjectContentListModel: ObjectContentListModel {
        dataAccessor: metaModels.virtualAccessor
        templateLoader: metaModels.templateLoader
    }
    property alias virtualModelProjectObject: metaModels.virtualAccessor.projectObject

    property GlobalMetaRecordModel editContactModel: GlobalMetaRecordModel {
        programViewModel: metaModels.virtualObjectContentListModel
        onModelReset: metaModels.updateParticipantStrings()
    }

    readonly property int modelDataRecordRole: 4
    readonly property string p_guid: ":p_pk"
    readonly property string p_name1: ":p_name1"
    readonly property string p_key: ":p_key"
    readonly property string p_logo: ":p_logofile"
    readonly property string p_type: ":p_type"

    property string lastSelectedRecordKey: ""
    property string templateId: ""
    property var newRecordTarget: null
    property var templateParticipantStringMap: defaultParticipantStrings()

    property var postponedProjectParticipantDBWrites: []
    property var postponedDomainObjectUpdates: []
    property var domainObjectUpdates: []
    // The record of the last update of a project participant.
    property var projectUpdateInFlight: null
    property var pendingDomainObjectUpdateOperations: []
    readonly property int pendingDomainObjectOperationsNumber: pendingDomainObjectUpdateOperations.length
    // Participants being created in the project, until the project models have them.
    property var participantCreations: []
    property int runningParticipantCreations: 0

    readonly property bool globalClientsReloading: busy([globalClients])
    readonly property bool globalContractorsReloading: busy([globalContractors])
    readonly property bool globalManagersReloading: busy([globalManagers])
    readonly property bool globalModelsWorking: globalClientsReloading
                                                || globalContractorsReloading
                                                || globalManagersReloading
    readonly property bool pendingProjectParticipantReload: reloading(projectModels)
    readonly property bool pendingProjectParticipantWrite: writing(projectModels)
    // A participant created but not yet in its model would be created twice by a second write.
    readonly property bool projectParticipantsBusy: pendingProjectParticipantWrite
                                                    || runningParticipantCreations > 0
                                                    || pendingProjectParticipantReload
    // Follows the loader: a screen's waiting animation can never be left on by a write.
    readonly property bool templateLoading: templateLoader.templateStatus
                                            === TemplateLoader.TemplateStatusLoading

    signal newRecordInserted()

    onTemplateIdChanged: initEditModel()
    // Later, not inside the change: the postponed work itself makes the models busy again.
    onProjectParticipantsBusyChanged: {
        if (!projectParticipantsBusy)
            Qt.callLater(runPostponedWork)
    }

    function txt(key, text) {
        return typeof merivane !== "undefined"
                ? merivane.translator.txt("Tavrin.Merivane.App.MetaModels", key, text, []) : text
    }

    function busy(models) { return reloading(models) || writing(models) }
    function reloading(models) {
        for (var i = 0; i < models.length; ++i)
            if (models[i] && models[i].pendingModelReload)
                return true
        return false
    }
    function writing(models) {
        for (var i = 0; i < models.length; ++i)
            if (models[i] && models[i].pendingDBwrite)
                return true
        return false
    }

    function defaultParticipantStrings() {
        return { "CLI": txt("LabelClient", "Client"),
                 "CON": txt("LabelContractor", "Contractor"),
                 "MAN": txt("LabelManager", "Manager") }
    }

    // The template's captions of the type codes when it has them.
    function updateParticipantStrings() {
        var strings = editContactModel.rowCount() > 0
                ? editContactModel.data(editContactModel.index(0, 0),
                                        GlobalMetaRecordModel.RoleTemplateParticipantStrings)
                : undefined
        // A kind the template leaves unnamed keeps its default name.
        var names = defaultParticipantStrings()
        if (strings !== undefined && strings !== null) {
            for (var code in strings)
                names[code] = strings[code]
        }
        templateParticipantStringMap = names
    }

    function init() {
        reloadGlobalModels()
        setTemplateId()
    }

    function setTemplateId() {
        var id = activeProject ? activeProject.queryTemplateId() : ""
        if (!id) {
            var language = typeof merivane !== "undefined" && merivane.appSettings
                    ? merivane.appSettings.languageCode : ""
            id = LocaleSettingsModel.getDefaultTemplateIdForLanguageCode(language)
        }
        templateId = id
    }

    function reloadGlobalModels() {
        for (var i of [globalClients, globalManagers, globalContractors])
            if (i)
                i.load()
    }

    function useProject(project) {
        var file = project && project.valid ? project.queryMetaDatabaseFileName() : ""
        for (var i of projectModels)
            i.metaDatabaseFileName = file
    }

    // The participants of the given project, loaded but perhaps not yet active; without one,
    // of the active project.
    function reloadProjectModels(project) {
        useProject(project && project.valid ? project : activeProject)
        for (var i of projectModels)
            i.load()
    }

    function recordObjectType(record) { return helperModel.recordObjectType(record) }
    function recordMetaType(record) { return helperModel.recordMetaType(record) }

    // The address book's or the project's model of the record's type; none for another type
    // or another storage.
    function determineModel(record, storage) {
        if (!record)
            return null
        var models = storage === MetaEnum.GLOBAL ? globalModels
                   : storage === MetaEnum.ACTIVE_PROJECT ? projectModels : null
        var type = recordMetaType(record)
        if (!models || type < MetaEnum.CLIENT || type > MetaEnum.MANAGER)
            return null
        return models[type]
    }
    function determineGlobalModel(record) { return determineModel(record, MetaEnum.GLOBAL) }
    function determineProjectModel(record) {
        return determineModel(record, MetaEnum.ACTIVE_PROJECT)
    }

    function waitForRecordInsertion(model) { newRecordTarget = model }

    function createRecord(record) {
        var model = determineGlobalModel(record)
        if (!model)
            return
        model.insert(record)
        waitForRecordInsertion(model)
        model.load()
    }

    // An entry whose type changed is updated through the model of its new type and through
    // the model it was opened from, which drops it.
    function updateModelsAfterEdit(modelBefore, record) {
        var model = determineGlobalModel(record)
        if (model)
            model.update(record)
        if (modelBefore && modelBefore !== model)
            modelBefore.update(record)
        lastSelectedRecordKey = record[p_guid]
    }

    function getActiveProjectFirstRecord(model) {
        if (!model || model.rowCount() === 0)
            return undefined
        return model.data(model.index(0, 0), modelDataRecordRole)
    }

    function findFittingModelParticipant(model, projectRecord) {
        var rows = model.findIndexes(projectRecord)
        var withoutKey = undefined
        for (var i = 0; i < rows.length; ++i) {
            var record = model.data(model.index(rows[i], 0), modelDataRecordRole)
            if (record[p_key] === projectRecord[p_key])
                return record
            if (withoutKey === undefined && !record[p_key])
                withoutKey = record
        }
        return withoutKey
    }

    function copyRecord(record) {
        var copy = {}
        for (var key in record)
            copy[key] = record[key]
        return copy
    }

    // Writes an address book record into the active project: its participant of that type
    // takes the record's values, or the participant is created.
    function updateProjectParticipantDB(globalRecord) {
        if (!globalRecord)
            return
        var model = determineProjectModel(globalRecord)
        if (!model)
            return
        if (projectParticipantsBusy) {
            postponedProjectParticipantDBWrites = postponedProjectParticipantDBWrites.concat(
                        [globalRecord])
            return
        }
        var record = copyRecord(globalRecord)
        var projectRecord = getActiveProjectFirstRecord(model)
        var name = record[p_name1]
        if (name && String(name).trim() !== "" && !record[p_key]) {
            record[p_key] = projectRecord && projectRecord[p_key] ? projectRecord[p_key]
                                                                   : record[p_name1]
        }
        if (projectRecord) {
            record[p_guid] = projectRecord[p_guid]
            projectUpdateInFlight = record
            model.update(record)
            domainObjectUpdates = domainObjectUpdates.concat([record])
        } else {
            createProjectParticipant(record)
        }
    }

    function createProjectParticipant(record) {
        if (!activeProject || !databaseManager)
            return
        templateId = activeProject.queryTemplateId()
        defaultValueProvider.objectType = DatabaseManager.ObjectTypeParticipant
        defaultValueProvider.metatypeString = record[p_type] ? record[p_type] : ""
        var values = editContactModel.normalizeColumnNames(record, true)
        var edited = copyRecord(record)
        delete edited[p_guid]
        editContactModel.setRecord(edited)
        virtualModelProjectObject = activeProject
        virtualAccessor.initializeObjectData(DatabaseManager.ObjectTypeParticipant,
                                             withDefaults(values), [])
        var id = databaseManager.createObject(DatabaseManager.ObjectTypeParticipant,
                                              activeProject.queryMetaDatabaseObject(),
                                              virtualObjectContentListModel.getChangeSet())
        participantCreations = participantCreations.concat([{ id: id, record: record }])
        runningParticipantCreations += 1
    }

    // The template's defaults of a participant under the given values.
    function withDefaults(values) {
        var all = defaultValueProvider.queryDefaultValues()
        if (defaultValueProvider.objectType === DatabaseManager.ObjectTypeParticipant
                && defaultValueProvider.metatypeString !== "")
            all["P_Type"] = defaultValueProvider.metatypeString
        for (var key in values)
            all[key] = values[key]
        return all
    }

    function initVirtualObject() {
        if (defaultValueProvider.objectType === 0)
            return
        virtualAccessor.initializeObjectData(defaultValueProvider.objectType, withDefaults({}), [])
    }

    function onParticipantCreated(operationId, errorCode) {
        var left = []
        var found = false
        for (var i = 0; i < participantCreations.length; ++i) {
            if (participantCreations[i].id === operationId && !found)
                found = true
            else
                left.push(participantCreations[i])
        }
        if (!found)
            return
        if (errorCode.isNoError) {
            participantCreations = left
            // Reloading first keeps the postponed writes waiting until the models have the new
            // participant.
            if (runningParticipantCreations === 1)
                reloadProjectModels()
        } else {
            // A failed creation stays remembered; it no longer holds back the writes after it.
            showError(errorCode)
        }
        runningParticipantCreations -= 1
    }

    // Makes the project's participant object of the record's type reload what the record
    // wrote to the database.
    function updateDomainObject(globalRecord) {
        if (!globalRecord)
            return
        if (projectParticipantsBusy) {
            postponedDomainObjectUpdates = postponedDomainObjectUpdates.concat([globalRecord])
            return
        }
        var model = determineProjectModel(globalRecord)
        var projectRecord = getActiveProjectFirstRecord(model)
        if (!projectRecord || !stateData || !databaseManager)
            return
        var record = copyRecord(globalRecord)
        record[p_guid] = projectRecord[p_guid]
        var participant = stateData.participantById(record[p_guid])
        if (!participant.valid)
            return
        helperObjectContentListModel.dbObject = participant
        var content = helperObjectContentListModel
        if (content.rowCount() === 0)
            return
        var index = content.index(0, 0)
        var role = ObjectContentListModel.RoleInputValue
        // The object still holds what it had before the record's write; the row takes the
        // record's value, so that the write cannot put the old one back.
        var bound = content.data(index, ObjectContentListModel.RoleBoundColumn)
        var key = ":" + String(bound).toLowerCase()
        var value = record.hasOwnProperty(key) ? record[key] : content.data(index, role)
        content.setData(index, "xzvsxevazgqkkqizqculgm2gainpgly", role)
        content.setData(index, value, role)
        var id = databaseManager.writeChangeSetToObject(participant, content.getChangeSet())
        pendingDomainObjectUpdateOperations = pendingDomainObjectUpdateOperations.concat([id])
    }

    function updateDomainObjectsAfterDBUpdate() {
        while (domainObjectUpdates.length > 0) {
            var list = domainObjectUpdates
            var record = list.pop()
            domainObjectUpdates = list
            updateDomainObject(record)
        }
    }

    function onParticipantWritten(operationId, errorCode) {
        var index = pendingDomainObjectUpdateOperations.indexOf(operationId)
        if (index < 0)
            return
        var ids = pendingDomainObjectUpdateOperations
        ids.splice(index, 1)
        pendingDomainObjectUpdateOperations = ids
        if (!errorCode.isNoError)
            showError(errorCode)
    }

    function runPostponedWork() {
        if (projectParticipantsBusy)
            return
        var writes = postponedProjectParticipantDBWrites
        postponedProjectParticipantDBWrites = []
        for (var i = 0; i < writes.length; ++i)
            updateProjectParticipantDB(writes[i])
        var updates = postponedDomainObjectUpdates
        postponedDomainObjectUpdates = []
        for (var j = 0; j < updates.length; ++j)
            updateDomainObject(updates[j])
    }

    // A project participant the project's database did not take is told; its object is not
    // re-saved from a record that the database does not hold.
    function projectWriteFailed() {
        if (projectUpdateInFlight !== null) {
            var failed = projectUpdateInFlight
            projectUpdateInFlight = null
            domainObjectUpdates = domainObjectUpdates.filter(function(r) { return r !== failed })
        }
        // Without an open project the models read no project database; nothing was asked of one.
        if (!activeProject)
            return
        MessageBox.error(txt("ProjectParticipantsFailedMessage",
                             "The project's participants could not be read or stored."),
                         txt("ErrorMessageCaption", "Error"))
    }

    function showError(errorCode) {
        var text = typeof merivane !== "undefined" && merivane.translationHelper
                ? merivane.translationHelper.errorMessageFromErrorCode(errorCode) : ""
        MessageBox.error(text, txt("ErrorMessageCaption", "Error"), undefined,
                         { errorCode: errorCode })
    }

    function getParticipantNameFromRef(reference, job) {
        if (!reference)
            return ""
        if (job && job.valid) {
            var links = job.getChildObjectCount(DatabaseManager.ObjectTypeJobParticipantLink)
            for (var l = 0; l < links; ++l) {
                var link = job.getChildObject(DatabaseManager.ObjectTypeJobParticipantLink, l)
                var participant = link.getChildObject(DatabaseManager.ObjectTypeParticipant, 0)
                if (participant.valid && participant.id() === reference)
                    return participant.queryName()
            }
        }
        for (var i = 0; i < globalModels.length; ++i) {
            var record = globalModels[i] ? globalModels[i].recordbyRef(reference) : undefined
            if (record !== undefined && record !== null && record[p_guid] === reference)
                return record[p_name1]
        }
        console.log("ERROR - MetaModels.getParticipantNameFromRef: no such participant reference found.")
        return "UNDEFINED"
    }

    function initEditModel(record) {
        if (record) {
            editContactModel.setRecord(record)
        } else if (globalClients) {
            editContactModel.setRecord(globalClients.newRecord(MetaEnum.CLIENT))
        }
    }

    property Connections newRecordConnection: Connections {
        target: metaModels.newRecordTarget
        ignoreUnknownSignals: true
        function onNewRecordCreated(lastCreatedPk) {
            metaModels.lastSelectedRecordKey = lastCreatedPk
            metaModels.newRecordInserted()
        }
    }

    property Connections projectClientsErrors: Connections {
        target: metaModels.projectClients
        function onSqlErrorOccurred() { metaModels.projectWriteFailed() }
    }
    property Connections projectContractorsErrors: Connections {
        target: metaModels.projectContractors
        function onSqlErrorOccurred() { metaModels.projectWriteFailed() }
    }
    property Connections projectManagersErrors: Connections {
        target: metaModels.projectManagers
        function onSqlErrorOccurred() { metaModels.projectWriteFailed() }
    }

    property Connections databaseConnection: Connections {
        target: metaModels.databaseManager
        ignoreUnknownSignals: true
        function onObjectCreationFinished(operationId, object, errorCode) {
            metaModels.onParticipantCreated(operationId, errorCode)
        }
        function onObjectChangeSetWritingFinished(operationId, object, errorCode) {
            metaModels.onParticipantWritten(operationId, errorCode)
        }
    }
}
