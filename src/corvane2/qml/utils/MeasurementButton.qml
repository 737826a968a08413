import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Shared 1.0
import screens.screens 1.0
import "MeasurementLinks.js" as Links

// The link button beside a form row: a diameter measurement for the pipe's size, the node
// selection in the 3D view for a pipe's node references, the geo position tool for the address
// fields. The row hands in its column, its value and its list model; results go back into the
// rows through that model.
ListItemButton {
    id: button

    property string boundColumn
    property string viewName
    // The row's list model, its value and reference id, its editor and its autocompletion.
    property var listModel: null
    property var currentValue
    property var referenceId
    property var inputDelegate: null
    property var showAutocompleteFun: null
    // The last node selection's result for this column.
    property var nodeSelectionResult

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var stateData: typeof merivane !== "undefined" && merivane ? merivane.appStateData
                                                                        : null
    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var globals: Globals
    property var lastAddress: AppSettingsLastAddress
    // The 3D window the node and address links open; tests hand in theirs.
    property var window3dItem: typeof window3d !== "undefined" ? window3d : null

    readonly property string kind: Links.kindOf(boundColumn)
    readonly property bool projectShownIn3d: stateData !== null && stateData !== undefined
                                             && stateData.activeProject !== undefined
                                             && stateData.activeProject.valid === true
                                             && stateData.project3dActive === true
    property bool _waitingForDiameter: false

    // Roles of the content models.
    readonly property int roleInputValue: 262
    readonly property int roleReferenceId: 267
    readonly property int roleBoundColumn: 268
    readonly property int roleNameValue: 270

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.MeasurementButton" }

    visibilityCondition: kind === "diameter" ? Links.diameterShown(viewName)
                                             : kind !== "" && projectShownIn3d
    icon: {
        if (typeof design === "undefined" || kind === "")
            return ""
        var set = kind === "diameter" ? design.icons.measurementLink : design.icons.geoPositionLink
        return enabled ? set.enabled : set.disabled
    }
    onClickedAction: function() { button.run() }

    function run() {
        if (kind === "diameter")
            return getDiameter()
        if (kind === "node")
            return getNodeAndCheckName()
        if (kind === "address")
            return getAddress()
        return false
    }

    function _modelValue(column, role) {
        if (!listModel || typeof listModel.getValueByRoleValue !== "function")
            return undefined
        return listModel.getValueByRoleValue(roleBoundColumn, column, role)
    }
    function _text(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    function _setColumn(column, value) {
        if (!listModel || typeof listModel.seekAndSet !== "function")
            return false
        return listModel.seekAndSet(roleBoundColumn, column, roleInputValue, value)
    }

    // The row's own input value, written through the list model.
    function setCurrentInputValue(value) {
        return _setColumn(boundColumn, value)
    }

    function _show(key, parameters) {
        if (screens && screens.show(key, parameters))
            return true
        MessageBox.error(tr.msg("MsgLinkScreenNotOpened", "The screen could not be opened."),
                         tr.msg("CapLinkScreenNotOpened", "Screen not opened"), null)
        return false
    }

    function getDiameter() {
        _waitingForDiameter = true
        globals.currentMeasurementViewName = viewName
        if (velk && velk.measurement3PointsLaser)
            velk.measurement3PointsLaser.isAuto3pointsCenterElevator = false
        var shown = _show("Measurement::Diameter3PointsLaserScreen", { freeMeasurement: false })
        if (!shown) {
            _waitingForDiameter = false
            globals.currentMeasurementViewName = undefined
        }
        return shown
    }
    function takeMeasurement(value) {
        if (!_waitingForDiameter || globals.currentMeasurementViewName !== viewName)
            return false
        _waitingForDiameter = false
        globals.currentMeasurementViewName = undefined
        if (inputDelegate && typeof inputDelegate.validateAndSet === "function")
            inputDelegate.validateAndSet(value)
        else
            setCurrentInputValue(value)
        return true
    }

    // The 3D scene is made the first time the home screen's 3D page shows; made anywhere else
    // it could stop the program. Until then the operator is told where to find it.
    function _sceneShown() {
        var window = window3dItem
        if (!window || window.scene3d)
            return true
        MessageBox.info(tr.msg("MsgShow3dViewFirst",
                               "The 3D view is not ready yet. Please show the 3D page of the home screen once, then try again."),
                        tr.msg("CapShow3dViewFirst", "3D view"), null)
        return false
    }

    function getNodeAndCheckName() {
        if (!_sceneShown())
            return false
        var empty = currentValue === undefined || currentValue === null || currentValue === ""
        if (empty && typeof showAutocompleteFun === "function") {
            showAutocompleteFun(function() { button.getNode() })
            return true
        }
        return getNode()
    }

    function _nodeRecord(id, name, wkt, anyPlaced, type) {
        var text = _text(wkt)
        return {
            id: _text(id),
            name: _text(name),
            wkt: text,
            anyNodePlaced: anyPlaced,
            nodeType: type,
            hasPosition: function() { return Links.wktHasPosition(text) },
            alt: function() { return Links.wktAltitude(text) }
        }
    }
    function _primaryPipeId() {
        var accessor = listModel ? listModel.dataAccessor : null
        var object = accessor ? accessor.dbObject : undefined
        if (!object || !object.valid)
            return ""
        if (object.objectType !== DatabaseManager.ObjectTypeSection
                && object.objectType !== DatabaseManager.ObjectTypeLateral)
            return ""
        return object.id()
    }
    function _otherRowColumn(otherColumn) {
        var plain = _modelValue(otherColumn, roleBoundColumn)
        if (plain !== undefined && plain !== null && plain !== "")
            return otherColumn
        return otherColumn + ".OBJ_AssetNumber"
    }

    function getNode() {
        var target = Links.targetNodeColumn(boundColumn)
        var other = target === "OBJ_FromNode_REF" ? "OBJ_ToNode_REF" : "OBJ_FromNode_REF"
        var upstream = target === "OBJ_FromNode_REF"
        var targetWkt = listModel && typeof listModel.getSectionNodePositionShapeWKT === "function"
                ? _text(listModel.getSectionNodePositionShapeWKT(target)) : ""
        var otherWkt = listModel && typeof listModel.getSectionNodePositionShapeWKT === "function"
                ? _text(listModel.getSectionNodePositionShapeWKT(other)) : ""
        var anyPlaced = Links.wktHasPosition(targetWkt) || Links.wktHasPosition(otherWkt)
        var model = listModel || {}
        var targetName = _text(upstream ? model.upstreamNodeName : model.downstreamNodeName)
        var otherName = _text(upstream ? model.downstreamNodeName : model.upstreamNodeName)
        var otherColumn = _otherRowColumn(other)
        var otherRowName = _text(_modelValue(otherColumn, roleNameValue))
        var first = _nodeRecord(referenceId, targetName === "" ? "?" : targetName, targetWkt,
                                anyPlaced, upstream ? model.upstreamNodeType : model.downstreamNodeType)
        var second = _nodeRecord(_modelValue(otherColumn, roleReferenceId),
                                 otherRowName !== "" ? otherRowName : otherName, otherWkt,
                                 anyPlaced, upstream ? model.downstreamNodeType : model.upstreamNodeType)
        var column = boundColumn
        return _show("View3d::NodeSelectionScreen", {
            boundColumn: column,
            resultDataset: false,
            activePipeId: _primaryPipeId(),
            firstNodeProperties: first,
            secondNodeProperties: second,
            screenCallback: function(result) { button.takeNodeSelection(target, result) }
        })
    }
    function takeNodeSelection(target, result) {
        if (!result)
            return
        if (result.nodeRef && result.isNew !== true)
            setCurrentInputValue(result.nodeRef)
        if (result.nodeWkt && listModel
                && typeof listModel.setSectionNodePositionShapeWKT === "function")
            listModel.setSectionNodePositionShapeWKT(target, result.nodeWkt)
        nodeSelectionResult = result
    }

    function getAddress() {
        if (!_sceneShown())
            return false
        var street = _text(_modelValue("OBJ_Street", roleInputValue))
        var city = _text(_modelValue("OBJ_City", roleInputValue))
        var country = _text(_modelValue("OBJ_Country", roleInputValue))
        if (lastAddress) {
            lastAddress.saveLastAddressPosition(street, city, country)
            lastAddress.resetLatAndLongIfNeeded(street, city)
        }
        var position = lastAddress ? lastAddress.loadLatAndLongPosition() : []
        var initial = Links.initialAddress(street, city, country)
        return _show("View3d::GeoPosTool", {
            caption: tr.txt("TxtGeoPosToolCaption", "Geo Position Tool"),
            inputMethodHints: Qt.ImhDigitsOnly,
            initialAddress: initial,
            latLongPosition: position,
            screenCallback: function(result) { button.takeAddress(result) }
        })
    }
    function takeAddress(result) {
        if (!result)
            return
        var street = Links.firstBreakToComma(result.OBJ_Street)
        var city = Links.firstBreakToComma(result.OBJ_City)
        var country = Links.firstBreakToComma(result.OBJ_Country)
        _setColumn("OBJ_Street", street)
        _setColumn("OBJ_City", city)
        _setColumn("OBJ_Country", country)
        if (lastAddress) {
            lastAddress.saveLastAddressPosition(street, city, country)
            lastAddress.saveLatAndLongPosition(street, city, _text(result.latitude),
                                               _text(result.longitude))
        }
    }

    Connections {
        target: button.globals
        ignoreUnknownSignals: true
        function onMeasurementValueChanged() { button.takeMeasurement(button.globals.measurementValue) }
    }
}
