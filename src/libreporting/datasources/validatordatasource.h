#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QFont>
#include <QStringList>

namespace Tavrin::Reporting {

// The text of the last validation, one row per page ("Data"). Pages are cut at line feeds so
// each fits the page area in the page font; the line feed at a cut opens the next page, so the
// pages joined give the text back.
class LIBREPORTING_EXPORT ValidatorDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit ValidatorDataSource(const QString &id, QObject *parent = nullptr);
    ~ValidatorDataSource() override;

    static QFont pageFont();
    static QRectF pageArea();
    // The text's size laid out in the page area's width with word wrap and tabs expanded.
    static QSizeF measure(const QString &text);

    void init(const QString &text);
    QStringList pages() const { return m_pages; }

    int rowCount() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;

private:
    QStringList m_pages;
};

} // namespace Tavrin::Reporting
