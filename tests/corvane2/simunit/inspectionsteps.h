#pragma once

#include "programenvironment.h"
#include "screenchecks.h"

#include "../libprojectdb/sqlite3tool.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QQmlProperty>
#include <QQuickItem>
#include <QtTest>

// The operator's steps of an inspection on the real program: a catalog project made from the
// menu, a section with its inspection from the project overview, an observation coded through
// the catalog's menus, and the forms' rows and the project's database they are checked by. A
// walk's test class derives from it and names where its projects lie and its project's name.
class InspectionSteps : public ProgramWalker
{
public:
    InspectionSteps(CorvaneApplication &application, const QString &projectsRoot,
                    const QString &projectName, int settleMs = 100)
        : ProgramWalker(application, settleMs),
          m_projectsRoot(projectsRoot),
          m_projectName(projectName)
    { }
    virtual ~InspectionSteps() = default;

    // The caption of a column in the forms: its name where the template gives none.
    QString caption(const QString &column) const { return m_captions.value(column, column); }

    // A picture of a step.
    virtual QImage shotStep(const QString &name) { return shot(name + QStringLiteral(".png")); }

    // Keys typed into the focused field, as the keyboard sends them.
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(m_application.mainWindow(), c.toLatin1(), Qt::NoModifier, 10);
    }
    QString projectDatabase() const
    {
        QDirIterator it(m_projectsRoot, {QStringLiteral("*.db3")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(m_projectName) && !path.endsWith(QLatin1String("_Meta.db3")))
                return path;
        }
        return QString();
    }
    // Every visible item under the root whose text is that text.
    static QList<QQuickItem *> shownWithText(QQuickItem *root, const QString &text)
    {
        QList<QQuickItem *> found;
        if (!root || !root->isVisible())
            return found;
        if (root->property("text").toString() == text)
            found.append(root);
        for (QQuickItem *child : root->childItems())
            found += shownWithText(child, text);
        return found;
    }
    QString sql(const QString &statement) const
    {
        bool ok = false;
        const QString out = runSqlite3(projectDatabase(), statement, &ok).trimmed();
        if (!ok)
            qWarning("sqlite3 failed on %s", qPrintable(statement));
        return out;
    }
    // The row of the form whose caption is that text (a mandatory one's ends in " *").
    QQuickItem *formRow(const QString &caption) const
    {
        for (const QString &text : {caption, caption + QStringLiteral(" *")}) {
            const QList<QQuickItem *> found = shownWithText(currentScreen(), text);
            for (QQuickItem *item : found) {
                if (item->objectName() == QLatin1String("caption") && onWindow(item))
                    return item->parentItem();
            }
        }
        return nullptr;
    }
    // The editor of that name in a form's row, tapped.
    bool tapRowField(const QString &caption, const QString &editor)
    {
        QQuickItem *row = formRow(caption);
        QQuickItem *field = row ? findVisible(row, editor) : nullptr;
        if (!field) {
            qWarning("no %s in the row %s", qPrintable(editor), qPrintable(caption));
            return false;
        }
        tap(field);
        return true;
    }
    // Tapped, typed into, closed by the keyboard's enter: a text field of a form's row.
    bool typeIntoRow(const QString &caption, const QString &text)
    {
        if (!tapRowField(caption, QStringLiteral("textEditor")))
            return false;
        QTest::qWait(300);
        // Over what the field held (a default).
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        type(text);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
        QTest::qWait(300);
        return true;
    }
    // The texts a form's row shows, the list scrolled down until the row is in sight.
    QStringList rowTexts(const QString &caption, QQuickItem *list) const
    {
        for (int step = 0; list && step < 30 && !formRow(caption); ++step) {
            list->setProperty("contentY", list->property("contentY").toDouble() + 60);
            QTest::qWait(100);
        }
        return ScreenChecks::textsUnder(formRow(caption));
    }
    // A reference row's input screen: the typed key of a new object, OK.
    bool typeNewReference(const QString &caption, const QString &key)
    {
        if (!tapRowField(caption, QStringLiteral("autocompleteEditor")))
            return false;
        if (!waitForScreen(QStringLiteral("Input::AutoCompleteScreen")))
            return false;
        QTest::qWait(300);
        type(key);
        QTest::qWait(200);
        shotStep(QStringLiteral("reference-") + key);
        if (!tapNamed(QStringLiteral("okButton")))
            return false;
        QDeadlineTimer deadline(5000);
        while (currentKey() == QLatin1String("Input::AutoCompleteScreen") && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::qWait(300);
        return currentKey() != QLatin1String("Input::AutoCompleteScreen");
    }
    // The observation entry's rows with the columns they are bound to.
    QList<QPair<QQuickItem *, QString>> entryRows() const
    {
        QList<QPair<QQuickItem *, QString>> rows;
        for (int row = 0; row < 40; ++row) {
            QQuickItem *item =
                    findVisible(currentScreen(), QStringLiteral("observationRow%1").arg(row));
            QObject *input =
                    item ? QQmlProperty::read(item, QStringLiteral("inputType")).value<QObject *>()
                         : nullptr;
            if (input)
                rows.append({item, input->property("boundColumn").toString()});
        }
        return rows;
    }
    QQuickItem *entryRow(const QString &column) const
    {
        for (const auto &row : entryRows()) {
            if (row.second == column)
                return row.first;
        }
        return nullptr;
    }
    QStringList entryColumns() const
    {
        QStringList columns;
        for (const auto &row : entryRows())
            columns << row.second;
        return columns;
    }
    // A row's list opened by a tap on it (the caption of a menu row, the combo of a list
    // field) unless it stands open (a menu opens with a category's codes by itself), and the
    // choice of that place, or else of that text, taken.
    bool choose(QQuickItem *row, int choice, const QString &shotName, const QString &text = {})
    {
        QQuickItem *opener = row ? findVisible(row, QStringLiteral("listCombo")) : nullptr;
        if (!opener && row)
            opener = findVisible(row, QStringLiteral("captionArea"));
        if (!opener)
            return false;
        if (!listStandsOpen(row))
            tap(opener);
        QTest::qWait(400);
        shotStep(shotName);
        QStringList offered;
        for (int i = 0; i < 20; ++i) {
            QQuickItem *item = findVisible(row, QStringLiteral("comboItem%1").arg(i));
            if (!item)
                break;
            offered << item->property("text").toString();
            if (text.isEmpty() ? i == choice : offered.constLast() == text) {
                tap(item);
                QTest::qWait(400);
                return true;
            }
        }
        qWarning("no choice %d/%s of %s", choice, qPrintable(text),
                 qPrintable(offered.join(QStringLiteral(", "))));
        return false;
    }
    // Whether the list of a row (a menu's or a list field's) stands open.
    static bool listStandsOpen(QQuickItem *row)
    {
        QQuickItem *combo = row ? findVisible(row, QStringLiteral("listCombo")) : nullptr;
        if (!combo && row)
            combo = findVisible(row, QStringLiteral("menuCombo"));
        return combo && combo->property("isExpanded").toBool();
    }
    QQuickItem *menuRow() const
    {
        return findVisible(currentScreen(), QStringLiteral("observationRow0"));
    }
    QString editValue(const char *property) const
    {
        return value(QStringLiteral("screenManager._stackView.currentItem.editModel.")
                     + QLatin1String(property))
                .toString();
    }
    // The entry's rows stand once its open continuous defects are read.
    bool waitForEntryRows() const
    {
        return QTest::qWaitFor(
                [this] {
                    return !value(QStringLiteral("screenManager._stackView.currentItem.editModel"
                                                 ".openDefectsLoading"))
                                    .toBool()
                           && menuRow() != nullptr;
                },
                5000);
    }
    // The dashboard's new-observation button, the class and code of the catalog's menus.
    bool openEntryWithCode(int classChoice, int codeChoice, const QString &name)
    {
        const QString entry = QStringLiteral("Observation::ObservationScreen");
        if (!tapNamed(QStringLiteral("dashboardNewObservation")) || !waitForScreen(entry)
            || !waitForEntryRows())
            return false;
        QTest::qWait(300);
        shotStep(name + QStringLiteral("-entry"));
        if (!choose(menuRow(), classChoice, name + QStringLiteral("-classes")))
            return false;
        if (!choose(menuRow(), codeChoice, name + QStringLiteral("-codes")))
            return false;
        // A class of one code has it chosen already.
        QDeadlineTimer deadline(5000);
        while (editValue("observationCode").isEmpty() && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::qWait(300);
        qInfo("%s: code %s, rows %s", qPrintable(name), qPrintable(editValue("observationCode")),
              qPrintable(entryColumns().join(QLatin1Char(' '))));
        return !editValue("observationCode").isEmpty();
    }
    // Typed into an entry row's text field.
    bool typeIntoEntry(const QString &column, const QString &text)
    {
        QQuickItem *row = entryRow(column);
        QQuickItem *field = row ? findVisible(row, QStringLiteral("textControl")) : nullptr;
        if (!field)
            return false;
        tap(field);
        QTest::qWait(200);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        type(text);
        QTest::qWait(200);
        return true;
    }
    // The observation stored by that button; the number of the inspection's observations then.
    bool storeEntry(const QString &button, int before)
    {
        if (!tapNamed(button))
            return false;
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()
               && sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt() <= before) {
            if (currentKey() == QLatin1String("MessageBox")) {
                qWarning("storing asks: %s", qPrintable(messageText()));
                return false;
            }
            QTest::qWait(50);
        }
        QDeadlineTimer closed(5000);
        while (currentKey() == QLatin1String("Observation::ObservationScreen")
               && !closed.hasExpired())
            QTest::qWait(20);
        return sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt() == before + 1;
    }

    // From project management, opened from the menu while no project is loaded: the project's
    // export up to the stick's file dialog, pictured on the way under the prefix.
    void openExportFileDialog(const QString &shotPrefix)
    {
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("openProjectManagementButton")));
        QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
        QTest::qWait(500);
        QVERIFY(tapText(m_projectName));
        QTest::qWait(300);
        shotStep(shotPrefix + QStringLiteral("management"));
        QVERIFY(tapNamed(QStringLiteral("importExportButton")));
        QTest::qWait(500);
        shotStep(shotPrefix + QStringLiteral("management-export-panel"));
        QVERIFY(tapNamed(QStringLiteral("exportButton")));
        QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 5000);
        shotStep(shotPrefix + QStringLiteral("export-question"));
        qInfo("export asks: %s", qPrintable(messageText()));
        QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
        QTest::qWait(800);
    }

    // The menu's new project, named and given the country of the installed catalogs: a catalog
    // project whose job codes sections with the section catalog and template.
    void createCatalogProject()
    {
        const QString creationKey = QStringLiteral("ProjectManagment::ProjectCreationScreen");
        QVERIFY(openMenuAtPage(0));
        shotStep(QStringLiteral("menu"));
        QVERIFY(tapNamed(QStringLiteral("openProjectCreationButton")));
        QVERIFY(waitForScreen(creationKey));
        QTest::qWait(500);
        shotStep(QStringLiteral("creation"));
        QQuickItem *list = findNamed(QStringLiteral("propertyList"));
        QVERIFY(list);
        // The name's field: tapped, typed, closed by the keyboard's enter.
        tap(list, QPointF(list->width() * 0.75, 30));
        QTest::qWait(300);
        type(m_projectName);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
        QTest::qWait(300);
        shotStep(QStringLiteral("creation-name"));
        // The country's list, opened on its row, and the country of the fixture's catalogs.
        tap(list, QPointF(list->width() * 0.75, 7 * 60 + 30));
        QTest::qWait(500);
        shotStep(QStringLiteral("creation-country-list"));
        m_countriesOffered.clear();
        for (const QString &offered : {QStringLiteral("Germany"), QStringLiteral("United Kingdom")})
            if (!shownWithText(windowItem(), offered).isEmpty())
                m_countriesOffered << offered;
        QList<QQuickItem *> country = shownWithText(windowItem(), m_projectCountry);
        QVERIFY2(!country.isEmpty(), qPrintable(m_projectCountry));
        tap(country.constLast());
        QTest::qWait(500);
        list->setProperty("contentY", 0);
        // The project's language, where the walk names one: its list on the row below.
        if (!m_projectLanguage.isEmpty()) {
            QTest::qWait(300);
            tap(list, QPointF(list->width() * 0.75, 8 * 60 + 30));
            QTest::qWait(500);
            shotStep(QStringLiteral("creation-language-list"));
            const QList<QQuickItem *> language = shownWithText(windowItem(), m_projectLanguage);
            QVERIFY2(!language.isEmpty(), qPrintable(m_projectLanguage));
            tap(language.constLast());
            QTest::qWait(500);
            list->setProperty("contentY", 0);
        }
        m_standardShown[m_projectName] = rowTexts(QStringLiteral("Standard"), list);
        list->setProperty("contentY", 0);
        shotStep(QStringLiteral("creation-country"));
        QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                      ".propertyModel.isPossibleToCreateProj"))
                                         .toBool(),
                                 5000);
        QVERIFY(!shownWithText(list, QStringLiteral("Catalogue project")).isEmpty());
        QQuickItem *accept = findNamed(QStringLiteral("acceptButton"));
        QVERIFY(accept);
        QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), 5000);
        tap(accept);
        QTRY_VERIFY_WITH_TIMEOUT(currentKey() != creationKey, 20000);
        QTest::qWait(500);
        shotStep(QStringLiteral("created"));
        // The new project's overview opens; where it is not built yet, the operator is told.
        const QString overviewKey = QStringLiteral("ProjectOverview::ProjectOverviewScreen");
        QVERIFY2(currentKey() == overviewKey || messageText().contains(overviewKey),
                 qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
        if (currentKey() != overviewKey) {
            // Its file is not in this build: that, and only that, is logged as well.
            const QString file =
                    QStringLiteral(":/qml/screens/projectoverviewbase/ProjectOverviewScreen.qml");
            QVERIFY(!QFile::exists(file));
            const QStringList problems = QmlProblemLog::take();
            QVERIFY2(problems.size() == 1 && problems.constFirst().contains(file.mid(1)),
                     qPrintable(problems.join(QLatin1Char('\n'))));
        }
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.appStateData.activeProject"
                                                       " ? merivane.appStateData.activeProject"
                                                       ".queryName() : ''"))
                                          .toString(),
                                  m_projectName, 10000);

        // The project's database, read by the sqlite3 tool.
        const QString database = projectDatabase();
        QVERIFY2(!database.isEmpty(), qPrintable(m_projectsRoot));
        bool ok = false;
        QCOMPARE(runSqlite3(database, QStringLiteral("PRAGMA integrity_check;"), &ok).trimmed(),
                 QStringLiteral("ok"));
        QVERIFY(ok);
        QCOMPARE(runSqlite3(database, QStringLiteral("SELECT PRJ_Key FROM PROJECT;")).trimmed(),
                 m_projectName);
        // The type the form showed: a catalog project, not a simple one.
        const QString type =
                runSqlite3(database, QStringLiteral("SELECT PRJ_Type FROM PROJECT;")).trimmed();
        QVERIFY2(type != QLatin1String("PRO") && type != QLatin1String("PRO3D"), qPrintable(type));
        const QString jobs =
                runSqlite3(database, QStringLiteral("SELECT COUNT(*) FROM JOB;")).trimmed();
        QVERIFY2(jobs.toInt() >= 1, qPrintable(jobs));
        // The job codes sections with the fixture's section catalog and template.
        QCOMPARE(runSqlite3(database, QStringLiteral("SELECT JOB_DefSectionCat_REF || ' ' || "
                                                     "JOB_DefSectionTpl_REF FROM JOB;"))
                         .trimmed(),
                 m_jobCatalogAndTemplate);
        QVERIFY(goHome());
    }

    // From the menu's project overview: a new section S1 between two new nodes, its inspection
    // I1 after the first OK, both stored by the second; entered from the overview, the
    // inspection is the active one.
    void createSectionAndInspection()
    {
        const QString overviewKey = QStringLiteral("ProjectOverview::ProjectOverviewScreen");
        const QString creation = QStringLiteral("ProjectOverview::CreateObjectScreen");
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
        QVERIFY(waitForScreen(overviewKey));
        QTest::qWait(300);
        shotStep(QStringLiteral("overview"));
        QVERIFY(tapNamed(QStringLiteral("createStructureButton0")));
        if (waitForScreen(QStringLiteral("MessageBox"), 1500))
            QVERIFY(tapNamed(QStringLiteral("noButton")));
        QVERIFY(waitForScreen(creation));
        QTRY_VERIFY_WITH_TIMEOUT(formRow(caption(QStringLiteral("OBJ_ToNode_REF"))), 10000);
        shotStep(QStringLiteral("new-section"));
        QVERIFY(typeIntoRow(caption(QStringLiteral("OBJ_Key")), QStringLiteral("S1")));
        QVERIFY(typeNewReference(caption(QStringLiteral("OBJ_FromNode_REF")),
                                 QStringLiteral("M1")));
        QVERIFY(waitForScreen(creation));
        QVERIFY(typeNewReference(caption(QStringLiteral("OBJ_ToNode_REF")), QStringLiteral("M2")));
        QVERIFY(waitForScreen(creation));
        shotStep(QStringLiteral("new-section-filled"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
                value(QStringLiteral("screenManager._stackView.currentItem.currentKind"))
                        .toString(),
                QStringLiteral("secondary"), 5000);
        QTest::qWait(300);
        // A key typed over the form's default one (the time of the inspection's creation).
        if (!m_inspectionKey.isEmpty())
            QVERIFY(typeIntoRow(caption(QStringLiteral("INS_Key")), m_inspectionKey));
        if (!m_inspectionDirection.isEmpty())
            QVERIFY(choose(formRow(caption(QStringLiteral("INS_InspectionDir"))), -1,
                           QStringLiteral("new-inspection-directions"), m_inspectionDirection));
        shotStep(QStringLiteral("new-inspection"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        // Empty optional fields may be asked about: accepted.
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && currentKey() != overviewKey) {
            if (currentKey() == QLatin1String("MessageBox")) {
                qInfo("creation asks: %s", qPrintable(messageText()));
                if (!tapNamed(QStringLiteral("yesButton")))
                    tapNamed(QStringLiteral("okButton"));
            }
            QTest::qWait(100);
        }
        QVERIFY(waitForScreen(overviewKey));
        const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
        QTRY_COMPARE_WITH_TIMEOUT(
                value(screen + "selectedDBObject.readValue('OBJ_Key')").toString(),
                QStringLiteral("S1"), 10000);
        QTest::qWait(300);
        shotStep(QStringLiteral("overview-with-section"));
        QCOMPARE(sql(QStringLiteral(
                         "SELECT f.OBJ_Key || '>' || s.OBJ_Key || '>' || t.OBJ_Key FROM "
                         "SECTION s JOIN NODE f ON s.OBJ_FromNode_REF = f.OBJ_PK JOIN NODE t "
                         "ON s.OBJ_ToNode_REF = t.OBJ_PK")),
                 QStringLiteral("M1>S1>M2"));
        const QString key =
                sql(QStringLiteral("SELECT i.INS_Key FROM SECINSP i JOIN SECTION s ON "
                                   "i.INS_Section_FK = s.OBJ_PK WHERE s.OBJ_Key = 'S1'"));
        QVERIFY(!key.isEmpty());
        if (!m_inspectionKey.isEmpty())
            QCOMPARE(key, m_inspectionKey);
        QTRY_VERIFY_WITH_TIMEOUT(value(screen + "enterInspectionCommand.executionEnabled").toBool(),
                                 5000);
        QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
        QVERIFY(waitForScreen(homeScreenKey()));
        QTRY_VERIFY_WITH_TIMEOUT(
                value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(),
                5000);
        QCOMPARE(
                value(QStringLiteral("merivane.appStateData.activeInspection.readValue('INS_Key')"))
                        .toString(),
                key);
        QTest::qWait(300);
        shotStep(QStringLiteral("inspection-entered"));
    }

protected:
    QString m_projectsRoot;
    QString m_projectName;
    // The forms' captions of the template's columns, by column.
    QHash<QString, QString> m_captions;
    // The section catalog and template the new project's job codes with.
    QString m_jobCatalogAndTemplate = QStringLiteral("cat-d-sec T-d-sec");
    // The project's language as its list names it; empty: the form's default.
    QString m_projectLanguage;
    // The project's country as its list names it.
    QString m_projectCountry = QStringLiteral("Germany");
    // Of Germany and the United Kingdom, those the country's opened list showed when the last
    // project was created.
    QStringList m_countriesOffered;
    // The new inspection's key typed into its form; empty: the form's default kept.
    QString m_inspectionKey = QStringLiteral("I1");
    // The new inspection's direction as its list names it; empty: left as the form has it.
    QString m_inspectionDirection;
    // The texts of the "Standard" row of each new project's form, by project name.
    QHash<QString, QStringList> m_standardShown;
};
