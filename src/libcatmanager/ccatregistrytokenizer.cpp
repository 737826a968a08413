#include "libcatmanager/ccatregistrytokenizer.h"

#include <QString>

#include <deque>

namespace {

struct Name
{
    const char *text;
    int token;
};

void fill(QHash<QStringRef, int> &table, std::initializer_list<Name> names)
{
    static std::deque<QString> texts; // never moves its elements; the tables point into it
    for (const Name &name : names) {
        texts.push_back(QString::fromLatin1(name.text));
        table.insert(QStringRef(&texts.back()), name.token);
    }
}

} // namespace

const CCATRegistryTokenizer CCATRegistryTokenizer::m_tokenizer;

CCATRegistryTokenizer::CCATRegistryTokenizer()
{
    fill(m_nodes, {{"CATDIR", 1}, {"SYSTPL", 2}, {"SYSCTX", 3}});
    fill(m_catalogElements, {{"CDIR_PK", 1},
                             {"CDIR_Key", 2},
                             {"CDIR_BaseType", 3},
                             {"CDIR_CustomType", 4},
                             {"CDIR_Country", 5},
                             {"CDIR_Language", 6},
                             {"CDIR_ObjectType", 7},
                             {"CDIR_Description", 8},
                             // The catalog row's sort column carries the template prefix.
                             {"TPL_SortOrder", 9}});
    fill(m_templateElements, {{"TPL_PK", 1},
                              {"TPL_Key", 2},
                              {"TPL_Type", 3},
                              {"TPL_Description", 4},
                              {"TPL_Unit", 5},
                              {"TPL_Version", 6},
                              {"TPL_SortOrder", 7}});
    fill(m_mapElements,
         {{"CTX_PK", 1}, {"CTX_CatalogDir_FK", 2}, {"CTX_Template_FK", 3}, {"CTX_IsStart", 4}});
}

int CCATRegistryTokenizer::stringRefToNodeToken(const QStringRef &name)
{
    return m_tokenizer.m_nodes.value(name, 0);
}

int CCATRegistryTokenizer::stringRefToCatalogElement(const QStringRef &name)
{
    return m_tokenizer.m_catalogElements.value(name, 0);
}

int CCATRegistryTokenizer::stringRefToTemplateElement(const QStringRef &name)
{
    return m_tokenizer.m_templateElements.value(name, 0);
}

int CCATRegistryTokenizer::stringRefToCatTplMapElement(const QStringRef &name)
{
    return m_tokenizer.m_mapElements.value(name, 0);
}
