/*
 * Turns a profile file into records by walking the tag tables of ProfileXmlFormat. readHeader()
 * and readElements() each parse the file anew into a QDomDocument through readDocument().
 * readElements() then goes through the children of PROFILE in file order, picks a parse function
 * by node name and adds the element type to the result. The parse functions share readSection(),
 * which fills one record from one table; some then add values that no tag supplied.
 */
#include "libvideooverlay/profilexmlreader.h"

#include "libmisc/boundedxmlreader.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profileunits.h"
#include "libvideooverlay/profilexmlformat.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace Tavrin::VideoOverlay {

using namespace ProfileXmlFormat;

namespace {

const QString profileTag = QStringLiteral("PROFILE");

// Logs its own failures, so the callers return false without a second message. The file is
// declared before the reader that points to it and so outlives it.
bool readDocument(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Cannot open osd xml settings file: ") + path);
        return false;
    }
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    if (!reader.readDocument(document)) {
        overlayLog(Logging::CLogger::Error, reader.errorString());
        return false;
    }
    return true;
}

// Text that is no int gives 0, not the tag's fallback: " 12 " is 12, "12.5" and "abc" are 0.
int readInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double readReal(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The overlay shows at most this many lines of a free text; later lines are not read.
constexpr int favouriteLinesRead = 14;

// The lines of one favourite: "LINE1" to "LINE14" in that order, the first of each.
QString readFavourite(const QDomElement &text)
{
    // Gaps close up: LINE1 "a" and LINE3 "c" without a LINE2 give two lines, "a" and "c", while an
    // empty LINE2 is kept as a blank line between them.
    QStringList lines;
    for (int number = 1; number <= favouriteLinesRead; ++number) {
        const QDomElement line = text.firstChildElement(QStringLiteral("LINE%1").arg(number));
        if (!line.isNull())
            lines.append(line.text());
    }
    return lines.join(QLatin1Char('\n'));
}

// A child that is no element takes a place as an empty text, so a favourite's index is its
// position among the child nodes. The element's own name is not checked.
QStringList readFavourites(const QDomElement &favourites)
{
    QStringList result;
    for (QDomNode child = favourites.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            result.append(readFavourite(child.toElement()));
        else
            result.append(QString());
    }
    return result;
}

QVariant readValue(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::Integer:
        return readInteger(text);
    case Kind::Boolean:
        return ProfileXmlReader::parseBool(text);
    case Kind::Colour:
        return ProfileXmlReader::parseColor(text);
    case Kind::Real:
        return readReal(text);
    case Kind::UnitCode:
        return unitNumToString(text);
    case Kind::Text:
    case Kind::Favourites:
        break;
    }
    return text;
}

// A tag that is missing or empty takes its fallback; without a valid one, a value already in param
// stays. For COL in a text section, an element holding 7 stores 7, and an empty or missing one
// stores -1. Favourites differ: an empty element is a real value and stores an empty or short
// list.
void readSection(ElementParam &param, const QDomNode &node, const QVector<Tag> &tags)
{
    const QDomElement section = node.toElement();
    for (const Tag &tag : tags) {
        const QDomElement element = section.firstChildElement(tag.name);
        if (tag.kind == Kind::Favourites) {
            if (!element.isNull())
                param.insert(tag.key, readFavourites(element));
        } else if (ProfileXmlReader::isValid(element)) {
            param.insert(tag.key, readValue(tag.kind, element.text()));
        } else if (tag.fallback.isValid()) {
            param.insert(tag.key, tag.fallback);
        }
    }
}

} // namespace

ProfileXmlReader::ProfileXmlReader(QObject *parent) : QObject(parent) { }

bool ProfileXmlReader::readHeader(const QString &path, QHash<QString, QVariant> &header) const
{
    QDomDocument document;
    if (!readDocument(path, document))
        return false;
    // Matches a PROFILE at the top of the document. With another root the element is null,
    // attribute() returns its default, and the call still succeeds with "false".
    const QDomElement root = document.firstChildElement(profileTag);
    // baseName() stops at the first dot: "line.a.xml" gives "line".
    header.insert(QStringLiteral("caption"), QFileInfo(path).baseName());
    header.insert(QStringLiteral("readonly"),
                  root.attribute(QStringLiteral("readonly"), QStringLiteral("false")));
    return true;
}

bool ProfileXmlReader::readElements(const QString &path, QList<ElementParam> &list) const
{
    if (!list.isEmpty()) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Profile setting storage should be empty before load data"));
        return false;
    }
    QDomDocument document;
    if (!readDocument(path, document))
        return false;
    // Searches the whole tree, so a PROFILE nested inside another makes the count 2 and the file
    // is refused, without a log entry. This is the last failing exit and comes before the first
    // append.
    const QDomNodeList profiles = document.elementsByTagName(profileTag);
    if (profiles.count() != 1)
        return false;
    for (QDomNode node = profiles.at(0).firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString name = node.nodeName();
        ElementParam param;
        // Stays -1 for GENERAL, whose record then keeps the type its defaults hold, if they hold
        // one.
        int type = -1;
        if (name == QLatin1String("INSPTEXT") || name == QLatin1String("INSPSTATICTEXT")) {
            param = parseInspText(node);
            if (!validateText(param)) {
                // Nothing could fill it: an inspection text without its column is dropped.
                overlayLog(Logging::CLogger::Debug,
                           QStringLiteral("Dropping ") + name
                                   + QStringLiteral(" without a bound column in ") + path);
                continue;
            }
            type = name == QLatin1String("INSPTEXT") ? CVideoOverlayElement::InspText
                                                     : CVideoOverlayElement::InspStaticText;
        } else if (name == QLatin1String("IMAGE")) {
            param = parseImage(node);
            type = CVideoOverlayElement::FreePicture;
        } else if (name == QLatin1String("STATICTEXT")) {
            param = parseStaticText(node);
            type = CVideoOverlayElement::StaticText;
        } else if (name == QLatin1String("SYSTEMTEXT")) {
            param = parseSystemText(node);
            type = CVideoOverlayElement::SystemText;
        } else if (name == QLatin1String("FREETEXT")) {
            param = parseFreeText(node);
            type = CVideoOverlayElement::FreeText;
        } else if (name == QLatin1String("GENERAL")) {
            param = ElementParam::createGeneralSettingsDefault();
            parseGeneralSettings(param, node);
        } else {
            continue;
        }
        if (type >= 0)
            param.insert(QStringLiteral("type"), type);
        list.append(param);
    }
    return true;
}

bool ProfileXmlReader::isValid(const QDomElement &element)
{
    return !element.isNull() && !element.text().isEmpty();
}

// Text other than "", "0" or "false" in whatever letter case counts as true, so "no" is true. The
// text is not trimmed, so " 0" is true as well.
bool ProfileXmlReader::parseBool(const QString &text)
{
    if (text.isEmpty())
        return false;
    return text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0
           && text != QLatin1String("0");
}

// An unknown name gives an invalid colour, not the section's default; the writer later writes that
// as black. Eight digits put alpha first: "#80FF0000" is red at alpha 128.
QColor ProfileXmlReader::parseColor(const QString &text)
{
    QColor colour;
    if (QColor::isValidColor(text))
        colour.setNamedColor(text);
    return colour;
}

QColor ProfileXmlReader::defaultTextColor()
{
    return QColor(defaultTextColorName());
}

QColor ProfileXmlReader::defaultBackgroundColor()
{
    return QColor(defaultBackgroundColorName());
}

bool ProfileXmlReader::validateText(const ElementParam &param)
{
    return !param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString().isEmpty();
}

ElementParam ProfileXmlReader::parseFreeText(const QDomNode &node)
{
    ElementParam param;
    readSection(param, node, freeTextTags());
    param.insert(QLatin1String(ElementParam::NAME_COLUMNCAPTION),
                 QLatin1String(ElementParam::NAME_OSD_FREE_TEXT_BOX));
    param.insert(QStringLiteral("captionEnabled"), false);
    // The four-letter word, not a null value.
    param.insert(QStringLiteral("text"), QStringLiteral("null"));
    return param;
}

ElementParam ProfileXmlReader::parseInspText(const QDomNode &node)
{
    ElementParam param;
    readSection(param, node, inspTextTags());
    const QString caption = QLatin1String(ElementParam::NAME_COLUMNCAPTION);
    // The table gives CAPTION no fallback, so the key is absent unless the file supplied a
    // caption. With column "Depth" and no CAPTION, the caption becomes "Depth".
    if (!param.contains(caption))
        param.insert(caption, param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)));
    return param;
}

ElementParam ProfileXmlReader::parseImage(const QDomNode &node)
{
    ElementParam param;
    readSection(param, node, imageTags());
    return param;
}

ElementParam ProfileXmlReader::parseStaticText(const QDomNode &node)
{
    ElementParam param;
    readSection(param, node, staticTextTags());
    return param;
}

ElementParam ProfileXmlReader::parseSystemText(const QDomNode &node)
{
    ElementParam param;
    readSection(param, node, systemTextTags());
    return param;
}

// Takes the record from the caller, unlike its siblings, so that defaults set beforehand survive
// for missing tags.
void ProfileXmlReader::parseGeneralSettings(ElementParam &param, const QDomNode &node)
{
    readSection(param, node, generalTags());
}

} // namespace Tavrin::VideoOverlay
