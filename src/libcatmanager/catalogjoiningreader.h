#pragma once

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/libcatmanager_export.h"

#include <QString>

class QDomNode;

namespace Tavrin::CATManagement {

// Reads the catalog joining file into a registry's joining table. Stateless; used by the
// registry's constructor on the constructing thread.
class LIBCATMANAGER_EXPORT CatalogJoiningReader
{
public:
    CatalogJoiningReader() = default;

    // True when the file was read and held exactly one joining element; its items are added
    // as the newest entries of their keys.
    bool readXml(QString path, CCatalogTemplateRegistry::JoiningTable &joining);
    bool parseItem(QDomNode &node, QString &key, QString &defaultTpl, QString &catalogId);
};

} // namespace Tavrin::CATManagement
