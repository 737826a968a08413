import QtQuick 2.15
import "../../utils"

// The openers of the structure tools for the selected entity: XY positioning and elevation of a
// node, connection or pipe, direction and inclination of a pipe, and the triangulation tool.
QtObject {
    id: commands

    property bool enabled: true
    // Gets the triangulation's final position when nothing was selected.
    property var triangulationResult: null

    function _isStructure(entity) {
        return entity.type === "node" || entity.type === "connection" || entity.type === "section"
    }
    function _isPipe(entity) {
        return entity.type === "section"
    }

    readonly property OpenStructureManipulationToolsCommand nodeCoordinates:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            text: tr.txt("ObjectCoordinatesToolButton", "XY Positioning")
            icon: typeof design !== "undefined" ? design.icons.buttonNodeXYPositionToolEdit : null
            toolScreenKey: "View3d::NodeCoordinatesScreen"
            initialState: "nodeCoordinates"
            renderableAcceptanceDetailedCondition: commands._isStructure
        }
    readonly property OpenStructureManipulationToolsCommand nodeElevation:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            text: tr.txt("ObjectElevationToolButtonPart", "Elevation")
            icon: typeof design !== "undefined" ? design.icons.buttonNodeElevationToolEdit : null
            toolScreenKey: "View3d::NodeCoordinatesScreen"
            initialState: "objectElevation"
            renderableAcceptanceDetailedCondition: commands._isStructure
        }
    readonly property OpenStructureManipulationToolsCommand pipeDirection:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            available: executionEnabled
            text: tr.txt("PipeDirectionButton", "Pipe\ndirection")
            icon: typeof design !== "undefined" ? design.icons.buttonPipeRotationDownstreamNode
                                                : null
            toolScreenKey: "View3d::StartPipeRotationScreen"
            startAsNorthDirection: true
            renderableAcceptanceDetailedCondition: commands._isPipe
        }
    readonly property OpenStructureManipulationToolsCommand pipeInclination:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            available: executionEnabled
            text: tr.txt("PipeInclinationButton", "Pipe\ninclination")
            icon: typeof design !== "undefined" ? design.icons.buttonPipeInclinationDownstreamNode
                                                : null
            toolScreenKey: "View3d::StartPipeRotationScreen"
            startAsNorthDirection: false
            renderableAcceptanceDetailedCondition: commands._isPipe
        }
    readonly property OpenTriangulationToolCommand triangulation: OpenTriangulationToolCommand {
        enabled: commands.enabled
        text: tr.txt("TriangulationToolButton", "Triangulation\ntTool")
        icon: typeof design !== "undefined" ? design.icons.button3DTriangulationTool : null
        triangulationResult: commands.triangulationResult
    }

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.Essential3DCommands"
    }
}
