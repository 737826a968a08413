import QtQuick 2.15
import utils 1.0

// Loads the project that was worked on last, as LoadProject does.
LoadProject {
    id: command

    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true
    readonly property string _lastPath: stateData ? stateData.lastProjectPath : ""

    property Translator continueTr: Translator {
        translationClassName: "Tavrin.Merivane.App.ContinueLastProjectCommand"
    }

    text: continueTr.txt("TxtCommandContinueLastProject", "Continue Last Project")
    icon: typeof design !== "undefined" ? design.icons.continueProject : null
    projectPath: _lastPath
    repairErrorCaption: text
    emitsProjectLoaded: false
    available: !_projectActive
    executionEnabled: _lastPath !== "" && !_projectActive
}
