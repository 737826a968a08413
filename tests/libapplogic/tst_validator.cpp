/*
 * Checks which values a field accepts and which reason is given for a refusal. A validator holds
 * one context, and the context decides what a value is compared with: the input type alone, the
 * project folders on disk, a folder name joined from three parts, or the section and node names of
 * a loaded project. The set-up makes the folders and one small project that the tests share, so a
 * test that adds a folder has to remove it again. The tables carry the expected results as ints,
 * and the test methods cast before comparing.
 */
#include "libapplogic/cglenmarprojectvalidationcontext.h"
#include "libapplogic/cnodevalidationcontext.h"
#include "libapplogic/cpipevalidationcontext.h"
#include "libapplogic/cprojectvalidationcontext.h"
#include "libapplogic/cpropertyinputtype.h"
#include "libapplogic/cvalidator.h"
#include "libprojectdb/objectcommandfixture.h"
#include "testsupport/unitprojectsfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::AppLogic;
using Tavrin::Shared::CInputType;
using Result = CValidator::ValidationResult;

Q_DECLARE_METATYPE(CInputType::InputType)

class TestValidator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void genericChecks_data();
    void genericChecks();
    void projectName_data();
    void projectName();
    void glenmarParts_data();
    void glenmarParts();
    void folderListIsASnapshot();
    void contextCopiedThroughItsBase();
    void sectionAndNodeNames_data();
    void sectionAndNodeNames();
    void uncheckedNameIsNoDuplicate();

private:
    // As long as the unit's: the longest project names depend on it.
    TestSupport::UnitProjectsFolder m_projects;
    // Holds the fixture project's database, apart from m_projects, so that this project's folder
    // does not turn up among the folder names compared.
    QTemporaryDir m_databases;
    // Loaded once and shared by the tests. It stays null when the set-up fails early, which is why
    // the clean-up asks first.
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

// Prepares folders for the project name tests and a loaded project for the section and node tests.
// The database library has to be initialized before the fixture creates its database.
void TestValidator::initTestCase()
{
    QVERIFY(!m_projects.path().isEmpty() && m_databases.isValid());
    // Harbour_North_7 is the form that three name parts take when they are joined with
    // underscores; glenmarParts() relies on it.
    for (const char *name : {"Main", "Harbour_North_7", "Other"})
        QVERIFY(QDir(m_projects.path()).mkdir(QLatin1String(name)));
    // A file is no project folder.
    QFile file(m_projects.path() + QStringLiteral("Loose"));
    QVERIFY(file.open(QIODevice::WriteOnly));

    Tavrin::Database::CDatabaseLibrary::initialize();
    TestSupport::ObjectCommandFixture fixture;
    QVERIFY(fixture.create(m_databases.path(), QStringLiteral("Net")));
    // The fixture is local and serves to write the database; the project is loaded from its folder
    // and kept in m_project beyond this method.
    m_project = TestSupport::loadFixtureProject(fixture.project.folder);
    QVERIFY(m_project);
}

// The project is unloaded before the library is finalized, the reverse of the set-up.
void TestValidator::cleanupTestCase()
{
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    Tavrin::Database::CDatabaseLibrary::finalize();
}

// The type column holds the input type as a number, named by the rows: 0 invalid, 1 text, 2
// integer, 3 decimal, 4 boolean, 5 date, 6 time, 7 autocomplete, 8 participant and 9 text modal.
// -1 means that no input type is passed at all.
void TestValidator::genericChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    const int ok = CValidator::ValidationSuccess;
    const int empty = CValidator::ValidationFailedEmptyInput;
    const int incorrect = CValidator::ValidationFailedIncorrectInput;
    const QString c = QStringLiteral("OBJ_Remarks");
    // With no input type there is no rule to apply, so even a mandatory empty value passes.
    QTest::newRow("no input type") << -1 << true << c << QVariant() << ok;
    // Blanks are content in a text field, while the integer, decimal and time rows below count
    // them as empty.
    QTest::newRow("text blanks are content") << 1 << true << c << QVariant("  ") << ok;
    QTest::newRow("text empty") << 1 << true << c << QVariant("") << empty;
    QTest::newRow("text empty, optional") << 1 << false << c << QVariant("") << ok;
    QTest::newRow("autocomplete empty") << 7 << true << c << QVariant() << empty;
    QTest::newRow("integer blanks") << 2 << true << c << QVariant(" \t ") << empty;
    QTest::newRow("decimal blanks") << 3 << true << c << QVariant("  ") << empty;
    QTest::newRow("decimal value") << 3 << true << c << QVariant(2.5) << ok;
    // An invalid variant, a null string and blanks all count as an empty date or time.
    QTest::newRow("date invalid") << 5 << true << c << QVariant() << empty;
    QTest::newRow("date null string") << 5 << true << c << QVariant(QString()) << empty;
    QTest::newRow("time blanks") << 6 << true << c << QVariant(" ") << empty;
    QTest::newRow("date set") << 5 << true << c << QVariant(QDate(2026, 1, 2)) << ok;
    // For this type and the next three the emptiness check is left out, so an invalid variant
    // passes although the field is mandatory.
    QTest::newRow("boolean never empty") << 4 << true << c << QVariant() << ok;
    QTest::newRow("participant never empty") << 8 << true << c << QVariant() << ok;
    QTest::newRow("text modal never empty") << 9 << true << c << QVariant() << ok;
    QTest::newRow("invalid type never empty") << 0 << true << c << QVariant() << ok;
    // An empty inspection direction is reported with a result of its own, 8, and not with the
    // general one for empty input.
    QTest::newRow("inspection direction empty")
            << 1 << true << "INS_InspectionDir" << QVariant("") << 8;
    // The size columns have to hold a whole number, and being optional does not excuse a wrong
    // one. 12.5 is refused as text here and as a double further down.
    QTest::newRow("size decimal, optional")
            << 2 << false << "OBJ_Size2" << QVariant("12.5") << incorrect;
    QTest::newRow("size decimal, mandatory")
            << 2 << true << "OBJ_Size2" << QVariant("12.5") << incorrect;
    QTest::newRow("size double value") << 2 << true << "OBJ_Size1" << QVariant(12.5) << incorrect;
    QTest::newRow("size integer with blanks")
            << 2 << true << "OBJ_Size1" << QVariant(" 300 ") << ok;
    // Optional and blank is accepted: emptiness is settled before the text is read as a number.
    QTest::newRow("size empty, optional") << 2 << false << "OBJ_Size1" << QVariant("  ") << ok;
    QTest::newRow("size text") << 2 << false << "OBJ_Size1" << QVariant("DN300") << incorrect;
    // 99999999999 consists of digits only but lies beyond 2147483647, the largest 32-bit integer.
    QTest::newRow("size too large for an integer")
            << 2 << false << "OBJ_Size1" << QVariant("99999999999") << incorrect;
    // The column name is matched with its case, so this value never reaches the size check.
    QTest::newRow("size column in lower case is no size")
            << 2 << false << "obj_size1" << QVariant("x") << ok;
    // The size check needs both the column and the integer type; in a text field the same column
    // takes free text.
    QTest::newRow("size of a text field") << 1 << false << "OBJ_Size1" << QVariant("x") << ok;
}

void TestValidator::genericChecks()
{
    QFETCH(int, type);
    QFETCH(bool, mandatory);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(int, result);
    // qMax() keeps the cast within the enumeration for the -1 row, where the object is built but a
    // null pointer is passed in its place.
    CPropertyInputType inputType(CInputType::InputType(qMax(type, 0)), nullptr);
    inputType.setIsMandatory(mandatory);
    CValidator validator;
    QCOMPARE(int(validator.validateField(type < 0 ? nullptr : &inputType, column, value)), result);
    // Every other context runs the same checks first.
    validator.setContext(CPipeValidationContext(m_project, QString()));
    // None of the rows uses the name column OBJ_Key, so the pipe context has nothing to add and
    // the result has to stay the same.
    QCOMPARE(int(validator.validateField(type < 0 ? nullptr : &inputType, column, value)), result);
}

// The current column is the name the project has now, empty for a project about to be created.
void TestValidator::projectName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<int>("result");
    const int ok = CValidator::ValidationSuccess;
    const int duplicate = CValidator::ValidationFailedProjectNameDuplicate;
    QTest::newRow("new name") << ""
                              << "Fresh" << true << ok;
    QTest::newRow("existing folder") << ""
                                     << "Other" << true << duplicate;
    // Folder names are compared without regard to case, so MAIN collides with Main even on a file
    // system that could hold both.
    QTest::newRow("existing folder in other case") << ""
                                                   << "MAIN" << true << duplicate;
    QTest::newRow("own name") << "Main"
                              << "Main" << true << ok;
    // Blanks and tabs at the end are dropped before comparing, so this is still the project's own
    // name. A blank in front, as in a later row, makes a different name.
    QTest::newRow("own name with trailing blanks") << "Main"
                                                   << "Main \t " << true << ok;
    QTest::newRow("own folder, case changed") << "Main"
                                              << "MAIN" << true << ok;
    QTest::newRow("another project's folder") << "Main"
                                              << "other" << true << duplicate;
    QTest::newRow("leading blank is part of the name") << ""
                                                       << " Main" << true << ok;
    // An empty project name has its own result, unlike an empty value in other columns.
    QTest::newRow("empty mandatory name")
            << "Main"
            << "" << true << int(CValidator::ValidationFailedProjectNameisEmpty);
    QTest::newRow("file of that name") << ""
                                       << "Loose" << true << ok;
    // Below a projects folder of 30 bytes, "<name>/DB/<name>_Meta.db3" and its "-journal" fill
    // SQLite's 512 bytes with a name of 230 bytes.
    const int tooLong = CValidator::ValidationFailedNameTooLong;
    // One UTF-16 unit and three bytes in UTF-8. The clef below is two units and four bytes, so a
    // check that counted units would go wrong on both.
    const QString euro(QChar(0x20ac));
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // The name counts twice: 30 for the folder, 230, 4 for "/DB/", 230, 9 for "_Meta.db3" and 8
    // for "-journal" are 511 bytes, and the closing null byte makes 512. With 231 letters it would
    // be 514.
    QTest::newRow("longest name") << "" << QString(230, 'p') << true << ok;
    QTest::newRow("one byte too long") << "" << QString(231, 'p') << true << tooLong;
    // Each single file name would still fit into 255 bytes here, 235 + 17 = 252; it is the whole
    // path that is too long.
    QTest::newRow("235 bytes") << "" << QString(235, 'p') << true << tooLong;
    // 116 letters of two bytes are 232 bytes, over the limit of 230; the 115 of the next row are
    // exactly 230.
    QTest::newRow("two-byte letters counted in bytes")
            << "" << QString(116, QChar(0xe4)) << true << tooLong;
    QTest::newRow("two-byte letters that fit") << "" << QString(115, QChar(0xe4)) << true << ok;
    // 76 times 3 and 2 more are 230 bytes; 77 times 3 in the next row are 231.
    QTest::newRow("three-byte letters that fit") << "" << euro.repeated(76) + "pp" << true << ok;
    QTest::newRow("three-byte letters one byte over") << "" << euro.repeated(77) << true << tooLong;
    // 57 times 4 and 2 more are 230 bytes, and a third p in the next row makes 231.
    QTest::newRow("four-byte letters that fit") << "" << clef.repeated(57) + "pp" << true << ok;
    QTest::newRow("four-byte letters one byte over")
            << "" << clef.repeated(57) + "ppp" << true << tooLong;
    // An unchanged name is not measured, so a project that already has a longer name can still be
    // saved.
    QTest::newRow("own long name kept") << QString(240, 'p') << QString(240, 'p') << true << ok;
}

void TestValidator::projectName()
{
    QFETCH(QString, current);
    QFETCH(QString, name);
    QFETCH(bool, mandatory);
    QFETCH(int, result);
    CPropertyInputType text(CInputType::InputTypeText, nullptr);
    text.setIsMandatory(mandatory);
    CValidator validator;
    // The context is a temporary that is gone before validateField() runs, so the validator has to
    // work from a copy of its own.
    validator.setContext(CProjectValidationContext(m_projects.path(), current));
    QCOMPARE(int(validator.validateField(&text, QStringLiteral("PRJ_Key"), name)), result);
    // Other columns get the generic checks only.
    QCOMPARE(
            int(validator.validateField(&text, QStringLiteral("PRJ_Name"), QStringLiteral("Main"))),
            int(CValidator::ValidationSuccess));
}

// The parts are the prefix, middle and suffix as they stand, and column says which of them is
// being edited. The value takes that part's place, and the three are joined with underscores
// before they are compared with the folders.
void TestValidator::glenmarParts_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<int>("result");
    const int ok = CValidator::ValidationSuccess;
    const int duplicate = CValidator::ValidationFailedProjectNameDuplicate;
    const QStringList harbour{QStringLiteral("Harbour"), QStringLiteral("North"),
                              QStringLiteral("1")};
    QTest::newRow("free name") << "" << harbour << "GlenmarSuffix"
                               << "8" << true << ok;
    // Harbour, North and the edited 7 give Harbour_North_7, a folder made by the set-up. The 1
    // among the parts is the suffix before the edit and plays no role.
    QTest::newRow("existing joined name") << "" << harbour << "GlenmarSuffix"
                                          << "7" << true << duplicate;
    QTest::newRow("existing joined name, other case")
            << "" << QStringList{"HARBOUR", "NORTH", "1"} << "GlenmarSuffix"
            << "7" << true << duplicate;
    // Now the middle is edited: Harbour, north and 7 meet the same folder, again without regard to
    // case.
    QTest::newRow("existing joined name via middle")
            << "" << QStringList{"Harbour", "South", "7"} << "GlenmarMiddle"
            << "north" << true << duplicate;
    // The current name is compared with the edited part, 7 with 7, and not with the joined name.
    // An unchanged part passes although the folder exists.
    QTest::newRow("suffix kept as the current name") << "7" << harbour << "GlenmarSuffix"
                                                     << "7" << true << ok;
    // The underscore separates the parts, so it is refused inside the part being edited.
    QTest::newRow("underscore in the edited part")
            << "" << harbour << "GlenmarMiddle"
            << "No_rth" << true << int(CValidator::ValidationFailedInvalidCharacter);
    QTest::newRow("underscore in another part is not looked at")
            << "" << QStringList{"Har_bour", "North", "1"} << "GlenmarSuffix"
            << "9" << true << ok;
    QTest::newRow("empty edited part, mandatory")
            << "" << harbour << "GlenmarPrefix"
            << "" << true << int(CValidator::ValidationFailedProjectNameisEmpty);
    QTest::newRow("one part empty, optional")
            << "" << QStringList{"Harbour", "", "7"} << "GlenmarSuffix"
            << "7" << false << ok;
    QTest::newRow("trailing blanks dropped") << "" << harbour << "GlenmarSuffix"
                                             << "7  " << true << duplicate;
    // This context looks at the three part columns. PRJ_Key gets the generic checks, so Main
    // passes although that folder exists.
    QTest::newRow("project key: generic only") << "" << harbour << "PRJ_Key"
                                               << "Main" << true << ok;
    // The joined name is the folder's.
    QTest::newRow("joined name too long")
            << "" << QStringList{QString(200, 'h'), "North", "1"} << "GlenmarSuffix"
            << QString(24, '8') << true << int(CValidator::ValidationFailedNameTooLong);
    // 200 + 1 + 5 + 1 + 23 is 230 bytes, the longest folder name that fits. The row before has one
    // digit more and so 231.
    QTest::newRow("joined name just fits") << "" << QStringList{QString(200, 'h'), "North", "1"}
                                           << "GlenmarSuffix" << QString(23, '8') << true << ok;
}

void TestValidator::glenmarParts()
{
    QFETCH(QString, current);
    QFETCH(QStringList, parts);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, mandatory);
    QFETCH(int, result);
    CPropertyInputType text(CInputType::InputTypeText, nullptr);
    text.setIsMandatory(mandatory);
    CValidator validator;
    validator.setContext(CGlenmarProjectValidationContext(m_projects.path(), current, parts.at(0),
                                                          parts.at(1), parts.at(2)));
    QCOMPARE(int(validator.validateField(&text, column, value)), result);
}

// A context reads the folder names once, when it is built. Folders made later are unknown to it
// and to its copies, and a new context is needed to see them.
void TestValidator::folderListIsASnapshot()
{
    CProjectValidationContext context(m_projects.path(), QString());
    QVERIFY(context.projectExists(QStringLiteral("other")));
    QVERIFY(!context.projectExists(QStringLiteral("Later")));
    QVERIFY(QDir(m_projects.path()).mkdir(QStringLiteral("Later")));
    QVERIFY(!context.projectExists(QStringLiteral("Later")));
    // The copy takes over the list as it was and does not read the disk again.
    const CProjectValidationContext copy = context;
    QVERIFY(!copy.projectExists(QStringLiteral("Later")));
    QVERIFY(CProjectValidationContext(m_projects.path(), QString())
                    .projectExists(QStringLiteral("Later")));
    // Removed again because the folders are shared with the other tests.
    QVERIFY(QDir(m_projects.path()).rmdir(QStringLiteral("Later")));
    // A root that is not there lists nothing.
    QVERIFY(!CProjectValidationContext(m_projects.path() + QStringLiteral("none"), QString())
                     .projectExists(QStringLiteral("Main")));
}

// Copying a derived object into its base type cuts off the derived part in C++. The project rules
// have to survive that, because callers hand contexts around as the generic type.
void TestValidator::contextCopiedThroughItsBase()
{
    const CGenericValidationContext generic =
            CProjectValidationContext(m_projects.path(), QStringLiteral("Main"));
    QCOMPARE(generic.contextType(), int(CGenericValidationContext::ContextTypeProject));
    CPropertyInputType text(CInputType::InputTypeText, nullptr);
    CValidator validator;
    validator.setContext(generic);
    QCOMPARE(
            int(validator.validateField(&text, QStringLiteral("PRJ_Key"), QStringLiteral("Other"))),
            int(CValidator::ValidationFailedProjectNameDuplicate));
    // Setting a plain generic context takes the project rule away again: the name refused just
    // before now passes.
    validator.setContext(CGenericValidationContext());
    QCOMPARE(
            int(validator.validateField(&text, QStringLiteral("PRJ_Key"), QStringLiteral("Other"))),
            int(CValidator::ValidationSuccess));
}

// The pipe column picks the section or the node context. The current column is an object's id, as
// s1 or n2, while name is the key typed in.
void TestValidator::sectionAndNodeNames_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    const int ok = CValidator::ValidationSuccess;
    const int pipeDuplicate = CValidator::ValidationFailedPipeNameDuplicate;
    // Laterals and sections share one set of names, so a new section cannot take a lateral's.
    QTest::newRow("new section named like a lateral") << true << ""
                                                      << "OBJ_Key"
                                                      << "L1" << pipeDuplicate;
    // The object named by its id is left out of the comparison; s1 keeps A1, while s2 in the next
    // row may not take it.
    QTest::newRow("section keeps its own name") << true << "s1"
                                                << "OBJ_Key"
                                                << "A1" << ok;
    QTest::newRow("section takes another's name") << true << "s2"
                                                  << "OBJ_Key"
                                                  << "A1" << pipeDuplicate;
    // Nodes are a separate set: a section may be named like a node, and further down a node like a
    // section.
    QTest::newRow("section named like a node") << true << ""
                                               << "OBJ_Key"
                                               << "N1" << ok;
    // Unlike project names, these are compared with their blanks at the end, so this one is no
    // duplicate.
    QTest::newRow("name with a blank is another name") << true << ""
                                                       << "OBJ_Key"
                                                       << "A1 " << ok;
    QTest::newRow("other column") << true << ""
                                  << "OBJ_Street"
                                  << "A1" << ok;
    QTest::newRow("new node") << false << ""
                              << "OBJ_Key"
                              << "N2" << int(CValidator::ValidationFailedNodeNameDuplicate);
    QTest::newRow("node keeps its own name") << false << "n2"
                                             << "OBJ_Key"
                                             << "N2" << ok;
    QTest::newRow("node named like a section") << false << ""
                                               << "OBJ_Key"
                                               << "A1" << ok;
    // The generic check comes first and gives the general result for empty input. The test does
    // not set the mandatory flag, so the row also relies on it being on by default.
    QTest::newRow("empty mandatory name") << false << ""
                                          << "OBJ_Key"
                                          << "" << int(CValidator::ValidationFailedEmptyInput);
    // The recording note ".<name>_yyyy-MM-dd_HH-mm_0001.mp4.recording" within 255 bytes.
    const int tooLong = CValidator::ValidationFailedNameTooLong;
    // The note's name has 37 bytes besides the section's: the dot in front, 17 for date and time
    // with their underscores, 5 for the counter, 4 for ".mp4" and 10 for ".recording". 255 - 37
    // leaves 218.
    QTest::newRow("longest section name") << true << ""
                                          << "OBJ_Key" << QString(218, 's') << ok;
    QTest::newRow("section name too long") << true << ""
                                           << "OBJ_Key" << QString(219, 's') << tooLong;
    // 73 euro signs are only 73 characters but 219 bytes, one more than fits.
    QTest::newRow("node name too long in bytes")
            << false << ""
            << "OBJ_Key" << QString(73, QChar(0x20ac)) << tooLong;
    // The length rule belongs to the name column; other texts never become file names.
    QTest::newRow("long text of another column") << true << ""
                                                 << "OBJ_Street" << QString(250, 's') << ok;
}

void TestValidator::sectionAndNodeNames()
{
    QFETCH(bool, pipe);
    QFETCH(QString, current);
    QFETCH(QString, column);
    QFETCH(QString, name);
    QFETCH(int, result);
    CPropertyInputType text(CInputType::InputTypeText, nullptr);
    CValidator validator;
    if (pipe)
        validator.setContext(CPipeValidationContext(m_project, current));
    else
        validator.setContext(CNodeValidationContext(m_project, current));
    QCOMPARE(int(validator.validateField(&text, column, name)), result);
}

void TestValidator::uncheckedNameIsNoDuplicate()
{
    // Without a loaded project the other names cannot be read: that is what the operator is told.
    CPropertyInputType text(CInputType::InputTypeText, nullptr);
    CValidator validator;
    // The empty braces give a null project. The name may well be free, but as that cannot be known
    // the result is neither success nor a duplicate.
    validator.setContext(CPipeValidationContext({}, QString()));
    QCOMPARE(validator.validateField(&text, QStringLiteral("OBJ_Key"), QStringLiteral("A1")),
             CValidator::ValidationFailedNameNotChecked);
    validator.setContext(CNodeValidationContext({}, QString()));
    QCOMPARE(validator.validateField(&text, QStringLiteral("OBJ_Key"), QStringLiteral("N2")),
             CValidator::ValidationFailedNameNotChecked);
    // Other columns need no name check.
    QCOMPARE(validator.validateField(&text, QStringLiteral("OBJ_Street"), QStringLiteral("N2")),
             CValidator::ValidationSuccess);
}

QTEST_MAIN(TestValidator)
#include "tst_validator.moc"
