import QtQuick 2.15
import QtTest 1.2
import Tavrin.Database 1.0
import Tavrin.FileLoaders 1.0
import screens.screens 1.0 as Screens
import utils.contactmanagement 1.0

// The participant models writing address book records into the active fixture project: the
// project's participant of a type is updated or created, writes run one after the other, and
// the participant objects reload what was written. Another loaded project, which the meta role
// names, is neither read nor written.
TestCase {
    id: testCase
    name: "ParticipantModels"

    SignalSpy {
        id: writtenSpy
        target: merivane.databaseManager
        signalName: "objectChangeSetWritingFinished"
    }

    // What the participant models tell through the message bus.
    QtObject {
        id: busBoxes
        property var shown: []
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return { title: title, body: body, level: type }
        }
        function _show(key, properties) {
            shown = shown.concat([properties.uiMessage])
            return null
        }
    }

    function initTestCase() {
        Screens.MessageBox.init(busBoxes, busBoxes)
        tryVerify(function() { return merivane.appStateData.activeProject.valid }, 10000)
        MetaModels.init()
        compare(MetaModels.templateId, expectedTemplateId)
        tryVerify(function() { return !MetaModels.templateLoading }, 10000)
        MetaModels.reloadProjectModels()
        idle()
        compare(MetaModels.projectClients.rowCount(), 1)
        compare(MetaModels.getActiveProjectFirstRecord(MetaModels.projectClients)[MetaModels.p_name1],
                "City Works")
    }

    function init() {
        busBoxes.shown = []
    }

    function idle() {
        tryVerify(function() {
            return !MetaModels.projectParticipantsBusy
                    && MetaModels.postponedProjectParticipantDBWrites.length === 0
                    && MetaModels.postponedDomainObjectUpdates.length === 0
                    && MetaModels.pendingDomainObjectUpdateOperations.length === 0
                    && !MetaModels.globalModelsWorking
        }, 10000)
    }

    function record(type, name, key, pk) {
        var r = MetaModels.globalClients.newRecord(type)
        r[MetaModels.p_name1] = name
        r[MetaModels.p_key] = key
        r[MetaModels.p_guid] = pk
        return r
    }

    function rows(type) {
        return participantsTest.projectSql("SELECT P_PK || '|' || P_Name1 || '|' || "
                                           + "ifnull(P_Key, '') FROM PARTICIPANT WHERE P_Type = '"
                                           + type + "';")
    }

    // The project's client is updated in place and keeps its short key; its object then
    // reloads the new name, and the reload does not write the old one back.
    // The waiting flag is the loader's own state: a new template id shows it while the template
    // loads, and no write can leave a screen's waiting animation on.
    function test_0_templateLoadingFollowsTheLoader() {
        var loader = MetaModels.templateLoader
        MetaModels.templateId = ""
        MetaModels.templateId = expectedTemplateId
        compare(loader.templateId, expectedTemplateId)
        compare(MetaModels.templateLoading,
                loader.templateStatus === TemplateLoader.TemplateStatusLoading)
        tryVerify(function() { return loader.templateStatus === TemplateLoader.TemplateStatusReady },
                  10000)
        verify(!MetaModels.templateLoading)
        var refused = false
        try {
            MetaModels.templateLoading = true
        } catch (e) {
            refused = true
        }
        verify(refused)
        verify(!MetaModels.templateLoading)
    }

    function test_1_updatesTheProjectClientAndReloadsIt() {
        MetaModels.updateProjectParticipantDB(record(MetaEnum.CLIENT, "Stadt Nord", "", "g1"))
        compare(MetaModels.domainObjectUpdates.length, 1)
        idle()
        compare(rows("CLI"), "pc|Stadt Nord|CW")

        var writes = writtenSpy.count
        MetaModels.updateDomainObjectsAfterDBUpdate()
        compare(MetaModels.domainObjectUpdates.length, 0)
        compare(MetaModels.pendingDomainObjectUpdateOperations.length, 1)
        idle()
        compare(writtenSpy.count, writes + 1)
        compare(busBoxes.shown.length, 0)
        compare(rows("CLI"), "pc|Stadt Nord|CW")
        compare(merivane.appStateData.participantById("pc").queryName(), "Stadt Nord")
    }

    // Without a project manager the record creates one, its own name becoming its short key.
    function test_2_createsTheMissingManager() {
        compare(MetaModels.projectManagers.rowCount(), 0)
        MetaModels.updateProjectParticipantDB(record(MetaEnum.MANAGER, "Amt Nord", "", "g2"))
        verify(MetaModels.projectParticipantsBusy)
        idle()
        compare(busBoxes.shown.length, 0)
        var created = rows("MAN").split("|")
        compare(created.slice(1), ["Amt Nord", "Amt Nord"])
        verify(created[0] !== "" && created[0] !== "g2")
        compare(MetaModels.projectManagers.rowCount(), 1)
        verify(merivane.appStateData.participantById(created[0]).valid)
    }

    // The second of two quick writes waits for the first, which creates the contractor, and
    // then updates that contractor instead of creating another.
    function test_3_twoQuickWritesRunInTurn() {
        compare(MetaModels.projectContractors.rowCount(), 0)
        MetaModels.updateProjectParticipantDB(record(MetaEnum.CONTRACTOR, "Bau Ost", "", "g3"))
        MetaModels.updateProjectParticipantDB(record(MetaEnum.CONTRACTOR, "Bau West", "BW", "g4"))
        compare(MetaModels.postponedProjectParticipantDBWrites.length, 1)
        idle()
        compare(busBoxes.shown.length, 0)
        var stored = rows("CON").split("\n")
        compare(stored.length, 1)
        compare(stored[0].split("|").slice(1), ["Bau West", "BW"])
        compare(MetaModels.projectContractors.rowCount(), 1)
        compare(MetaModels.getActiveProjectFirstRecord(MetaModels.projectContractors)[MetaModels.p_name1],
                "Bau West")
    }

    // The project's database refuses the update: the operator is told, the row stays, and the
    // participant object is not re-saved from the refused record.
    function test_3b_refusedUpdateIsTold() {
        var before = rows("CLI")
        var queued = MetaModels.domainObjectUpdates.length
        participantsTest.projectSql("CREATE TRIGGER refuse_update BEFORE UPDATE ON PARTICIPANT "
                                    + "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        MetaModels.updateProjectParticipantDB(record(MetaEnum.CLIENT, "Stadt Fern", "", "g5"))
        idle()
        participantsTest.projectSql("DROP TRIGGER refuse_update;")
        compare(busBoxes.shown.length, 1)
        compare(busBoxes.shown[0].level, Screens.MessageBox.Type.Error)
        compare(busBoxes.shown[0].body, "The project's participants could not be read or stored.")
        compare(busBoxes.shown[0].title, "Error")
        compare(rows("CLI"), before)
        compare(MetaModels.domainObjectUpdates.length, queued)
        compare(merivane.appStateData.participantById("pc").queryName(), "Stadt Nord")
    }

    function test_4_otherTypesHaveNoModels() {
        var operator = { "__metaType": MetaEnum.OPERATOR }
        compare(MetaModels.determineGlobalModel(operator), null)
        compare(MetaModels.determineProjectModel(operator), null)
        compare(MetaModels.determineProjectModel(record(MetaEnum.MANAGER, "x", "", "y")),
                MetaModels.projectManagers)
        var contractor = record(MetaEnum.CONTRACTOR, "x", "", "y")
        compare(MetaModels.determineModel(contractor, MetaEnum.GLOBAL), MetaModels.globalContractors)
        compare(MetaModels.determineModel(contractor, MetaEnum.ACTIVE_PROJECT),
                MetaModels.projectContractors)
        compare(MetaModels.determineModel(contractor, MetaEnum.IMPORT_DB), null)
        var before = participantsTest.projectSql("SELECT count(*) FROM PARTICIPANT;")
        MetaModels.updateProjectParticipantDB(operator)
        verify(!MetaModels.projectParticipantsBusy)
        compare(participantsTest.projectSql("SELECT count(*) FROM PARTICIPANT;"), before)
    }

    function test_5_nameFromReference_data() {
        return [
            { tag: "empty reference", reference: "", withJob: true, name: "" },
            { tag: "participant of the job", reference: "pc", withJob: true, name: "Stadt Nord" },
            { tag: "address book", reference: "g9", withJob: true, name: "Amt Süd" },
            { tag: "address book without job", reference: "g9", withJob: false, name: "Amt Süd" },
            { tag: "job's participant without job", reference: "pc", withJob: false,
              name: "UNDEFINED" },
            { tag: "nowhere", reference: "nobody", withJob: true, name: "UNDEFINED" }
        ]
    }

    function test_5_nameFromReference(data) {
        if (participantsTest.globalSql("SELECT count(*) FROM PARTICIPANT WHERE P_PK = 'g9';") === "0") {
            participantsTest.globalSql("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                                       + "('g9', 'MAN', 'Amt Süd');")
            MetaModels.reloadGlobalModels()
            idle()
        }
        var job = data.withJob ? merivane.appStateData.activeJob : null
        compare(MetaModels.getParticipantNameFromRef(data.reference, job), data.name)
    }

    function test_6_otherProjectUntouched() {
        compare(participantsTest.otherSql("SELECT group_concat(P_PK || '|' || P_Name1) "
                                          + "FROM PARTICIPANT;"), "pc|Other Works")
    }

    // A project screen shows a loaded project that is not the active one: the models read that
    // project's participants, and the active project's again once reloaded without one.
    function test_7_reloadsForTheShownProject() {
        MetaModels.reloadProjectModels(participantsTest.otherProject())
        idle()
        compare(MetaModels.getActiveProjectFirstRecord(MetaModels.projectClients)[MetaModels.p_name1],
                "Other Works")
        compare(MetaModels.projectManagers.rowCount(), 0)
        MetaModels.reloadProjectModels()
        idle()
        compare(MetaModels.getActiveProjectFirstRecord(MetaModels.projectClients)[MetaModels.p_name1],
                "Stadt Nord")
        compare(MetaModels.projectManagers.rowCount(), 1)
    }
}
