import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.FileLoaders 1.0
import commandobjects 1.0
import projectoverview 1.0
import screens.screens 1.0
import utils 1.0
import "ObjectScreenLogic.js" as Logic

// A new section, lateral, node or inspection, with the new structure's first inspection: the
// fields from the parent's default template, defaults and carried-over values filled in, a
// node's parts and connections, a pipe's node data. The create command stores it all on OK.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var stateData: _merivane ? _merivane.appStateData : null
    property var contextObjects: typeof domainObjectValuesContainer !== "undefined"
                                 ? domainObjectValuesContainer : null

    property var projectObject: DomainObjectProvider.invalidObject
    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeInvalid
    property int newObjectType2: DatabaseManager.ObjectTypeInvalid
    property bool allowRestoreFields: false
    property bool allowCurrentInspParamsCopy: false
    property var defaultPLR
    property var nodeWKTPosition
    property var nodeName
    property var predefinedDefaults: ({})
    property bool resultDataset: false
    property bool inspectionTabVisited: false

    readonly property bool nodeDetailsOn: stateData !== null
                                          && (stateData.project3dActive === true
                                              || (stateData.featureFlags
                                                  && stateData.featureFlags.manholeInspection === true))
    readonly property var tabKinds: Logic.tabKinds(newObjectType,
                                                   newObjectType2 !== DatabaseManager.ObjectTypeInvalid,
                                                   nodeDetailsOn)
    readonly property string currentKind: tabKinds[Math.max(0, form.tabBar.currentIndex)] || "primary"
    readonly property alias form: form
    readonly property alias createCommand: createCommand
    readonly property alias structureModel: structureModel
    readonly property alias inspectionModel: inspectionModel
    readonly property alias partsTab: partsTab
    readonly property alias connectionsTab: connectionsTab
    readonly property alias upstreamDetails: upstreamDetails
    readonly property alias downstreamDetails: downstreamDetails

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObjectCreationScreen" }

    caption: {
        var text = Logic.creationCaption(newObjectType)
        return text ? tr.txt(text[0], text[1]) : ""
    }
    cacheable: false

    function init() {
        form.tabBar.currentIndex = 0
        form.primaryList.positionViewAtBeginning()
        form.secondaryList.positionViewAtBeginning()
        inspectionTabVisited = false
    }

    function showTab(kind) {
        var index = tabKinds.indexOf(kind)
        if (index >= 0)
            form.tabBar.currentIndex = index
    }

    function mainTemplateId() {
        var parent = parentObject
        if (!parent || !parent.valid)
            return ""
        switch (newObjectType) {
        case DatabaseManager.ObjectTypeSection: return parent.defaultSectionTemplateId()
        case DatabaseManager.ObjectTypeLateral: return parent.defaultLateralTemplateId()
        case DatabaseManager.ObjectTypeNode: return parent.defaultNodeTemplateId()
        default: return parent.queryTemplateId()
        }
    }

    function _contextObject() {
        var context = contextObjects ? contextObjects.contextDomainObject : null
        if (context && context.valid)
            return context
        if (allowCurrentInspParamsCopy && stateData && stateData.activeInspection.valid)
            return stateData.activeInspection
        return null
    }

    function _carried(values, type) {
        if (!allowRestoreFields)
            return values
        var context = _contextObject()
        if (!context)
            return values
        return Logic.mergeCarried(values, transferHelper.queryTransferValues(type, context,
                                                                             templateLoader.templateId))
    }

    function _present(value) { return value !== undefined && value !== null && value !== "" }

    function applyPrimaryDefaults() {
        var values = primaryDefaults.queryDefaultValues()
        if (_present(defaultPLR))
            values["OBJ_Key"] = defaultPLR
        if (newObjectType === DatabaseManager.ObjectTypeNode) {
            if (_present(nodeWKTPosition))
                values["OBJ_Shape_WKT"] = nodeWKTPosition
            if (_present(nodeName))
                values["OBJ_Key"] = nodeName
            for (var column in predefinedDefaults)
                values[column] = predefinedDefaults[column]
        }
        values = _carried(values, newObjectType)
        var job = stateData ? stateData.activeJob : DomainObjectProvider.invalidObject
        primaryAccessor.initializeObjectData(newObjectType, values, [projectObject, job, parentObject])
    }

    function applySecondaryDefaults() {
        if (newObjectType2 === DatabaseManager.ObjectTypeInvalid)
            return
        var values = _carried(secondaryDefaults.queryDefaultValues(), newObjectType2)
        var job = stateData ? stateData.activeJob : DomainObjectProvider.invalidObject
        secondaryAccessor.initializeObjectData(newObjectType2, values, newObjectType,
                                               [projectObject, job])
    }

    function rememberInspectorAndVehicle() {
        Logic.rememberInspectorAndVehicle(_merivane ? _merivane.appSettings : null,
                                          [structureModel, inspectionModel],
                                          ObjectContentListModel.RoleBoundColumn)
    }

    // The fields of a node tab, when the tab exists and the structure names a node there.
    function nodeModel(kind) {
        var details = kind === "upstream" ? upstreamDetails : downstreamDetails
        return tabKinds.indexOf(kind) >= 0 && details.namesNode ? details.model : null
    }

    // Edits typed on a node tab count as input to discard.
    function nodeModified(kind) {
        var model = nodeModel(kind)
        return model !== null && model.dataModified === true
    }

    function focusFailure(model, index) {
        Logic.focusFailure(screen, model, index)
    }

    onCurrentKindChanged: if (currentKind === "secondary") inspectionTabVisited = true

    TemplateLoader { id: templateLoader; templateId: screen.mainTemplateId() }
    TemplateLoader {
        id: nodeTemplateLoader
        templateId: screen.projectObject && screen.projectObject.valid
                    ? screen.projectObject.defaultNodeTemplateId() : ""
    }
    TransferValueHelper { id: transferHelper }
    VirtualDomainObjectDataAccessor { id: primaryAccessor; projectObject: screen.projectObject }
    VirtualDomainObjectDataAccessor { id: secondaryAccessor; projectObject: screen.projectObject }
    ObjectDefaultValueProvider {
        id: primaryDefaults
        objectType: screen.newObjectType
        templateLoader: templateLoader
        onDefaultValuesChanged: screen.applyPrimaryDefaults()
    }
    ObjectDefaultValueProvider {
        id: secondaryDefaults
        objectType: screen.newObjectType2
        templateLoader: templateLoader
        onDefaultValuesChanged: screen.applySecondaryDefaults()
    }
    SectionContentListModel {
        id: structureModel
        templateLoader: templateLoader
        dataAccessor: primaryAccessor
    }
    ObjectContentListModel {
        id: inspectionModel
        templateLoader: templateLoader
        dataAccessor: secondaryAccessor
    }

    FilterMandatoryFields {
        id: filterCommand
        parentContextKey: "ObjectCreation"
                          + Logic.typeWord(Logic.tabObjectType(screen.currentKind, screen.newObjectType,
                                                               screen.newObjectType2))
                          + "_for_" + Logic.typeWord(screen.newObjectType)
    }
    PartAndConnectionCommands {
        id: partCommands
        partsTab: partsTab
        connectionsTab: connectionsTab
        currentKind: screen.currentKind
    }
    CreateObject {
        id: createCommand
        executionEnabled: templateLoader.templateStatus === 2
        primaryObjectContentListModel: structureModel
        secondaryObjectContentListModel: inspectionModel
        nodePartEditors: partsTab.nodePartEditors
        connectionItems: connectionsTab.connectionItems
        upstreamNodeObjectContentListModel: screen.nodeModel("upstream")
        downstreamNodeObjectContentListModel: screen.nodeModel("downstream")
        parentObject: screen.parentObject
        newObjectType: screen.newObjectType
        newObjectType2: screen.newObjectType2
        stopAfterFirstValidation: screen.newObjectType2 !== DatabaseManager.ObjectTypeInvalid
                                  && !screen.inspectionTabVisited
        onStoppedAfterFirstValidation: screen.showTab("secondary")
        onStoppedAfterUpstreamNodeValidation: screen.showTab("upstream")
        onStoppedAfterDownstreamNodeValidation: screen.showTab("downstream")
        onValidationFailed: screen.focusFailure(model, index)
        onObjectCreated: {
            screen.rememberInspectorAndVehicle()
            screen.result = screen.resultDataset ? { object: object, dataset: object } : object
            screen.screens.close()
        }
        // Nothing stored: the form stays with what was typed, for another try. Where the object
        // was stored and a later step failed, the form is done; the caller gets the object.
        onObjectCreationFailed: {
            if (!createdObject)
                return
            screen.result = screen.resultDataset ? { object: createdObject, dataset: createdObject }
                                                 : createdObject
            screen.screens.close()
        }
    }
    Cancel {
        id: cancelCommand
        discardInputQuery: structureModel.dataModified || inspectionModel.dataModified
                           || partsTab.hasUnsavedChanges || connectionsTab.hasUnsavedChanges
                           || screen.nodeModified("upstream") || screen.nodeModified("downstream")
    }

    CreateObjectCommandPanel {
        id: panel
        anchors.fill: parent
        enabled: !createCommand.running
        filterCommand: filterCommand
        createPartCommand: partCommands.create
        deletePartCommand: partCommands.remove
        sortCommand: partCommands.sort
        acceptCommand: createCommand
        cancelCommand: cancelCommand

        CreateObjectScreenForm {
            id: form
            anchors.fill: parent
            tabBar.model: screen.tabKinds.map(function(kind) {
                return tr.txt(Logic.tabTexts[kind][0], Logic.tabTexts[kind][1])
            })
            currentKind: screen.currentKind
            primaryList.model: structureModel
            primaryList.displayOptional: !filterCommand.active
            primaryList.statusDisplay.loader: templateLoader
            secondaryList.model: inspectionModel
            secondaryList.displayOptional: !filterCommand.active
            secondaryList.statusDisplay.loader: templateLoader
            showEmptyNodeBox: !(currentKind === "upstream" ? upstreamDetails.namesNode
                                                           : downstreamDetails.namesNode)
            emptyNodeText: tr.txt("TxtTabNodeDataEmptyNodesInfo",
                                  "Please fill upstream and downstream node data in structure tab")
            waiting.visible: createCommand.creationObjectInProgress
        }
    }

    NodeDetails {
        id: upstreamDetails
        parent: form.upstreamHost
        anchors.fill: parent
        masterDataAccessor: primaryAccessor
        project: screen.projectObject
        nodeId: structureModel.upstreamNodeId
        templateLoader: nodeTemplateLoader
        parentObjectType: screen.newObjectType
        referenceKey: "OBJ_FromNode_REF"
    }
    NodeDetails {
        id: downstreamDetails
        parent: form.downstreamHost
        anchors.fill: parent
        masterDataAccessor: primaryAccessor
        project: screen.projectObject
        nodeId: structureModel.downstreamNodeId
        templateLoader: nodeTemplateLoader
        parentObjectType: screen.newObjectType
        referenceKey: "OBJ_ToNode_REF"
    }
    NodePartsTab {
        id: partsTab
        parent: form.partsHost
        anchors.fill: parent
        projectObject: screen.projectObject
    }
    ConnectionsTab {
        id: connectionsTab
        parent: form.connectionsHost
        anchors.fill: parent
        projectObject: screen.projectObject
    }
}
