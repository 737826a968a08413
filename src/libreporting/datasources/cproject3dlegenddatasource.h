#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QStringList>

namespace Tavrin::Reporting {

class CReportPartSetup;

// The colour legend of the 3D plan: four entries (label and colour) to a row, from the part's
// section type palette in label order.
class LIBREPORTING_EXPORT CProject3DLegendDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit CProject3DLegendDataSource(const QString &id, QObject *parent = nullptr);
    ~CProject3DLegendDataSource() override;

    // Appends the palette's entries; earlier entries stay.
    void init(const CReportPartSetup &setup);

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

    const QString WHITE = QStringLiteral("#FFFFFF");

private:
    QStringList m_labels;
    QStringList m_colors;
};

} // namespace Tavrin::Reporting
