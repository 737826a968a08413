#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

namespace Tavrin::Reporting {

// The data source over one domain object (the project, a job, a participant, an inspection):
// one row when the object is set. A column name with "(" is a function of the fixed table
// ("INS_FlowDir()" and four more), which treats the object as a pipe inspection.
class LIBREPORTING_EXPORT CSingleObjectDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    CSingleObjectDataSource(const QSharedPointer<Database::CDomainObject> &object,
                            const QString &id, QObject *parent = nullptr);
    ~CSingleObjectDataSource() override;

    int rowCount() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;

    bool isFunction(const QString &name) const;
    // A name the table does not hold gives an invalid value; the table never grows.
    QVariant executeFunction(const QString &name) const;

    QVariant insCleaned() const;
    QVariant insDirection() const;
    QVariant insFlowDir() const;
    QVariant insVideoName() const;
    QVariant operatorName() const;

private:
    using Function = QVariant (CSingleObjectDataSource::*)() const;
    static const QHash<QString, Function> &summaryFunctions();

    QSharedPointer<Database::CDomainObject> m_object;
};

} // namespace Tavrin::Reporting
