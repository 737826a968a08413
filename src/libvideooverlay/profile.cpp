#include "libvideooverlay/profile.h"

#include "libmisc/boundedxmlreader.h"
#include "libvideooverlay/overlaylog.h"

#include <QColor>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace Tavrin::VideoOverlay {

// The file holds one "PROFILE" root with the attributes "readonly" and "name" and one
// "ELEMENT" per record, each value a typed "PARAM" so that a record reads back as written.
namespace {

const QString profileTag = QStringLiteral("PROFILE");
const QString elementTag = QStringLiteral("ELEMENT");
const QString paramTag = QStringLiteral("PARAM");
const QString listItemTag = QStringLiteral("ITEM");

QString profileValueKind(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QStringLiteral("int");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("real");
    case QMetaType::QColor:
        return QStringLiteral("color");
    case QMetaType::QStringList:
        return QStringLiteral("list");
    default:
        return QStringLiteral("text");
    }
}

QVariant profileValueFromText(const QString &kind, const QString &text)
{
    if (kind == QLatin1String("bool"))
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (kind == QLatin1String("int"))
        return text.toInt();
    if (kind == QLatin1String("real"))
        return text.toDouble();
    if (kind == QLatin1String("color"))
        return QColor(text);
    return text;
}

bool readProfileParam(Misc::BoundedXmlReader &reader, ElementParam &param)
{
    const QString key = reader.attributes().value(QStringLiteral("key")).toString();
    const QString kind = reader.attributes().value(QStringLiteral("type")).toString();
    if (kind == QLatin1String("list")) {
        QStringList items;
        while (reader.readNextStartElement()) {
            if (reader.name() == listItemTag)
                items.append(reader.readElementText());
            else
                reader.skipCurrentElement();
        }
        param.insert(key, items);
    } else {
        param.insert(key, profileValueFromText(kind, reader.readElementText()));
    }
    return !reader.hasError();
}

} // namespace

Profile::Profile(QObject *parent) : QObject(parent) { }

Profile *Profile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot open profile file ") + path);
        return nullptr;
    }
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    if (!reader.readNextStartElement() || reader.name() != profileTag) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Not a profile file: ") + path);
        return nullptr;
    }
    auto *profile = new Profile();
    profile->m_path = path;
    profile->m_name = reader.attributes().value(QStringLiteral("name")).toString();
    profile->m_readOnly =
            reader.attributes().value(QStringLiteral("readonly")) == QLatin1String("true");
    while (reader.readNextStartElement()) {
        if (reader.name() != elementTag) {
            reader.skipCurrentElement();
            continue;
        }
        ElementParam param;
        while (reader.readNextStartElement()) {
            if (reader.name() == paramTag)
                readProfileParam(reader, param);
            else
                reader.skipCurrentElement();
        }
        profile->m_elements.append(param);
    }
    if (reader.hasError()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Profile file ") + path
                                                    + QStringLiteral(": ") + reader.errorString());
        delete profile;
        return nullptr;
    }
    return profile;
}

void Profile::rename(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit captionChanged();
}

void Profile::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void Profile::setElements(const QList<ElementParam> &elements)
{
    m_elements = elements;
}

bool Profile::save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot save profile file ") + m_path);
        return false;
    }
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(profileTag);
    writer.writeAttribute(QStringLiteral("readonly"),
                          m_readOnly ? QStringLiteral("true") : QStringLiteral("false"));
    writer.writeAttribute(QStringLiteral("name"), m_name);
    for (const ElementParam &param : m_elements) {
        writer.writeStartElement(elementTag);
        QStringList keys = param.keys();
        keys.sort();
        for (const QString &key : qAsConst(keys)) {
            // A saved profile never holds "canDelete" = true: only a false is written.
            if (key == QLatin1String("canDelete") && param.value(key).toBool())
                continue;
            const QVariant value = param.value(key);
            const QString kind = profileValueKind(value);
            writer.writeStartElement(paramTag);
            writer.writeAttribute(QStringLiteral("key"), key);
            writer.writeAttribute(QStringLiteral("type"), kind);
            if (kind == QLatin1String("list")) {
                for (const QString &item : value.toStringList())
                    writer.writeTextElement(listItemTag, item);
            } else if (kind == QLatin1String("color")) {
                writer.writeCharacters(value.value<QColor>().name(QColor::HexArgb));
            } else if (kind == QLatin1String("bool")) {
                writer.writeCharacters(value.toBool() ? QStringLiteral("true")
                                                      : QStringLiteral("false"));
            } else {
                writer.writeCharacters(value.toString());
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError() || !file.commit()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot save profile file ") + m_path);
        return false;
    }
    return true;
}

} // namespace Tavrin::VideoOverlay
