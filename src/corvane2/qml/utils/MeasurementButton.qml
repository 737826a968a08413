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

    // The node and address links need the 3D scene with the network read. The window makes it
    // on demand where it can draw; the screen opens once the scene is complete.
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    property int sceneTimeoutMs: 30000
    property var _afterScene: null
    property double _sceneDeadline: 0

    function _sceneReady(window) {
        return !!window.scene3d && window.scene3d.completionSent === true
    }
    function _sceneNotStarted() {
        MessageBox.error(tr.msg("MsgSceneNotStarted", "The 3D view could not be started."),
                         tr.msg("CapSceneNotStarted", "3D view"), null)
        return false
    }
    function _withScene(then) {
        var window = window3dItem
        if (!window || _sceneReady(window))
            return then()
        if (_afterScene)
            return true
        if (typeof window.makeScene !== "function")
            return _sceneNotStarted()
        _afterScene = then
        _sceneDeadline = Date.now() + sceneTimeoutMs
        if (waitingBox) {
            waitingBox.textTitle = tr.txt("TxtStarting3dView", "Starting the 3D view ...")
            waitingBox.visible = true
        }
        window.makeScene()
        sceneWait.start()
        return true
    }
    function _sceneWaitStep() {
        var window = window3dItem
        var ready = !!window && _sceneReady(window)
        if (!ready && Date.now() < _sceneDeadline)
            return
        sceneWait.stop()
        if (waitingBox)
            waitingBox.visible = false
        var then = _afterScene
        _afterScene = null
        if (ready)
            then()
        else
            _sceneNotStarted()
    }
    Timer {
        id: sceneWait
        interval: 50
        repeat: true
        onTriggered: button._sceneWaitStep()
    }
    // A row that goes while its scene is being made leaves no waiting box behind.
    Component.onDestruction: {
        if (_afterScene && waitingBox)
            waitingBox.visible = false
    }

    function getNodeAndCheckName() {
        return _withScene(_askNodeAndShow)
    }
    function _askNodeAndShow() {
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
        return _withScene(_showAddress)
    }
    function _showAddress() {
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
