/*
 * Holds the values of a project form, fills them from a project and its job, and turns them back
 * into a set of column changes. The public getters and setters are thin: the values live in the
 * private object, whose shared setters are given the field and the signal that belongs to it.
 * Loading ends with a snapshot of the country, language, standard, catalog and template choices.
 * Building the change set compares the current choices with that snapshot, so a load has to come
 * first if untouched choices are to stay unwritten.
 */
#include "libapplogic/cprojectpropertylogic.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectpropertylogicprivate.h"
#include "libapplogic/projectpropertyrichtexthelper.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/project/projecttypedetection.h"

#include <QRegularExpression>

#include <cpl_conv.h>
#include <ogr_spatialref.h>

namespace Tavrin::AppLogic {

using Database::ObjectTypeJob;
using Database::ObjectTypeParticipant;
using Database::ObjectTypeProject;

namespace {

// "WKT:" and the definition of an EPSG code, in GDAL's default WKT form.
QString wktOfEpsgCode(int code)
{
    // Asks GDAL for the definition, which is later stored beside the bare code so that the project
    // carries its full coordinate system.
    OGRSpatialReference reference;
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    QString definition;
    if (reference.importFromEPSG(code) == OGRERR_NONE) {
        char *wkt = nullptr;
        // GDAL allocates this string and leaves it to the caller. It must be copied into the
        // QString before the release, and released with CPLFree rather than delete.
        reference.exportToWkt(&wkt);
        definition = QString::fromUtf8(wkt);
        CPLFree(wkt);
    } else {
        definition = QStringLiteral("Failed to get SRS for EPSG: %1").arg(code);
    }
    return QStringLiteral("WKT:") + definition;
}

// The EPSG code of a stored definition, -1 when it names none or cannot be read.
int epsgCodeOfWkt(QString text)
{
    // The prefix is this program's own and no part of WKT, so the parser must not see it. Text
    // without the prefix is read as it stands.
    if (text.size() > 3 && text.startsWith(QLatin1String("WKT:")))
        text.remove(0, 4);
    // The bytes need a named variable: importFromWkt reads through a pointer into them and moves
    // that pointer forward, so a temporary would be gone too early.
    const QByteArray local = text.toLocal8Bit();
    OGRSpatialReference reference;
    const char *input = local.constData();
    if (reference.importFromWkt(&input) != OGRERR_NONE)
        return -1;
    // The projected system is asked first because it contains a geographic one with a code of its
    // own. For UTM zone 32N on WGS 84 this gives 32632, where asking for GEOGCS first would give
    // 4326.
    const char *code = reference.GetAuthorityCode("PROJCS");
    if (!code)
        code = reference.GetAuthorityCode("GEOGCS");
    // A definition can be readable and still name no code; it then gives the same -1 as one that
    // cannot be read.
    if (!code)
        return -1;
    // An authority code that is not a number becomes 0, which getChangeSet treats like -1: no code
    // to build a definition from.
    return QString::fromUtf8(code).toInt();
}

// Tries the readings in turn and keeps the first valid one. A date without a time ends at
// midnight, so "2024-03-01" becomes 2024-03-01 00:00. Text that fits none gives an invalid
// QDateTime, which callers must test for.
QDateTime parseIsoDate(const QString &text)
{
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            dateTime = QDateTime(date, QTime(0, 0));
    }
    return dateTime;
}

} // namespace

// Takes the registry from the running application. Without an application object the registry is
// null, and code using it has to cope with that, as catalogName does.
CProjectPropertyLogic::CProjectPropertyLogic(QObject *parent)
    : CProjectPropertyLogic(CoreApplication::instance()
                                    ? CoreApplication::instance()->catalogTemplateRegistry()
                                    : nullptr,
                            parent)
{ }

CProjectPropertyLogic::CProjectPropertyLogic(CATManagement::CCatalogTemplateRegistry *registry,
                                             QObject *parent)
    : QObject(parent)
{
    // The private object gets a reference back to this one, through which it can reach the signals
    // handed to it by the setters.
    d_ptr.reset(new CProjectPropertyLogicPrivate(*this, registry));
}

// Defined here rather than in the header because deleting the private object needs its complete
// type.
CProjectPropertyLogic::~CProjectPropertyLogic() = default;

QString CProjectPropertyLogic::glenmarFullName() const
{
    return d_ptr->glenmarFullName();
}

// Prefix and suffix are both required, while the middle part may be missing. getChangeSet relies
// on this to decide which name becomes the key.
bool CProjectPropertyLogic::hasGlenmarData() const
{
    return !d_ptr->m_glenmarPrefix.isEmpty() && !d_ptr->m_glenmarSuffix.isEmpty();
}

// An empty date counts as valid because the field is optional. The parser is the one getChangeSet
// uses, so a text accepted here is also one that can be written.
bool CProjectPropertyLogic::isProjectDateValid() const
{
    return d_ptr->m_projectDate.isEmpty() || parseIsoDate(d_ptr->m_projectDate).isValid();
}

// Collects columns for three object types, project, job and participant, without touching the
// database itself. Plain fields are put in whether or not they changed; the choices go in only
// when they differ from the loaded ones, and a participant only when it has a key.
Database::CDomainObjectChangeSet CProjectPropertyLogic::getChangeSet() const
{
    const CProjectPropertyLogicPrivate &d = *d_ptr;
    Database::CDomainObjectChangeSet changes;
    // Complete Glenmar parts are not enough: a project switched to the simple or 3D type keeps
    // them in memory but is saved under its plain name.
    const bool glenmar = d.m_projectType != CProjectPropertyLogicPrivate::typeSimpleProjectStr
                         && d.m_projectType != CProjectPropertyLogicPrivate::type3dprojectStr
                         && hasGlenmarData();
    // Static, so the two patterns are compiled once and shared by later calls. Together they turn
    // "  Main Road  " into "Main Road"; spaces inside the name stay.
    static const QRegularExpression trailing(QStringLiteral("[ \t]+$"));
    static const QRegularExpression leading(QStringLiteral("^ +"));
    QString key = glenmar ? d.m_glenmarSuffix : d.m_projectName;
    key.remove(trailing);
    key.remove(leading);

    const auto project = [&changes](const char *column, const QVariant &value) {
        changes.writeValue(ObjectTypeProject, QLatin1String(column), value);
    };
    project("PRJ_Key", key);
    // The prefix and the full name get columns of their own, the suffix is already the key, and
    // the middle part is written only as far as the full name holds it.
    if (glenmar) {
        project("V_Glenmar_Prefix", d.m_glenmarPrefix);
        project("V_Glenmar_FullName", d.glenmarFullName());
    }
    project("PRJ_Number", d.m_projectReference);
    // Summary, study and memo are stored as RTF, hence the wrapping; the description further down
    // goes in as plain text.
    project("PRJ_Summary", ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(d.m_projectSummary));
    project("PRJ_Study", ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(d.m_projectStudy));
    // A date that does not parse writes nothing rather than erasing the stored one.
    if (!d.m_projectDate.isEmpty()) {
        const QDateTime date = parseIsoDate(d.m_projectDate);
        if (date.isValid())
            project("PRJ_Date",
                    Database::CDatabaseHelper::createDateTimeStr(d.normalizeDateTime(date)));
    }
    project("PRJ_Memo", ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(d.m_projectComment));
    project("PRJ_Description", d.m_projectDescription);
    project("PRJ_Type", d.m_projectType);
    // The load takes the section template from the job while the project keeps one of its own:
    // a choice left as it was loaded is not written back, so neither loses what it stores.
    const QStringList chosen = d.selection();
    // True when a choice has to be written. With no snapshot, as for a new project or after a load
    // without valid objects, every choice counts as changed. Otherwise the two lists are compared
    // position by position, which works because both come from selection(): loaded "A" and still
    // "A" writes nothing, "B" instead of "A" writes "B".
    const auto changedChoice = [&d, &chosen](int index) {
        return d.m_loadedSelection.isEmpty() || d.m_loadedSelection.at(index) != chosen.at(index);
    };
    if (changedChoice(CProjectPropertyLogicPrivate::CountryChoice))
        project("PRJ_Country", d.m_countryCode);
    if (changedChoice(CProjectPropertyLogicPrivate::LanguageChoice))
        project("PRJ_Language", d.m_languageCode);
    // The section template goes to two places: here to the project, and through the loop below to
    // the job.
    if (changedChoice(CProjectPropertyLogicPrivate::SectionTemplateChoice))
        project("PRJ_DefTemplate_REF", d.m_sectionTemplateId);
    project("PRJ_CoordSys", d.m_coordSystem);
    bool isNumber = false;
    const int epsg = d.m_coordSystem.toInt(&isNumber);
    // The definition is renewed only for a positive number. A value of "32632" writes both the
    // code and its WKT; "-1", which the load gives for a definition without a code, leaves the
    // stored definition untouched.
    if (isNumber && epsg > 0)
        project("PRJ_SystemCoordinate", wktOfEpsgCode(epsg));

    const auto job = [&changes](const char *column, const QVariant &value) {
        changes.writeValue(ObjectTypeJob, QLatin1String(column), value);
    };
    // The order must match that of selection() from StandardChoice on, since the loop pairs them
    // by position: StandardChoice + 1 goes to JOB_DefSectionCat_REF. A choice added at the end of
    // selection() needs a column here too, or the loop reads past the array.
    const char *const jobColumns[] = {"JOB_DefStandard",       "JOB_DefSectionCat_REF",
                                      "JOB_DefLateralCat_REF", "JOB_DefNodeCat_REF",
                                      "JOB_DefSectionTpl_REF", "JOB_DefLateralTpl_REF",
                                      "JOB_DefNodeTpl_REF"};
    // Country and language are project columns and were dealt with above, so the loop starts at
    // the standard.
    for (int index = CProjectPropertyLogicPrivate::StandardChoice; index < chosen.size(); ++index) {
        if (changedChoice(index))
            job(jobColumns[index - CProjectPropertyLogicPrivate::StandardChoice], chosen.at(index));
    }

    const QString primaryKey = QStringLiteral(":p_pk");
    // Writes a participant's whole record as one value under its role's column. A record with no
    // primary key stands for nobody chosen and adds nothing to the change set.
    const auto participant = [&](const char *column, const Database::Record &record) {
        if (!record.value(primaryKey).toString().isEmpty())
            changes.writeValue(ObjectTypeParticipant, QLatin1String(column),
                               QVariant(record.toSqlValues()));
    };
    participant("V_Client_REF", d.m_clientRecord);
    participant("V_Contractor_REF", d.m_contractorRecord);
    participant("V_Manager_REF", d.m_managerRecord);
    return changes;
}

// Reads the stored texts into local variables first and hands them to the setters afterwards, so
// that the setters run in a fixed order whatever the order of reading.
void CProjectPropertyLogic::setProjectAndJobData(
        const QSharedPointer<Database::CProjectObject> &project,
        const QSharedPointer<Database::CJobObject> &job)
{
    CProjectPropertyLogicPrivate &d = *d_ptr;
    // Both objects must be present and valid. If not, the texts read in the block below stay
    // empty, and the setters at the end are given empty values.
    const bool valid = project && job && project->isValid() && job->isValid();
    QString name, reference, summary, study, date, comment, description, type, coordSystem, country,
            language, standard, sectionCatalog, lateralCatalog, nodeCatalog, sectionTemplate,
            lateralTemplate, nodeTemplate;
    if (valid) {
        // A generic lambda, so that the same reader serves both the project and the job.
        const auto text = [](const auto &object, const char *column) {
            return object->readValue(QLatin1String(column)).toString();
        };
        name = text(project, "PRJ_Key");
        // The path decides whether this is a Glenmar project, not the stored type. For any other
        // project the three parts are cleared, since parts left over from a project loaded before
        // would make hasGlenmarData true and put the wrong key into the next change set.
        if (Database::detectProjectType(project->projectPath()) == Database::Glenmar) {
            d.parseGlenmarFieldsFromMetaDatabase(text(project, "PRJ_MetaDatabase"));
        } else {
            setGlenmarPrefix(QString());
            setGlenmarMiddle(QString());
            setGlenmarSuffix(QString());
        }
        reference = text(project, "PRJ_Number");
        summary = text(project, "PRJ_Summary");
        study = text(project, "PRJ_Study");
        date = text(project, "PRJ_Date");
        comment = text(project, "PRJ_Memo");
        description = text(project, "PRJ_Description");
        type = text(project, "PRJ_Type");
        coordSystem = text(project, "PRJ_CoordSys");
        country = text(project, "PRJ_Country");
        language = text(project, "PRJ_Language");
        sectionTemplate = text(job, "JOB_DefSectionTpl_REF");
        lateralTemplate = text(job, "JOB_DefLateralTpl_REF");
        nodeTemplate = text(job, "JOB_DefNodeTpl_REF");
        sectionCatalog = text(job, "JOB_DefSectionCat_REF");
        lateralCatalog = text(job, "JOB_DefLateralCat_REF");
        nodeCatalog = text(job, "JOB_DefNodeCat_REF");
        standard = text(job, "JOB_DefStandard");
        // Only a custom standard is taken as stored; a "CUSTOM-A" stays as it is. Any other is
        // worked out again from the catalogs, country and language, so those four must have been
        // read by now.
        if (!standard.startsWith(QLatin1String("CUSTOM-")))
            standard = d.getStandardFor(sectionCatalog, lateralCatalog, country, language);
        // The record is passed as SQL values inside a QVariant, the same form in which
        // getChangeSet hands it out.
        if (const auto client = job->client())
            setClientRecord(QVariant(client->allData().toSqlValues()));
        if (const auto contractor = job->contractor())
            setContractorRecord(QVariant(contractor->allData().toSqlValues()));
        if (const auto manager = job->manager())
            setManagerRecord(QVariant(manager->allData().toSqlValues()));
    }
    // The old code for the 3D type is replaced on loading, so the comparisons elsewhere need to
    // know only the current one, and the next change set carries the current one.
    if (type == CProjectPropertyLogicPrivate::typeLegacy3dprojectStr)
        type = CProjectPropertyLogicPrivate::type3dprojectStr;
    // A project may hold a definition but no code. The code is then taken from the definition,
    // giving for example "32632", or "-1" when none is found.
    if (coordSystem.isEmpty() && project) {
        const QString stored =
                project->readValue(QStringLiteral("PRJ_SystemCoordinate")).toString();
        if (!stored.isEmpty())
            coordSystem = QString::number(epsgCodeOfWkt(stored));
    }
    setProjectName(name);
    setProjectReference(reference);
    setProjectSummary(summary);
    setProjectStudy(study);
    setProjectDate(date);
    setProjectComment(comment);
    setProjectDescription(description);
    d.setProjectType(type);
    setCoordSystem(coordSystem);
    // The false here is where the public setters pass true: a load brings its own stored values
    // for what follows, unlike a single edit by the user.
    d.setCountryCode(country, false);
    d.setLanguageCode(language, false);
    // The standard comes before the catalogs and the catalogs before the templates. The stored ids
    // are thus set last and stand over anything an earlier setter may have chosen; turned round, a
    // step for the standard could replace them.
    d.setStandardAndUpdateCatalogs(standard, true);
    d.setSectionCatalogId(sectionCatalog, false);
    d.setLateralCatalogId(lateralCatalog, false);
    d.setNodeCatalogId(nodeCatalog, false);
    d.setSectionTemplateId(sectionTemplate);
    d.setLateralTemplateId(lateralTemplate);
    d.setNodeTemplateId(nodeTemplate);
    // Taken after the last setter, so that values settled during the load belong to the snapshot.
    // A standard worked out above, for instance, does not count as changed and is not written to
    // the job. An invalid load leaves the snapshot empty, which makes the next change set write
    // every choice.
    d.m_loadedSelection = valid ? d.selection() : QStringList();
}

// The first flag wins: with simpleOnly set, the other two are ignored. The order of the entries
// depends on the 3D flag: without 3D the standard type leads, with 3D the simple type does, so
// callers should look for a type by its code and not by its position.
QVector<CPropertyListItem> CProjectPropertyLogic::projectTypeList(bool simpleOnly, bool with3d,
                                                                  bool withSimple) const
{
    if (simpleOnly)
        return {projectTypeSimple()};
    if (!with3d)
        return withSimple ? QVector<CPropertyListItem>{projectTypeStandard(), projectTypeSimple()}
                          : QVector<CPropertyListItem>{projectTypeStandard()};
    return withSimple ? QVector<CPropertyListItem>{projectTypeSimple(), projectTypeStandard(),
                                                   projectType3d()}
                      : QVector<CPropertyListItem>{projectTypeStandard(), projectType3d()};
}

CPropertyListItem CProjectPropertyLogic::projectTypeSimple() const
{
    return d_ptr->projectTypeItem(CProjectPropertyLogicPrivate::typeSimpleProjectStr,
                                  QStringLiteral("ProjectTypesSimple"));
}

CPropertyListItem CProjectPropertyLogic::projectTypeStandard() const
{
    return d_ptr->projectTypeItem(CProjectPropertyLogicPrivate::typeStandardProjectStr,
                                  QStringLiteral("ProjectTypesStandard"));
}

CPropertyListItem CProjectPropertyLogic::projectType3d() const
{
    return d_ptr->projectTypeItem(CProjectPropertyLogicPrivate::type3dprojectStr,
                                  QStringLiteral("ProjectTypes3D"));
}

// Gives the type's code, the same value as projectType(), and not a text for display.
QString CProjectPropertyLogic::getProjectTypeString() const
{
    return d_ptr->m_projectType;
}

QString CProjectPropertyLogic::projectName() const
{
    return d_ptr->m_projectName;
}

// Passes false as the last argument where the three Glenmar parts pass true; these four are the
// only setters that go through setName.
bool CProjectPropertyLogic::setProjectName(const QString &text)
{
    return d_ptr->setName(d_ptr->m_projectName, text, &CProjectPropertyLogic::projectNameChanged,
                          false);
}

QString CProjectPropertyLogic::glenmarPrefix() const
{
    return d_ptr->m_glenmarPrefix;
}

bool CProjectPropertyLogic::setGlenmarPrefix(const QString &text)
{
    return d_ptr->setName(d_ptr->m_glenmarPrefix, text,
                          &CProjectPropertyLogic::glenmarPrefixChanged, true);
}

QString CProjectPropertyLogic::glenmarMiddle() const
{
    return d_ptr->m_glenmarMiddle;
}

bool CProjectPropertyLogic::setGlenmarMiddle(const QString &text)
{
    return d_ptr->setName(d_ptr->m_glenmarMiddle, text,
                          &CProjectPropertyLogic::glenmarMiddleChanged, true);
}

QString CProjectPropertyLogic::glenmarSuffix() const
{
    return d_ptr->m_glenmarSuffix;
}

bool CProjectPropertyLogic::setGlenmarSuffix(const QString &text)
{
    return d_ptr->setName(d_ptr->m_glenmarSuffix, text,
                          &CProjectPropertyLogic::glenmarSuffixChanged, true);
}

QString CProjectPropertyLogic::projectReference() const
{
    return d_ptr->m_projectReference;
}

// The plain text fields share this path: the private setText gets the field by name together with
// the signal to go with it, so a new text field needs just this pair.
bool CProjectPropertyLogic::setProjectReference(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectReference, text,
                          &CProjectPropertyLogic::projectReferenceChanged);
}

QString CProjectPropertyLogic::projectSummary() const
{
    return d_ptr->m_projectSummary;
}

bool CProjectPropertyLogic::setProjectSummary(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectSummary, text,
                          &CProjectPropertyLogic::projectSummaryChanged);
}

QString CProjectPropertyLogic::projectStudy() const
{
    return d_ptr->m_projectStudy;
}

bool CProjectPropertyLogic::setProjectStudy(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectStudy, text, &CProjectPropertyLogic::projectStudyChanged);
}

QString CProjectPropertyLogic::projectDate() const
{
    return d_ptr->m_projectDate;
}

// The text is not parsed here, so a half-typed date can pass through. isProjectDateValid judges
// it, and getChangeSet leaves it out as long as it does not parse.
bool CProjectPropertyLogic::setProjectDate(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectDate, text, &CProjectPropertyLogic::projectDateChanged);
}

QString CProjectPropertyLogic::projectComment() const
{
    return d_ptr->m_projectComment;
}

bool CProjectPropertyLogic::setProjectComment(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectComment, text,
                          &CProjectPropertyLogic::projectCommentChanged);
}

QString CProjectPropertyLogic::projectDescription() const
{
    return d_ptr->m_projectDescription;
}

bool CProjectPropertyLogic::setProjectDescription(const QString &text)
{
    return d_ptr->setText(d_ptr->m_projectDescription, text,
                          &CProjectPropertyLogic::projectDescriptionChanged);
}

QString CProjectPropertyLogic::coordSystem() const
{
    return d_ptr->m_coordSystem;
}

// Takes the code as text, though it is meant to be a number: getChangeSet converts it and writes a
// definition only if that works. The matching signal is projectionChanged, which does not share
// the field's name.
bool CProjectPropertyLogic::setCoordSystem(const QString &text)
{
    return d_ptr->setText(d_ptr->m_coordSystem, text, &CProjectPropertyLogic::projectionChanged);
}

Database::Record CProjectPropertyLogic::clientRecord() const
{
    return d_ptr->m_clientRecord;
}

// Takes a QVariant while the getter returns a Record, so the result of clientRecord() has to be
// turned into SQL values before it can be set again. Contractor and manager work in the same way
// with their own field and signal.
bool CProjectPropertyLogic::setClientRecord(const QVariant &values)
{
    return d_ptr->setParticipant(values, d_ptr->m_clientRecord,
                                 &CProjectPropertyLogic::clientChanged);
}

Database::Record CProjectPropertyLogic::contractorRecord() const
{
    return d_ptr->m_contractorRecord;
}

bool CProjectPropertyLogic::setContractorRecord(const QVariant &values)
{
    return d_ptr->setParticipant(values, d_ptr->m_contractorRecord,
                                 &CProjectPropertyLogic::contractorChanged);
}

Database::Record CProjectPropertyLogic::managerRecord() const
{
    return d_ptr->m_managerRecord;
}

bool CProjectPropertyLogic::setManagerRecord(const QVariant &values)
{
    return d_ptr->setParticipant(values, d_ptr->m_managerRecord,
                                 &CProjectPropertyLogic::managerChanged);
}

QString CProjectPropertyLogic::countryCode() const
{
    return d_ptr->m_countryCode;
}

QString CProjectPropertyLogic::languageCode() const
{
    return d_ptr->m_languageCode;
}

QString CProjectPropertyLogic::standard() const
{
    return d_ptr->m_standard;
}

QString CProjectPropertyLogic::projectType() const
{
    return d_ptr->m_projectType;
}

QString CProjectPropertyLogic::sectionCatalogId() const
{
    return d_ptr->m_sectionCatalogId;
}

QString CProjectPropertyLogic::lateralCatalogId() const
{
    return d_ptr->m_lateralCatalogId;
}

QString CProjectPropertyLogic::nodeCatalogId() const
{
    return d_ptr->m_nodeCatalogId;
}

QString CProjectPropertyLogic::sectionTemplateId() const
{
    return d_ptr->m_sectionTemplateId;
}

QString CProjectPropertyLogic::lateralTemplateId() const
{
    return d_ptr->m_lateralTemplateId;
}

QString CProjectPropertyLogic::nodeTemplateId() const
{
    return d_ptr->m_nodeTemplateId;
}

// Passes true, unlike the load, because after a single edit no stored values follow to settle what
// depends on the country.
bool CProjectPropertyLogic::setCountryCode(const QString &code)
{
    return d_ptr->setCountryCode(code, true);
}

bool CProjectPropertyLogic::setLanguageCode(const QString &code)
{
    return d_ptr->setLanguageCode(code, true);
}

bool CProjectPropertyLogic::setStandard(const QString &code)
{
    return d_ptr->setStandardAndUpdateCatalogs(code, true);
}

// Passes the code on as given. The replacement of the old 3D code belongs to the load and is not
// repeated here.
bool CProjectPropertyLogic::setProjectType(const QString &code)
{
    return d_ptr->setProjectType(code);
}

bool CProjectPropertyLogic::setSectionCatalogId(const QString &code)
{
    return d_ptr->setSectionCatalogId(code, true);
}

bool CProjectPropertyLogic::setLateralCatalogId(const QString &code)
{
    return d_ptr->setLateralCatalogId(code, true);
}

bool CProjectPropertyLogic::setNodeCatalogId(const QString &code)
{
    return d_ptr->setNodeCatalogId(code, true);
}

// Templates have no flag like the catalogs: the load and a single edit take exactly the same path.
bool CProjectPropertyLogic::setSectionTemplateId(const QString &code)
{
    return d_ptr->setSectionTemplateId(code);
}

bool CProjectPropertyLogic::setLateralTemplateId(const QString &code)
{
    return d_ptr->setLateralTemplateId(code);
}

bool CProjectPropertyLogic::setNodeTemplateId(const QString &code)
{
    return d_ptr->setNodeTemplateId(code);
}

// Returned by value, as are the other lists: a caller can change its copy without changing the
// choices held here.
QVector<CPropertyListItem> CProjectPropertyLogic::countryList() const
{
    return d_ptr->m_countryList;
}

bool CProjectPropertyLogic::isCountryListAvailable() const
{
    return !d_ptr->m_countryList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::languageList() const
{
    return d_ptr->m_languageList;
}

bool CProjectPropertyLogic::isLanguageListAvailable() const
{
    return !d_ptr->m_languageList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::standardList() const
{
    return d_ptr->m_standardList;
}

QString CProjectPropertyLogic::standardName(const QString &key) const
{
    return d_ptr->standardName(key);
}

// Gives the catalog's key for display. With no registry, or an id the registry does not know, the
// id itself comes back, so a project that refers to a missing catalog still shows something.
QString CProjectPropertyLogic::catalogName(const QString &catalogId) const
{
    const CATManagement::CCatalogDescriptor *catalog =
            d_ptr->m_registry ? d_ptr->m_registry->catalogByUniqueId(catalogId) : nullptr;
    return catalog ? catalog->key() : catalogId;
}

// Available means no more than that the list has entries; the same test serves the catalog and
// template lists below.
bool CProjectPropertyLogic::isStandardListAvailable() const
{
    return !d_ptr->m_standardList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::sectionCatalogList() const
{
    return d_ptr->m_sectionCatalogList;
}

bool CProjectPropertyLogic::isSectionCatalogListAvailable() const
{
    return !d_ptr->m_sectionCatalogList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::sectionTemplateList() const
{
    return d_ptr->m_sectionTemplateList;
}

bool CProjectPropertyLogic::isSectionTemplateListAvailable() const
{
    return !d_ptr->m_sectionTemplateList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::lateralCatalogList() const
{
    return d_ptr->m_lateralCatalogList;
}

bool CProjectPropertyLogic::isLateralCatalogListAvailable() const
{
    return !d_ptr->m_lateralCatalogList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::lateralTemplateList() const
{
    return d_ptr->m_lateralTemplateList;
}

bool CProjectPropertyLogic::isLateralTemplateListAvailable() const
{
    return !d_ptr->m_lateralTemplateList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::nodeCatalogList() const
{
    return d_ptr->m_nodeCatalogList;
}

bool CProjectPropertyLogic::isNodeCatalogListAvailable() const
{
    return !d_ptr->m_nodeCatalogList.isEmpty();
}

QVector<CPropertyListItem> CProjectPropertyLogic::nodeTemplateList() const
{
    return d_ptr->m_nodeTemplateList;
}

bool CProjectPropertyLogic::isNodeTemplateListAvailable() const
{
    return !d_ptr->m_nodeTemplateList.isEmpty();
}
} // namespace Tavrin::AppLogic
