/*
 * Pairs enums of tokens with lookup tables from element name to token. A caller takes the table
 * for the kind of element it is reading, looks the name up and switches on the matching enum. The
 * numbers have to follow the name arrays in the source file.
 */
#pragma once

#include "libmisc/tokentable.h"
#include "libtemplates/libtemplates_export.h"

// The element names of the old template form, one table per kind of element; 0 for a name
// that is not in the table. One instance, built when the library loads, only read afterwards.
class LIBTEMPLATES_EXPORT CTemplateTokenizer
{
public:
    // Starts at 1 to leave 0 for an unknown name. SYSTPL is the third entry of TemplateNames and
    // so 3 here; the last token, Legend, belongs to the element LegendOfClassification.
    enum TemplateToken { KTSYS = 1, TavrinTemplate, SYSTPL, PROGVIEW, SYSCOL, SYSLIST, Legend };
    enum TemplateInfoToken {
        TPL_PK = 1,
        TPL_Catalog_REF,
        TPL_BasedOn_REF,
        TPL_Key,
        TPL_Type,
        TPL_Description,
        TPL_Version,
        TPL_Unit,
        TPL_IsSystem,
        TPL_Editable,
        TPL_Updatable,
        TPL_ListNamePrefix,
        TPL_DefaultSecClassName,
        TPL_DefaultSecColorField,
        TPL_SortOrder
    };
    enum ProgramViewToken { PV_PK = 1, PV_Key, PV_Description };
    enum ColumnToken {
        COL_PK = 1,
        COL_Template_FK,
        COL_ProgView_FK,
        COL_Bound_TableDir_REF,
        COL_Bound_Column,
        COL_Caption,
        COL_ToolTip,
        COL_GroupLevel,
        COL_DataType,
        COL_RangeFrom,
        COL_RangeTo,
        COL_Steps,
        COL_Unit,
        COL_StateBits,
        COL_Visible,
        COL_ReadOnly,
        COL_Mandatory,
        COL_Virtual,
        COL_ValueTransfer,
        COL_EvalObjSymbol,
        COL_EvalObjColor,
        COL_DataSourceType,
        COL_DataSource,
        COL_ControlType,
        COL_TextAlign,
        COL_Width,
        COL_ForeColor,
        COL_BackColor,
        COL_SortOrder,
        COL_Length,
        TDIR_Key,
        COL_DisplayFmt,
        COL_Default,
        COL_Precision
    };
    enum ListItemToken {
        LIST_PK = 1,
        LIST_Name,
        LIST_Item,
        LIST_Caption,
        LIST_Comment,
        LIST_Internal,
        LIST_SortOrder
    };
    // LegendSection and LegendLateral choose the list that is filled, LegendClass adds an item to
    // it, and LegendA and LegendB mark the two texts of that item.
    enum LegendToken { LegendClass = 1, LegendA, LegendB, LegendSection, LegendLateral };

    static const CTemplateTokenizer m_tokenizer;

    const Tavrin::Misc::TokenTable templateTokens;
    const Tavrin::Misc::TokenTable templateInfoTokens;
    const Tavrin::Misc::TokenTable programViewTokens;
    const Tavrin::Misc::TokenTable columnTokens;
    const Tavrin::Misc::TokenTable listItemTokens;
    const Tavrin::Misc::TokenTable legendTokens;

private:
    CTemplateTokenizer();
};
