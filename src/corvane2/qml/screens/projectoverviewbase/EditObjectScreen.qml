import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.FileLoaders 1.0
import commandobjects 1.0
import projectoverview 1.0
import screens.screens 1.0
import utils 1.0
import "ObjectScreenLogic.js" as Logic

// A stored section, lateral, node or inspection edited with its only inspection: the fields by
// the objects' own templates, a node's parts and connections, a pipe's node data. The save
// command writes it all on OK.
ScreenBase {
    id: screen

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var stateData: _merivane ? _merivane.appStateData : null

    property var primaryObject: DomainObjectProvider.invalidObject
    property var secondaryObject: DomainObjectProvider.invalidObject
    property var upstreamNodeObject: DomainObjectProvider.invalidObject
    property var predefinedDefaults: ({})
    readonly property var projectObject: primaryObject && primaryObject.valid
                                         ? primaryObject.queryProject()
                                         : DomainObjectProvider.invalidObject
    readonly property int primaryType: primaryObject && primaryObject.valid
                                       ? primaryObject.objectType : DatabaseManager.ObjectTypeInvalid
    readonly property int secondaryType: secondaryObject && secondaryObject.valid
                                         ? secondaryObject.objectType
                                         : DatabaseManager.ObjectTypeInvalid
    readonly property bool nodeDetailsOn: stateData !== null
                                          && (stateData.project3dActive === true
                                              || (stateData.featureFlags
                                                  && stateData.featureFlags.manholeInspection === true))
    readonly property var tabKinds: Logic.tabKinds(primaryType,
                                                   secondaryType !== DatabaseManager.ObjectTypeInvalid,
                                                   nodeDetailsOn)
    readonly property string currentKind: tabKinds[Math.max(0, form.tabBar.currentIndex)] || "primary"
    readonly property alias form: form
    readonly property alias saveCommand: saveCommand
    readonly property alias structureModel: structureModel
    readonly property alias inspectionModel: inspectionModel
    readonly property alias partsTab: partsTab
    readonly property alias connectionsTab: connectionsTab
    readonly property alias upstreamDetails: upstreamDetails
    readonly property alias downstreamDetails: downstreamDetails

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObjectEditScreen" }

    caption: {
        var text = Logic.editCaption(primaryType)
        return text ? tr.txt(text[0], text[1]) : ""
    }
    cacheable: false

    function init() {
        form.tabBar.currentIndex = 0
        form.primaryList.positionViewAtBeginning()
        form.secondaryList.positionViewAtBeginning()
    }

    function deinit() {
        structureModel.clearChanges()
        inspectionModel.clearChanges()
    }

    function showTab(kind) {
        var index = tabKinds.indexOf(kind)
        if (index >= 0)
            form.tabBar.currentIndex = index
    }

    function _present(value) { return value !== undefined && value !== null && value !== "" }

    function rememberInspectorAndVehicle() {
        Logic.rememberInspectorAndVehicle(_merivane ? _merivane.appSettings : null,
                                          [structureModel, inspectionModel],
                                          ObjectContentListModel.RoleBoundColumn)
    }

    function focusFailure(model, index) {
        Logic.focusFailure(screen, model, index)
    }

    function _nodeNamed(map) {
        return map !== undefined && map !== null && _present(map.id)
    }

    // Edits typed on a node tab count as input to discard.
    function nodeModified(kind) {
        if (tabKinds.indexOf(kind) < 0)
            return false
        var upstream = kind === "upstream"
        if (!_nodeNamed(upstream ? structureModel.upstreamNodeId : structureModel.downstreamNodeId))
            return false
        var model = (upstream ? upstreamDetails : downstreamDetails).model
        return model.dataModified === true
    }

    TemplateLoader {
        id: primaryLoader
        templateId: screen.primaryObject && screen.primaryObject.valid
                    ? screen.primaryObject.queryTemplateId() : ""
    }
    TemplateLoader {
        id: secondaryLoader
        templateId: screen.secondaryObject && screen.secondaryObject.valid
                    ? screen.secondaryObject.queryTemplateId() : ""
    }
    TemplateLoader {
        id: nodeTemplateLoader
        templateId: screen.projectObject && screen.projectObject.valid
                    ? screen.projectObject.defaultNodeTemplateId() : ""
    }
    DomainObjectDataAccessor {
        id: primaryAccessor
        dbObject: screen.primaryObject
        onDomainObjectChanged: structureModel.notifyAboutNodesReference()
    }
    DomainObjectDataAccessor { id: secondaryAccessor; dbObject: screen.secondaryObject }
    SectionContentListModel {
        id: structureModel
        templateLoader: primaryLoader
        dataAccessor: primaryAccessor
    }
    ObjectContentListModel {
        id: inspectionModel
        templateLoader: secondaryLoader
        dataAccessor: secondaryAccessor
    }
    Component.onCompleted: {
        structureModel.notifyAboutNodesReference()
        if (Object.keys(predefinedDefaults).length > 0)
            primaryAccessor.overrideValues(predefinedDefaults)
    }

    FilterMandatoryFields {
        id: filterCommand
        parentContextKey: screen.currentKind === "primary"
                          ? "ObjectEdit" + Logic.typeWord(screen.primaryType)
                          : "ObjectEdit" + Logic.typeWord(screen.secondaryType) + "_for_"
                            + Logic.typeWord(screen.primaryType)
    }
    PartAndConnectionCommands {
        id: partCommands
        partsTab: partsTab
        connectionsTab: connectionsTab
        currentKind: screen.currentKind
    }
    SaveObject {
        id: saveCommand
        executionEnabled: primaryLoader.templateStatus === 2
                          && (secondaryLoader.templateId === "" || secondaryLoader.templateStatus === 2)
        primaryObject: screen.primaryObject
        secondaryObject: screen.secondaryObject
        primaryObjectContentListModel: structureModel
        secondaryObjectContentListModel: screen.secondaryType !== DatabaseManager.ObjectTypeInvalid
                                         ? inspectionModel : null
        nodePartEditors: partsTab.nodePartEditors
        connectionItems: connectionsTab.connectionItems
        upstreamNodeObjectContentListModel: screen.tabKinds.indexOf("upstream") >= 0
                                            && screen._nodeNamed(structureModel.upstreamNodeId)
                                            ? upstreamDetails.model : null
        downstreamNodeObjectContentListModel: screen.tabKinds.indexOf("downstream") >= 0
                                              && screen._nodeNamed(structureModel.downstreamNodeId)
                                              ? downstreamDetails.model : null
        onValidationFailed: screen.focusFailure(model, index)
        onRejectEmptyFields: screen.focusFailure(model, index)
        onObjectSaved: {
            screen.rememberInspectorAndVehicle()
            screen.result = screen.primaryObject
            screen.screens.close()
        }
        onObjectSavingFailed: screen.screens.close()
    }
    Cancel {
        id: cancelCommand
        discardInputQuery: structureModel.dataModified || inspectionModel.dataModified
                           || partsTab.hasUnsavedChanges || connectionsTab.hasUnsavedChanges
                           || screen.nodeModified("upstream") || screen.nodeModified("downstream")
    }

    EditObjectCommandPanel {
        id: panel
        anchors.fill: parent
        enabled: !saveCommand.running
        filterCommand: filterCommand
        createPartCommand: partCommands.create
        deletePartCommand: partCommands.remove
        sortCommand: partCommands.sort
        acceptCommand: saveCommand
        cancelCommand: cancelCommand

        EditObjectScreenForm {
            id: form
            anchors.fill: parent
            tabBar.model: screen.tabKinds.map(function(kind) {
                return tr.txt(Logic.tabTexts[kind][0], Logic.tabTexts[kind][1])
            })
            currentKind: screen.currentKind
            primaryList.model: structureModel
            primaryList.displayOptional: !filterCommand.active
            primaryList.statusDisplay.loader: primaryLoader
            secondaryList.model: inspectionModel
            secondaryList.displayOptional: !filterCommand.active
            secondaryList.statusDisplay.loader: secondaryLoader
            showEmptyNodeBox: !screen._nodeNamed(currentKind === "upstream"
                                                 ? structureModel.upstreamNodeId
                                                 : structureModel.downstreamNodeId)
            emptyNodeText: tr.txt("TxtTabNodeDataEmptyNodesInfo",
                                  "Please fill upstream and downstream node data in structure tab")
            waiting.visible: saveCommand.running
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
        parentObjectType: screen.primaryType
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
        parentObjectType: screen.primaryType
        referenceKey: "OBJ_ToNode_REF"
    }
    NodePartsTab {
        id: partsTab
        parent: form.partsHost
        anchors.fill: parent
        projectObject: screen.projectObject
        nodeObject: screen.primaryType === DatabaseManager.ObjectTypeNode
                    ? screen.primaryObject : DomainObjectProvider.invalidObject
    }
    ConnectionsTab {
        id: connectionsTab
        parent: form.connectionsHost
        anchors.fill: parent
        projectObject: screen.projectObject
        nodeObject: partsTab.nodeObject
    }
}
