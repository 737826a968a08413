import QtQuick 2.15
import commandobjects 1.0

// Opens the triangulation tool: remembers the selected entity's position and flags and puts them
// back when the result asks for it; without a selection the final position is handed on.
CommandBase {
    id: command

    property var access: Window3dAccess { }
    // Called with the final position when nothing was selected.
    property var triangulationResult: null
    // The tool places the selected node, or the node being created; without either its result
    // would go nowhere.
    readonly property bool _selection: access.sceneRoot !== null
                                       && !!access.sceneRoot.selectedRenderable
    executionEnabled: _selection || !!triangulationResult
    property var _entity: null
    property var _position: null
    property int _flags: 0

    function run() {
        var selected = access.selected()
        _entity = selected ? selected : null
        _position = selected ? access.copy(selected.position) : null
        _flags = selected ? selected.transformFlags : 0
        screenManager.show("View3d::NodeTriangulationScreen", {
            screenCallback: function(result) { command.finished(result) }
        })
        running = false
    }
    function finished(result) {
        if (!result)
            return
        if (result.restorePosition && _entity) {
            _entity.position = _position
            _entity.transformFlags = _flags
        } else if (!_entity && result.finalPosition && triangulationResult) {
            triangulationResult(result.finalPosition)
        }
        _entity = null
    }
}
