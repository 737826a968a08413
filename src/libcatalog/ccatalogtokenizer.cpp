/*
 * Maps the XML names of a catalog file to small integers, so that code can switch on a number
 * instead of comparing strings. A row's name goes through stringToCatalogToken first; the result
 * tells which of the other tables fits the names inside that row. The tables number their names
 * separately, so a token means something only together with its table: 6 is BC_Code in the base
 * code table and LIST_SortOrder in the list item table. The constructor fills the tables, and the
 * static functions read them through one shared object.
 */
#include "libcatalog/ccatalogtokenizer.h"

// The constructor runs during static initialization, so a static object in another source file
// must not use the look-ups from its own constructor: the order between source files is not fixed.
const CCatalogTokenizer CCatalogTokenizer::m_tokenizer;

// Each pair ties a spelling in the file to an enumerator. In the inner tables the two read the
// same, so a new name needs both an enumerator in the header and a pair here, or its token is
// never returned. The row table differs: its names are not the enumerators, and KTCAT and KTCat
// both give CatalogRoot, so callers see one root token for both spellings. No pair maps to 0,
// which CatalogUnknown keeps for itself.
CCatalogTokenizer::CCatalogTokenizer()
    : m_catalog{{"KTCAT", CatalogRoot},
                {"KTCat", CatalogRoot},
                {"CATALOG", CatalogInfo},
                {"CATPRO", CatalogProfile},
                {"CPX", CatalogProfileExtension},
                {"COL", CatalogColumn},
                {"LC", CatalogListClass},
                {"LIST", CatalogListItem},
                {"CLASS", CatalogCodeClass},
                {"BASECODE", CatalogBaseCode},
                {"CHAREXT", CatalogCharacterExtension},
                {"PARAM", CatalogParameter},
                {"PARAMX", CatalogParameterExtension}},
      m_catalogInfo{{"CAT_PK", CAT_PK},
                    {"CAT_Country", CAT_Country},
                    {"CAT_Language", CAT_Language},
                    {"CAT_ObjectType", CAT_ObjectType},
                    {"CAT_BaseType", CAT_BaseType},
                    {"CAT_CustomType", CAT_CustomType},
                    {"CAT_Version", CAT_Version},
                    {"CAT_Description", CAT_Description},
                    {"CAT_Publisher", CAT_Publisher},
                    {"CAT_Copyright", CAT_Copyright},
                    {"CAT_Style", CAT_Style}},
      m_profile{{"PRO_PK", PRO_PK},
                {"PRO_Format", PRO_Format},
                {"PRO_ExportType", PRO_ExportType},
                {"PRO_Description", PRO_Description},
                {"PRO_SortOrder", PRO_SortOrder}},
      m_profileExtension{{"CPX_PK", CPX_PK},
                         {"CPX_Profile_FK", CPX_Profile_FK},
                         {"CPX_IsStart", CPX_IsStart},
                         {"CPX_IsTavrin", CPX_IsTavrin}},
      m_column{{"COL_Profile_FK", COL_Profile_FK},
               {"COL_Column_ID", COL_Column_ID},
               {"COL_Export_ID", COL_Export_ID},
               {"COL_Caption", COL_Caption},
               {"COL_Transport", COL_Transport},
               {"COL_Virtual", COL_Virtual},
               {"COL_Visible", COL_Visible},
               {"COL_ReadOnly", COL_ReadOnly},
               {"COL_Mandatory", COL_Mandatory},
               {"COL_DataType", COL_DataType},
               {"COL_Length", COL_Length},
               {"COL_RangeFrom", COL_RangeFrom},
               {"COL_RangeTo", COL_RangeTo},
               {"COL_Steps", COL_Steps},
               {"COL_Precision", COL_Precision},
               {"COL_Default", COL_Default},
               {"COL_Unit", COL_Unit},
               {"COL_InputFmt", COL_InputFmt},
               {"COL_DisplayFmt", COL_DisplayFmt},
               {"COL_ListClass_REF", COL_ListClass_REF},
               {"COL_ToolTip", COL_ToolTip},
               {"COL_SortOrder", COL_SortOrder}},
      m_listClass{{"LC_PK", LC_PK},
                  {"LC_Profile_FK", LC_Profile_FK},
                  {"LC_Class_ID", LC_Class_ID},
                  {"LC_Caption", LC_Caption},
                  {"LC_TypeFlags", LC_TypeFlags}},
      m_listItem{{"LIST_PK", LIST_PK},
                 {"LIST_Class_FK", LIST_Class_FK},
                 {"LIST_Item", LIST_Item},
                 {"LIST_Caption", LIST_Caption},
                 {"LIST_Internal", LIST_Internal},
                 {"LIST_SortOrder", LIST_SortOrder},
                 {"LIST_Param_ID", LIST_Param_ID}},
      m_codeClass{{"CLASS_PK", CLASS_PK},
                  {"CLASS_SortOrder", CLASS_SortOrder},
                  {"CLASS_Item", CLASS_Item},
                  {"CLASS_Remarks", CLASS_Remarks},
                  {"CLASS_ChildCaption", CLASS_ChildCaption},
                  {"CLASS_IsVirtual", CLASS_IsVirtual}},
      m_baseCode{{"BC_PK", BC_PK},
                 {"BC_SortOrder", BC_SortOrder},
                 {"BC_Class_FK", BC_Class_FK},
                 {"BC_Item", BC_Item},
                 {"BC_Remarks", BC_Remarks},
                 {"BC_Code", BC_Code},
                 {"BC_AltCode", BC_AltCode},
                 {"BC_Follower", BC_Follower},
                 {"BC_ObsText", BC_ObsText},
                 {"BC_ChildCaption", BC_ChildCaption},
                 {"BC_CloseCode", BC_CloseCode},
                 {"BC_AutoPicture", BC_AutoPicture},
                 {"BC_TypeFlags", BC_TypeFlags},
                 {"BC_Construction", BC_Construction},
                 {"BC_IsVirtual", BC_IsVirtual}},
      m_characterExtension{{"CE_PK", CE_PK},
                           {"CE_SortOrder", CE_SortOrder},
                           {"CE_BaseCode_FK", CE_BaseCode_FK},
                           {"CE_CharExt_REF", CE_CharExt_REF},
                           {"CE_Item", CE_Item},
                           {"CE_Remarks", CE_Remarks},
                           {"CE_Code", CE_Code},
                           {"CE_AltCode", CE_AltCode},
                           {"CE_Follower", CE_Follower},
                           {"CE_ObsText", CE_ObsText},
                           {"CE_ChildCaption", CE_ChildCaption},
                           {"CE_CloseCode", CE_CloseCode},
                           {"CE_AutoPicture", CE_AutoPicture},
                           {"CE_TypeFlags", CE_TypeFlags},
                           {"CE_Construction", CE_Construction}},
      m_parameter{{"PARAM_PK", PARAM_PK},
                  {"PARAM_SortOrder", PARAM_SortOrder},
                  {"PARAM_ID", PARAM_ID},
                  {"PARAM_DataType", PARAM_DataType},
                  {"PARAM_Placeholder", PARAM_Placeholder},
                  {"PARAM_Caption", PARAM_Caption},
                  {"PARAM_Prefix", PARAM_Prefix},
                  {"PARAM_Suffix", PARAM_Suffix},
                  {"PARAM_Unit", PARAM_Unit},
                  {"PARAM_TypeFlags", PARAM_TypeFlags}},
      m_parameterExtension{{"PX_PK", PX_PK},
                           {"PX_BaseCode_FK", PX_BaseCode_FK},
                           {"PX_CharExt_FK", PX_CharExt_FK},
                           {"PX_Param_FK", PX_Param_FK},
                           {"PX_Mandatory", PX_Mandatory},
                           {"PX_Length", PX_Length},
                           {"PX_RangeFrom", PX_RangeFrom},
                           {"PX_RangeTo", PX_RangeTo},
                           {"PX_Steps", PX_Steps},
                           {"PX_Precision", PX_Precision},
                           {"PX_Default", PX_Default},
                           {"PX_InputFmt", PX_InputFmt},
                           {"PX_DisplayFmt", PX_DisplayFmt},
                           {"PX_ClockType", PX_ClockType},
                           {"PX_Column_ID", PX_Column_ID},
                           {"PX_ListClass_ID", PX_ListClass_ID}}
{ }

// Takes a row's name, not a field's: "BASECODE" gives 9, CatalogBaseCode, and
// stringToBaseCodeToken then fits the names inside.
int CCatalogTokenizer::stringToCatalogToken(const QStringRef &name)
{
    return m_tokenizer.m_catalog.value(name);
}

// For the names inside a CATALOG row, which carry the prefix CAT_: "CAT_Style" gives 11.
int CCatalogTokenizer::stringToCatalogInfoToken(const QStringRef &name)
{
    return m_tokenizer.m_catalogInfo.value(name);
}

// Fits CATPRO rows, although their field names start with PRO_ and not with the row's name.
int CCatalogTokenizer::stringToProfileToken(const QStringRef &name)
{
    return m_tokenizer.m_profile.value(name);
}

// Must not be swapped with the profile look-up: 2 is CPX_Profile_FK here and PRO_Format there.
int CCatalogTokenizer::stringToProfileExtensionToken(const QStringRef &name)
{
    return m_tokenizer.m_profileExtension.value(name);
}

// This table has no _PK name: 1 is COL_Profile_FK, so token 1 is not a key in every table.
int CCatalogTokenizer::stringToColumnToken(const QStringRef &name)
{
    return m_tokenizer.m_column.value(name);
}

// LC rows and LIST rows have separate tables: 3 is LC_Class_ID here and LIST_Item there.
int CCatalogTokenizer::stringToListClassToken(const QStringRef &name)
{
    return m_tokenizer.m_listClass.value(name);
}

// LIST_Param_ID gives 7, the highest token of this table.
int CCatalogTokenizer::stringToListItemToken(const QStringRef &name)
{
    return m_tokenizer.m_listItem.value(name);
}

// Names that look alike share no number across tables: CLASS_IsVirtual gives 6, BC_IsVirtual gives
// 15.
int CCatalogTokenizer::stringToCodeClassToken(const QStringRef &name)
{
    return m_tokenizer.m_codeClass.value(name);
}

// For BASECODE rows, whose field names use the short prefix BC_: "BC_Code" gives 6.
int CCatalogTokenizer::stringToBaseCodeToken(const QStringRef &name)
{
    return m_tokenizer.m_baseCode.value(name);
}

// CE_CharExt_REF takes place 4, a field that base codes lack, which moves the names from CE_Item
// to CE_Construction up by one: CE_Code is 7 where BC_Code is 6.
int CCatalogTokenizer::stringToCharacterExtensionToken(const QStringRef &name)
{
    return m_tokenizer.m_characterExtension.value(name);
}

// Fits PARAM rows only; the names in PARAMX rows start with PX_ and have the next table.
int CCatalogTokenizer::stringToParameterToken(const QStringRef &name)
{
    return m_tokenizer.m_parameter.value(name);
}

// PX_Column_ID gives 15 here, while COL_Column_ID gives 2 in the column table.
int CCatalogTokenizer::stringToParameterExtensionToken(const QStringRef &name)
{
    return m_tokenizer.m_parameterExtension.value(name);
}
