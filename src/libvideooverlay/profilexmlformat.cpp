/*
 * Defines the tables that tie an XML tag name to a record key, a value kind, a fallback and a
 * write condition. The reader looks each tag up by name, so a file may list them in another order,
 * while the writer follows a table from first row to last. Each table is a function-local static,
 * built on the first call and then shared by const reference. A new tag needs one row here, plus
 * code in reader and writer if it brings a new Kind or Written.
 */
#include "libvideooverlay/profilexmlformat.h"

#include <QColor>

namespace Tavrin::VideoOverlay::ProfileXmlFormat {

const QString &defaultTextColorName()
{
    static const QString name = QStringLiteral("#FFFFFF");
    return name;
}

const QString &defaultBackgroundColorName()
{
    static const QString name = QStringLiteral("#0000FF");
    return name;
}

namespace {

// The default fallback is an invalid QVariant, which differs from QVariant(QString()): the first
// leaves the key out of the record, the second stores an empty text.
Tag tag(const char *name, const char *key, Kind kind, const QVariant &fallback = QVariant(),
        Written written = Written::Always)
{
    return Tag{QLatin1String(name), QLatin1String(key), kind, fallback, written};
}

// Keeps the fallback a QColor, the same type the reader stores for a parsed colour.
QVariant colour(const QString &name)
{
    return QColor(name);
}

// COL, ROW, FGCOLOR, BGCOLOR: the opening tags of most text sections.
QVector<Tag> placedText()
{
    // A missing COL or ROW reads as -1, while one whose text is no number reads as 0 through
    // readInteger().
    return {tag("COL", "col", Kind::Integer, -1), tag("ROW", "row", Kind::Integer, -1),
            tag("FGCOLOR", "textColor", Kind::Colour, colour(defaultTextColorName())),
            tag("BGCOLOR", "backgroundColor", Kind::Colour, colour(defaultBackgroundColorName()))};
}

} // namespace

const QVector<Tag> &generalTags()
{
    // No row has a fallback, so a tag missing from the file leaves the value already in the
    // record.
    static const QVector<Tag> tags{
            tag("GLOBAL_TRANSPARENCY", "globalTransparency", Kind::Integer),
            tag("ANALOG_VIDEO", "analogVideo", Kind::Boolean),
            tag("SQ18B_STATE", "sq18b_state", Kind::Boolean),
            tag("SQ18B_RowPercent", "sq18b_row", Kind::Integer),
            tag("SQ18B_ColPercent", "sq18b_col", Kind::Integer),
            tag("SQ18B_Units", "sq18b_units", Kind::Text),
    };
    return tags;
}

const QVector<Tag> &freeTextTags()
{
    // FAVORITES has no fallback: without the tag the key stays unset, and the writer then writes
    // an empty FAVORITES element.
    static const QVector<Tag> tags =
            placedText()
            + QVector<Tag>{tag("VISIBLE", "enabled", Kind::Boolean, true),
                           tag("HEIGHT", "max_height", Kind::Integer, 1),
                           tag("WIDTH", "max_width", Kind::Integer, 30),
                           tag("TIMEOUT", "timeout", Kind::Integer, 0),
                           tag("DEFAULT_LINE_NUMBER", "maxLineNumber", Kind::Integer, 3),
                           tag("FAVORITES", "favorites", Kind::Favourites)};
    return tags;
}

const QVector<Tag> &imageTags()
{
    static const QVector<Tag> tags{
            tag("COL", "col", Kind::Integer, -1),
            tag("ROW", "row", Kind::Integer, -1),
            tag("VISIBLE", "enabled", Kind::Boolean, true),
            tag("SCALE", "scale", Kind::Real, 1.0),
            tag("PATH", "imagePath", Kind::Text, QString()),
            tag("SCREENSNIP", "screenSnip", Kind::Boolean, true),
            tag("CAPTION", "caption", Kind::Text, QString()),
    };
    return tags;
}

const QVector<Tag> &inspTextTags()
{
    // TIMEOUT is read from both inspection sections but written to INSPTEXT alone, so a saved
    // INSPSTATICTEXT comes back with 0.
    static const QVector<Tag> tags =
            QVector<Tag>{tag("COL_Bound_Column", "columnBound", Kind::Text, QString()),
                         tag("TDIR_Key", "TDIR_Key", Kind::Text, QString()),
                         tag("SOURCE", "textDatasource", Kind::Text, QStringLiteral("DB")),
                         tag("TIMEOUT", "timeout", Kind::Integer, 0, Written::InspTextOnly)}
            + placedText()
            + QVector<Tag>{tag("VISIBLE", "enabled", Kind::Boolean, true),
                           tag("SHOWCAPTION", "captionEnabled", Kind::Boolean, true),
                           tag("HEIGHT", "max_height", Kind::Integer, 1),
                           tag("WIDTH", "max_width", Kind::Integer, 30),
                           // Falls back to the bound column's name, set by the reader.
                           tag("CAPTION", "columnCaption", Kind::Text, QVariant(), Written::Never)};
    return tags;
}

const QVector<Tag> &staticTextTags()
{
    // TEXT and COL_Bound_Column exclude each other on writing: a record bound to "Depth" gets the
    // column tag and no TEXT, an unbound one gets TEXT and no column tag. CANDELETE is written
    // just for a stored false; when it is missing, the key stays unset.
    static const QVector<Tag> tags =
            QVector<Tag>{tag("TEXT", "text", Kind::Text, QString(), Written::WithoutColumnBound)}
            + placedText()
            + QVector<Tag>{
                    tag("VISIBLE", "enabled", Kind::Boolean, true),
                    tag("COL_Bound_Column", "columnBound", Kind::Text, QString(),
                        Written::WhenNotEmpty),
                    tag("CAPTION", "caption", Kind::Text, QString(), Written::WhenNotEmpty),
                    tag("CANDELETE", "canDelete", Kind::Boolean, QVariant(), Written::WhenNotTrue),
                    tag("STATIC_ID", "staticId", Kind::Integer, QVariant(), Written::WhenInteger)};
    return tags;
}

const QVector<Tag> &systemTextTags()
{
    // Unlike in the other sections, a missing VISIBLE reads as false. CAPTION falls back to an
    // empty text, so its key is set even without the tag.
    static const QVector<Tag> tags =
            placedText()
            + QVector<Tag>{tag("VISIBLE", "enabled", Kind::Boolean, false),
                           tag("SHOWCAPTION", "captionEnabled", Kind::Boolean, true),
                           tag("UNIT", "unit", Kind::UnitCode, QString()),
                           tag("SOURCE", "textDatasource", Kind::Text, QStringLiteral("DB")),
                           tag("COL_Bound_Column", "columnBound", Kind::Text, QString()),
                           tag("HEIGHT", "max_height", Kind::Integer, 0),
                           tag("WIDTH", "max_width", Kind::Integer, 0),
                           tag("ALIGN", "align", Kind::Text, QStringLiteral("LEFT")),
                           tag("CAPTION", "columnCaption", Kind::Text, QString(), Written::Never)};
    return tags;
}

} // namespace Tavrin::VideoOverlay::ProfileXmlFormat
