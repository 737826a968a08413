/*
 * Compares two built templates step by step and stops at the first mismatch, whose text a test can
 * print as its failure message. templateDifference() goes through the template's own fields, then
 * the views, handing each pair of columns to columnDifference(), and last the item lists. Counts
 * and names are compared before anything is fetched by index or name, so the order of the checks
 * matters.
 */
#pragma once

#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctimecolumn.h"

#include <QStringList>

// Describes the first difference between two built templates; empty when they are equal.
// Views are matched by key (their order is not defined), everything else in order.
inline QString columnDifference(const Tavrin::Templates::CTemplateColumn *a,
                                const Tavrin::Templates::CTemplateColumn *b)
{
    using namespace Tavrin::Templates;
    const QString where = a->boundColumn() + QLatin1String(": ");
// The macro returns from the enclosing function on a mismatch and uses the expression's own text
// as the message: a different width of OBJ_Key gives "OBJ_Key: width()".
#define COMPARE_FIELD(expr) \
    if (!(a->expr == b->expr)) \
        return where + QLatin1String(#expr);
    COMPARE_FIELD(uniqueId())
    COMPARE_FIELD(boundColumn())
    COMPARE_FIELD(tableName())
    COMPARE_FIELD(caption())
    COMPARE_FIELD(toolTip())
    COMPARE_FIELD(dataType())
    COMPARE_FIELD(unit())
    COMPARE_FIELD(dataSource())
    COMPARE_FIELD(defaultValue())
    COMPARE_FIELD(hasDefaultValue())
    COMPARE_FIELD(sortOrder())
    COMPARE_FIELD(width())
    COMPARE_FIELD(groupLevel())
    COMPARE_FIELD(columnType())
    COMPARE_FIELD(typeFlags())
    COMPARE_FIELD(isVisible())
    COMPARE_FIELD(isReadOnly())
    COMPARE_FIELD(isMandatory())
    COMPARE_FIELD(isVirtual())
    COMPARE_FIELD(isValueTransfer())
    COMPARE_FIELD(getControlType())
#undef COMPARE_FIELD
#define COMPARE_TYPED(Class, expr) \
    if (!(static_cast<const Class *>(a)->expr == static_cast<const Class *>(b)->expr)) \
        return where + QLatin1String(#expr);
    switch (a->columnType()) {
    // columnType() was compared above, so the type of a also holds for b and both casts in a case
    // fit. Moving that comparison below the switch would let b be cast to the wrong class.
    case CTemplateColumn::Text:
        COMPARE_TYPED(CTextColumn, maximumTextLength())
        break;
    case CTemplateColumn::Integer:
        COMPARE_TYPED(CIntegerColumn, minimumValue())
        COMPARE_TYPED(CIntegerColumn, maximumValue())
        COMPARE_TYPED(CIntegerColumn, stepInterval())
        break;
    case CTemplateColumn::Decimal:
        COMPARE_TYPED(CDecimalColumn, minimumValue())
        COMPARE_TYPED(CDecimalColumn, maximumValue())
        COMPARE_TYPED(CDecimalColumn, stepInterval())
        COMPARE_TYPED(CDecimalColumn, precision())
        break;
    case CTemplateColumn::Date:
        COMPARE_TYPED(CDateColumn, displayFormat())
        COMPARE_TYPED(CDateColumn, initializeWithNow())
        break;
    case CTemplateColumn::Time:
        COMPARE_TYPED(CTimeColumn, initializeWithNow())
        break;
    // A column type without a case of its own is compared by the common fields only.
    default:
        break;
    }
#undef COMPARE_TYPED
    return QString();
}

inline QString templateDifference(Tavrin::Templates::CCatalogTemplate &a,
                                  Tavrin::Templates::CCatalogTemplate &b)
{
    using namespace Tavrin::Templates;
// Defined anew for references, with a dot instead of an arrow and no column name in front of the
// text.
#define COMPARE_FIELD(expr) \
    if (!(a.expr == b.expr)) \
        return QLatin1String(#expr);
    COMPARE_FIELD(uniqueId())
    COMPARE_FIELD(catalogRef())
    COMPARE_FIELD(catalogProfileRef())
    COMPARE_FIELD(key())
    COMPARE_FIELD(type())
    COMPARE_FIELD(description())
    COMPARE_FIELD(version())
    COMPARE_FIELD(unit())
    COMPARE_FIELD(listNamePrefix())
    COMPARE_FIELD(defaultSecClassName())
    COMPARE_FIELD(defaultSecColorField())
    COMPARE_FIELD(sortOrder())
    COMPARE_FIELD(isSystem())
    COMPARE_FIELD(isEditable())
    COMPARE_FIELD(isUpdatable())
    COMPARE_FIELD(programViewCount())
    COMPARE_FIELD(getLegendOfClassification(false))
    COMPARE_FIELD(getLegendOfClassification(true))
#undef COMPARE_FIELD
    for (int v = 0; v < a.programViewCount(); ++v) {
        const CProgramView *va = a.programView(v);
        // The view counts are equal at this point, so once each key of a is found in b, no view of
        // b is left over, provided the keys within a differ.
        const CProgramView *vb = b.programViewByKey(va->key());
        if (!vb)
            return QLatin1String("view ") + va->key();
        if (va->uniqueId() != vb->uniqueId() || va->description() != vb->description())
            return QLatin1String("view identity ") + va->key();
        // Must come before the loop, which uses the column count of a to index the columns of b.
        if (va->columnCount() != vb->columnCount())
            return QLatin1String("column count of ") + va->key();
        for (int c = 0; c < va->columnCount(); ++c) {
            // The message grows on the way out: view key, column position, then the column's own
            // text, as in "grid column 2 OBJ_Size: width()".
            const QString difference = columnDifference(va->column(c), vb->column(c));
            if (!difference.isEmpty())
                return va->key() + QLatin1String(" column ") + QString::number(c)
                       + QLatin1String(" ") + difference;
        }
    }
    QStringList names = a.itemListNames();
    QStringList otherNames = b.itemListNames();
    // The order of the list names does not count as a difference, so both copies are sorted before
    // they are compared.
    names.sort();
    otherNames.sort();
    if (names != otherNames)
        return QLatin1String("list names");
    for (const QString &name : qAsConst(names)) {
        if (a.valueListSorting(name) != b.valueListSorting(name))
            return QLatin1String("sorting of ") + name;
        const QList<CListItem *> la = a.itemList(name);
        const QList<CListItem *> lb = b.itemList(name);
        // Equal sizes are needed before the loop indexes both lists with the same i.
        if (la.size() != lb.size())
            return QLatin1String("size of list ") + name;
        for (int i = 0; i < la.size(); ++i) {
            // Entries are paired by position, so the same entries in another order are reported as
            // different. A mismatch in the second entry of "Sizes" reads "entry 1 of Sizes",
            // without naming the field.
            if (la[i]->uniqueId() != lb[i]->uniqueId() || la[i]->item() != lb[i]->item()
                || la[i]->caption() != lb[i]->caption() || la[i]->comment() != lb[i]->comment()
                || la[i]->internalValue() != lb[i]->internalValue()
                || la[i]->sortOrder() != lb[i]->sortOrder())
                return QLatin1String("entry ") + QString::number(i) + QLatin1String(" of ") + name;
        }
    }
    return QString();
}
