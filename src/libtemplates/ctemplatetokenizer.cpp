/*
 * Turns the element names of the old template form into small numbers that the XML reader can
 * switch on. The constructor fills the hash tables from the name arrays below through table(),
 * which numbers each array from 1. The arrays and the enums in the header are two halves of one
 * list: they must keep the same order, and nothing here compares them.
 */
#include "libtemplates/ctemplatetokenizer.h"

#include <iterator>

namespace {

const char *const TemplateNames[] = {
        "KTSYS",   "TavrinTemplate",        "SYSTPL", "PROGVIEW", "SYSCOL",
        "SYSLIST", "LegendOfClassification"};
const char *const TemplateInfoNames[] = {
        "TPL_PK",
        "TPL_Catalog_REF",
        "TPL_BasedOn_REF",
        "TPL_Key",
        "TPL_Type",
        "TPL_Description",
        "TPL_Version",
        "TPL_Unit",
        "TPL_IsSystem",
        "TPL_Editable",
        "TPL_Updatable",
        "TPL_ListNamePrefix",
        "TPL_DefaultSecClassName",
        "TPL_DefaultSecColorField",
        "TPL_SortOrder",
};
const char *const ProgramViewNames[] = {"PV_PK", "PV_Key", "PV_Description"};
// The position is the token: COL_PK becomes 1, TDIR_Key as the 31st name becomes 31, COL_Precision
// at the end 34. A name inserted in the middle shifts those after it, so ColumnToken has to change
// in the same place.
const char *const ColumnNames[] = {
        "COL_PK",           "COL_Template_FK",    "COL_ProgView_FK",   "COL_Bound_TableDir_REF",
        "COL_Bound_Column", "COL_Caption",        "COL_ToolTip",       "COL_GroupLevel",
        "COL_DataType",     "COL_RangeFrom",      "COL_RangeTo",       "COL_Steps",
        "COL_Unit",         "COL_StateBits",      "COL_Visible",       "COL_ReadOnly",
        "COL_Mandatory",    "COL_Virtual",        "COL_ValueTransfer", "COL_EvalObjSymbol",
        "COL_EvalObjColor", "COL_DataSourceType", "COL_DataSource",    "COL_ControlType",
        "COL_TextAlign",    "COL_Width",          "COL_ForeColor",     "COL_BackColor",
        "COL_SortOrder",    "COL_Length",         "TDIR_Key",          "COL_DisplayFmt",
        "COL_Default",      "COL_Precision",
};
const char *const ListItemNames[] = {"LIST_PK",       "LIST_Name",    "LIST_Item",
                                     "LIST_Caption",  "LIST_Comment", "LIST_Internal",
                                     "LIST_SortOrder"};
const char *const LegendNames[] = {"class", "legendA", "legendB", "Section", "Lateral"};

} // namespace

// Numbers the names from 1 in their order. The keys refer into m_names, which the tokenizer
// owns and never resizes after construction.
QHash<QStringRef, int> CTemplateTokenizer::table(const char *const *names, size_t count)
{
    QHash<QStringRef, int> result;
    result.reserve(int(count));
    for (size_t i = 0; i < count; ++i) {
        m_names.push_back(QLatin1String(names[i]));
        result.insert(QStringRef(&m_names.back()), int(i) + 1);
    }
    return result;
}

CTemplateTokenizer::CTemplateTokenizer()
{
    // Room for 7 + 15 + 3 + 34 + 7 + 5 = 71 names is taken before the first is stored. The hash
    // keys point at the stored strings, so a reallocation between two table() calls would leave
    // earlier keys dangling; a new name array must be added to this sum.
    m_names.reserve(std::size(TemplateNames) + std::size(TemplateInfoNames)
                    + std::size(ProgramViewNames) + std::size(ColumnNames)
                    + std::size(ListItemNames) + std::size(LegendNames));
    templateTokens = table(TemplateNames, std::size(TemplateNames));
    templateInfoTokens = table(TemplateInfoNames, std::size(TemplateInfoNames));
    programViewTokens = table(ProgramViewNames, std::size(ProgramViewNames));
    columnTokens = table(ColumnNames, std::size(ColumnNames));
    listItemTokens = table(ListItemNames, std::size(ListItemNames));
    legendTokens = table(LegendNames, std::size(LegendNames));
}

// Built during static initialization, whose order across source files is not fixed, so static
// objects elsewhere must not look names up in their constructors.
const CTemplateTokenizer CTemplateTokenizer::m_tokenizer;
