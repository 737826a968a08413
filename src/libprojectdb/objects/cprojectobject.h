#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace Tavrin::Database {

class CJobObject;
class CLateralObject;
class CLocationObject;
class CMetaDatabaseObject;
class CNodeObject;
class CPipeObservationPhotoObject;
class CPipeObservationVideoObject;
class CSectionObject;
class CUserVersionObject;

// Domain object of the loaded project, root of the project database's objects. A missing or
// NULL column reads as an empty text, an invalid date-time or false. Positions outside a list
// give null; index-of gives -1 for an object not in the list or a list never loaded.
class LIBPROJECTDB_EXPORT CProjectObject : public CDomainObject
{
public:
    explicit CProjectObject(CDomainObjectPrivate *d);
    ~CProjectObject() override;

    // The project folder, ending in "/"; empty when the database lies outside a "DB/" folder.
    QString projectPath() const;
    // The project's two database files, for statements about this project rather than the one
    // the process-wide roles name; the meta file is empty until the project is loaded whole.
    QString databaseFileName() const;
    QString metaDatabaseFileName() const;
    QString templateID();
    QString projectName();
    QString projectVersion();
    QString description();
    QDateTime creationDate();
    QString getProjectCountry();
    QString getProjectLanguage();
    // A simple project keeps its documents at the project, not at the inspections.
    bool isSimpleProject();
    bool is3dProject();
    QString projectionWKT();
    void setProjectionWKT(const QString &wkt);
    QSharedPointer<CLocationObject> location();
    QSharedPointer<CMetaDatabaseObject> metaDatabaseObject() const;
    QSharedPointer<CUserVersionObject> userVersionObject() const;

    int jobCount();
    QSharedPointer<CJobObject> job(int index);
    int indexOfJob(const QSharedPointer<CJobObject> &job) const;
    int sectionCount();
    QSharedPointer<CSectionObject> section(int index);
    int indexOfSection(const CDomainObjectPointer &section) const;
    int lateralCount();
    QSharedPointer<CLateralObject> lateral(int index);
    int indexOfLateral(const CDomainObjectPointer &lateral) const;
    int nodeCount();
    QSharedPointer<CNodeObject> node(int index);
    int indexOfNode(const CDomainObjectPointer &node) const;
    int photoCount();
    QSharedPointer<CPipeObservationPhotoObject> photo(int index);
    int indexOfPhoto(const CDomainObjectPointer &photo) const;
    int videoCount();
    QSharedPointer<CPipeObservationVideoObject> video(int index);
    int indexOfVideo(const CDomainObjectPointer &video) const;
    int locationCount();
    QSharedPointer<CLocationObject> location(int index);
    int indexOfLocation(const CDomainObjectPointer &location) const;

    // The participants of the first job.
    bool hasContractor();
    bool hasClient();
    bool hasManager();
    QString contractorName();
    QString clientName();
    QString managerName();
    QString contractorLogoFileName();
    QString clientLogoFileName();
    QString managerLogoFileName();
    QString defStandard();

    CDomainObjectPointer lookupObject(ObjectType type, const QString &id);
    CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id);
    CDomainObjectPointer lookupObject(const QString &id);

    // The full file names of the document photos in the 3D photo folder; a row naming a file
    // outside the project folder is left out, here and in the positions below.
    QStringList photos3D();
    // The metadata of the 3D photo at that position of photos3D(); empty outside it.
    QHash<QString, QString> photos3DMetaData(int index);
    // Merges the values into that photo's metadata and queues the write through the library's
    // access manager; nothing happens outside the list or for a key the format cannot hold.
    void setPhotos3DMetaData(const QHash<QString, QString> &values, int index);

private:
    CDomainObjectPointer photo3D(int index);
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(QSharedPointer<Tavrin::Database::CProjectObject>)
