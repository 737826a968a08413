pragma Singleton
import QtQuick 2.15
import Tavrin.Database 1.0

// The participant models the contact screens and the project property screens share: the
// application state's three global models (by entry type, so globalModels[type] is the model of
// that type) and the record editor of the edit screen.
QtObject {
    id: metaModels

    readonly property var stateData: typeof merivane !== "undefined" && merivane.appStateData
                                     ? merivane.appStateData : null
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

    property MetaParticipantModel helperModel: MetaParticipantModel {}

    // The participant editor rows of the data template.
    property var programViewModel: stateData && stateData.participantProgramView
                                   ? stateData.participantProgramView : null
    property GlobalMetaRecordModel editContactModel: GlobalMetaRecordModel {
        programViewModel: metaModels.programViewModel
        onModelReset: metaModels.updateParticipantStrings()
    }

    readonly property int modelDataRecordRole: 4
    readonly property string p_guid: ":p_pk"
    readonly property string p_name1: ":p_name1"
    readonly property string p_key: ":p_key"
    readonly property string p_logo: ":p_logofile"
    readonly property string p_type: ":p_type"

    property string lastSelectedRecordKey: ""
    // The data template for the participant forms: the language screen chooses it while no
    // project is open.
    property string templateId: ""
    property var newRecordTarget: null
    property var templateParticipantStringMap: defaultParticipantStrings()

    readonly property bool globalModelsWorking: busy(globalModels)
    readonly property bool pendingProjectParticipantReload: reloading(projectModels)
    readonly property bool pendingProjectParticipantWrite: writing(projectModels)
    property bool templateLoading: false

    signal newRecordInserted()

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
        var usable = strings !== undefined && strings !== null
                && Object.keys(strings).length > 0
        templateParticipantStringMap = usable ? strings : defaultParticipantStrings()
    }

    function init() {
        reloadGlobalModels()
    }

    function reloadGlobalModels() {
        for (var i of [globalClients, globalManagers, globalContractors])
            if (i)
                i.load()
    }

    function reloadProjectModels() {
        for (var i = 0; i < projectModels.length; ++i)
            projectModels[i].load()
    }

    function recordObjectType(record) { return helperModel.recordObjectType(record) }
    function recordMetaType(record) { return helperModel.recordMetaType(record) }

    function determineModel(record, storage) {
        var type = recordMetaType(record)
        if (type < MetaEnum.CLIENT || type > MetaEnum.MANAGER)
            return null
        if (storage === MetaEnum.GLOBAL)
            return globalModels[type]
        if (storage === MetaEnum.ACTIVE_PROJECT)
            return projectModels[type]
        return null
    }
    function determineGlobalModel(record) { return determineModel(record, MetaEnum.GLOBAL) }
    function determineProjectModel(record) { return determineModel(record, MetaEnum.ACTIVE_PROJECT) }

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

    function getParticipantNameFromRef(reference, job) {
        if (!reference)
            return ""
        for (var i = 0; i < globalModels.length; ++i) {
            var record = globalModels[i] ? globalModels[i].recordbyRef(reference) : undefined
            if (record !== undefined && record !== null)
                return record[p_name1]
        }
        console.log("ERROR - MetaModels.getParticipantNameFromRef: no such participant reference found.")
        return "UNDEFINED"
    }

    function initEditModel(record) {
        var edited = record ? record : globalClients.newRecord(MetaEnum.CLIENT)
        editContactModel.setRecord(edited)
    }

    property Connections newRecordConnection: Connections {
        target: metaModels.newRecordTarget
        ignoreUnknownSignals: true
        function onNewRecordCreated(lastCreatedPk) {
            metaModels.lastSelectedRecordKey = lastCreatedPk
            metaModels.newRecordInserted()
        }
    }
}
