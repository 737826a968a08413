#include "libprojectdb/models/observationtextprovider.h"

#include "libcatalog/catalogitem.h"
#include "libprojectdb/models/catalogparamcolumnnamemapper.h"
#include "libsharedbase/locale/doubleformater.h"

namespace Tavrin::Database {

using Catalogs::CatalogInputField;
using Shared::InputField;

const QString ObservationTextProvider::CONNECTION_NODE_KEY = QStringLiteral("V_ConnectionNodeKey");

namespace {

const QLatin1String liteCatalogId("da48e772-191c-4f00-bc0e-d7dd84252323");
const QLatin1String clockPlaceholder("@CLK");
const QLatin1String remarkPlaceholder("@REM");
const QLatin1String connectionPlaceholder("@CON");

bool isFalseBoolean(const InputField &field, const QVariant &value)
{
    return field.dataType() == InputField::DataType::Boolean && !value.toBool();
}

// The first list entry whose key equals the value, compared as variants ("3" equals 3).
const Shared::ListItem *matchingEntry(const InputField &field, const QVariant &value)
{
    const QVariant text(value.toString());
    for (const Shared::ListItem &entry : field.itemList()) {
        if (entry.key() == text)
            return &entry;
    }
    return nullptr;
}

// The value of a field without list: formatted by the display format when it is a number.
QString formattedValue(const InputField &field, const QVariant &value)
{
    if (!field.displayFormat().isEmpty()) {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (isNumber)
            return Shared::DoubleFormater::toString(number, field.displayFormat());
    }
    return value.toString();
}

// 0 and "0" count as the integer 0; an empty text or a missing value do not.
bool equalsIntegerZero(const QVariant &value)
{
    if (!value.isValid())
        return false;
    bool isNumber = false;
    const double number = value.toString().trimmed().toDouble(&isNumber);
    return isNumber && number == 0.0;
}

} // namespace

QString ObservationTextProvider::generateObservationTextForPipeObservation(
        QHash<QString, QVariant> &values, const QString &itemId)
{
    return generateObservationTextImpl(
            values, itemId, &CatalogParamColumnNameMapper::pipeObservationColumnIdToColumnName);
}

QString ObservationTextProvider::generateObservationTextForNodeObservation(
        QHash<QString, QVariant> &values, const QString &itemId)
{
    return generateObservationTextImpl(
            values, itemId, &CatalogParamColumnNameMapper::nodeObservationColumnIdToColumnName);
}

QString ObservationTextProvider::generateObservationTextImpl(QHash<QString, QVariant> &values,
                                                             const QString &itemId,
                                                             const ColumnNameFunction &columnName)
{
    if (!m_catalog)
        return QString();
    const QSharedPointer<Catalogs::CatalogItem> item =
            itemId.isEmpty() ? m_catalog->getItem(values[QStringLiteral("OBS_OpCode")].toString())
                             : m_catalog->getItemById(itemId);
    if (!item)
        return QString();
    QString text = item->observationText();
    if (text.isEmpty())
        return QString();

    const QString blank(QLatin1Char(' '));
    CatalogInputField clockField1;
    CatalogInputField clockField2;
    QString clockValue1;
    QString clockValue2;
    const QList<CatalogInputField> fields = item->getFields();
    for (const CatalogInputField &field : fields) {
        const QString column = columnName(field.boundColumn());
        const QVariant value = values[column];
        const QString valueText = value.toString();

        QString parameterName = field.observationTextParamName();
        if (parameterName.isEmpty() && field.hasList()) {
            const QVariant key(valueText);
            for (const Catalogs::CatalogListItem &entry : field.catalogItemList()) {
                if (entry.key() == key) {
                    parameterName = entry.placeHolder();
                    break;
                }
            }
        }
        if (parameterName.isEmpty())
            continue;

        if (valueText.isEmpty() && parameterName != clockPlaceholder) {
            text.remove(blank + parameterName);
            continue;
        }
        if (column == QLatin1String("OBS_ClockPos1")) {
            if (!equalsIntegerZero(value)) {
                clockValue1 = valueText;
                clockField1 = field;
            }
            continue;
        }
        if (column == QLatin1String("OBS_ClockPos2")) {
            if (!equalsIntegerZero(value)) {
                clockValue2 = valueText;
                clockField2 = field;
            }
            continue;
        }
        if (column == QLatin1String("OBS_CD_Code2") && valueText == QLatin1String("0")) {
            text.remove(QStringLiteral(" @CD"));
            continue;
        }
        text.replace(blank + parameterName, buildParameterText(field, QVariant(valueText)));
    }

    if (text.contains(remarkPlaceholder))
        text.remove(remarkPlaceholder);
    if (text.contains(connectionPlaceholder))
        text.replace(connectionPlaceholder, values[CONNECTION_NODE_KEY].toString());
    const QString clockToken = blank + clockPlaceholder;
    if (!clockValue1.isEmpty())
        text.replace(clockToken,
                     buildClockParameterText(clockField1, clockField2, QVariant(clockValue1),
                                             QVariant(clockValue2)));
    else
        text.remove(clockToken);

    text = text.trimmed();
    if (text.endsWith(QLatin1Char(','))) {
        text.chop(1);
        text = text.trimmed();
    }
    text.replace(QStringLiteral(",,"), QStringLiteral(","));
    return text;
}

QString ObservationTextProvider::buildParameterText(CatalogInputField field, const QVariant &value)
{
    if (m_catalog->catalogId() == liteCatalogId
        && field.observationTextParamName() == QLatin1String("@Class"))
        return buildParameterTextForDanDasLite(field, value);
    return buildParameterTextDefault(field, value);
}

QString ObservationTextProvider::buildParameterTextDefault(CatalogInputField field,
                                                           const QVariant &value)
{
    if (isFalseBoolean(field, value))
        return QString();
    QString text = QStringLiteral("%1 %2 ").arg(QStringLiteral(","), field.prefix());
    if (field.dataType() != InputField::DataType::Boolean) {
        if (field.hasList()) {
            const Shared::ListItem *entry = matchingEntry(field, value);
            text += entry ? entry->text() : value.toString();
        } else {
            text += formattedValue(field, value);
        }
        text += QLatin1Char(' ');
    }
    if (!field.unit().isEmpty() && !field.hasList())
        text += field.unit() + QLatin1Char(' ');
    if (!field.suffix().isEmpty())
        text += field.suffix();
    return text.trimmed();
}

QString ObservationTextProvider::buildParameterTextForDanDasLite(CatalogInputField field,
                                                                 const QVariant &value)
{
    if (isFalseBoolean(field, value))
        return QString();
    QString valuePart;
    if (field.dataType() != InputField::DataType::Boolean) {
        if (field.hasList()) {
            const Shared::ListItem *entry = matchingEntry(field, value);
            valuePart = entry ? entry->key().toString() : value.toString();
        } else {
            valuePart = formattedValue(field, value);
        }
    }
    const QString unitPart =
            !field.unit().isEmpty() && !field.hasList() ? field.unit().trimmed() : QString();
    QString text =
            QStringLiteral("%1 %2 %3 %4")
                    .arg(field.prefix(), valuePart.trimmed(), unitPart, field.suffix().trimmed());
    if (!text.trimmed().isEmpty())
        text += QLatin1Char(',');
    return text;
}

QString ObservationTextProvider::buildClockParameterText(const CatalogInputField &clockField1,
                                                         const CatalogInputField &clockField2,
                                                         const QVariant &value1,
                                                         const QVariant &value2)
{
    const QString value2Text = value2.toString();
    QString prefix = clockField1.prefix();
    const int separator = prefix.indexOf(QLatin1Char(';'));
    if (separator >= 0)
        prefix = value2Text.isEmpty() ? prefix.mid(separator + 1) : prefix.left(separator);

    QString text = QStringLiteral("%1 %2 %3 ").arg(QStringLiteral(","), prefix, value1.toString());
    const auto appendWord = [&text](const QString &word) {
        if (!word.isEmpty())
            text += word + QLatin1Char(' ');
    };
    appendWord(clockField1.unit());
    appendWord(clockField1.suffix());
    if (value2Text.isEmpty())
        return text;
    appendWord(clockField2.prefix());
    text += value2Text + QLatin1Char(' ');
    appendWord(clockField2.unit());
    appendWord(clockField2.suffix());
    return text.trimmed();
}

} // namespace Tavrin::Database
