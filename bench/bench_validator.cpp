// Project validator: a whole run of a rule file with two data records over 2,000 sections and
// 40,000 observations, against executing the same main and data-record statements with the
// sqlite3 tool.
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libvalidator/scope.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorrunner.h"
#include "libvalidator/validatorxmlreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Tavrin::Validator;

namespace {

constexpr int Sections = 2000;
// Each section gets one inspection, so Sections times this is the observation count: 2000 * 20 =
// 40,000.
constexpr int ObservationsPerSection = 20;

// Two nested levels, one over sections and one over observations, each with its own rules and one
// data record. The fill in Fixture is shaped so that values fall on both sides of the length and
// clock ranges.
const char RULES[] = R"(<validation>
  <rules infoexpr="Section {OBJ_Key}">
    <foreigndata>
      <datarecord name="bab" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="[OBS_OpCode] = 'BAB'"/>
    </foreigndata>
    <rule id="1" description="A BAB observation"><check field="OBS_OpCode" datarecord="bab" compare="NOTEMPTY"/><fail level="warning">No BAB</fail></rule>
    <rule id="2" description="Length"><check field="OBJ_Length" compare="RANGE" from="1" to="100"/><fail>Length</fail></rule>
    <rules infoexpr="Observation {OBS_OpCode} at {OBS_Distance:m}">
      <foreigndata>
        <datarecord name="cd" table="SECOBS~CD" keyconnect="OBS_PK" scopekey="OBS_PK" parameters="START=A;CHANGE=M;END=B"/>
      </foreigndata>
      <rule id="10" description="Closed defect"><condition field="OBS~CD_IsStart" datarecord="cd" compare="EQUALS" value="true"/><check field="OBS~CD_HasEnd" datarecord="cd" compare="EQUALS" value="true"/><fail level="error">Open</fail></rule>
      <rule id="11" description="Clock"><check field="OBS_ClockPos1" compare="RANGE" from="1" to="12"/><fail level="warning">Clock</fail></rule>
      <rule id="12" description="Rising"><check field="OBS_Distance" compare="&gt;=" value="$prevvalue"/><fail level="error">Distance</fail></rule>
    </rules>
  </rules>
</validation>)";

struct Fixture
{
    // Declared first, so it exists before the paths built from it; its destructor removes both
    // databases.
    QTemporaryDir dir;
    QString database;
    QString meta;
    QStringList statements;

    // The order matters: the tables must exist before the inserts, and the rule file must be
    // written and closed before the reader parses it to collect the statements.
    Fixture()
    {
        database = dir.filePath(QStringLiteral("p.db3"));
        meta = dir.filePath(QStringLiteral("p_Meta.db3"));
        Tavrin::Database::CDatabaseFileCreator::createDatabases(database, meta);
        {
            // The inner block ends the life of db and its queries before removeDatabase, which
            // needs a connection that nothing uses any more.
            QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(database);
            db.open();
            QSqlQuery query(db);
            // One transaction around all 44,001 inserts; without it SQLite would commit every row
            // by itself and the fill would take far longer.
            query.exec(QStringLiteral("BEGIN"));
            query.exec(QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type) VALUES "
                                      "('p', 'Bench', 'STD')"));
            QSqlQuery section(db);
            // Prepared once and run again for every row: after exec the next addBindValue starts
            // at the first placeholder, so values must be added in column order.
            section.prepare(QStringLiteral(
                    "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                    "OBJ_SortOrder, OBJ_Length) VALUES (?, 'p', 'SEC', ?, ?, ?)"));
            QSqlQuery inspection(db);
            inspection.prepare(QStringLiteral(
                    "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) VALUES (?, ?, 'X')"));
            QSqlQuery observation(db);
            observation.prepare(
                    QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, "
                                   "OBS_Distance, OBS_CD_Code1, OBS_OpCode, OBS_ClockPos1) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?)"));
            // For the first four observations of a section: defect 1 is started, changed and
            // ended, while A2 has no matching B2, so rule 10 meets both a closed and an open
            // defect.
            const char *codes[] = {"A1", "M1", "B1", "A2"};
            const char *opCodes[] = {"BAB", "BBA", "BCA", "BDA"};
            for (int s = 0; s < Sections; ++s) {
                const QString sectionKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
                const QString inspectionKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
                section.addBindValue(sectionKey);
                section.addBindValue(QStringLiteral("S%1").arg(s));
                section.addBindValue(s);
                // Lengths run from 0 to 149, so rule 2 sees 0 and 101 to 149 outside its range of
                // 1 to 100.
                section.addBindValue(s % 150);
                section.exec();
                inspection.addBindValue(inspectionKey);
                inspection.addBindValue(sectionKey);
                inspection.exec();
                for (int o = 0; o < ObservationsPerSection; ++o) {
                    observation.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                    observation.addBindValue(inspectionKey);
                    observation.addBindValue(o);
                    // Rises from 0 to 28.5 along the sort order, so the distance never drops
                    // within a section.
                    observation.addBindValue(o * 1.5);
                    // From the fifth observation on, a null string is bound, which stores NULL
                    // instead of an empty text.
                    observation.addBindValue(o < 4 ? QVariant(QLatin1String(codes[o]))
                                                   : QVariant(QVariant::String));
                    // Shifting by s rotates the codes between sections; 20 observations over four
                    // codes still give every section five BAB rows for the bab record.
                    observation.addBindValue(QLatin1String(opCodes[(s + o) % 4]));
                    // Gives 0 for even o and 7 for odd o, so half of the clock positions lie
                    // outside 1 to 12.
                    observation.addBindValue((o * 7) % 14);
                    observation.exec();
                }
            }
            query.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));

        const QString folder = CApplicationDirectories::dataValidatorDirectory();
        QDir().mkpath(folder);
        // The name is appended without a separator, so the folder string has to end with one.
        QFile file(folder + QStringLiteral("Bench.xml"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(RULES);
        file.close();

        // The statements a run executes, as the scopes build them.
        ValidatorDataAccess access;
        ValidatorXmlReader reader(QStringLiteral("Bench.xml"), &access);
        for (Scope *top : reader.m_scopes) {
            // Takes the top scope and its direct sub-scopes, which covers the single level of
            // nesting in RULES; deeper levels would need a recursive walk.
            QList<Scope *> scopes{top};
            scopes.append(top->m_subScopes);
            for (Scope *scope : scopes) {
                // A scope without rules adds neither its main statement nor its data records.
                if (scope->m_rules.isEmpty())
                    continue;
                statements.append(
                        scope->getSqlCommandWithKtmetaTranslation(QStringLiteral("sqlite"), {})
                                .second);
                for (const auto &record : scope->m_dataRecords)
                    statements.append(record->createSql());
            }
        }
    }
};

// Built on the first call and shared by both benchmarks. That call comes before their timed loops,
// so the fill is not measured.
Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void validatorRun(benchmark::State &state)
{
    Fixture &f = fixture();
    // The library may call the benchmark function several times while it settles the iteration
    // count, so a connection opened earlier is reused by name instead of being added again.
    const auto open = [](const QString &name, const QString &path) {
        if (QSqlDatabase::contains(name))
            return QSqlDatabase::database(name);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        database.open();
        return database;
    };
    const QSqlDatabase data = open(QStringLiteral("d"), f.database);
    const QSqlDatabase meta = open(QStringLiteral("m"), f.meta);
    int length = 0;
    for (auto _ : state)
        length = ValidatorRunner::instance()
                         ->runValidation(QStringLiteral("Bench.xml"), false, data, meta)
                         .size();
    state.counters["log characters"] = length;
}
BENCHMARK(validatorRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Every iteration starts a new sqlite3 process, so its launch and the opening of the database are
// part of the time.
void sqlite3Statements(benchmark::State &state)
{
    Fixture &f = fixture();
    // join puts the separator between statements only, so the last one gets its own terminator.
    const QString script = f.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    for (auto _ : state) {
        QProcess process;
        // Result rows are still produced but discarded, so no pipe has to be drained here.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), f.database});
        process.waitForStarted();
        process.write(script.toUtf8());
        // Signals end of input; without it sqlite3 would keep waiting for more and the unlimited
        // wait below would not return.
        process.closeWriteChannel();
        process.waitForFinished(-1);
    }
    state.counters["statements"] = f.statements.size();
}
BENCHMARK(sqlite3Statements)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    // Created before the benchmarks run, since Qt's SQL driver plug-ins need an application object
    // to load.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
