// The operator's project life cycle on the real program under an X server of the test's own, by
// taps from home: MENU, create project, fill the form, OK; two contacts with their logos made in
// the address book, logos chosen again from a USB stick, then the contacts chosen as the project's
// client and contractor on its data screen, saved, shown again and one deleted; close it from the
// menu; project management lists it; continue the last project from the menu and close it again.
// The project folder and its databases are read with the sqlite3 tool, the logo folder as files.
// Every step is saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's
// working folder).

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libapplogic/coreapplication.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString projectOpen = QStringLiteral("merivane.appStateData.activeProject.valid");

ProgramEnvironment *programEnvironment = nullptr;
QString usbDrive;

// A file's contents, for comparing copies; empty when it cannot be read.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The one line sqlite3 prints for the query, or "ERROR".
QString query(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-cmd"),
                                              QStringLiteral(".timeout 10000"), database, sql});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("ERROR");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestProjectMenuWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestProjectMenuWalk(CorvaneApplication &application) : ProgramWalker(application, 300)
    { }

private slots:
    void initTestCase();
    void createFromTheMenu();
    void contactsWithTheirLogos();
    void logoChoicesFromTheStick();
    void valueListImportShowsTheStickListFiles();
    void participantsChosenAndSaved();
    void participantDeletedByItsButton();
    void projectLogoHandedOverOnCancel();
    void participantOutsideTheAddressBook();
    void closeFromTheMenu();
    void projectManagementListsIt();
    void continueTheLastProject();
    void simpleProjectDataLeadsHome();

private:
    // The menu's first page, and a tap on one of its buttons.
    bool tapMenuButton(const QString &name) { return openMenuAtPage(0) && tapNamed(name); }
    // The text typed into the text editor of a form row, as the operator types it.
    bool typeInto(QQuickItem *row, const QString &text);
    // Create in the address book: the tab, the name, the logo picked from the logo folder.
    bool createContact(int tab, const QString &name, const QString &logo);
    // The project data screen's row of a participant kind, scrolled into view.
    QQuickItem *participantRow(int kind);
    QString participantName(int kind);
    // The picker's first row chosen with "Ok".
    bool pickFirstContact();
    // On the contact edit screen: a logo chosen from the stick by its name.
    bool chooseLogoFromTheStick(const QString &logo);
    // The project data screen opened from the menu and the client row's editor tapped; true
    // once the box it brings up is shown.
    bool tapClientOnTheDataScreen();
    // The logo row's file picker tapped, its question answered with that button, the logo chosen
    // in the dialog (a picture of it when named); true once the row shows it.
    bool chooseLogo(const QString &answer, const QString &logo, const QString &dialogShot = {});
    // In the address book: the first entry of a tab selected, then opened for editing.
    bool editFirstContact(int tab);
    // The client taken out of the address book, from the menu; ends at home.
    bool deleteClientFromTheAddressBook();
    QString globalContactLogos()
    {
        return query(globalContacts(),
                     QStringLiteral("SELECT group_concat(P_Type || '|' || P_Name1 || '|' || "
                                    "P_LogoFile, ';') FROM (SELECT * FROM PARTICIPANT "
                                    "ORDER BY P_Type)"));
    }
    QString globalContacts() const
    {
        return Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath()
               + QStringLiteral("Meta.db3");
    }
    QString projectFolder() const
    {
        return Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath()
               + QStringLiteral("MenuWalk/");
    }
};

void TestProjectMenuWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    QVERIFY(!value(projectOpen).toBool());
}

void TestProjectMenuWalk::createFromTheMenu()
{
    QVERIFY(openMenuAtPage(0));
    shot(QStringLiteral("project-menu.png"));
    QVERIFY(tapNamed(QStringLiteral("openProjectCreationButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectCreationScreen")));
    // A name of 250 characters would make "<name>_Meta.db3" longer than a file name may be:
    // refused before anything is made.
    const QString root = Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath();
    const QStringList before =
            QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY(value(QStringLiteral(
                          "(function(){var m=screenManager._stackView.currentItem.propertyModel;"
                          "m.setData(m.index(0,0),'%1',0x0100+3);"
                          "m.setData(m.index(5,0),'PRO',0x0100+3);m.setCountry('D');"
                          "return m.data(m.index(0,0),0x0100+3).length===250})()")
                          .arg(QString(250, QLatin1Char('L'))))
                    .toBool());
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QLatin1String("too long")), qPrintable(messageText()));
    shot(QStringLiteral("project-name-too-long.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectCreationScreen")));
    QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(!value(projectOpen).toBool());
    // The name and the project type typed in; the country as the projection map hands it over.
    QVERIFY(value(QStringLiteral(
                          "(function(){var m=screenManager._stackView.currentItem.propertyModel;"
                          "m.setData(m.index(0,0),'MenuWalk',0x0100+3);"
                          "m.setData(m.index(5,0),'PRO',0x0100+3);m.setCountry('D');"
                          "return m.data(m.index(0,0),0x0100+3)==='MenuWalk'})()"))
                    .toBool());
    shot(QStringLiteral("project-creation.png"));
    // The lowest text row typed into: the keyboard that opens takes half the screen, and the
    // row is moved up into the rest.
    QQuickItem *list = findVisible(currentScreen(), QStringLiteral("propertyList"));
    QVERIFY(list);
    QQuickItem *lowest = nullptr;
    for (int row = list->property("count").toInt() - 1; row >= 0 && !lowest; --row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        if (item && findVisible(item, QStringLiteral("textEditor")))
            lowest = item;
    }
    QVERIFY(lowest);
    QVERIFY(!value(QStringLiteral("Qt.inputMethod.visible")).toBool());
    tap(findVisible(lowest, QStringLiteral("textEditor")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    const auto rowShown = [list, lowest] {
        const QRectF rect =
                lowest->mapRectToItem(list, QRectF(0, 0, lowest->width(), lowest->height()));
        return rect.top() >= 0 && rect.bottom() <= list->height() + 0.5;
    };
    QTRY_VERIFY_WITH_TIMEOUT(rowShown(), 5000);
    shot(QStringLiteral("project-creation-keyboard.png"));
    value(QStringLiteral("Qt.inputMethod.hide()"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(projectOpen).toBool(), 20000);
    QCOMPARE(value(QStringLiteral("merivane.appStateData.activeProject.queryProjectPath()"))
                     .toString(),
             projectFolder());
    const QString database = projectFolder() + QStringLiteral("DB/MenuWalk.db3");
    QCOMPARE(query(database, QStringLiteral("SELECT PRJ_Key FROM PROJECT")),
             QStringLiteral("MenuWalk"));
    QCOMPARE(query(database, QStringLiteral("SELECT COUNT(*) FROM JOB")), QStringLiteral("1"));
    QVERIFY(QFileInfo::exists(projectFolder() + QStringLiteral("DB/MenuWalk_Meta.db3")));
    QVERIFY(waitForScreen(homeKey));
    shot(QStringLiteral("project-created.png"));
}

bool TestProjectMenuWalk::typeInto(QQuickItem *row, const QString &text)
{
    QQuickItem *input = row ? findVisible(row, QStringLiteral("textEditor")) : nullptr;
    if (!input)
        return false;
    tap(input);
    if (!QTest::qWaitFor([input] { return input->hasActiveFocus(); }, 5000))
        return false;
    QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::keyClick(m_application.mainWindow(), c.toLatin1());
    return input->property("text").toString() == text;
}

bool TestProjectMenuWalk::createContact(int tab, const QString &name, const QString &logo)
{
    // The list covers itself while the address book reloads.
    const QString tabShown =
            QStringLiteral("screenManager._stackView.currentItem.currentTab === %1").arg(tab);
    if (!QTest::qWaitFor(
                [this] { return !findVisible(currentScreen(), QStringLiteral("waiting")); }, 10000)
        || !tapNamed(QStringLiteral("tab%1").arg(tab)) || !value(tabShown).toBool()
        || !tapNamed(QStringLiteral("createButton"))
        || !waitForScreen(QStringLiteral("ContactManagement::EditContactScreen")))
        return false;
    if (!QTest::qWaitFor(
                [this] { return findVisible(currentScreen(), QStringLiteral("editor_P_Name1")); },
                10000))
        return false;
    if (!typeInto(findVisible(currentScreen(), QStringLiteral("editor_P_Name1")), name))
        return false;
    // No drive: the logo comes from the shared logo folder.
    if (!chooseLogo(QStringLiteral("yesButton"), logo,
                    QStringLiteral("contact-logo-%1.png").arg(tab)))
        return false;
    shot(QStringLiteral("contact-edit-%1.png").arg(tab));
    return tapNamed(QStringLiteral("saveButton"))
           && waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen"));
}

void TestProjectMenuWalk::contactsWithTheirLogos()
{
    // The project's template brings the participant form.
    QCOMPARE(value(QStringLiteral("merivane.appStateData.activeProject.queryTemplateId()"))
                     .toString(),
             QStringLiteral("T-d-sec"));
    const QString logos = CApplicationDirectories::globalLogosDirectory();
    QVERIFY(QDir().mkpath(logos));
    for (const auto &[file, colour] :
         {std::pair{QStringLiteral("north.png"), QColor(Qt::darkBlue)},
          std::pair{QStringLiteral("south.png"), QColor(Qt::darkRed)}}) {
        QImage image(160, 64, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(logos + file));
    }
    QVERIFY(tapMenuButton(QStringLiteral("openContactManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    QVERIFY(createContact(0, QStringLiteral("Stadt Nord"), QStringLiteral("north.png")));
    QVERIFY(createContact(1, QStringLiteral("Bau Sued"), QStringLiteral("south.png")));
    QTRY_COMPARE_WITH_TIMEOUT(
            query(globalContacts(),
                  QStringLiteral("SELECT group_concat(P_Type || '|' || P_Name1 || '|' || "
                                 "P_LogoFile, ';') FROM (SELECT * FROM PARTICIPANT "
                                 "ORDER BY P_Type)")),
            QStringLiteral("CLI|Stadt Nord|north.png;CON|Bau Sued|south.png"), 10000);
    shot(QStringLiteral("contacts-list.png"));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

bool TestProjectMenuWalk::tapClientOnTheDataScreen()
{
    if (!tapMenuButton(QStringLiteral("editProjectDataButton"))
        || !waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")))
        return false;
    QQuickItem *client = participantRow(0);
    if (!client
        || !QTest::qWaitFor([this] { return participantName(0) == QLatin1String("Stadt Nord"); },
                            10000))
        return false;
    QQuickItem *editor = findVisible(client, QStringLiteral("participantEditor"));
    if (!editor)
        return false;
    tap(editor);
    return waitForScreen(QStringLiteral("MessageBox"));
}

bool TestProjectMenuWalk::chooseLogoFromTheStick(const QString &logo)
{
    // With a stick: the operator is told to choose on it, then the dialog opens there.
    return chooseLogo(QStringLiteral("okButton"), logo);
}

bool TestProjectMenuWalk::chooseLogo(const QString &answer, const QString &logo,
                                     const QString &dialogShot)
{
    QQuickItem *logoRow = findVisible(currentScreen(), QStringLiteral("editor_P_LogoFile"));
    QQuickItem *picker = logoRow ? findVisible(logoRow, QStringLiteral("fileEditor")) : nullptr;
    if (!picker)
        return false;
    tap(picker);
    if (!waitForScreen(QStringLiteral("MessageBox")) || !tapNamed(answer)
        || !waitForScreen(QStringLiteral("Input::FileDialogScreen")))
        return false;
    if (!QTest::qWaitFor([this, &logo] { return findText(logo) != nullptr; }, 10000)
        || !tapText(logo))
        return false;
    if (!dialogShot.isEmpty())
        shot(dialogShot);
    if (!tapNamed(QStringLiteral("selectButton"))
        || !waitForScreen(QStringLiteral("ContactManagement::EditContactScreen")))
        return false;
    return QTest::qWaitFor([picker, &logo] { return picker->property("text").toString() == logo; },
                           5000);
}

bool TestProjectMenuWalk::editFirstContact(int tab)
{
    const QString selected =
            QStringLiteral("(function(){var s=screenManager._stackView.currentItem;"
                           "return s.currentTab===%1&&s.selectedRecord!==undefined"
                           "&&s.selectedRecord[':p_type']==='%2'})()")
                    .arg(tab)
                    .arg(QStringList{QStringLiteral("CLI"), QStringLiteral("CON"),
                                     QStringLiteral("MAN")}
                                 .at(tab));
    if (!QTest::qWaitFor(
                [this, tab, &selected] {
                    if (!findVisible(currentScreen(), QStringLiteral("waiting"))) {
                        tapNamed(QStringLiteral("tab%1").arg(tab));
                        tapNamed(QStringLiteral("participantRow0"));
                    }
                    return value(selected).toBool();
                },
                10000))
        return false;
    return tapNamed(QStringLiteral("editButton"))
           && waitForScreen(QStringLiteral("ContactManagement::EditContactScreen"))
           && QTest::qWaitFor(
                   [this] {
                       return findVisible(currentScreen(), QStringLiteral("editor_P_LogoFile"));
                   },
                   10000);
}

// Logos chosen on a stick. A choice that needs no copy after one that did leaves nothing to copy;
// a choice given up with Cancel copies nothing, also not on the next entry's save; a new logo is
// copied from the stick into the logo folder when its entry is saved.
void TestProjectMenuWalk::logoChoicesFromTheStick()
{
    const QString logos = CApplicationDirectories::globalLogosDirectory();
    QImage east(160, 64, QImage::Format_RGB32);
    east.fill(Qt::darkGreen);
    QVERIFY(east.save(usbDrive + QStringLiteral("/east.png")));
    QFile::remove(usbDrive + QStringLiteral("/north.png"));
    QVERIFY(QFile::copy(logos + QStringLiteral("north.png"),
                        usbDrive + QStringLiteral("/north.png")));
    programEnvironment->setUsbDrivePlugged(true);
    const QString before = globalContactLogos();
    QCOMPARE(before, QStringLiteral("CLI|Stadt Nord|north.png;CON|Bau Sued|south.png"));

    QVERIFY(tapMenuButton(QStringLiteral("openContactManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    // A new logo, then one equal to the logo folder's file of that name.
    QVERIFY(editFirstContact(0));
    QVERIFY(chooseLogoFromTheStick(QStringLiteral("east.png")));
    QVERIFY(chooseLogoFromTheStick(QStringLiteral("north.png")));
    shot(QStringLiteral("contact-logo-from-stick.png"));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QVERIFY2(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
    QCOMPARE(globalContactLogos(), before);
    QVERIFY(!QFileInfo::exists(logos + QStringLiteral("east.png")));

    // A new logo given up: the contractor's save that follows copies nothing.
    QVERIFY(editFirstContact(0));
    QVERIFY(chooseLogoFromTheStick(QStringLiteral("east.png")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    QVERIFY(editFirstContact(1));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QVERIFY2(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
    QCOMPARE(globalContactLogos(), before);
    QVERIFY(!QFileInfo::exists(logos + QStringLiteral("east.png")));

    // A manager with the new logo: copied from the stick when it is created.
    QVERIFY(QTest::qWaitFor(
            [this] { return !findVisible(currentScreen(), QStringLiteral("waiting")); }, 10000));
    QVERIFY(tapNamed(QStringLiteral("tab2")));
    QVERIFY(tapNamed(QStringLiteral("createButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::EditContactScreen")));
    QVERIFY(QTest::qWaitFor(
            [this] { return findVisible(currentScreen(), QStringLiteral("editor_P_Name1")); },
            10000));
    QVERIFY(typeInto(findVisible(currentScreen(), QStringLiteral("editor_P_Name1")),
                     QStringLiteral("Amt West")));
    QVERIFY(chooseLogoFromTheStick(QStringLiteral("east.png")));
    QVERIFY(!QFileInfo::exists(logos + QStringLiteral("east.png")));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    QVERIFY(QFileInfo::exists(logos + QStringLiteral("east.png")));
    QCOMPARE(fileHash(logos + QStringLiteral("east.png")),
             fileHash(usbDrive + QStringLiteral("/east.png")));
    QTRY_COMPARE_WITH_TIMEOUT(globalContactLogos(),
                              before + QStringLiteral(";MAN|Amt West|east.png"), 10000);
    shot(QStringLiteral("contacts-list-with-manager.png"));
    programEnvironment->setUsbDrivePlugged(false);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

QQuickItem *TestProjectMenuWalk::participantRow(int kind)
{
    value(QStringLiteral("screenManager._stackView.currentItem.showRow(%1)").arg(7 + kind));
    QTest::qWait(200);
    QQuickItem *list = findVisible(currentScreen(), QStringLiteral("propertyList"));
    QQuickItem *row = nullptr;
    if (!list)
        return nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                              Q_ARG(int, list->property("currentIndex").toInt()));
    return row;
}

QString TestProjectMenuWalk::participantName(int kind)
{
    QQuickItem *row = participantRow(kind);
    QQuickItem *label = row ? findVisible(row, QStringLiteral("participantEditor")) : nullptr;
    return label ? label->property("text").toString() : QStringLiteral("no row");
}

bool TestProjectMenuWalk::pickFirstContact()
{
    if (!waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")))
        return false;
    if (!QTest::qWaitFor(
                [this] {
                    return findVisible(currentScreen(), QStringLiteral("participantRow0"))
                           && !findVisible(currentScreen(), QStringLiteral("waiting"));
                },
                10000)
        || !tapNamed(QStringLiteral("participantRow0")))
        return false;
    QQuickItem *ok = findVisible(currentScreen(), QStringLiteral("okButton"));
    if (!ok || !QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000))
        return false;
    shot(QStringLiteral("participant-picker.png"));
    return tapNamed(QStringLiteral("okButton"))
           && waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen"));
}

// The client by a tap on its row's value, the contractor by its row's address book button.
// The value-list import's folder dialog, reached by taps from the advanced settings, lists the
// Access files of the stick beside its folders, and nothing else; cancelled, nothing is imported.
void TestProjectMenuWalk::valueListImportShowsTheStickListFiles()
{
    QVERIFY(QDir().mkpath(usbDrive + QStringLiteral("/lists")));
    for (const QString &name : {QStringLiteral("/Pipes.mdb"), QStringLiteral("/notes.txt")}) {
        QFile file(usbDrive + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    }
    programEnvironment->setUsbDrivePlugged(true);

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(tapNamed(QStringLiteral("importExportButton")));
    // The panel slides open to its whole width.
    QQuickItem *panel = findVisible(currentScreen(), QStringLiteral("importExportPanel"));
    QVERIFY(panel);
    QTRY_COMPARE_WITH_TIMEOUT(panel->width(), panel->property("fullWidth").toReal(), 5000);
    QVERIFY(tapNamed(QStringLiteral("importMdbButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    QVERIFY(QTest::qWaitFor([this] { return findText(QStringLiteral("Pipes.mdb")) != nullptr; },
                            10000));
    QVERIFY(findText(QStringLiteral("lists")));
    QVERIFY(!findText(QStringLiteral("notes.txt")));
    shot(QStringLiteral("mdb-import-dialog.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY2(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(QStringLiteral("Screens::InspectionScreen")));
    programEnvironment->setUsbDrivePlugged(false);
}

void TestProjectMenuWalk::participantsChosenAndSaved()
{
    QVERIFY(tapMenuButton(QStringLiteral("editProjectDataButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QQuickItem *client = participantRow(0);
    QVERIFY(client);
    QCOMPARE(client->property("captionText").toString(), QStringLiteral("Client"));
    tap(findVisible(client, QStringLiteral("participantEditor")));
    QVERIFY(pickFirstContact());
    QTRY_COMPARE_WITH_TIMEOUT(participantName(0), QStringLiteral("Stadt Nord"), 5000);
    QQuickItem *contractor = participantRow(1);
    QVERIFY(contractor);
    QVERIFY(tapNamed(QStringLiteral("participantLinkButton"), contractor));
    QVERIFY(pickFirstContact());
    QTRY_COMPARE_WITH_TIMEOUT(participantName(1), QStringLiteral("Bau Sued"), 5000);
    shot(QStringLiteral("participant-rows.png"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != QLatin1String("ProjectManagment::ProjectEditScreen"),
                             20000);

    const QString meta = projectFolder() + QStringLiteral("DB/MenuWalk_Meta.db3");
    const QString database = projectFolder() + QStringLiteral("DB/MenuWalk.db3");
    QTRY_COMPARE_WITH_TIMEOUT(
            query(meta, QStringLiteral("SELECT group_concat(P_Type || '|' || P_Name1 || '|' || "
                                       "P_LogoFile, ';') FROM (SELECT * FROM PARTICIPANT "
                                       "ORDER BY P_Type)")),
            QStringLiteral("CLI|Stadt Nord|north.png;CON|Bau Sued|south.png"), 20000);
    // Each linked to the job under its type.
    QCOMPARE(query(database, QStringLiteral("SELECT group_concat(JPX_Type, ';') FROM "
                                            "(SELECT * FROM JOBPX ORDER BY JPX_Type)")),
             QStringLiteral("CLI;CON"));
    const QString links = query(database, QStringLiteral("SELECT group_concat(JPX_Participant_REF"
                                                         ", ';') FROM (SELECT * FROM JOBPX "
                                                         "ORDER BY JPX_Type)"));
    QCOMPARE(query(meta, QStringLiteral("SELECT group_concat(P_PK, ';') FROM (SELECT * FROM "
                                        "PARTICIPANT ORDER BY P_Type)")),
             links);
    // The logos went along into the project.
    QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(projectFolder() + QStringLiteral("Misc/Logo/north.png")), 10000);
    QVERIFY(QFileInfo::exists(projectFolder() + QStringLiteral("Misc/Logo/south.png")));

    // Shown again from the menu: the rows hold the chosen contacts.
    QVERIFY(tapMenuButton(QStringLiteral("editProjectDataButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(participantName(0), QStringLiteral("Stadt Nord"), 10000);
    QCOMPARE(participantName(1), QStringLiteral("Bau Sued"));
    shot(QStringLiteral("participant-rows-again.png"));
}

// The contractor's delete button takes it from the project's two databases.
void TestProjectMenuWalk::participantDeletedByItsButton()
{
    QCOMPARE(currentKey(), QStringLiteral("ProjectManagment::ProjectEditScreen"));
    QQuickItem *contractor = participantRow(1);
    QVERIFY(contractor);
    QVERIFY(tapNamed(QStringLiteral("participantDeleteButton"), contractor));
    const QString meta = projectFolder() + QStringLiteral("DB/MenuWalk_Meta.db3");
    const QString database = projectFolder() + QStringLiteral("DB/MenuWalk.db3");
    QTRY_COMPARE_WITH_TIMEOUT(
            query(meta, QStringLiteral("SELECT group_concat(P_Type, ';') FROM PARTICIPANT "
                                       "WHERE P_Deleted IS NULL")),
            QStringLiteral("CLI"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(
            query(database, QStringLiteral("SELECT group_concat(JPX_Type, ';') FROM JOBPX")),
            QStringLiteral("CLI"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(participantName(1), QString(), 5000);
    QVERIFY(!findVisible(participantRow(1), QStringLiteral("participantDeleteButton")));
    shot(QStringLiteral("participant-deleted.png"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != QLatin1String("ProjectManagment::ProjectEditScreen"),
                             20000);
    // The address book keeps its contacts.
    QCOMPARE(query(globalContacts(), QStringLiteral("SELECT count(*) FROM PARTICIPANT")),
             QStringLiteral("3"));
    QVERIFY(goHome());
}

bool TestProjectMenuWalk::deleteClientFromTheAddressBook()
{
    if (!tapMenuButton(QStringLiteral("openContactManagementButton"))
        || !waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")))
        return false;
    // The address book reloads on entry: its cover goes before the taps.
    const QString onClients =
            QStringLiteral("(function(){var s=screenManager._stackView.currentItem;"
                           "return s.currentTab===0&&s.selectedRecord!==undefined"
                           "&&s.selectedRecord[':p_name1']==='Stadt Nord'})()");
    if (!QTest::qWaitFor(
                [this, &onClients] {
                    if (!findVisible(currentScreen(), QStringLiteral("waiting"))) {
                        tapNamed(QStringLiteral("tab0"));
                        tapNamed(QStringLiteral("participantRow0"));
                    }
                    return value(onClients).toBool();
                },
                10000)
        || !tapNamed(QStringLiteral("deleteButton")))
        return false;
    const QString clients = QStringLiteral("SELECT count(*) FROM PARTICIPANT WHERE P_Type = 'CLI'");
    return QTest::qWaitFor(
                   [this, &clients] {
                       return query(globalContacts(), clients) == QLatin1String("0");
                   },
                   10000)
           && tapNamed(QStringLiteral("homeButton")) && waitForScreen(homeKey);
}

// The client gone from the address book and from its logo folder, its logo still in the project:
// put back into the address book from the data screen, its logo goes along into the logo folder
// when the data screen is left, also with Cancel.
void TestProjectMenuWalk::projectLogoHandedOverOnCancel()
{
    const QString globalLogo =
            CApplicationDirectories::globalLogosDirectory() + QStringLiteral("north.png");
    const QString projectLogo = projectFolder() + QStringLiteral("Misc/Logo/north.png");
    QVERIFY(QFileInfo::exists(projectLogo));
    QVERIFY(deleteClientFromTheAddressBook());
    QVERIFY(QFile::remove(globalLogo));

    QVERIFY(tapClientOnTheDataScreen());
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(
            query(globalContacts(), QStringLiteral("SELECT P_Name1 || '|' || P_LogoFile FROM "
                                                   "PARTICIPANT WHERE P_Type = 'CLI'")),
            QStringLiteral("Stadt Nord|north.png"), 10000);
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != QLatin1String("ProjectManagment::ProjectEditScreen"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(globalLogo), 10000);
    QCOMPARE(fileHash(globalLogo), fileHash(projectLogo));
    QVERIFY(goHome());
}

// The client gone from the address book and its logo from the project: the row asks to put it
// back into the address book, then warns of the missing logo before the address book opens.
void TestProjectMenuWalk::participantOutsideTheAddressBook()
{
    QVERIFY(QFile::remove(projectFolder() + QStringLiteral("Misc/Logo/north.png")));
    QVERIFY(deleteClientFromTheAddressBook());

    QVERIFY(tapClientOnTheDataScreen());
    QVERIFY2(messageText().startsWith(QStringLiteral(
                     "Selected project participant record does not exist in address book")),
             qPrintable(messageText()));
    shot(QStringLiteral("participant-not-in-address-book.png"));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox")
                                     && messageText().startsWith(QStringLiteral(
                                             "The selected project participant has a logo file")),
                             10000);
    shot(QStringLiteral("participant-logo-missing.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("ContactManagement::ContactManagementScreen")));
    // Back in the address book, as the project has it.
    QCOMPARE(query(globalContacts(), QStringLiteral("SELECT P_Name1 FROM PARTICIPANT "
                                                    "WHERE P_Type = 'CLI'")),
             QStringLiteral("Stadt Nord"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(goHome());
}

void TestProjectMenuWalk::closeFromTheMenu()
{
    // Offered once the state has announced the project.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.closeProject.available")).toBool(), 20000);
    QVERIFY(openMenuAtPage(0));
    shot(QStringLiteral("project-menu-open.png"));
    QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 20000);
    QVERIFY(QFileInfo::exists(projectFolder()));
}

void TestProjectMenuWalk::projectManagementListsIt()
{
    // A second project, so that one ticked row is not all rows.
    TestSupport::FixtureProject neighbour;
    QVERIFY(TestSupport::createFixtureProject(
            Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath(),
            QStringLiteral("MenuWalkNeighbour"), QString(), QString(), neighbour));
    QVERIFY(tapMenuButton(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    const QString listed = QStringLiteral(
            "(function(){var s=screenManager._stackView.currentItem;"
            "for(var i=0;i<s.list.count;++i)if(s.rowValue(i,0x0100)==='MenuWalk')return true;"
            "return false})()");
    QTRY_VERIFY_WITH_TIMEOUT(value(listed).toBool(), 20000);
    shot(QStringLiteral("project-management.png"));

    // A tick stays through a question over the list, answered No.
    const QString screen = QStringLiteral("screenManager._stackView.currentItem");
    const int row = value(QStringLiteral("(function(){var s=%1;for(var i=0;i<s.list.count;++i)"
                                         "if(s.rowValue(i,0x0100)==='MenuWalk')return i;"
                                         "return -1})()")
                                  .arg(screen))
                            .toInt();
    QVERIFY(row >= 0);
    auto *rowItem = qobject_cast<QQuickItem *>(
            value(screen + QStringLiteral(".list.itemAtIndex(%1)").arg(row)).value<QObject *>());
    QVERIFY(rowItem);
    QVERIFY(tapNamed(QStringLiteral("tick"), rowItem));
    QTRY_COMPARE(value(screen + QStringLiteral(".tickedCount")).toInt(), 1);
    QVERIFY(tapNamed(QStringLiteral("deleteButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QCOMPARE(value(screen + QStringLiteral(".list.count")).toInt(), 2);
    QCOMPARE(value(screen + QStringLiteral(".tickedCount")).toInt(), 1);
    QCOMPARE(value(screen + QStringLiteral(".selectedNames")).toStringList(),
             QStringList{QStringLiteral("MenuWalk")});
    QVERIFY(QFileInfo::exists(projectFolder()));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            currentKey() != QLatin1String("ProjectManagment::ProjectManagmentScreen"), 10000);
}

void TestProjectMenuWalk::continueTheLastProject()
{
    QCOMPARE(value(QStringLiteral("merivane.appStateData.lastProjectPath")).toString(),
             projectFolder());
    QVERIFY(tapMenuButton(QStringLiteral("continueLastProjectButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    shot(QStringLiteral("project-continue.png"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(projectOpen).toBool(), 20000);
    QCOMPARE(value(QStringLiteral("merivane.appStateData.activeProject.queryProjectPath()"))
                     .toString(),
             projectFolder());
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.closeProject.available")).toBool(), 20000);
    QVERIFY(tapMenuButton(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 20000);
}

// The data of a simple project accepted from the menu lead to home, which stays the bottom of
// the stack: the menu under it is closed, and opened again it closes again.
void TestProjectMenuWalk::simpleProjectDataLeadsHome()
{
    const QString database = projectFolder() + QStringLiteral("DB/MenuWalk.db3");
    QVERIFY(!value(projectOpen).toBool());
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {database, QStringLiteral("UPDATE PROJECT SET "
                                                                      "PRJ_Type = 'PRO';")});
    QVERIFY(sqlite.waitForFinished(10000) && sqlite.exitCode() == 0);
    QVERIFY(tapMenuButton(QStringLiteral("continueLastProjectButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(projectOpen).toBool(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.simpleProjectActive")).toBool(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(currentKey(), homeKey, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("pageStack.depth")).toInt(), 1, 5000);
    QCOMPARE(value(QStringLiteral("pageStack.get(0)._key")).toString(), homeKey);
    shot(QStringLiteral("project-simple-home.png"));
    QVERIFY(openMenuAtPage(0));
    QVERIFY(goHome());
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
    QVERIFY(tapMenuButton(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 20000);
}

int main(int argc, char *argv[])
{
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    ProgramEnvironment environment;
    if (!environment.start("tst_projectmenuwalk"))
        return 1;
    // A stick for the logos; pulled until the walk chooses logos on it.
    usbDrive = environment.addUsbDrive();
    if (usbDrive.isEmpty()) {
        fprintf(stderr, "tst_projectmenuwalk: the USB stick was not made\n");
        return 1;
    }
    environment.setUsbDrivePlugged(false);
    programEnvironment = &environment;
    // The catalogs and templates a new project is offered, as the unit ships them.
    const QString forms =
            QStringLiteral(CORVANE_SOURCE_DIR "/tests/libapplogic/data/formregistry/");
    const QString config = CApplicationDirectories::applicationDirectoryFor(
                                   QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath())
                           + QStringLiteral("config/");
    const QString settings =
            QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")) + QStringLiteral("/media/userdata/");
    QDir().mkpath(config);
    QDir().mkpath(settings);
    QFile::remove(config + QStringLiteral("CatalogTemplateRegistry.xml"));
    if (!QFile::copy(forms + QStringLiteral("CatalogTemplateRegistry.xml"),
                     config + QStringLiteral("CatalogTemplateRegistry.xml"))
        || !QFile::copy(forms + QStringLiteral("AllowedCatalogs.json"),
                        settings + QStringLiteral("AllowedCatalogs.json"))) {
        fprintf(stderr, "tst_projectmenuwalk: the catalog registry was not installed\n");
        return 1;
    }
    // The section template of a new project, with the participant form of the address book.
    const QString templates = CApplicationDirectories::applicationDirectoryFor(
                                      QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath())
                              + QStringLiteral("templates_new/");
    QDir().mkpath(templates);
    QFile::remove(templates + QStringLiteral("tpl sec.xml"));
    if (!QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR
                                    "/tests/corvane2/participants/participanttemplate.xml"),
                     templates + QStringLiteral("tpl sec.xml"))) {
        fprintf(stderr, "tst_projectmenuwalk: the template was not installed\n");
        return 1;
    }
    return runProgramWalk<TestProjectMenuWalk>(argc, argv);
}

#include "tst_projectmenuwalk.moc"
