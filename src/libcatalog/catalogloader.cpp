#include "libcatalog/catalogloader.h"

#include "libcatalog/catalogxmlparser.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libsharedbase/locale/doubleformater.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace Tavrin::Catalogs {

using Tavrin::Logging::CLogger;

namespace {

const char continuousDefectClass[] = "LC_ID_CD";

QString placeholderOf(const CatalogXMLParser &parser, const CatalogParserListItem &entry)
{
    if (entry.paramId.isEmpty())
        return QString();
    return parser.parameters.value(entry.paramId).placeholder;
}

QString composeCaption(const QString &caption, const CatalogInputField &field)
{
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
    catalog->getCatalogItems().insert(QString(), QSharedPointer<CatalogItem>(new CatalogItem));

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
    QSet<QString> profileIds;
    for (const CatalogParserProfile &profile : qAsConst(parser.profiles))
        profileIds.insert(profile.pk);
    catalog->setProfileIds(profileIds);
    catalog->setProfile(chooseProfile(parser));
    catalog->setStatus(Catalog::StatusValid);
    return catalog;
}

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
                codes.insert(entry.internal, entry.item);
            }
            catalog.setContinousDefectCodes(listClass.profileFk, codes);
        } else {
            for (const CatalogParserListItem &entry : qAsConst(entries)) {
                QString key;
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
        QList<Tavrin::Shared::ListItem> plain;
        plain.reserve(list.size());
        for (const CatalogListItem &item : qAsConst(list))
            plain.append(item);
        result[listClass.profileFk].insert(listClass.classId, ValueList{list, plain});
    }
    return result;
}

void CatalogLoader::buildInputFields(const CatalogXMLParser &parser, const ValueLists &valueLists,
                                     Catalog &catalog)
{
    for (const CatalogParserParamExtended &extension : parser.parameterExtensions) {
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
        const CatalogParserParameter parameter = parser.parameters.value(extension.paramFk);

        // Everything but the column row's cells is the same for every profile: build it once.
        CatalogInputField base;
        base.setBoundColumn(extension.columnId);
        base.setDefaultValue(extension.defaultValue);
        base.setDisplayFormat(extension.displayFormat);
        base.setInputFormat(extension.inputFormat);
        base.setIsMandatory(extension.mandatory);
        base.setMaximumTextLength(extension.length);
        base.setMaximumValue(extension.rangeTo);
        base.setMinimumValue(extension.rangeFrom);
        base.setStep(extension.steps);
        base.setObservationTextParamName(parameter.placeholder);
        base.setPrefix(parameter.prefix);
        base.setSuffix(parameter.suffix);
        base.setUnit(parameter.unit);
        base.setPrecission(extension.precision);
        base.setSortOrder(parameter.sortOrder);
        base.setDataType(Tavrin::Shared::InputField::DataType(parameter.dataType));
        base.setTypeFlags(parameter.typeFlags);
        base.setCaption(composeCaption(parameter.caption, base));

        QSet<QString> profilesDone;
        for (const CatalogParserColumn &column : parser.columns.value(extension.columnId)) {
            if (profilesDone.contains(column.profileFk))
                continue;
            profilesDone.insert(column.profileFk);

            CatalogInputField field = base;
            field.setIsReadonly(column.readOnly);
            field.setIsVisible(column.visible);
            if (!extension.listClassId.isEmpty()) {
                const auto lists = valueLists.constFind(column.profileFk);
                if (lists != valueLists.constEnd()) {
                    const auto list = lists->constFind(extension.listClassId);
                    if (list != lists->constEnd() && !list->items.isEmpty())
                        field.setCatalogItemList(list->items, list->plainItems);
                }
            }
            item->addField(column.profileFk, field);
        }
    }
}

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
