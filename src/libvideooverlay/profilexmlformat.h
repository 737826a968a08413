#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace Tavrin::VideoOverlay::ProfileXmlFormat {

// How a tag's text stands for its record value.
enum class Kind { Integer, Boolean, Colour, Real, Text, UnitCode, Favourites };

// When the writer writes a tag.
enum class Written {
    Always,
    Never,
    InspTextOnly, // not in "INSPSTATICTEXT"
    WithoutColumnBound, // "columnBound" missing or empty
    WhenNotEmpty,
    WhenNotTrue,
    WhenInteger,
};

// One tag of a section, in writing order; an invalid fallback leaves the key unset when the
// tag is missing.
struct Tag
{
    QString name;
    QString key;
    Kind kind;
    QVariant fallback;
    Written written = Written::Always;
};

// The sections, in the order the reader dispatches them; one table serves reader and writer.
const QVector<Tag> &generalTags();
const QVector<Tag> &freeTextTags();
const QVector<Tag> &imageTags();
const QVector<Tag> &inspTextTags();
const QVector<Tag> &staticTextTags();
const QVector<Tag> &systemTextTags();

const QString &defaultTextColorName();
const QString &defaultBackgroundColorName();

} // namespace Tavrin::VideoOverlay::ProfileXmlFormat
