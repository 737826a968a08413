#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Database {

class CGenericPipeObject;

// Tells the user interface whether a pipe's inspections can be combined: it has at least two,
// among the abandoned ones a downstream and an upstream run. Lives on the GUI thread; the answer
// is computed when the pipe is set, not when its inspections change later.
class LIBPROJECTDB_EXPORT CCombinedPipeInspectionHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCreateCombinedInspection READ canCreateCombinedInspection NOTIFY
                       canCreateCombinedInspectionChanged)

public:
    explicit CCombinedPipeInspectionHelper(QObject *parent = nullptr);
    ~CCombinedPipeInspectionHelper() override;

    QSharedPointer<CGenericPipeObject> pipeObject() const;
    void setPipeObject(const QSharedPointer<CGenericPipeObject> &pipe);
    bool canCreateCombinedInspection() const;
    void updateCanCreateCombinedInspection();

signals:
    void canCreateCombinedInspectionChanged();

private:
    QSharedPointer<CGenericPipeObject> m_pipe;
    bool m_canCreateCombinedInspection = false;
};

} // namespace Tavrin::Database
