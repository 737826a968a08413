/*
 * Turns one catalog file into a Catalog that is ready to share. loadCatalog() lets the parser read
 * the rows, builds the value lists per profile, builds the input fields, picks the starting
 * profile and sets the status last, which links the tree. The value lists come before the fields
 * because fields take their lists from them. Equal field lists are found by a text key and stored
 * once. A file that cannot be read gives a catalog with failed status, not a null pointer.
 */
#include "libcatalog/catalogloader.h"

#include "libcatalog/catalogxmlparser.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libsharedbase/locale/doubleformater.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace Tavrin::Catalogs {

using Tavrin::Logging::CLogger;

namespace {

// Entries of this list class also become the catalog's continuous defect codes.
const char continuousDefectClass[] = "LC_ID_CD";

QString placeholderOf(const CatalogXMLParser &parser, const CatalogParserListItem &entry)
{
    if (entry.paramId.isEmpty())
        return QString();
    return parser.parameters.value(entry.paramId).placeholder;
}

// A caption Width with the limits 100 and 200 becomes Width (100 - 200), each limit written in the
// field's input format. Equal or missing limits, or a Boolean field, leave the caption as it is.
QString composeCaption(const QString &caption, const CatalogInputField &field)
{
    // Checked before the limits, so such a field shows prefix and suffix even when it has a range.
    // Giving all texts to one arg() call keeps a percent sign in the caption from being read as a
    // place marker.
    if (field.observationTextParamName().toUpper() == QLatin1String("@CLK"))
        return QStringLiteral("%1 (%2 x %3)").arg(caption, field.prefix(), field.suffix());
    const QString minimum = field.minimumValue();
    const QString maximum = field.maximumValue();
    if (field.dataType() != Tavrin::Shared::InputField::DataType::Boolean && minimum != maximum
        && !minimum.isEmpty() && !maximum.isEmpty()) {
        using Tavrin::Shared::DoubleFormater;
        return QStringLiteral("%1 (%2 - %3)")
                .arg(caption, DoubleFormater::toString(minimum, field.inputFormat()),
                     DoubleFormater::toString(maximum, field.inputFormat()));
    }
    return caption;
}

// The tests follow the stages of reading: no path, file not opened, broken XML. What is left is a
// row without a required column. The parser's file and reader are used, so call this while the
// parser lives.
QString failureReason(const CatalogXMLParser &parser, const QString &filePath)
{
    if (filePath.isEmpty())
        return QStringLiteral("no catalog file is registered for this id");
    if (!parser.file->isOpen())
        return parser.file->errorString();
    if (parser.reader->hasError())
        return QStringLiteral("line %1, column %2: %3")
                .arg(parser.reader->lineNumber())
                .arg(parser.reader->columnNumber())
                .arg(parser.reader->errorString());
    return QStringLiteral("line %1: a row lacks a required column")
            .arg(parser.reader->lineNumber());
}

} // namespace

CatalogSptr CatalogLoader::loadCatalog(const QString &filePath, const QString &catalogId)
{
    CatalogSptr catalog(new Catalog(catalogId));
    // The root sits under the empty id, so an item without a parent id finds it as its parent when
    // the tree is linked.
    catalog->getCatalogItems().insert(QString(), QSharedPointer<CatalogItem>(new CatalogItem));

    QSet<QString> profileIds;
    QString profile;
    {
        // The parser's rows go before the tree is linked, which then takes their room.
        CatalogXMLParser parser;
        if (!parser.readFile(filePath, catalog->getCatalogItems())) {
            const QVariant values[] = {catalogId, filePath, failureReason(parser, filePath)};
            CLogger::logMessage(CLogger::Error, QStringLiteral("CatalogLoader"),
                                QStringLiteral("Catalog could not be read:"), values, 3);
            catalog->setStatus(Catalog::StatusFailed);
            return catalog;
        }
        const ValueLists valueLists = buildValueLists(parser, *catalog);
        buildInputFields(parser, valueLists, *catalog);
        for (const CatalogParserProfile &parsed : qAsConst(parser.profiles))
            profileIds.insert(parsed.pk);
        profile = chooseProfile(parser);
    }
    catalog->setProfileIds(profileIds);
    catalog->setProfile(profile);
    catalog->setStatus(Catalog::StatusValid);
    return catalog;
}

// Returns the lists by profile, then by class id, and stores the continuous defect codes in the
// catalog on the way. A later class with the same profile and class id replaces the earlier one.
CatalogLoader::ValueLists CatalogLoader::buildValueLists(const CatalogXMLParser &parser,
                                                         Catalog &catalog)
{
    ValueLists result;
    for (const CatalogParserListClass &listClass : parser.listClasses) {
        QList<CatalogParserListItem> entries = parser.listItems.value(listClass.pk);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const CatalogParserListItem &a, const CatalogParserListItem &b) {
                             return a.sortOrder < b.sortOrder;
                         });
        QList<CatalogListItem> list;
        list.reserve(entries.size());
        if (listClass.classId == QLatin1String(continuousDefectClass)) {
            QHash<QString, QString> codes;
            for (const CatalogParserListItem &entry : qAsConst(entries)) {
                list.append(CatalogListItem(entry.internal, entry.caption, entry.item,
                                            placeholderOf(parser, entry)));
                // The entries are sorted by now, so when two share an internal key, the later one
                // in sort order stays.
                codes.insert(entry.internal, entry.item);
            }
            catalog.setContinousDefectCodes(listClass.profileFk, codes);
        } else {
            for (const CatalogParserListItem &entry : qAsConst(entries)) {
                QString key;
                // The internal key is used only where bit 0x20 is set and the key is not blank;
                // failing that, bit 0x1 selects the caption, and otherwise the item is taken. With
                // a blank internal key, flags 0x21 thus give the caption and 0x20 the item.
                if ((listClass.typeFlags & 0x20) && !entry.internal.trimmed().isEmpty())
                    key = entry.internal;
                else if (listClass.typeFlags & 0x1)
                    key = entry.caption;
                else
                    key = entry.item;
                list.append(CatalogListItem(key, entry.caption, entry.item,
                                            placeholderOf(parser, entry)));
            }
        }
        // Made once per list: the fields that show it share this copy instead of each converting
        // the entries.
        QList<Tavrin::Shared::ListItem> plain;
        plain.reserve(list.size());
        for (const CatalogListItem &item : qAsConst(list))
            plain.append(item);
        result[listClass.profileFk].insert(listClass.classId, ValueList{list, plain});
    }
    return result;
}

namespace {

// What makes two fields of one profile alike: the extension's cells but its code, the column
// row's flags and, with a value list, the profile whose list it shows. XML text holds no
// U+001F, so the parts cannot run into each other.
QString fieldKey(const CatalogParserParamExtended &extension, const CatalogParserColumn &column)
{
    const QChar separator(0x1F);
    // The parameter's key stands for all its cells. The flags make one number, mandatory 1,
    // read-only 2, visible 4, so mandatory and visible give 5. Without a value list the profile is
    // left out, which lets equal fields of different profiles match.
    return QStringList{extension.paramFk,
                       extension.columnId,
                       extension.defaultValue,
                       extension.inputFormat,
                       extension.displayFormat,
                       extension.listClassId,
                       extension.rangeFrom,
                       extension.rangeTo,
                       extension.steps,
                       QString::number(extension.length),
                       QString::number(extension.precision),
                       QString::number(int(extension.mandatory) | int(column.readOnly) << 1
                                       | int(column.visible) << 2),
                       extension.listClassId.isEmpty() ? QString() : column.profileFk}
            .join(separator);
}

} // namespace

// Works in two passes: extensions are grouped by item, then each item gets its finished fields one
// profile at a time. The groups hold pointers into the parser's rows, so those must stay in place
// until the end.
void CatalogLoader::buildInputFields(const CatalogXMLParser &parser, const ValueLists &valueLists,
                                     Catalog &catalog)
{
    // The extensions of each item, in the order the fields were always added in.
    QHash<CatalogItem *, QVector<const CatalogParserParamExtended *>> extensionsOf;
    QList<QSharedPointer<CatalogItem>> items;
    for (const CatalogParserParamExtended &extension : parser.parameterExtensions) {
        // The base code key wins; the other one counts only when it is empty.
        const QString itemId =
                extension.baseCodeFk.isEmpty() ? extension.charExtFk : extension.baseCodeFk;
        const QSharedPointer<CatalogItem> item = catalog.getItemById(itemId);
        if (!item) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("CatalogLoader"),
                                QStringLiteral("Catalog item ") + itemId
                                        + QStringLiteral(" not found!"));
            continue;
        }
        if (extension.columnId.isEmpty())
            continue;
        auto entry = extensionsOf.find(item.data());
        // An item is listed once, at its first extension. setFields() replaces a profile's list,
        // so all extensions of an item must be handled together.
        if (entry == extensionsOf.end()) {
            entry = extensionsOf.insert(item.data(), {});
            items.append(item);
        }
        entry->append(&extension);
    }

    // Alike field lists are kept once and shared by every item that has them: a large catalog
    // has many codes with the same parameters.
    QHash<QString, QList<CatalogInputField>> shared;
    for (const QSharedPointer<CatalogItem> &item : qAsConst(items)) {
        QHash<QString, QList<CatalogInputField>> fieldsOf;
        QHash<QString, QStringList> keysOf;
        QStringList profileOrder;
        for (const CatalogParserParamExtended *extension : extensionsOf.value(item.data())) {
            const CatalogParserParameter parameter = parser.parameters.value(extension->paramFk);

            // Everything but the column row's cells is the same for every profile: build it
            // once.
            CatalogInputField base;
            base.setBoundColumn(extension->columnId);
            base.setDefaultValue(extension->defaultValue);
            base.setDisplayFormat(extension->displayFormat);
            base.setInputFormat(extension->inputFormat);
            base.setIsMandatory(extension->mandatory);
            base.setMaximumTextLength(extension->length);
            base.setMaximumValue(extension->rangeTo);
            base.setMinimumValue(extension->rangeFrom);
            base.setStep(extension->steps);
            base.setObservationTextParamName(parameter.placeholder);
            base.setPrefix(parameter.prefix);
            base.setSuffix(parameter.suffix);
            base.setUnit(parameter.unit);
            base.setPrecission(extension->precision);
            base.setSortOrder(parameter.sortOrder);
            base.setDataType(Tavrin::Shared::InputField::DataType(parameter.dataType));
            base.setTypeFlags(parameter.typeFlags);
            // Comes last, because the caption is made from values set above.
            base.setCaption(composeCaption(parameter.caption, base));

            QSet<QString> profilesDone;
            // The first column row of a profile decides; further rows for it are skipped, so an
            // extension adds at most one field per profile.
            for (const CatalogParserColumn &column : parser.columns.value(extension->columnId)) {
                if (profilesDone.contains(column.profileFk))
                    continue;
                profilesDone.insert(column.profileFk);

                CatalogInputField field = base;
                field.setIsReadonly(column.readOnly);
                field.setIsVisible(column.visible);
                // A list that is missing for this profile, or empty, leaves the field without one.
                if (!extension->listClassId.isEmpty()) {
                    const auto lists = valueLists.constFind(column.profileFk);
                    if (lists != valueLists.constEnd()) {
                        const auto list = lists->constFind(extension->listClassId);
                        if (list != lists->constEnd() && !list->items.isEmpty())
                            field.setCatalogItemList(list->items, list->plainItems);
                    }
                }
                // Must run before the append below, whose operator[] creates the entry.
                if (!fieldsOf.contains(column.profileFk))
                    profileOrder.append(column.profileFk);
                fieldsOf[column.profileFk].append(field);
                // Keys grow in step with the fields, so one index fits both lists.
                keysOf[column.profileFk].append(fieldKey(*extension, column));
            }
        }
        for (const QString &profile : qAsConst(profileOrder)) {
            const QList<CatalogInputField> fields = fieldsOf.value(profile);
            const QStringList keys = keysOf.value(profile);
            // Indexes are sorted rather than fields, so that the keys can follow the same order.
            // Sort orders 30, 10, 20 give the indexes 1, 2, 0.
            QVector<int> order(fields.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return fields.at(a).sortOrder() < fields.at(b).sortOrder();
            });
            QStringList orderedKeys;
            for (int index : qAsConst(order))
                orderedKeys.append(keys.at(index));
            // The key describes the sorted list, so items whose rows came in a different order can
            // still match. Its separator differs from the one inside a field's key, which keeps
            // the borders between fields distinct.
            const QString key = orderedKeys.join(QChar(0x1E));
            auto known = shared.constFind(key);
            if (known == shared.constEnd()) {
                QList<CatalogInputField> ordered;
                ordered.reserve(fields.size());
                for (int index : qAsConst(order))
                    ordered.append(fields.at(index));
                known = shared.insert(key, ordered);
            }
            // Copies of a QList share their data until one is changed, so a further item with this
            // list costs little more than a reference.
            item->setFields(profile, known.value());
        }
    }
}

// Tries the start mark, then the second mark, then the lowest sort order. With profile A at 2, B
// at 1 and no marks, B is chosen; a start mark on A makes it A.
QString CatalogLoader::chooseProfile(const CatalogXMLParser &parser)
{
    QList<CatalogParserProfile> profiles = parser.profiles;
    if (profiles.isEmpty())
        return QString();
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const CatalogParserProfile &a, const CatalogParserProfile &b) {
                         return a.sortOrder < b.sortOrder;
                     });

    const auto profileMarkedBy = [&](bool CatalogParserProfileExtended::*mark) -> QString {
        for (const CatalogParserProfileExtended &extension : parser.profileExtensions) {
            if (!(extension.*mark))
                continue;
            // The marked profile has to exist; otherwise the result is empty and the next rule
            // applies.
            for (const CatalogParserProfile &profile : qAsConst(profiles)) {
                if (profile.pk == extension.profileFk)
                    return profile.pk;
            }
            return QString(); // only the first marked extension counts
        }
        return QString();
    };

    QString chosen = profileMarkedBy(&CatalogParserProfileExtended::isStart);
    if (chosen.isEmpty())
        chosen = profileMarkedBy(&CatalogParserProfileExtended::isTavrin);
    return chosen.isEmpty() ? profiles.first().pk : chosen;
}

} // namespace Tavrin::Catalogs
