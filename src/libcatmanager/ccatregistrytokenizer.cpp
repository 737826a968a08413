#include "libcatmanager/ccatregistrytokenizer.h"

const CCATRegistryTokenizer CCATRegistryTokenizer::m_tokenizer;

CCATRegistryTokenizer::CCATRegistryTokenizer()
    : m_nodes{{"CATDIR", NodeCatalog}, {"SYSTPL", NodeTemplate}, {"SYSCTX", NodeMapping}},
      m_catalogElements{{"CDIR_PK", CDIR_PK},
                        {"CDIR_Key", CDIR_Key},
                        {"CDIR_BaseType", CDIR_BaseType},
                        {"CDIR_CustomType", CDIR_CustomType},
                        {"CDIR_Country", CDIR_Country},
                        {"CDIR_Language", CDIR_Language},
                        {"CDIR_ObjectType", CDIR_ObjectType},
                        {"CDIR_Description", CDIR_Description},
                        // The catalog row's sort column carries the template prefix.
                        {"TPL_SortOrder", CDIR_SortOrder}},
      m_templateElements{{"TPL_PK", TPL_PK},
                         {"TPL_Key", TPL_Key},
                         {"TPL_Type", TPL_Type},
                         {"TPL_Description", TPL_Description},
                         {"TPL_Unit", TPL_Unit},
                         {"TPL_Version", TPL_Version},
                         {"TPL_SortOrder", TPL_SortOrder}},
      m_mapElements{{"CTX_PK", CTX_PK},
                    {"CTX_CatalogDir_FK", CTX_CatalogDir_FK},
                    {"CTX_Template_FK", CTX_Template_FK},
                    {"CTX_IsStart", CTX_IsStart}}
{ }

int CCATRegistryTokenizer::stringRefToNodeToken(const QStringRef &name)
{
    return m_tokenizer.m_nodes.value(name);
}

int CCATRegistryTokenizer::stringRefToCatalogElement(const QStringRef &name)
{
    return m_tokenizer.m_catalogElements.value(name);
}

int CCATRegistryTokenizer::stringRefToTemplateElement(const QStringRef &name)
{
    return m_tokenizer.m_templateElements.value(name);
}

int CCATRegistryTokenizer::stringRefToCatTplMapElement(const QStringRef &name)
{
    return m_tokenizer.m_mapElements.value(name);
}
