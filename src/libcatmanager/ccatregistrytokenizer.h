#pragma once

#include "libcatmanager/libcatmanager_export.h"
#include "libmisc/tokentable.h"

#include <QStringRef>

// The element names of the registry file, looked up by string reference. One immutable
// instance, built when the library loads; the look-ups are safe from any thread.
class CCATRegistryTokenizer
{
public:
    enum NodeToken : qint32 { NodeUnknown = 0, NodeCatalog = 1, NodeTemplate = 2, NodeMapping = 3 };
    enum CatalogElement : qint32 {
        CDIR_PK = 1,
        CDIR_Key,
        CDIR_BaseType,
        CDIR_CustomType,
        CDIR_Country,
        CDIR_Language,
        CDIR_ObjectType,
        CDIR_Description,
        CDIR_SortOrder
    };
    enum TemplateElement : qint32 {
        TPL_PK = 1,
        TPL_Key,
        TPL_Type,
        TPL_Description,
        TPL_Unit,
        TPL_Version,
        TPL_SortOrder
    };
    enum CatTplMapElement : qint32 { CTX_PK = 1, CTX_CatalogDir_FK, CTX_Template_FK, CTX_IsStart };

    LIBCATMANAGER_EXPORT static int stringRefToNodeToken(const QStringRef &name);
    LIBCATMANAGER_EXPORT static int stringRefToCatalogElement(const QStringRef &name);
    LIBCATMANAGER_EXPORT static int stringRefToTemplateElement(const QStringRef &name);
    LIBCATMANAGER_EXPORT static int stringRefToCatTplMapElement(const QStringRef &name);

private:
    CCATRegistryTokenizer();

    const Tavrin::Misc::TokenTable m_nodes;
    const Tavrin::Misc::TokenTable m_catalogElements;
    const Tavrin::Misc::TokenTable m_templateElements;
    const Tavrin::Misc::TokenTable m_mapElements;

    static const CCATRegistryTokenizer m_tokenizer;
};
