/*
 * Declares a source whose single row takes its figures from a renderer given to init(); without
 * one it has no rows.
 */
#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

namespace Tavrin::Reporting {

class CInclinationGraphRenderer;

// The tolerances of the three classes in thousandths: "classA", "classB", "classC".
class LIBREPORTING_EXPORT CInclinationClassToleranceDataSource : public CGenericDataSource
{
    Q_OBJECT

public:
    explicit CInclinationClassToleranceDataSource(const QString &id, QObject *parent = nullptr);
    ~CInclinationClassToleranceDataSource() override;

    // Only the pointer is stored, so the renderer must outlive every later value() call. Passing
    // null takes the row away again.
    void init(CInclinationGraphRenderer *renderer) { m_renderer = renderer; }

    int rowCount() const override;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;

private:
    CInclinationGraphRenderer *m_renderer = nullptr;
};

} // namespace Tavrin::Reporting
