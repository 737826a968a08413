/*
 * Builds a profile document from a list of records and saves it. toXml() writes the PROFILE
 * element and picks a prepare function by a record's "type"; that function names the section and
 * its tag table. writeSection() walks the table, asks shouldWrite() whether a tag is due, and
 * formats the value with the createTextElement() overload for its C++ type. The document is
 * complete in memory before writeElements() passes it on to be saved.
 */
#include "libvideooverlay/profilexmlwriter.h"

#include "libmisc/wholefile.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profileunits.h"
#include "libvideooverlay/profilexmlformat.h"
#include "libvideooverlay/wholefile.h"

#include <QColor>
#include <QXmlStreamWriter>

namespace Tavrin::VideoOverlay {

using namespace ProfileXmlFormat;

namespace {

bool shouldWrite(const Tag &tag, const ElementParam &param, bool inspStaticText)
{
    const QVariant value = param.value(tag.key);
    switch (tag.written) {
    case Written::Always:
        return true;
    case Written::Never:
        return false;
    case Written::InspTextOnly:
        return !inspStaticText;
    case Written::WithoutColumnBound:
        return param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString().isEmpty();
    case Written::WhenNotEmpty:
        return !value.toString().isEmpty();
    case Written::WhenNotTrue:
        // An unset value also converts to false, so isValid() keeps a record without the key from
        // getting the tag.
        return value.isValid() && !value.toBool();
    case Written::WhenInteger: {
        bool ok = false;
        // Numeric text passes as well: "12" is written as 12, while "x" and a missing value are
        // left out.
        value.toInt(&ok);
        return value.isValid() && ok;
    }
    }
    return false;
}

// split() returns at least one part, so an empty favourite becomes a TEXT with one empty LINE1 and
// reads back as an empty text. Lines "a", blank and "b" become LINE1, an empty LINE2 and LINE3, so
// the blank line survives reading.
void writeFavourites(QXmlStreamWriter &writer, const QString &tag, const QStringList &favourites)
{
    writer.writeStartElement(tag);
    for (const QString &favourite : favourites) {
        writer.writeStartElement(QStringLiteral("TEXT"));
        const QStringList lines = favourite.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            ProfileXmlWriter::createTextElement(writer, QStringLiteral("LINE%1").arg(i + 1),
                                                lines.at(i));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// A tag that is due but has no value in param is still written, in the zero form of its kind: 0,
// false, an empty text or #ff000000. A record without "col" thus gives COL 0, while a file without
// COL reads as -1.
void writeSection(QXmlStreamWriter &writer, const char *section, const QVector<Tag> &tags,
                  const ElementParam &param, bool inspStaticText = false)
{
    writer.writeStartElement(QLatin1String(section));
    for (const Tag &tag : tags) {
        if (!shouldWrite(tag, param, inspStaticText))
            continue;
        const QVariant value = param.value(tag.key);
        switch (tag.kind) {
        case Kind::Integer:
            ProfileXmlWriter::createTextElement(writer, tag.name, value.toInt());
            break;
        case Kind::Boolean:
            ProfileXmlWriter::createTextElement(writer, tag.name, value.toBool());
            break;
        case Kind::Colour:
            ProfileXmlWriter::createTextElement(writer, tag.name, value.value<QColor>());
            break;
        case Kind::Real:
            ProfileXmlWriter::createTextElement(writer, tag.name, value.toDouble());
            break;
        case Kind::Text:
            ProfileXmlWriter::createTextElement(writer, tag.name, value.toString());
            break;
        case Kind::UnitCode:
            // Undoes the reader's unitNumToString(): "m/min" goes out as "4".
            ProfileXmlWriter::createTextElement(writer, tag.name,
                                                unitStringToNum(value.toString()));
            break;
        case Kind::Favourites:
            writeFavourites(writer, tag.name, value.toStringList());
            break;
        }
    }
    writer.writeEndElement();
}

} // namespace

ProfileXmlWriter::ProfileXmlWriter(QObject *parent) : QObject(parent) { }

QByteArray ProfileXmlWriter::toXml(const QList<ElementParam> &list)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    prepareXmlWriter(writer);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("PROFILE"));
    writer.writeAttribute(QStringLiteral("readonly"), QStringLiteral("false"));
    writer.writeAttribute(QStringLiteral("name"), QString());
    for (const ElementParam &param : list) {
        // A record without "type" counts as 0 here, and a type with no case of its own is skipped
        // without a log entry.
        switch (param.value(QStringLiteral("type")).toInt()) {
        case CVideoOverlayElement::StaticText:
            prepareStaticText(writer, param);
            break;
        case CVideoOverlayElement::SystemText:
            prepareSystemText(writer, param);
            break;
        case CVideoOverlayElement::FreePicture:
            prepareFreePicture(writer, param);
            break;
        case CVideoOverlayElement::InspText:
            prepareInspText(writer, param);
            break;
        case CVideoOverlayElement::FreeText:
            prepareFreeText(writer, param);
            break;
        case CVideoOverlayElement::InspStaticText:
            prepareInspStaticText(writer, param);
            break;
        case CVideoOverlayElement::Invalid:
            prepareGeneralSettings(writer, param);
            break;
        default:
            break;
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

bool ProfileXmlWriter::writeElements(const QString &path, const QList<ElementParam> &list) const
{
    const Misc::WholeFile::Result written = Misc::WholeFile::write(path, toXml(list));
    if (written)
        return true;
    // The result tells a failure to open from a later one; the message gives the reason just for
    // the later one.
    overlayLog(Logging::CLogger::Error,
               written.opened ? QStringLiteral("Cannot write profile file ") + path
                                        + QStringLiteral(": ") + written.reason
                              : QStringLiteral("Cannot open profile file for save: ") + path);
    return false;
}

void ProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &tag,
                                         const QString &value)
{
    writer.writeTextElement(tag, value);
}

void ProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &tag, int value)
{
    writer.writeTextElement(tag, QString::number(value));
}

// A string literal passed as the value would land in this overload, because pointer to bool beats
// the conversion to QString; wrap texts in QStringLiteral.
void ProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &tag, bool value)
{
    writer.writeTextElement(tag, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &tag,
                                         const QColor &value)
{
    // An invalid colour goes out as opaque black. The name carries alpha first, so the default
    // "#0000FF" is written as "#ff0000ff", which parseColor() reads back as the same blue.
    const QColor colour = value.isValid() ? value : QColor(Qt::black);
    writer.writeTextElement(tag, colour.name(QColor::HexArgb));
}

// Six significant digits: 1.0 gives "1", 0.3333333 gives "0.333333" and 1234567 gives
// "1.23457e+06", a form readReal() also accepts.
void ProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &tag, double value)
{
    writer.writeTextElement(tag, QString::number(value, 'g', 6));
}

// The section name must match the one readElements() compares with, or the section is skipped on
// reading. The same holds for the prepare functions below.
void ProfileXmlWriter::prepareStaticText(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "STATICTEXT", staticTextTags(), param);
}

void ProfileXmlWriter::prepareSystemText(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "SYSTEMTEXT", systemTextTags(), param);
}

void ProfileXmlWriter::prepareFreePicture(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "IMAGE", imageTags(), param);
}

void ProfileXmlWriter::prepareInspText(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "INSPTEXT", inspTextTags(), param);
}

void ProfileXmlWriter::prepareFreeText(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "FREETEXT", freeTextTags(), param);
}

// Shares the table of INSPTEXT; the true argument makes shouldWrite() leave out TIMEOUT.
void ProfileXmlWriter::prepareInspStaticText(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "INSPSTATICTEXT", inspTextTags(), param, true);
}

// The general table sets no write conditions, so a GENERAL section holds all six tags even when
// the record lacks some.
void ProfileXmlWriter::prepareGeneralSettings(QXmlStreamWriter &writer, const ElementParam &param)
{
    writeSection(writer, "GENERAL", generalTags(), param);
}

} // namespace Tavrin::VideoOverlay
