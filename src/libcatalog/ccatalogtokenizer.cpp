#include "libcatalog/ccatalogtokenizer.h"

#include <QString>

#include <deque>

namespace {

struct Name
{
    const char *text;
    int token;
};

// The names live as long as the tables that point into them.
QStringRef lastingRef(const char *text)
{
    static std::deque<QString> names; // never moves its elements
    names.push_back(QString::fromLatin1(text));
    return QStringRef(&names.back());
}

} // namespace

const CCatalogTokenizer CCatalogTokenizer::m_tokenizer;

CCatalogTokenizer::CCatalogTokenizer()
{
    const auto fill = [this](Table table, std::initializer_list<Name> names) {
        for (const Name &name : names)
            m_tables[table].insert(lastingRef(name.text), name.token);
    };
    fill(TableCatalog, {{"KTCAT", 1},
                        {"KTCat", 1},
                        {"CATALOG", 2},
                        {"CATPRO", 3},
                        {"CPX", 4},
                        {"COL", 5},
                        {"LC", 6},
                        {"LIST", 7},
                        {"CLASS", 8},
                        {"BASECODE", 9},
                        {"CHAREXT", 10},
                        {"PARAM", 11},
                        {"PARAMX", 12}});
    fill(TableCatalogInfo, {{"CAT_PK", 1},
                            {"CAT_Country", 2},
                            {"CAT_Language", 3},
                            {"CAT_ObjectType", 4},
                            {"CAT_BaseType", 5},
                            {"CAT_CustomType", 6},
                            {"CAT_Version", 7},
                            {"CAT_Description", 8},
                            {"CAT_Publisher", 9},
                            {"CAT_Copyright", 10},
                            {"CAT_Style", 11}});
    fill(TableProfile, {{"PRO_PK", 1},
                        {"PRO_Format", 2},
                        {"PRO_ExportType", 3},
                        {"PRO_Description", 4},
                        {"PRO_SortOrder", 5}});
    fill(TableProfileExtension,
         {{"CPX_PK", 1}, {"CPX_Profile_FK", 2}, {"CPX_IsStart", 3}, {"CPX_IsTavrin", 4}});
    fill(TableColumn, {{"COL_Profile_FK", 1},  {"COL_Column_ID", 2},      {"COL_Export_ID", 3},
                       {"COL_Caption", 4},     {"COL_Transport", 5},      {"COL_Virtual", 6},
                       {"COL_Visible", 7},     {"COL_ReadOnly", 8},       {"COL_Mandatory", 9},
                       {"COL_DataType", 10},   {"COL_Length", 11},        {"COL_RangeFrom", 12},
                       {"COL_RangeTo", 13},    {"COL_Steps", 14},         {"COL_Precision", 15},
                       {"COL_Default", 16},    {"COL_Unit", 17},          {"COL_InputFmt", 18},
                       {"COL_DisplayFmt", 19}, {"COL_ListClass_REF", 20}, {"COL_ToolTip", 21},
                       {"COL_SortOrder", 22}});
    fill(TableListClass, {{"LC_PK", 1},
                          {"LC_Profile_FK", 2},
                          {"LC_Class_ID", 3},
                          {"LC_Caption", 4},
                          {"LC_TypeFlags", 5}});
    fill(TableListItem, {{"LIST_PK", 1},
                         {"LIST_Class_FK", 2},
                         {"LIST_Item", 3},
                         {"LIST_Caption", 4},
                         {"LIST_Internal", 5},
                         {"LIST_SortOrder", 6},
                         {"LIST_Param_ID", 7}});
    fill(TableCodeClass, {{"CLASS_PK", 1},
                          {"CLASS_SortOrder", 2},
                          {"CLASS_Item", 3},
                          {"CLASS_Remarks", 4},
                          {"CLASS_ChildCaption", 5},
                          {"CLASS_IsVirtual", 6}});
    fill(TableBaseCode, {{"BC_PK", 1},
                         {"BC_SortOrder", 2},
                         {"BC_Class_FK", 3},
                         {"BC_Item", 4},
                         {"BC_Remarks", 5},
                         {"BC_Code", 6},
                         {"BC_AltCode", 7},
                         {"BC_Follower", 8},
                         {"BC_ObsText", 9},
                         {"BC_ChildCaption", 10},
                         {"BC_CloseCode", 11},
                         {"BC_AutoPicture", 12},
                         {"BC_TypeFlags", 13},
                         {"BC_Construction", 14},
                         {"BC_IsVirtual", 15}});
    fill(TableCharacterExtension, {{"CE_PK", 1},
                                   {"CE_SortOrder", 2},
                                   {"CE_BaseCode_FK", 3},
                                   {"CE_CharExt_REF", 4},
                                   {"CE_Item", 5},
                                   {"CE_Remarks", 6},
                                   {"CE_Code", 7},
                                   {"CE_AltCode", 8},
                                   {"CE_Follower", 9},
                                   {"CE_ObsText", 10},
                                   {"CE_ChildCaption", 11},
                                   {"CE_CloseCode", 12},
                                   {"CE_AutoPicture", 13},
                                   {"CE_TypeFlags", 14},
                                   {"CE_Construction", 15}});
    fill(TableParameter, {{"PARAM_PK", 1},
                          {"PARAM_SortOrder", 2},
                          {"PARAM_ID", 3},
                          {"PARAM_DataType", 4},
                          {"PARAM_Placeholder", 5},
                          {"PARAM_Caption", 6},
                          {"PARAM_Prefix", 7},
                          {"PARAM_Suffix", 8},
                          {"PARAM_Unit", 9},
                          {"PARAM_TypeFlags", 10}});
    fill(TableParameterExtension, {{"PX_PK", 1},
                                   {"PX_BaseCode_FK", 2},
                                   {"PX_CharExt_FK", 3},
                                   {"PX_Param_FK", 4},
                                   {"PX_Mandatory", 5},
                                   {"PX_Length", 6},
                                   {"PX_RangeFrom", 7},
                                   {"PX_RangeTo", 8},
                                   {"PX_Steps", 9},
                                   {"PX_Precision", 10},
                                   {"PX_Default", 11},
                                   {"PX_InputFmt", 12},
                                   {"PX_DisplayFmt", 13},
                                   {"PX_ClockType", 14},
                                   {"PX_Column_ID", 15},
                                   {"PX_ListClass_ID", 16}});
}

int CCatalogTokenizer::lookup(Table table, const QStringRef &name) const
{
    return m_tables[table].value(name, 0);
}

int CCatalogTokenizer::stringToCatalogToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableCatalog, name);
}

int CCatalogTokenizer::stringToCatalogInfoToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableCatalogInfo, name);
}

int CCatalogTokenizer::stringToProfileToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableProfile, name);
}

int CCatalogTokenizer::stringToProfileExtensionToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableProfileExtension, name);
}

int CCatalogTokenizer::stringToColumnToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableColumn, name);
}

int CCatalogTokenizer::stringToListClassToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableListClass, name);
}

int CCatalogTokenizer::stringToListItemToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableListItem, name);
}

int CCatalogTokenizer::stringToCodeClassToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableCodeClass, name);
}

int CCatalogTokenizer::stringToBaseCodeToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableBaseCode, name);
}

int CCatalogTokenizer::stringToCharacterExtensionToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableCharacterExtension, name);
}

int CCatalogTokenizer::stringToParameterToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableParameter, name);
}

int CCatalogTokenizer::stringToParameterExtensionToken(const QStringRef &name)
{
    return m_tokenizer.lookup(TableParameterExtension, name);
}
