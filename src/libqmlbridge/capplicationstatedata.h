/*
 * Declares the object QML binds to for what is currently open, with C++ methods beside it for the
 * code that loads and saves this state. Bindings read through the property getters and are run
 * again when the notify signal named in the property is emitted, so a getter whose result has
 * changed without its signal leaves the screen with the old value. Some signals serve more than
 * one property. Methods that are neither a property accessor, a slot nor marked invokable can be
 * reached from C++ only.
 */
#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libprojectdb/operations/operationtypes.h"
#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/guid.h"
#include "libsharedbase/units/distanceunit.h"

#include <QObject>
#include <QString>

namespace Tavrin {
// A forward declaration is enough because the class appears here only as a pointer. Code that
// calls into the returned object has to include its full header.
class FeatureFlags;
} // namespace Tavrin

namespace Tavrin::Database {
class MetaParticipantModel;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

// The application state as QML sees it: handles in place of the state's domain-object pointers,
// and the work that follows a new active project (its template's unit and locale, the header
// text and logo) or inspection (the section counter). Persists the last project path. The state
// announces a project only once its template load has ended, so that load ends in
// templateLoadCompleted also when it fails or the project names no template. GUI thread only.
class LIBQMLBRIDGE_EXPORT CApplicationStateData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastProjectPath READ lastProjectPath WRITE setLastProjectPath NOTIFY
                       lastProjectPathChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject activeProject READ activeProject WRITE
                       setActiveProject NOTIFY activeProjectChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject activeJob READ activeJob WRITE setActiveJob
                       NOTIFY activeJobChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject activeStructure READ activeStructure WRITE
                       setActiveStructure NOTIFY activeStructureChanged)
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject activeInspection READ activeInspection WRITE
                       setActiveInspection NOTIFY activeInspectionChanged)
    Q_PROPERTY(bool simpleProjectActive READ isSimpleProjectActive NOTIFY activeProjectChanged)
    Q_PROPERTY(bool project3dActive READ is3dProjectActive NOTIFY activeProjectChanged)
    Q_PROPERTY(QString getProjectCountry READ getProjectCountry NOTIFY projectCountryChanged)
    Q_PROPERTY(QString companyHeaderText READ companyHeaderText NOTIFY companyHeaderTextChanged)
    Q_PROPERTY(QString currentProjectPath READ currentProjectPath NOTIFY currentProjectPathChanged)
    Q_PROPERTY(
            QString companyLogoFilePath READ companyLogoFilePath NOTIFY companyLogoFilePathChanged)
    Q_PROPERTY(Tavrin::Database::MetaParticipantModel *globalClientsModel READ globalClientsModel
                       NOTIFY globalClientsModelChanged)
    Q_PROPERTY(Tavrin::Database::MetaParticipantModel *globalContractorsModel READ
                       globalContractorsModel NOTIFY globalContractorsChanged)
    Q_PROPERTY(Tavrin::Database::MetaParticipantModel *globalManagersModel READ globalManagersModel
                       NOTIFY globalManagersModelChanged)
    Q_PROPERTY(Tavrin::FeatureFlags *featureFlags READ featureFlags CONSTANT)
    // Follows the active job's standard.
    Q_PROPERTY(int photoSlots READ photoSlots NOTIFY photoSlotsChanged)

public:
    // With a parent, Qt deletes this object along with it; without one, the creator has to.
    explicit CApplicationStateData(QObject *parent = nullptr);
    ~CApplicationStateData() override;

    QString lastProjectPath() const;
    void setLastProjectPath(const QString &path);
    CQmlDomainObject activeProject() const;
    void setActiveProject(const CQmlDomainObject &project);
    CQmlDomainObject activeJob() const;
    void setActiveJob(const CQmlDomainObject &job);
    CQmlDomainObject activeStructure() const;
    void setActiveStructure(const CQmlDomainObject &structure);
    CQmlDomainObject activeInspection() const;
    void setActiveInspection(const CQmlDomainObject &inspection);
    // The two type queries have no signal of their own. Bindings on them are evaluated again on
    // activeProjectChanged, so a type that changes while the same project stays active needs that
    // signal too.
    bool isSimpleProjectActive() const;
    bool is3dProjectActive() const;
    // QML reads this as a property under its full name, without parentheses, since the method
    // itself is not invokable.
    QString getProjectCountry() const;
    QString companyHeaderText() const;
    QString companyLogoFilePath() const;
    QString currentProjectPath() const;
    QString projectName() const;
    Tavrin::Database::MetaParticipantModel *globalClientsModel() const;
    Tavrin::Database::MetaParticipantModel *globalContractorsModel() const;
    Tavrin::Database::MetaParticipantModel *globalManagersModel() const;
    // Declared CONSTANT, so bindings never ask for it twice: the pointer has to stay the same for
    // as long as this object lives.
    Tavrin::FeatureFlags *featureFlags() const;
    int photoSlots() const;

    Q_INVOKABLE void update();
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject participantById(const QString &id) const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject lookupObject(const QString &id) const;
    // A plain call rather than a property: QML gets the value of the moment and hears of no later
    // change.
    Q_INVOKABLE QString projectsDirectory() const;
    Q_INVOKABLE QString globalLogosDirectory() const;

    Tavrin::Base::DistanceUnit projectUnit() const;
    void setUnitType(Tavrin::Base::DistanceUnit unit);
    void updateUnitType();
    void updateHeaderTextAndLogoFilePath();
    void updateDataAfterProjectLoaded();
    void setDistanceCounterForInspection();
    void reset();

    static bool isValidProjectPath(const QString &path);
    void load();
    void save();
    QString getSetting(const QString &key, const QString &defaultValue);
    void setSetting(const QString &key, const QString &value);

signals:
    void lastProjectPathChanged(const QString &path);
    void activeProjectChanged(const Tavrin::QmlWrapper::CQmlDomainObject &project);
    // Carries no handle, unlike the signals for project, structure and inspection; a receiver
    // reads activeJob() to learn the new one.
    void activeJobChanged();
    void activeStructureChanged(const Tavrin::QmlWrapper::CQmlDomainObject &structure);
    void activeInspectionChanged(const Tavrin::QmlWrapper::CQmlDomainObject &inspection);
    // No property names this as its notify signal, so it refreshes no binding by itself. Whoever
    // shows distances has to connect to it and ask again.
    void projectDistanceUnitChanged();
    void companyHeaderTextChanged();
    void projectCountryChanged();
    void companyLogoFilePathChanged();
    void currentProjectPathChanged();
    void globalClientsModelChanged();
    // Spelled without "Model", unlike the signals of the other two participant models; a C++
    // connect needs this exact name.
    void globalContractorsChanged();
    void globalManagersModelChanged();
    void photoSlotsChanged();

public slots:
    // Takes its arguments in the order in which CDatabaseManager emits objectCreationFinished:
    // operation id, handle, error code. That signal goes out for failed creations as well.
    void onObservationCreated(Tavrin::Database::OperationId operationId,
                              const Tavrin::QmlWrapper::CQmlDomainObject &object,
                              const Tavrin::Base::CErrorCode &errorCode);

private slots:
    void onTemplateLoadCompleted(const Tavrin::Base::GUID &templateId);
    void onTemplateLoadError(const Tavrin::Base::GUID &templateId);

private:
    void awaitTemplate(bool await);
    void resetLocale();

    // Has room for one template id, not a queue: storing another replaces the one before.
    Tavrin::Base::GUID m_pendingTemplateId;
};

} // namespace Tavrin::QmlWrapper
