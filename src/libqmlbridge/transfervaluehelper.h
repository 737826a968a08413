#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Tavrin::QmlWrapper {

// The values a new object takes over from an existing one, for the columns that the given
// template and the source's own template choose. Declared here for the libraries below the bridge
// that create objects from a template source; its definition comes with the bridge's value
// transfer, and until then an executable that calls it links a definition of its own.
class LIBQMLBRIDGE_EXPORT TransferValueHelper : public QObject
{
public:
    explicit TransferValueHelper(QObject *parent = nullptr);
    ~TransferValueHelper() override;

    // Column name to value; empty for an invalid handle or a source that does not fit the type.
    QVariantMap queryTransferValues(int objectType, const CQmlDomainObject &source,
                                    const QString &templateId);
};

} // namespace Tavrin::QmlWrapper
