#pragma once

#include "libcatalog/catalog.h"
#include "libcatalog/cataloginputfield.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

namespace Tavrin::Database {

// Composes an observation's readable text from its catalog item's pattern and the values of the
// item's parameters. Stores nothing: the caller writes the text where it wants it. Used by one
// thread at a time.
class LIBPROJECTDB_EXPORT ObservationTextProvider
{
public:
    // The key of the value hash whose value replaces "@CON".
    static const QString CONNECTION_NODE_KEY;

    using ColumnNameFunction = std::function<QString(const QString &)>;

    ObservationTextProvider() = default;

    void setCatalog(const Catalogs::CatalogSptr &catalog) { m_catalog = catalog; }
    Catalogs::CatalogSptr catalog() const { return m_catalog; }

    // The values are read through the hash's inserting access: afterwards it holds a key for
    // every column that was read, with an invalid value where the key was missing.
    QString generateObservationTextForPipeObservation(QHash<QString, QVariant> &values,
                                                      const QString &itemId);
    QString generateObservationTextForNodeObservation(QHash<QString, QVariant> &values,
                                                      const QString &itemId);
    QString generateObservationTextImpl(QHash<QString, QVariant> &values, const QString &itemId,
                                        const ColumnNameFunction &columnName);

    // The texts of single parameters; buildParameterText needs the catalog set.
    QString buildParameterText(Catalogs::CatalogInputField field, const QVariant &value);
    QString buildParameterTextDefault(Catalogs::CatalogInputField field, const QVariant &value);
    QString buildParameterTextForDanDasLite(Catalogs::CatalogInputField field,
                                            const QVariant &value);
    QString buildClockParameterText(const Catalogs::CatalogInputField &clockField1,
                                    const Catalogs::CatalogInputField &clockField2,
                                    const QVariant &value1, const QVariant &value2);

private:
    Catalogs::CatalogSptr m_catalog;
};

} // namespace Tavrin::Database
