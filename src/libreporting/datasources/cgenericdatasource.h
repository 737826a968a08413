#pragma once

#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/libreporting_export.h"

#include <QSharedPointer>

namespace Tavrin::Database {
class CDomainObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// The base of the library's report data sources: a subclass says how many rows it has and which
// domain object the current row reads; every column name it does not answer itself goes through
// the column name resolution. Driven through the program only (API-only). Lives on the thread
// of the report run.
class LIBREPORTING_EXPORT CGenericDataSource : public NCReportDataSource
{
    Q_OBJECT

public:
    explicit CGenericDataSource(const QString &id, QObject *parent = nullptr);
    ~CGenericDataSource() override;

    int columnCount() const override;
    bool open() override;
    bool close() override;
    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool hasNext() override;
    bool seek(int index) override;
    int size() const override;
    bool update() override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    QVariant value(int column, bool *ok = nullptr, int role = 0) const override;
    bool isValid() const override;
    QString columnName(int column) const override;
    QString columnTitle(int column) const override;
    int columnIndexByName(const QString &columnName) const override;
    QString primaryKeyValue() const override;

    virtual QSharedPointer<Database::CDomainObject> sourceObject() const = 0;
    // A double rounded to three decimals (halves away from zero) and printed with the given
    // places; an integer as text; anything else unchanged.
    QVariant roundValueToTheNumberOfPlaces(const QVariant &value, int places) const;

protected:
    // A distance with two decimals. Its NUMERIC column hands a whole metre back as an integer,
    // which still prints as "7.00" beside "7.50".
    QVariant distanceText(const QVariant &value) const;
};

} // namespace Tavrin::Reporting
