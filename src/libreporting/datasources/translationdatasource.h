#pragma once

#include "libreporting/datasources/cgenericdatasource.h"

#include <QMap>

namespace Tavrin::Reporting {

// The captions of the layouts by column name, in the language current when asked; every row
// answers the same. Bound to no object.
class LIBREPORTING_EXPORT TranslationDataSource : public CGenericDataSource
{
public:
    explicit TranslationDataSource(const QString &id, QObject *parent = nullptr);
    ~TranslationDataSource() override;

    static QMap<QString, QString> initTranslations();

    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    using CGenericDataSource::value;
    QSharedPointer<Database::CDomainObject> sourceObject() const override;
};

} // namespace Tavrin::Reporting
