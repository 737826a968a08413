/*
 * Compares legend rows by bounds, color and texts, so rows that differ only in id or in the
 * spacing of their texts are equal.
 */
#include "libtemplates/ctemplatelegenddataitem.h"

namespace Tavrin::Templates {

CTemplateLegendDataItem::CTemplateLegendDataItem() = default;

bool CTemplateLegendDataItem::operator==(const CTemplateLegendDataItem &other) const
{
    // Bounds and color must match exactly; " A  b " and "A b" are equal texts.
    return numberFrom == other.numberFrom && numberTo == other.numberTo && color == other.color
           && textA.simplified() == other.textA.simplified()
           && textB.simplified() == other.textB.simplified();
}

} // namespace Tavrin::Templates
