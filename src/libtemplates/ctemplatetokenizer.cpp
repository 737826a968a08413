#include "libtemplates/ctemplatetokenizer.h"

#include <iterator>

namespace {

// The keys of the tables refer into these; they live as long as the library.
const QString TemplateNames[] = {QStringLiteral("KTSYS"),
                                 QStringLiteral("TavrinTemplate"),
                                 QStringLiteral("SYSTPL"),
                                 QStringLiteral("PROGVIEW"),
                                 QStringLiteral("SYSCOL"),
                                 QStringLiteral("SYSLIST"),
                                 QStringLiteral("LegendOfClassification")};
const QString TemplateInfoNames[] = {
        QStringLiteral("TPL_PK"),
        QStringLiteral("TPL_Catalog_REF"),
        QStringLiteral("TPL_BasedOn_REF"),
        QStringLiteral("TPL_Key"),
        QStringLiteral("TPL_Type"),
        QStringLiteral("TPL_Description"),
        QStringLiteral("TPL_Version"),
        QStringLiteral("TPL_Unit"),
        QStringLiteral("TPL_IsSystem"),
        QStringLiteral("TPL_Editable"),
        QStringLiteral("TPL_Updatable"),
        QStringLiteral("TPL_ListNamePrefix"),
        QStringLiteral("TPL_DefaultSecClassName"),
        QStringLiteral("TPL_DefaultSecColorField"),
        QStringLiteral("TPL_SortOrder"),
};
const QString ProgramViewNames[] = {QStringLiteral("PV_PK"), QStringLiteral("PV_Key"),
                                    QStringLiteral("PV_Description")};
const QString ColumnNames[] = {
        QStringLiteral("COL_PK"),
        QStringLiteral("COL_Template_FK"),
        QStringLiteral("COL_ProgView_FK"),
        QStringLiteral("COL_Bound_TableDir_REF"),
        QStringLiteral("COL_Bound_Column"),
        QStringLiteral("COL_Caption"),
        QStringLiteral("COL_ToolTip"),
        QStringLiteral("COL_GroupLevel"),
        QStringLiteral("COL_DataType"),
        QStringLiteral("COL_RangeFrom"),
        QStringLiteral("COL_RangeTo"),
        QStringLiteral("COL_Steps"),
        QStringLiteral("COL_Unit"),
        QStringLiteral("COL_StateBits"),
        QStringLiteral("COL_Visible"),
        QStringLiteral("COL_ReadOnly"),
        QStringLiteral("COL_Mandatory"),
        QStringLiteral("COL_Virtual"),
        QStringLiteral("COL_ValueTransfer"),
        QStringLiteral("COL_EvalObjSymbol"),
        QStringLiteral("COL_EvalObjColor"),
        QStringLiteral("COL_DataSourceType"),
        QStringLiteral("COL_DataSource"),
        QStringLiteral("COL_ControlType"),
        QStringLiteral("COL_TextAlign"),
        QStringLiteral("COL_Width"),
        QStringLiteral("COL_ForeColor"),
        QStringLiteral("COL_BackColor"),
        QStringLiteral("COL_SortOrder"),
        QStringLiteral("COL_Length"),
        QStringLiteral("TDIR_Key"),
        QStringLiteral("COL_DisplayFmt"),
        QStringLiteral("COL_Default"),
        QStringLiteral("COL_Precision"),
};
const QString ListItemNames[] = {QStringLiteral("LIST_PK"),       QStringLiteral("LIST_Name"),
                                 QStringLiteral("LIST_Item"),     QStringLiteral("LIST_Caption"),
                                 QStringLiteral("LIST_Comment"),  QStringLiteral("LIST_Internal"),
                                 QStringLiteral("LIST_SortOrder")};
const QString LegendNames[] = {QStringLiteral("class"), QStringLiteral("legendA"),
                               QStringLiteral("legendB"), QStringLiteral("Section"),
                               QStringLiteral("Lateral")};

// Numbers the names from 1 in their order.
template<size_t N>
QHash<QStringRef, int> table(const QString (&names)[N])
{
    QHash<QStringRef, int> result;
    result.reserve(int(N));
    for (size_t i = 0; i < N; ++i)
        result.insert(QStringRef(&names[i]), int(i) + 1);
    return result;
}

} // namespace

CTemplateTokenizer::CTemplateTokenizer()
    : templateTokens(table(TemplateNames)),
      templateInfoTokens(table(TemplateInfoNames)),
      programViewTokens(table(ProgramViewNames)),
      columnTokens(table(ColumnNames)),
      listItemTokens(table(ListItemNames)),
      legendTokens(table(LegendNames))
{ }

const CTemplateTokenizer CTemplateTokenizer::m_tokenizer;
