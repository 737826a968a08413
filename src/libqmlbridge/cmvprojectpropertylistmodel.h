#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cprojectpropertylistmodel.h"

#include <QList>

namespace Tavrin::QmlWrapper {

// The project form as QML creates it: the base's rows and validation, fed with the project and
// job as QML handles, with the projects folder in the validation context so that name checks
// see the other projects. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVProjectPropertyListModel : public AppLogic::CProjectPropertyListModel
{
    Q_OBJECT

public:
    explicit CMVProjectPropertyListModel(QObject *parent = nullptr);
    ~CMVProjectPropertyListModel() override;

    // Handles of another object type count as no project or no job.
    Q_INVOKABLE void displayProjectAndJobData(const Tavrin::QmlWrapper::CQmlDomainObject &project,
                                              const Tavrin::QmlWrapper::CQmlDomainObject &job);
    // One result per property row, in the base's order.
    Q_INVOKABLE QList<int> queryValidationResults() const;
    Q_INVOKABLE void getLastProjectSettings();
    Q_INVOKABLE void setLastProjectSettings() const;
    Q_INVOKABLE bool isZDProject() const;
    Q_INVOKABLE void enable3DInspection(bool enable);
    Q_INVOKABLE bool is3dproject() const;

private:
    void installValidationContext(const QString &projectName);
};

} // namespace Tavrin::QmlWrapper
