import QtQuick 2.15
import QtTest 1.2
import "../fakes"
import commandobjects 1.0
import screens.screens 1.0

// What the project data screen writes when the operator leaves it as it was: the project's
// stored template stays.
TestCase {
    id: testCase
    name: "ProjectForms"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    MessageBusBoxes { id: boxes }
    Component { id: openCreationComponent; OpenProjectCreationScreen { } }
    Component { id: loadComponent; LoadProject { } }
    Component { id: openDataComponent; OpenProjectDataScreen { } }
    Component { id: closeComponent; CloseProject { } }

    Item { id: stage; width: 1280; height: 800 }
    ScreenBase { id: home; _key: "Home"; parent: stage; anchors.fill: parent }
    PageStack { id: stack; anchors.fill: parent; parent: stage }

    readonly property var stateData: merivane.appStateData

    function initTestCase() {
        MessageBox.init(boxes, boxes)
        screenManager.init(stack)
        stack.push(home)
    }

    function init() { boxes.reset() }

    function cleanup() {
        while (stack.depth > 1)
            screenManager.close(true)
        if (stateData.activeProject.valid)
            closeProject()
    }

    function top() { return stack.top() }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function tap(name) {
        var item = find(top(), name)
        verify(item, "no " + name + " on " + top()._key)
        verify(item.enabled, name + " is disabled")
        mouseClick(item)
    }

    function screenshot(name) {
        waitForRendering(stage)
        var saved = false
        stage.grabToImage(function(result) {
            saved = result.saveToFile(screenshotDir + "/" + name + ".png")
        })
        tryVerify(function() { return saved }, 5000)
    }

    function closeProject() {
        var close = createTemporaryObject(closeComponent, testCase)
        tryVerify(function() { return close.executionEnabled }, 10000)
        close.execute()
        tryVerify(function() { return !close.running && !stateData.activeProject.valid }, 10000)
    }

    // A catalogue project of country D, created on the creation screen and closed again; its
    // database file.
    function createProject(name) {
        files.remove(projectsRoot + name)
        createTemporaryObject(openCreationComponent, testCase).execute()
        var creation = top()
        compare(creation._key, "ProjectManagment::ProjectCreationScreen")
        creation.propertyModel.setData(creation.propertyModel.index(0, 0), name, 0x0100 + 3)
        creation.propertyModel.setCountry("D")
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        var database = stateData.activeProject.queryProjectPath() + "DB/" + name + ".db3"
        compare(files.query(database, "SELECT JOB_DefSectionTpl_REF FROM JOB"), "T-d-sec")
        return database
    }

    function test_storedTemplateKept_data() {
        var noJobChoice = "UPDATE JOB SET JOB_DefStandard = NULL, JOB_DefSectionCat_REF = NULL, "
                + "JOB_DefLateralCat_REF = NULL, JOB_DefNodeCat_REF = NULL, "
                + "JOB_DefSectionTpl_REF = NULL, JOB_DefLateralTpl_REF = NULL, "
                + "JOB_DefNodeTpl_REF = NULL;"
        return [
            { tag: "no country, the job names no template",
              sql: "UPDATE PROJECT SET PRJ_Country = NULL, PRJ_Language = NULL, "
                   + "PRJ_DefTemplate_REF = 'T-nl';" + noJobChoice,
              expected: "T-nl|" },
            { tag: "a country, the job names no template",
              sql: "UPDATE PROJECT SET PRJ_DefTemplate_REF = 'T-nl';" + noJobChoice,
              expected: "T-nl|" }
        ]
    }

    // Loaded and continued, then its data shown from the menu and accepted with OK. (Country,
    // catalogs and templates of a stored project are not offered for change there.)
    function test_storedTemplateKept(data) {
        var database = createProject("Kept")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, data.sql))

        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)

        var dataCommand = createTemporaryObject(openDataComponent, testCase)
        dataCommand.execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        screenshot("forms-project-data")
        tap("acceptButton")
        tryVerify(function() { return !dataCommand.running }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        compare(files.query(database, "SELECT PRJ_DefTemplate_REF || '|' || "
                            + "IFNULL(JOB_DefSectionTpl_REF, '') FROM PROJECT, JOB"), data.expected)
        closeProject()
        verify(files.remove(path))
    }
}
