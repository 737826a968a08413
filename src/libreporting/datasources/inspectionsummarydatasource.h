#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QHash>
#include <QList>

namespace Tavrin::Database {
class CGenericPipeObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// One row per section (or lateral); a field with "(" is a sum over all of them and their
// inspections ("TotalLength()", "PhotoCount()" ...), whatever the row.
class LIBREPORTING_EXPORT InspectionSummaryDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    using PipePointer = QSharedPointer<Database::CGenericPipeObject>;

    InspectionSummaryDataSource(const QList<PipePointer> &pipes, const QString &id,
                                QObject *parent = nullptr);
    ~InspectionSummaryDataSource() override;

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

    bool isFunction(const QString &name) const;
    // A name the table does not hold gives an invalid value; the table never grows.
    QVariant executeFunction(const QString &name) const;

    QVariant totalLength() const;
    QVariant notInspectedLength() const;
    QVariant inspectedLength() const;
    QVariant abandonedInspectionCount() const;
    QVariant photoCount() const;
    QVariant videoCount() const;
    QVariant inclinationMesCount() const;

private:
    using Function = QVariant (InspectionSummaryDataSource::*)() const;
    static const QHash<QString, Function> &summaryFunctions();

    QList<PipePointer> m_pipes;
};

} // namespace Tavrin::Reporting
