#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QHash>

namespace Tavrin::Reporting {

// The section or lateral of the inspection being printed: one row. "OBJ_FlowDir()" gives the
// flow between its nodes ("S12<-S13"); "OBJ_Locality" and "OBJ_Situation" stand in for each other.
class LIBREPORTING_EXPORT InspectionSectionLateralDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    InspectionSectionLateralDataSource(const QSharedPointer<Database::CDomainObject> &object,
                                       const QString &id, QObject *parent = nullptr);
    ~InspectionSectionLateralDataSource() override;

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

    bool isFunction(const QString &name) const;
    // A name the table does not hold gives a null value; the table never grows.
    QVariant executeFunction(const QString &name) const;
    QString replaceValueWithEquivalent(const QString &column) const;
    QVariant flowDir() const;

private:
    using Function = QVariant (InspectionSectionLateralDataSource::*)() const;
    static const QHash<QString, Function> &summaryFunctions();

    QSharedPointer<Database::CDomainObject> m_object;
};

} // namespace Tavrin::Reporting
