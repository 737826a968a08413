#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

namespace Tavrin::Reporting {

class CInclinationGraphRenderer;

// The inclination figures of the chart for the report's text fields: "calcInclinAvg",
// "startAlt", "endAlt" and "mesDistance", as the renderer holds them when asked.
class LIBREPORTING_EXPORT CInclinationDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit CInclinationDataSource(const QString &id, QObject *parent = nullptr);
    ~CInclinationDataSource() override;

    // Not owned; it lives as long as the report.
    void init(CInclinationGraphRenderer *renderer) { m_renderer = renderer; }

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

private:
    QString number(double value, int places) const;

    CInclinationGraphRenderer *m_renderer = nullptr;
};

} // namespace Tavrin::Reporting
