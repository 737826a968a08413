import QtQuick 2.15
import Tavrin.AppLogic.Models 1.0
import Tavrin.Database 1.0
import utils 1.0

// Creates a simple project at once: its name is the current date and time, its settings those
// of the last project; the new project becomes the active project.
CreateProject {
    id: command

    property Translator easyTr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateEasyProject"
    }
    property ProjectPropertyListModel ownModel: ProjectPropertyListModel {
        simpleProjectOnly: true
        Component.onCompleted: getLastProjectSettings()
    }

    projectPropertyListModel: ownModel
    text: ""

    function setRow(row, value) {
        var model = projectPropertyListModel
        return model.setData(model.index(row, 0), value, ProjectPropertyListModel.RoleInputValue)
    }

    function run() {
        setRow(ProjectPropertyListModelPrivate.PropertyIndexProjectName,
               Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss"))
        setRow(ProjectPropertyListModelPrivate.PropertyIndexProjectType, "PRO")
        var model = projectPropertyListModel
        model.validateModel()
        if (model.hasValidationErrors) {
            messageBox.info(validationText(model.queryValidationResults()),
                            easyTr.msg("ValidationFailedTitle", "Data validation failed"),
                            function() { command.running = false })
            return
        }
        create(model)
    }

    onProjectCreated: {
        stateData.activeProject = project
        stateData.activeJob = project.getChildObject(Database.ObjectTypeJob, 0)
        projectPropertyListModel.setLastProjectSettings()
        metaModels.templateId = project.queryTemplateId()
        running = false
    }
    onProjectCreationFailed: running = false
}
