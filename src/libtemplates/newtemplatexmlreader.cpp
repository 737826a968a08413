#include "libtemplates/newtemplatexmlreader.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplaterawdata.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace Tavrin::Templates {

namespace {

const QString NewReaderLogSource = QStringLiteral("NewTemplateXMLReader");

// A DOM tree costs many times its file; no real template comes near this.
constexpr qint64 MaximumFileSize = Misc::XmlLimits::DefaultMaximumBytes;

QHash<QString, int> controlTypeTable()
{
    const char *const names[] = {
            "SimpleTextbox",  "MaskedTextbox",  "ComboList",       "NumericUpDown",
            "DateOnlyPicker", "TimeOnlyPicker", "CheckBox",        "TextButton",
            "ComboTextBox",   "BitMask",        "DirectoryPicker", "FilePicker",
            "ColorPicker",    "FontPicker",     "SectionTitle",    "PictureBox",
            "CommandButton",  "MultipleChoice", "MultiLineTextbox"};
    QHash<QString, int> table;
    table.insert(QString(), 0);
    int value = 1;
    for (const char *name : names)
        table.insert(QLatin1String(name), value++);
    return table;
}

QList<QDomElement> elements(const QDomNodeList &nodes)
{
    QList<QDomElement> result;
    const int count = nodes.count();
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(nodes.item(i).toElement());
    return result;
}

QList<QDomElement> descendants(const QDomElement &element, const QString &tagName)
{
    return element.isNull() ? QList<QDomElement>() : elements(element.elementsByTagName(tagName));
}

QString firstTextItem(const QDomElement &element, const QString &container)
{
    const QDomElement holder =
            NewTemplateXMLReader::uniqueChildFromElementByTagName(element, container);
    return NewTemplateXMLReader::uniqueChildFromElementByTagName(holder, QStringLiteral("TextItem"))
            .text();
}

const QSet<QString> &excludedColumns()
{
    static const QSet<QString> excluded = {
            QStringLiteral("OBJ_FromHorizontalOffset_SECTION"),
            QStringLiteral("OBJ_ToHorizontalOffset_SECTION"),
            QStringLiteral("OBJ_ActivityType_SECTION"),
            QStringLiteral("OBJ_Instrumented_SECTION"),
            QStringLiteral("OBJ_Maintenance_SECTION"),
            QStringLiteral("OBJ_RequiresReview_SECTION"),
            QStringLiteral("OBJ_ActivityType_NODE"),
            QStringLiteral("OBJ_Instrumented_NODE"),
            QStringLiteral("OBJ_Maintenance_NODE"),
            QStringLiteral("OBJ_RequiresReview_NODE"),
    };
    return excluded;
}

} // namespace

NewTemplateXMLReader::NewTemplateXMLReader()
    : m_controlTypes(controlTypeTable()),
      m_units({{QStringLiteral("Metric"), QStringLiteral("m")},
               {QStringLiteral("Imperial"), QStringLiteral("ft")}}),
      m_dataTypes({{QStringLiteral("Guid"), QStringLiteral("GUI")},
                   {QStringLiteral("Decimal"), QStringLiteral("DEC")},
                   {QStringLiteral("Text"), QStringLiteral("TXT")},
                   {QStringLiteral("Boolean"), QStringLiteral("BOL")},
                   {QStringLiteral("Date"), QStringLiteral("DAT")},
                   {QStringLiteral("Time"), QStringLiteral("TIM")},
                   {QStringLiteral("Integer"), QStringLiteral("INT")}})
{ }

NewTemplateXMLReader::~NewTemplateXMLReader() = default;

bool NewTemplateXMLReader::readFile(const QString &filePath, CTemplateRawData &rawData)
{
    m_document.clear();
    m_listClassTypes.clear();
    m_defaultValues.clear();
    m_rawData = &rawData;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MaximumFileSize) {
        const QVariant values[] = {filePath, file.size()};
        Logging::CLogger::logMessage(Logging::CLogger::Error, NewReaderLogSource,
                                     QStringLiteral("Template file too large:"), values, 2);
        return false;
    }
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    const bool parsed = reader.readDocument(m_document);
    file.close();
    // A broken file fails the read instead of going on with what was parsed: a template
    // built from part of a file would be published as if whole, its views and lists missing.
    // The line says why, since the caller only sees the failure.
    if (!parsed) {
        const QVariant values[] = {filePath, reader.errorString(), reader.lineNumber(),
                                   reader.columnNumber()};
        Logging::CLogger::logMessage(Logging::CLogger::Error, NewReaderLogSource,
                                     QStringLiteral("Template file is not well-formed XML:"),
                                     values, 4);
        return false;
    }

    readTemplateData();
    readValueLists();
    readProgramView();
    readLegendLists();
    m_document.clear();
    return true;
}

QDomElement NewTemplateXMLReader::uniqueTemplateElementByTagName(const QString &tagName) const
{
    return m_document.elementsByTagName(tagName).item(0).toElement();
}

QDomElement NewTemplateXMLReader::uniqueChildFromElementByTagName(const QDomElement &element,
                                                                  const QString &tagName)
{
    if (element.isNull())
        return QDomElement();
    return element.elementsByTagName(tagName).item(0).toElement();
}

int NewTemplateXMLReader::countGroupLevel(const QDomElement &visibilityRestriction)
{
    const QDomElement groupLevel =
            uniqueChildFromElementByTagName(visibilityRestriction, QStringLiteral("GroupLevel"));
    if (groupLevel.isNull())
        return 0;
    int mask = 0;
    const QDomNamedNodeMap attributes = groupLevel.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        if (name.size() < 6)
            continue;
        const int level = name.at(5).digitValue();
        if (level >= 1 && level <= 9 && attribute.value() == QLatin1String("true"))
            mask |= 1 << (level - 1);
    }
    return mask;
}

void NewTemplateXMLReader::readTemplateData()
{
    CTemplateBaseData &base = m_rawData->baseData;
    const QDomElement identifier =
            uniqueTemplateElementByTagName(QStringLiteral("TemplateIdentifier"));
    base.uniqueId = identifier.attribute(QStringLiteral("Id"));
    base.key = uniqueTemplateElementByTagName(QStringLiteral("Name")).text();
    base.listNamePrefix = base.key;
    base.description = identifier.attribute(QStringLiteral("Description"));
    base.version = uniqueTemplateElementByTagName(QStringLiteral("Version")).text();
    base.unit = m_units.value(identifier.attribute(QStringLiteral("SystemOfUnits")));

    QDomElement colorPreset;
    const QList<QDomElement> presets = descendants(
            uniqueTemplateElementByTagName(QStringLiteral("ClassificationColorPresets")),
            QStringLiteral("ClassificationColorPreset"));
    for (const QDomElement &preset : presets) {
        if (preset.attribute(QStringLiteral("Scope")) != QLatin1String("Section"))
            continue;
        if (preset.hasAttribute(QStringLiteral("ClassificationColorName")))
            base.defaultSecClassName = preset.attribute(QStringLiteral("ClassificationColorName"));
        if (preset.attribute(QStringLiteral("Chapter")) == QLatin1String("Color"))
            colorPreset = preset;
        if (!base.defaultSecClassName.isEmpty() && !colorPreset.isNull())
            break;
    }
    QStringList colorFields;
    const QList<QDomElement> properties =
            descendants(colorPreset, QStringLiteral("PresetProperty"));
    for (const QDomElement &property : properties)
        colorFields.append(property.attribute(QStringLiteral("PropertyName")));
    base.defaultSecColorField = colorFields.join(QLatin1Char(';'));

    const QList<QDomElement> catalogs =
            descendants(uniqueTemplateElementByTagName(QStringLiteral("AssignedCatalogs")),
                        QStringLiteral("Catalog"));
    for (const QDomElement &catalog : catalogs) {
        CATManagement::CCatalogDescriptor descriptor;
        descriptor.setId(catalog.attribute(QStringLiteral("Id")));
        descriptor.setCountryCode(catalog.attribute(QStringLiteral("Country")));
        descriptor.setLanguageCode(catalog.attribute(QStringLiteral("Language")));
        m_rawData->catalogs.append(descriptor);
    }
}

void NewTemplateXMLReader::readValueLists()
{
    const QList<QDomElement> lists = elements(m_document.elementsByTagName("ValueList"));
    for (const QDomElement &list : lists) {
        const QString name = list.attribute(QStringLiteral("Name"));
        m_listClassTypes.insert(name,
                                list.attribute(QStringLiteral("CompatibleListClassType")).toInt());
        const QString sorting = list.attribute(QStringLiteral("Sorting"));
        if (!sorting.isEmpty())
            m_rawData->listSortings.insert(name, sorting);
        readValueListItems(list);
    }
}

void NewTemplateXMLReader::readValueListItems(const QDomElement &valueList)
{
    const QString name = valueList.attribute(QStringLiteral("Name"));
    const QList<QDomElement> items = descendants(valueList, QStringLiteral("ValueListItem"));
    for (const QDomElement &element : items) {
        auto *item = new CListItem;
        item->setItem(element.attribute(QStringLiteral("Key")));
        item->setInternalValue(element.attribute(QStringLiteral("InternalKey")));
        item->setSortOrder(element.attribute(QStringLiteral("OrdinalIndex")).toInt());
        item->setCaption(firstTextItem(element, QStringLiteral("Captions")));
        m_rawData->listItems.insert(name, item);
    }
}

void NewTemplateXMLReader::readDefaultValues()
{
    const QList<QDomElement> scopes =
            descendants(uniqueTemplateElementByTagName(QStringLiteral("DefaultValues")),
                        QStringLiteral("DefaultValueScope"));
    for (const QDomElement &scope : scopes) {
        const QList<QDomElement> items = descendants(scope, QStringLiteral("DefaultValueItem"));
        for (const QDomElement &item : items) {
            const QDomElement bound =
                    uniqueChildFromElementByTagName(item, QStringLiteral("BoundProperty"));
            QString property = bound.attribute(QStringLiteral("PropertyName"));
            const QDomElement refersTo =
                    uniqueChildFromElementByTagName(bound, QStringLiteral("RefersTo"));
            if (!refersTo.isNull()) {
                const QString display = refersTo.attribute(QStringLiteral("DisplayPropertyName"));
                if (!display.endsWith(QLatin1String("_Key")))
                    property += QLatin1Char('.') + display;
            }
            m_defaultValues.insert({property, item.attribute(QStringLiteral("View"))},
                                   item.attribute(QStringLiteral("Value")));
        }
    }
}

void NewTemplateXMLReader::readProgramView()
{
    readDefaultValues();
    const QList<QDomElement> views = elements(m_document.elementsByTagName("View"));
    for (const QDomElement &element : views) {
        auto *view = new CProgramView;
        view->setUniqueId(element.attribute(QStringLiteral("Id")));
        view->setKey(element.attribute(QStringLiteral("Name")));
        view->setDescription(element.attribute(QStringLiteral("Description")));
        CProgramView *&slot = m_rawData->programViews[view->uniqueId()];
        delete slot;
        slot = view;
        QList<CTemplateColumn *> columns;
        readColumns(element, columns);
        std::sort(columns.begin(), columns.end(),
                  [](const CTemplateColumn *a, const CTemplateColumn *b) {
                      return a->sortOrder() < b->sortOrder();
                  });
        view->setColumns(columns);
    }
}

void NewTemplateXMLReader::readColumns(const QDomElement &view, QList<CTemplateColumn *> &columns)
{
    const QList<QDomElement> elementsOfView = descendants(view, QStringLiteral("Column"));
    for (const QDomElement &element : elementsOfView) {
        const auto child = [&element](const char *name) {
            return uniqueChildFromElementByTagName(element, QLatin1String(name));
        };
        CColumnData d;
        d.programViewRef = view.attribute(QStringLiteral("Id"));
        d.dataTypeText = m_dataTypes.value(element.attribute(QStringLiteral("DataType")));
        d.columnType = CTemplateDataConverter::stringToColumnType(QStringRef(&d.dataTypeText));
        d.controlType = m_controlTypes.value(element.attribute(QStringLiteral("ControlType")));
        d.width = element.attribute(QStringLiteral("Width")).toInt();
        d.sortOrder = element.attribute(QStringLiteral("Ordinal")).toInt();
        d.valueTransfer = CTemplateDataConverter::stringToBool(
                element.attribute(QStringLiteral("ValueTransfer")));
        d.mandatory = !child("MandatoryRestriction").isNull();

        const QDomElement bound = child("BoundProperty");
        if (!bound.isNull()) {
            d.boundColumn = bound.attribute(QStringLiteral("PropertyName"));
            d.tableName = bound.attribute(QStringLiteral("ObjectName"));
            const QDomElement refersTo =
                    uniqueChildFromElementByTagName(bound, QStringLiteral("RefersTo"));
            if (!refersTo.isNull()) {
                const QString display = refersTo.attribute(QStringLiteral("DisplayPropertyName"));
                const bool followKey =
                        d.mandatory && d.boundColumn.endsWith(QLatin1String("_FK"))
                        && view.attribute(QStringLiteral("Kind")) == QLatin1String("Detail");
                if (!display.endsWith(QLatin1String("_Key")) || followKey) {
                    d.boundColumn += QLatin1Char('.') + display;
                    d.tableName = refersTo.attribute(QStringLiteral("ObjectName"));
                }
            }
        }

        d.caption = firstTextItem(element, QStringLiteral("Caption"));
        d.toolTip = firstTextItem(element, QStringLiteral("ToolTip"));

        const QDomElement visibility = child("VisibilityRestriction");
        d.visible = !visibility.isNull();
        if (d.visible && visibility.attribute(QStringLiteral("Simple")) == QLatin1String("false"))
            d.groupLevel = countGroupLevel(visibility);

        const QDomElement length = child("TextLengthRestriction");
        if (!length.isNull()) {
            d.length = CTemplateDataConverter::doubleToInt32(
                    length.attribute(QStringLiteral("Max")).toDouble());
        }
        const QDomElement range = child("NumericRangeRestriction");
        if (!range.isNull()) {
            if (range.hasAttribute(QStringLiteral("Step")))
                d.steps = range.attribute(QStringLiteral("Step")).toDouble();
            if (range.hasAttribute(QStringLiteral("Precision")))
                d.precision = range.attribute(QStringLiteral("Precision")).toInt();
            if (range.hasAttribute(QStringLiteral("From")))
                d.rangeFrom = range.attribute(QStringLiteral("From")).toDouble();
            if (range.hasAttribute(QStringLiteral("To")))
                d.rangeTo = range.attribute(QStringLiteral("To")).toDouble();
        }
        if (element.hasAttribute(QStringLiteral("Unit")))
            d.unit = element.attribute(QStringLiteral("Unit"));
        d.readOnly = !child("ReadOnlyRestriction").isNull();
        d.isVirtual = !child("VirtualRestriction").isNull();

        d.dataSource = child("ValueListName").text();
        d.dataSourceType = m_listClassTypes.value(d.dataSource, 0);
        const QDomElement external = child("ExternalDataSourceSpecification");
        if (!external.isNull()) {
            d.dataSource = external.text();
            d.dataSourceType |= CTemplateColumn::TypeFlagExternalList;
        }
        const QDomElement displayFormat = child("DisplayFormat");
        if (!displayFormat.isNull()) {
            d.displayFormat = uniqueChildFromElementByTagName(displayFormat,
                                                              QStringLiteral("ValueFormatItem"))
                                      .attribute(QStringLiteral("Format"));
        }
        d.defaultValue =
                m_defaultValues.value({d.boundColumn, view.attribute(QStringLiteral("Name"))});

        if (excludedColumns().contains(d.boundColumn + QLatin1Char('_') + d.tableName))
            continue;
        if (CTemplateColumn *column = CTemplateBuilder::buildColumn(d))
            columns.append(column);
    }
}

void NewTemplateXMLReader::readLegendLists()
{
    const QList<QDomElement> scopes =
            descendants(uniqueTemplateElementByTagName(QStringLiteral("ClassificationColorScopes")),
                        QStringLiteral("ClassificationColorScope"));
    for (const QDomElement &scope : scopes) {
        if (scope.attribute(QStringLiteral("Name")) == QLatin1String("ClassColorDefault"))
            readLegendListItem(scope, scope.attribute(QStringLiteral("Scope")));
    }
}

void NewTemplateXMLReader::readLegendListItem(const QDomElement &scope, const QString &scopeName)
{
    QList<CTemplateLegendDataItem> *target = nullptr;
    if (scopeName == QLatin1String("Lateral"))
        target = &m_rawData->lateralLegend;
    else if (scopeName == QLatin1String("Section"))
        target = &m_rawData->sectionLegend;
    const QList<QDomElement> colors = descendants(scope, QStringLiteral("ClassificationColor"));
    for (const QDomElement &element : colors) {
        CTemplateLegendDataItem item;
        item.numberFrom = element.attribute(QStringLiteral("From")).toDouble();
        item.numberTo = element.attribute(QStringLiteral("To")).toDouble();
        item.color = uniqueChildFromElementByTagName(element, QStringLiteral("Color"))
                             .attribute(QStringLiteral("Html"));
        item.textA = firstTextItem(element, QStringLiteral("TextA"));
        item.textB = firstTextItem(element, QStringLiteral("TextB"));
        if (target)
            target->append(item);
    }
}

} // namespace Tavrin::Templates
