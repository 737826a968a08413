import QtQuick 2.15
import QtTest 1.2
import Tavrin.FileLoaders 1.0
import "../fakes"
import "qrc:/qml/screens/projectoverviewbase"
import commandobjects 1.0
import screens.screens 1.0

// What the project data screen and the overview's object forms write, and ask, when the
// operator leaves them as they were: the project's stored template stays unless another choice
// is made, and a form whose template filled in values leaves without asking to discard input.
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
    Component { id: openObjectComponent; OpenObjectCreationScreen { } }
    Component { id: editComponent; EditObject { } }
    Component { id: loaderComponent; TemplateLoader { } }
    Component { id: nodeDetailsComponent; NodeDetails { width: 600; height: 400 } }

    Item { id: stage; width: 1280; height: 800 }
    ScreenBase { id: home; _key: "Home"; parent: stage; anchors.fill: parent }
    PageStack { id: stack; anchors.fill: parent; parent: stage }

    readonly property var stateData: merivane.appStateData
    readonly property int sectionType: 3
    readonly property int nodeType: 7

    function initTestCase() {
        MessageBox.init(boxes, boxes)
        screenManager.init(stack)
        stack.push(home)
    }

    function init() { boxes.reset() }

    function cleanup() {
        stage.height = 800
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

    // The row of the form whose caption is the given text.
    function rowOf(item, caption) {
        if (!item)
            return null
        if (item.captionText === caption && item.inputDelegate)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = rowOf(item.children[i], caption)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return rowOf(item.contentItem, caption)
        return null
    }

    // The fixture's catalogs lack 3D support, so a 3D project is offered no standard: its data
    // screen names the stored standard as the catalogs do, and leaves it stored as it was.
    function test_standardShownByName_data() {
        return [
            { tag: "catalogue project", type: "TVI" },
            { tag: "3D project", type: "PRO3D" }
        ]
    }
    function test_standardShownByName(data) {
        var database = createProject("Named")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "UPDATE PROJECT SET PRJ_Type = '" + data.type + "';"
                          + "UPDATE JOB SET JOB_DefStandard = NULL, "
                          + "JOB_DefSectionCat_REF = 'cat-d-sec';"))
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        waitForRendering(top())
        screenshot("forms-standard-" + data.type)
        var row = rowOf(top(), "Standard")
        verify(row, "no standard row")
        compare(row.inputDelegate.inputValue, "DWA~M149")
        compare(row.inputDelegate.editorKind, "list")
        compare(row.inputDelegate.editor.text, "DWA-M 149")
        boxes.reset()
        tap("cancelButton")
        if (boxes.open.length)
            boxes.confirm()
        tryVerify(function() { return top()._key !== "ProjectManagment::ProjectEditScreen" }, 10000)
        compare(files.query(database, "SELECT IFNULL(JOB_DefStandard, 'none') FROM JOB"), "none")
        verify(files.remove(path))
    }

    function leaveUntouched(form) {
        boxes.reset()
        tap("cancelButton")
        var asked = boxes.shown.length ? boxes.shown[0].text : ""
        if (boxes.open.length)
            boxes.confirm()
        compare(asked, "")
        tryVerify(function() { return top() !== form }, 5000)
    }

    // The section template fills in a street, a size and a length, the inspection's a start time
    // of now (stored to the millisecond) and a flag; the empty end time gets the present time
    // when its field is shown.
    function test_untouchedFormsAskNothing() {
        var database = createProject("Untouched")
        var project = stateData.activeProject
        // The project's own data, shown from the menu.
        createTemporaryObject(openDataComponent, testCase).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        waitForRendering(top())
        leaveUntouched(top())

        var open = createTemporaryObject(openObjectComponent, testCase,
                                         { projectObject: project, parentObject: project,
                                           newObjectType: sectionType })
        open.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::CreateObjectScreen" }, 10000)
        var form = top()
        tryVerify(function() { return form.inspectionModel.rowCount() === 4 }, 10000)
        form.form.tabBar.currentIndex = 1
        waitForRendering(form)
        verify(!form.structureModel.dataModified && !form.inspectionModel.dataModified)
        leaveUntouched(form)

        open.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::CreateObjectScreen" }, 10000)
        form = top()
        tryVerify(function() { return form.structureModel.rowCount() === 4 }, 10000)
        form.structureModel.setData(form.structureModel.index(0, 0), "S1", 262)
        tap("okButton")
        // The name's check is read off the screens' thread: the first press ends with its answer.
        tryVerify(function() {
            var ok = find(top(), "okButton")
            return top() !== form || (ok && ok.enabled)
        }, 10000)
        if (top() === form)
            tap("okButton")
        tryVerify(function() { return top() !== form }, 10000)
        compare(files.query(database, "SELECT s.OBJ_Street || '|' || (i.INS_StartTime LIKE '%.%') "
                            + "|| '|' || (i.INS_EndTime <> '') FROM SECTION s JOIN SECINSP i "
                            + "ON i.INS_Section_FK = s.OBJ_PK"), "Harbour Road|1|1")

        var edit = createTemporaryObject(editComponent, testCase,
                                         { dbObject: project.getChildObject(sectionType, 0) })
        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        form = top()
        tryVerify(function() { return form.inspectionModel.rowCount() === 4 }, 10000)
        form.form.tabBar.currentIndex = 1
        waitForRendering(form)
        screenshot("forms-edit-inspection")
        verify(!form.structureModel.dataModified, "the section counts as changed")
        verify(!form.inspectionModel.dataModified, "the inspection counts as changed")
        leaveUntouched(form)
        // An edit of the operator's still asks.
        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        form = top()
        tryVerify(function() { return form.structureModel.rowCount() === 4 }, 10000)
        form.structureModel.setData(form.structureModel.index(1, 0), "Quay", 262)
        boxes.reset()
        tap("cancelButton")
        compare(boxes.shown.length, 1)
        compare(boxes.confirm().text, "Are you sure that you want to discard your input?")
        tryVerify(function() { return top() !== form }, 5000)
    }

    // A key format that older settings still hold composes no name: the operator is told and
    // no section is stored.
    function test_emptyComposedNameIsRefused() {
        var database = createProject("EmptyName")
        var project = stateData.activeProject
        merivane.appSettings.sectionDefaultKeyFormat = "{}"
        var open = createTemporaryObject(openObjectComponent, testCase,
                                         { projectObject: project, parentObject: project,
                                           newObjectType: sectionType })
        open.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::CreateObjectScreen" }, 10000)
        var form = top()
        tryVerify(function() { return form.structureModel.rowCount() === 4 }, 10000)
        form.structureModel.setData(form.structureModel.index(0, 0), "", 262)
        // Empty fields are the operator's to accept, the inspection's form follows the
        // section's; then the database refuses the empty name.
        var errors = function() {
            return boxes.shown.filter(function(box) { return box.kind === "error" })
        }
        for (var step = 0; step < 4 && errors().length === 0; ++step) {
            if (boxes.open.length > 0 && boxes.open[0].kind === "question")
                boxes.confirm()
            else
                tap("okButton")
            // A box, or the next form without one.
            for (var t = 0; t < 40 && boxes.open.length === 0 && errors().length === 0; ++t)
                wait(50)
        }
        compare(errors().length, 1)
        compare(errors()[0].text,
                "The name is empty: the name format gives no text for this object. Please enter a name.")
        boxes.answer(MessageBox.Action.NoResult)
        compare(files.query(database, "SELECT count(*) FROM SECTION"), "0")
    }

    // A project of another type, stored and loaded again: its data screen as the load opens it.
    function loadAs(name, type) {
        var database = createProject(name)
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "UPDATE PROJECT SET PRJ_Type = '" + type + "';"))
        boxes.reset()
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        return top()
    }

    // A Glenmar project's summary, investigation reason and remark rows each get the memo
    // button; each memo writes its own row, within the row's length, and
    // is stored with the project.
    function test_glenmarMemoRows() {
        var database = createProject("MemoRows")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "UPDATE JOB SET JOB_DefNodeCat_REF = "
                          + "'4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e';"))
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        createTemporaryObject(openDataComponent, testCase).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        var screen = top()
        verify(screen.participantEditMode)
        waitForRendering(screen)
        var list = screen.list
        var proxy = list.model
        var memoRows = []
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            if (find(list.itemAtIndex(i), "memoEditButton"))
                memoRows.push(proxy.mapToSource(proxy.index(i, 0)).row)
        }
        // Summary 11, investigation reason 12, remark 14.
        compare(memoRows, [11, 12, 14])
        for (var row of memoRows) {
            var shown = proxy.mapFromSource(screen.propertyModel.index(row, 0)).row
            list.positionViewAtIndex(shown, ListView.Contain)
            waitForRendering(screen)
            var item = list.itemAtIndex(shown)
            mouseClick(find(item, "memoEditButton"))
            var memo = top()
            compare(memo._key, "Input::MemoInputScreen")
            compare(memo.caption, item.captionText)
            compare(memo.maxCharacters, 500)
            memo.area.text = "Memo of row " + row
            mouseClick(find(memo, "okButton"))
            compare(top(), screen)
        }
        for (row of memoRows)
            compare(screen.propertyModel.data(screen.propertyModel.index(row, 0), 0x0100 + 3),
                    "Memo of row " + row)
        tap("acceptButton")
        tryVerify(function() { return top() !== screen }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        var stored = { PRJ_Summary: 11, PRJ_Study: 12, PRJ_Memo: 14 }
        for (var column in stored) {
            var text = String(files.query(database, "SELECT " + column + " FROM PROJECT"))
            verify(text.indexOf("Memo of row " + stored[column]) >= 0, column + ": " + text)
        }
    }

    // A 3D project on a unit without 3D opens with saving disabled, and asks nothing.
    function test_threeDProjectWithoutThreeDCannotBeSaved() {
        var screen = loadAs("ThreeD", "PRO3D")
        verify(typeof is3dEnabled === "undefined" || !is3dEnabled)
        wait(200)
        compare(boxes.shown.length, 0)
        verify(screen.propertyModel.is3dproject())
        verify(!screen.saveCommand.executionEnabled)
        tap("cancelButton")
        tryVerify(function() { return top() !== screen }, 5000)
    }

    // A project from the desktop program asks whether 3D inspection is wanted; No keeps it off
    // and saving possible.
    function test_desktopProjectAsksForThreeD() {
        var screen = loadAs("Desktop", "PUB")
        tryVerify(function() { return boxes.open.length > 0 }, 5000)
        compare(boxes.shown[0].kind, "question")
        compare(boxes.shown[0].text, "Would you like to enable 3D inspection?")
        compare(boxes.shown[0].caption, "Loading external project")
        boxes.answer(MessageBox.Action.No)
        verify(!screen.propertyModel.is3dproject())
        verify(screen.saveCommand.executionEnabled)
        tap("cancelButton")
        if (boxes.open.length)
            boxes.confirm()
        tryVerify(function() { return top() !== screen }, 5000)
    }

    // The database refuses the section: the operator is told, and the form stays with what was
    // typed, so that OK after the cause is gone stores it.
    function test_failedCreationKeepsTheForm() {
        var database = createProject("Refused")
        var project = stateData.activeProject
        verify(files.exec(database, "CREATE TRIGGER refuse_sections BEFORE INSERT ON SECTION "
                          + "BEGIN SELECT RAISE(ABORT, 'refused'); END;"))
        var open = createTemporaryObject(openObjectComponent, testCase,
                                         { projectObject: project, parentObject: project,
                                           newObjectType: sectionType })
        open.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::CreateObjectScreen" }, 10000)
        var form = top()
        tryVerify(function() { return form.structureModel.rowCount() === 4 }, 10000)
        form.structureModel.setData(form.structureModel.index(0, 0), "S7", 262)
        form.structureModel.setData(form.structureModel.index(1, 0), "Quay", 262)
        var errors = function() {
            return boxes.shown.filter(function(box) { return box.kind === "error" })
        }
        boxes.reset()
        for (var step = 0; step < 4 && errors().length === 0; ++step) {
            if (boxes.open.length > 0 && boxes.open[0].kind === "question")
                boxes.confirm()
            else
                tap("okButton")
            for (var t = 0; t < 40 && boxes.open.length === 0 && errors().length === 0; ++t)
                wait(50)
        }
        compare(errors().length, 1)
        boxes.confirm()
        wait(200)
        compare(top(), form)
        compare(form.structureModel.getValueByRoleValue(268, "OBJ_Key"), "S7")
        compare(form.structureModel.data(form.structureModel.index(1, 0), 262), "Quay")
        compare(files.query(database, "SELECT count(*) FROM SECTION"), "0")

        verify(files.exec(database, "DROP TRIGGER refuse_sections;"))
        boxes.reset()
        for (step = 0; step < 4 && top() === form; ++step) {
            if (boxes.open.length > 0 && boxes.open[0].kind === "question")
                boxes.confirm()
            else
                tap("okButton")
            for (t = 0; t < 40 && boxes.open.length === 0 && top() === form; ++t)
                wait(50)
        }
        tryVerify(function() { return top() !== form }, 10000)
        compare(errors().length, 0)
        compare(files.query(database, "SELECT OBJ_Key || '|' || OBJ_Street FROM SECTION"), "S7|Quay")
    }

    // A pipe's node data panel follows the node reference map it is given: the stored node as
    // stored, a new one as its template's fields with the key typed on the pipe's form, also
    // the first time a new node follows an empty or a stored reference.
    function test_nodeDetailsFollowTheMap() {
        var database = createProject("Nodes")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                          + "OBJ_Key, OBJ_SortOrder) VALUES ('n-stored', (SELECT PRJ_PK FROM "
                          + "PROJECT), 'NOD', 'M7', 1);"))
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        var project = stateData.activeProject
        var loader = createTemporaryObject(loaderComponent, testCase,
                                           { templateId: project.defaultNodeTemplateId() })
        var details = createTemporaryObject(nodeDetailsComponent, stage,
                                            { project: project, templateLoader: loader,
                                              parentObjectType: sectionType })
        var key = function() { return details.model.getValueByRoleValue(268, "OBJ_Key") }
        // A key typed while the node template still loads is kept when it is ready.
        details.nodeId = { isNew: true, id: "", OBJ_Key: "M11" }
        tryCompare(loader, "templateStatus", TemplateLoader.TemplateStatusReady, 10000)
        tryVerify(function() { return key() === "M11" }, 5000, "key " + key())
        var maps = [
            { map: {}, key: undefined },
            { map: { isNew: true, id: "", OBJ_Key: "M12" }, key: "M12" },
            { map: { isNew: true, id: "", OBJ_Key: "M13" }, key: "M13" },
            { map: { isNew: false, id: "n-stored", OBJ_Key: "M7" }, key: "M7" },
            { map: { isNew: true, id: "", OBJ_Key: "M14" }, key: "M14" }
        ]
        for (var i = 0; i < maps.length; ++i) {
            details.nodeId = maps[i].map
            if (maps[i].key === undefined) {
                compare(details.isNewNode, false)
                continue
            }
            tryVerify(function() { return details.model.rowCount() > 0 }, 5000,
                      "no node fields after " + JSON.stringify(maps[i].map))
            tryVerify(function() { return key() === maps[i].key }, 5000,
                      "key " + key() + " after " + JSON.stringify(maps[i].map))
            compare(details.isNewNode, maps[i].map.isNew)
        }
        closeProject()
        verify(files.remove(path))
    }

    // A project whose node catalogue is the manhole one shows a pipe's node data. A pipe end
    // that names a stored node shows that node's fields on the creation screen and hands them
    // to the creation; an edit there, or on the editing screen's node tab, is input that Cancel
    // asks about. The filter on a node tab is the node's, and the panel keeps its six places.
    function test_pipeNodeTabs() {
        var database = createProject("NodeTabs")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                          + "OBJ_Key, OBJ_SortOrder) VALUES ('n-stored', (SELECT PRJ_PK FROM "
                          + "PROJECT), 'NOD', 'M7', 1);"
                          + "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                          + "OBJ_FromNode_REF, OBJ_SortOrder) VALUES ('s-stored', (SELECT PRJ_PK "
                          + "FROM PROJECT), 'SEC', 'S1', 'n-stored', 1);"
                          + "UPDATE JOB SET JOB_DefNodeCat_REF = "
                          + "'4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e';"))
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        var project = stateData.activeProject
        // The flag follows the application state's active project, which may change after the
        // bridge's handle already reads as valid.
        tryVerify(function() { return stateData.featureFlags.manholeInspection }, 10000)

        var open = createTemporaryObject(openObjectComponent, testCase,
                                         { projectObject: project, parentObject: project,
                                           newObjectType: sectionType })
        open.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::CreateObjectScreen" }, 10000)
        var form = top()
        compare(form.tabKinds, ["primary", "secondary", "upstream", "downstream"])
        tryVerify(function() { return form.structureModel.rowCount() === 4 }, 10000)
        for (var place of ["filterButton", "emptyLeft5", "emptyLeft6", "emptyRight1", "okButton",
                           "emptyRight3", "emptyRight4", "cancelButton"])
            verify(find(form, place), "no " + place)
        // Outside the parts and connections tabs the hidden part commands keep their places.
        var filterButton = find(form, "filterButton")
        compare(find(form, "emptyLeft5").mapToItem(filterButton, 0, 0).y, 4 * filterButton.height)
        compare(find(form, "emptyLeft6").mapToItem(filterButton, 0, 0).y, 5 * filterButton.height)
        form.showTab("upstream")
        compare(find(form, "filterButton").commandObject.parentContextKey,
                "ObjectCreationNode_for_Section")
        form.showTab("secondary")
        compare(find(form, "filterButton").commandObject.parentContextKey,
                "ObjectCreationPipeInspection_for_Section")
        // The structure names the stored node at its upstream end.
        form.upstreamDetails.nodeId = { isNew: false, id: "n-stored" }
        form.showTab("upstream")
        var details = form.upstreamDetails
        tryVerify(function() { return details.model.rowCount() > 0 }, 10000)
        compare(details.model.getValueByRoleValue(268, "OBJ_Key"), "M7")
        verify(!form.form.showEmptyNodeBox)
        verify(form.createCommand.upstreamNodeObjectContentListModel === details.model)
        compare(form.createCommand.downstreamNodeObjectContentListModel, null)
        screenshot("forms-create-stored-upstream-node")
        form.showTab("downstream")
        verify(form.form.showEmptyNodeBox)
        screenshot("forms-create-empty-downstream-node")
        verify(!form.structureModel.dataModified && !form.inspectionModel.dataModified)
        verify(details.model.setData(details.model.index(0, 0), "Edited", 262))
        boxes.reset()
        tap("cancelButton")
        compare(boxes.shown.length, 1)
        compare(boxes.confirm().text, "Are you sure that you want to discard your input?")
        tryVerify(function() { return top() !== form }, 5000)

        var edit = createTemporaryObject(editComponent, testCase,
                                         { dbObject: project.getChildObjectById(sectionType,
                                                                                "s-stored") })
        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        form = top()
        tryVerify(function() { return form.structureModel.rowCount() > 0 }, 10000)
        form.form.tabBar.currentIndex = form.tabKinds.indexOf("upstream")
        details = form.upstreamDetails
        tryVerify(function() { return details.model.rowCount() > 0 }, 10000)
        compare(details.model.getValueByRoleValue(268, "OBJ_Key"), "M7")
        screenshot("forms-edit-upstream-node")
        verify(!form.structureModel.dataModified)
        verify(details.model.setData(details.model.index(0, 0), "Edited", 262))
        boxes.reset()
        tap("cancelButton")
        compare(boxes.shown.length, 1)
        compare(boxes.confirm().text, "Are you sure that you want to discard your input?")
        tryVerify(function() { return top() !== form }, 5000)
        compare(files.query(database, "SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n-stored'"), "M7")
        // Discarded means gone: the next opening shows the node as stored.
        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        form = top()
        form.form.tabBar.currentIndex = form.tabKinds.indexOf("upstream")
        tryVerify(function() { return form.upstreamDetails.model.rowCount() > 0 }, 10000)
        compare(form.upstreamDetails.model.getValueByRoleValue(268, "OBJ_Key"), "M7")
        leaveUntouched(form)
    }

    // The tab bar lays its buttons out on the next frame after the screen's tabs are known.
    function tapTab(form, kind) {
        waitForRendering(stage)
        tap("tab" + form.tabKinds.indexOf(kind))
        tryCompare(form, "currentKind", kind)
    }

    // A stored node's parts on its editing screen, tapped as the operator does: listed under
    // their type labels (or their key), a stored part deleted stays behind the shown ones and
    // the others are numbered anew, a move renumbers and keeps the selection on the moved part,
    // and OK stores that order (the delete closing its gap does not shift the numbers given);
    // the next opening lists the parts in their new order.
    function test_storedNodeParts() {
        var database = createProject("NodeParts")
        var path = stateData.activeProject.queryProjectPath()
        closeProject()
        verify(files.exec(database, "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                          + "OBJ_Key, OBJ_SortOrder) VALUES ('n-parts', (SELECT PRJ_PK FROM "
                          + "PROJECT), 'NOD', 'M5', 1);"
                          + "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Key, NOP_Type, "
                          + "NOP_SortOrder) VALUES ('p1', 'n-parts', 'K1', 'COVER', 1), "
                          + "('p2', 'n-parts', 'K2', 'SHAFT', 2), ('p3', 'n-parts', 'K3', '', 3);"))
        createTemporaryObject(loadComponent, testCase, { projectPath: path }).execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        tap("acceptButton")
        tryVerify(function() { return stateData.activeProject.valid }, 10000)
        var project = stateData.activeProject
        var edit = createTemporaryObject(editComponent, testCase,
                                         { dbObject: project.getChildObjectById(nodeType,
                                                                                "n-parts") })
        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        var form = top()
        tapTab(form, "parts")
        var tab = form.partsTab
        var captions = function() {
            return tab.visiblePartEditors.map(function(e) { return e.listCaption }).join(",")
        }
        tryVerify(function() { return captions() === "Cover plate,Shaft,K3" }, 10000, captions())
        var sortOrders = function() {
            return tab.visiblePartEditors.map(function(e) {
                return e.contentModel.getValueByRoleValue(268, "NOP_SortOrder")
            }).join(",")
        }
        tryVerify(function() { return sortOrders() === "1,2,3" }, 10000, sortOrders())
        verify(!tab.hasUnsavedChanges)
        // Loaded, the last part is the selection.
        compare(tab.selectedPartIndex, 2)

        tap("itemRow0")
        compare(tab.selectedPartIndex, 0)
        compare(tab.selectedEditor.partType, "COVER")
        tap("deletePartButton")
        compare(tab.nodePartEditors.length, 3)
        verify(tab.nodePartEditors[0].markedForDeletion)
        compare(captions(), "Shaft,K3")
        compare(sortOrders(), "1,2")
        verify(tab.hasUnsavedChanges)

        tap("sortButton")
        verify(tab.reorderMode)
        // The row buttons shown take their places on the next frame.
        waitForRendering(stage)
        var firstRow = find(top(), "itemRow0")
        verify(!find(firstRow, "upButton").enabled)
        mouseClick(find(firstRow, "downButton"))
        compare(captions(), "K3,Shaft")
        compare(sortOrders(), "1,2")
        compare(tab.selectedPartIndex, 1)
        compare(tab.selectedEditor.partType, "SHAFT")
        compare(tab.nodePartEditors[2].partType, "COVER")
        verify(tab.nodePartEditors[2].markedForDeletion)
        // The rows slide into their new places.
        tryVerify(function() {
            for (var row of ["itemRow0", "itemRow1"]) {
                if (find(top(), row).transform[0].y !== 0)
                    return false
            }
            return true
        }, 5000)
        screenshot("forms-edit-node-parts")

        tap("okButton")
        tryVerify(function() { return top() !== form }, 10000)
        compare(files.query(database, "SELECT group_concat(NOP_Key || ':' || NOP_SortOrder, ',') "
                            + "FROM (SELECT NOP_Key, NOP_SortOrder FROM NODPART WHERE "
                            + "NOP_Deleted IS NULL ORDER BY NOP_SortOrder)"), "K3:1,K2:2")
        compare(files.query(database, "SELECT COUNT(*) FROM NODPART WHERE NOP_PK = 'p1' AND "
                            + "NOP_Deleted IS NULL"), "0")

        edit.execute()
        tryVerify(function() { return top()._key === "ProjectOverview::EditObjectScreen" }, 10000)
        form = top()
        tapTab(form, "parts")
        tab = form.partsTab
        tryVerify(function() { return captions() === "K3,Shaft" }, 10000, captions())
        verify(!tab.hasUnsavedChanges)
        leaveUntouched(form)
    }

    // The logo a participant brought along is copied whenever the data screen is left, saved or
    // cancelled: the address book may already name it. Not when a screen opens over it.
    function test_logoActionRunsOnLeaving() {
        createProject("LogoSave")
        var command = createTemporaryObject(openDataComponent, testCase)
        var runs = 0
        command.execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        var screen = top()
        screen.additionalLogoSaveAction = function() { runs += 1 }
        screenManager.show("Input::MemoInputScreen", { defaultText: "", maxCharacters: 10 })
        compare(top()._key, "Input::MemoInputScreen")
        tap("cancelButton")
        compare(top(), screen)
        compare(runs, 0)
        leaveUntouched(screen)
        compare(runs, 1)
        tryVerify(function() { return !command.running }, 10000)

        command.execute()
        tryVerify(function() { return top()._key === "ProjectManagment::ProjectEditScreen" }, 10000)
        screen = top()
        screen.additionalLogoSaveAction = function() { runs += 1 }
        tap("acceptButton")
        tryVerify(function() { return !command.running }, 10000)
        compare(boxes.shown.length, 0, boxes.shown.length ? boxes.shown[0].text : "")
        compare(runs, 2)
        closeProject()
    }

    // A new project's client row opens the address book as the picker of clients; its choice
    // becomes the row's value, and the form is shown where the operator left it.
    function test_creationRowPicksFromTheAddressBook() {
        // A form longer than the screen, as on the unit with its keyboard open.
        stage.height = 500
        createTemporaryObject(openCreationComponent, testCase).execute()
        compare(top()._key, "ProjectManagment::ProjectCreationScreen")
        var creation = top()
        creation.showRow(7)
        creation.list.positionViewAtIndex(creation.list.currentIndex, ListView.Beginning)
        waitForRendering(creation)
        var placed = creation.list.contentY
        verify(placed > creation.list.originY, "count " + creation.list.count + " contentHeight "
               + creation.list.contentHeight + " height " + creation.list.height + " y " + placed)
        var row = creation.list.itemAtIndex(creation.list.currentIndex)
        verify(row)
        compare(row.participantKind, 0)
        // Without a record the link button closes the row, as the other rows' buttons do; a
        // record puts the delete button at the end and the link button beside it.
        function rightEdge(item) { return item.mapToItem(row, item.width, 0).x }
        compare(rightEdge(find(row, "participantLinkButton")), row.width)
        mouseClick(find(row, "participantEditor"))
        compare(top()._key, "ContactManagement::ContactManagementScreen")
        compare(top().activeTab, 0)
        verify(top().projectParticipantSelectionInProgress)
        top().result = { ":p_pk": "g1", ":p_type": "CLI", ":p_name1": "Stadt Nord" }
        screenManager.close()
        compare(top(), creation)
        compare(creation.list.contentY, placed)
        compare(creation.propertyModel.data(creation.propertyModel.index(7, 0), 0x0100 + 3)[":p_name1"],
                "Stadt Nord")
        var remove = find(row, "participantDeleteButton")
        verify(remove)
        // The row lays its buttons out when it is next drawn.
        tryVerify(function() {
            return rightEdge(remove) === row.width
                    && rightEdge(find(row, "participantLinkButton")) === remove.mapToItem(row, 0, 0).x
        }, 5000)
        screenshot("forms-creation-client-chosen")
        mouseClick(find(row, "participantDeleteButton"))
        compare(creation.propertyModel.data(creation.propertyModel.index(7, 0), 0x0100 + 3)[":p_name1"],
                undefined)
        tryVerify(function() { return rightEdge(find(row, "participantLinkButton")) === row.width }, 5000)
        boxes.reset()
        tap("cancelButton")
        if (boxes.open.length)
            boxes.confirm()
        tryVerify(function() { return top() !== creation }, 5000)
    }
}
