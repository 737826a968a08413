// The project form's checks and chain:
// - a new customer-variant (Glenmar) validation context per keystroke, as the rename screen makes
//   it, over a projects folder of 2,000 project folders, against a plain QDir listing of the same
//   folder (goal: at most 1.5 times the listing and under 10 ms);
// - a change of country through the whole selection chain on a registry of 200 catalogs (goal:
//   under 20 ms).
#include "libapplogic/cglenmarprojectvalidationcontext.h"
#include "libapplogic/cprojectpropertylogic.h"
#include "libapplogic/cpropertyinputtype.h"
#include "libapplogic/cvalidator.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libmisc/capplicationdirectories.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Tavrin::AppLogic;

namespace {

// Also the modulus for the suffixes below, so each suffix tried equals the number of an existing
// folder.
constexpr int FolderCount = 2000;
constexpr int CatalogCount = 200;

// Hands out one temporary folder for the whole process. The first call creates the project folders
// and later calls find them in place, so callers fetch the path before their timed loop.
QTemporaryDir &projectsRoot()
{
    static QTemporaryDir root;
    static const bool filled = [] {
        // Folder 41, for example, becomes "Area1_Street41_41": the area repeats every 40 folders,
        // while street and suffix are unique.
        for (int i = 0; i < FolderCount; ++i)
            QDir(root.path()).mkdir(QStringLiteral("Area%1_Street%2_%3").arg(i % 40).arg(i).arg(i));
        return true;
    }();
    Q_UNUSED(filled)
    return root;
}

void BM_PlainListing(benchmark::State &state)
{
    const QString root = projectsRoot().path();
    for (auto _ : state) {
        // A new QDir per pass keeps a listing cached in the object from being reused. Unsorted
        // leaves the cost of ordering the names out of the baseline.
        const QStringList names = QDir(root).entryList(
                QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        benchmark::DoNotOptimize(names.size());
    }
}

// The validator and the input type are built once and reused, so an iteration pays for the new
// context and one field check.
void BM_GlenmarContextPerKeystroke(benchmark::State &state)
{
    const QString root = projectsRoot().path();
    CPropertyInputType text(Tavrin::Shared::CInputType::InputTypeText, nullptr);
    CValidator validator;
    int keystroke = 0;
    for (auto _ : state) {
        // Runs 1 to 1999, then 0, and starts over. At suffix 1 the three parts are those of the
        // existing folder "Area1_Street1_1".
        const QString suffix = QString::number(++keystroke % FolderCount);
        validator.setContext(CGlenmarProjectValidationContext(
                root, QString(), QStringLiteral("Area1"), QStringLiteral("Street1"), suffix));
        benchmark::DoNotOptimize(
                validator.validateField(&text, QStringLiteral("GlenmarSuffix"), suffix));
    }
}

// Writes a registry file and the matching list of allowed catalogs, then has the reader build the
// registry, which the caller owns. The directory is static because the user directory still points
// there after the return.
std::unique_ptr<Tavrin::CATManagement::CCatalogTemplateRegistry> bigRegistry()
{
    static QTemporaryDir dir;
    CApplicationDirectories::setUserDir(dir.path());
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n");
    QString allowed = QStringLiteral("{\"allowedCatalogs\":[");
    const char *types[] = {"SEC", "LAT", "NOD"};
    for (int i = 0; i < CatalogCount; ++i) {
        const QString country = i % 2 ? QStringLiteral("D") : QStringLiteral("A");
        const QString id = QStringLiteral("cat-%1").arg(i);
        // Catalog 7 gets base type STD7, custom type V1, country D and object type LAT. Custom
        // type and object type both follow i % 3, so V1 always goes with LAT; an odd base type
        // number always means D.
        xml += QStringLiteral("<CATDIR><CDIR_PK>%1</CDIR_PK><CDIR_Key>Catalog %2</CDIR_Key>"
                              "<CDIR_BaseType>STD%3</CDIR_BaseType><CDIR_CustomType>V%4"
                              "</CDIR_CustomType><CDIR_Country>%5</CDIR_Country><CDIR_Language>DEU"
                              "</CDIR_Language><CDIR_ObjectType>%6</CDIR_ObjectType>"
                              "<CDIR_Description>Standard %3</CDIR_Description></CATDIR>\n")
                       .arg(id)
                       .arg(i)
                       .arg(i % 10)
                       .arg(i % 3)
                       .arg(country, QLatin1String(types[i % 3]));
        // Each catalog has its own start template: M7 links cat-7 to T7.
        xml += QStringLiteral(
                       "<SYSTPL><TPL_PK>T%1</TPL_PK><TPL_Key>tpl %1</TPL_Key></SYSTPL>"
                       "<SYSCTX><CTX_PK>M%1</CTX_PK><CTX_CatalogDir_FK>%2</CTX_CatalogDir_FK>"
                       "<CTX_Template_FK>T%1</CTX_Template_FK><CTX_IsStart>true</CTX_IsStart>"
                       "</SYSCTX>\n")
                       .arg(i)
                       .arg(id);
        // The comma leads every entry but the first, which keeps the array valid JSON.
        allowed += QStringLiteral("%1{\"country\":\"%2\",\"lang\":\"DEU\",\"catalog\":\"%3\","
                                  "\"enabled\":true}")
                           .arg(i ? QStringLiteral(",") : QString(), country, id);
    }
    xml += QStringLiteral("</NewDataSet>\n");
    allowed += QStringLiteral("]}");
    QFile registryFile(dir.filePath(QStringLiteral("registry.xml")));
    registryFile.open(QIODevice::WriteOnly);
    registryFile.write(xml.toUtf8());
    // Closing flushes the buffered text before the reader opens the file by name.
    registryFile.close();
    QFile allowedFile(CApplicationDirectories::settingsDirectory()
                      + QStringLiteral("AllowedCatalogs.json"));
    allowedFile.open(QIODevice::WriteOnly);
    allowedFile.write(allowed.toUtf8());
    allowedFile.close();
    Tavrin::CATManagement::CCatalogTemplateRegistry *registry = nullptr;
    Tavrin::CATManagement::CCATRegistryReader().readRegistryFile(registryFile.fileName(), registry);
    return std::unique_ptr<Tavrin::CATManagement::CCatalogTemplateRegistry>(registry);
}

void BM_CountryChange(benchmark::State &state)
{
    // Declared before the logic, which holds a raw pointer to it, so the registry is destroyed
    // last.
    const auto registry = bigRegistry();
    CProjectPropertyLogic logic(registry.get(), nullptr);
    bool german = false;
    for (auto _ : state) {
        // Alternating makes every iteration a real change of country, beginning with D.
        german = !german;
        logic.setCountryCode(german ? QStringLiteral("D") : QStringLiteral("A"));
        benchmark::DoNotOptimize(logic.nodeTemplateId().size());
    }
    state.counters["catalogs"] = double(logic.sectionCatalogList().size());
}

} // namespace

// Benchmarks run in the order registered, so the baseline comes first. Only aggregates over the
// five repetitions are printed.
BENCHMARK(BM_PlainListing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_GlenmarContextPerKeystroke)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly();
BENCHMARK(BM_CountryChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
