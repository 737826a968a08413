/*
 * Takes a MULTILINESTRING ZM apart with a regular expression and builds multi-part text by
 * stripping each shape's type word and joining the bracketed bodies.
 */
#include "libprojectdb/io/wktparser.h"

#include <QRegularExpression>

namespace Tavrin::Database {

QVector<QString> WktParser::parseWkt(const QString &text)
{
    if (text.startsWith(QLatin1String("LINESTRING")) || text.startsWith(QLatin1String("POINT")))
        return {text};
    if (!text.startsWith(QLatin1String("MULTILINESTRING")))
        return {};
    static const QRegularExpression part(QStringLiteral("(\\(.*?\\)),?"));
    // Removes the type word and then the outer brackets: "((1 2 3 4), (5 6 7 8))" becomes "(1 2 3
    // 4), (5 6 7 8)". The lazy pattern then stops at each first ")", which yields two parts.
    QString body = QString(text).remove(QStringLiteral("MULTILINESTRING ZM")).trimmed();
    body.chop(1);
    body.remove(0, 1);
    QVector<QString> parts;
    auto matches = part.globalMatch(body);
    while (matches.hasNext())
        parts.append(QStringLiteral("LINESTRING ZM ") + matches.next().captured(1));
    return parts;
}

QString WktParser::toMultiWkt(const QVector<QString> &shapes)
{
    QStringList bodies;
    QString prefix;
    for (const QString &shape : shapes) {
        if (shape.startsWith(QLatin1String("LINESTRING ZM"))) {
            // 13 is the length of "LINESTRING ZM", as 8 below is that of "POINT ZM". Shapes with
            // another beginning are skipped.
            bodies.append(shape.mid(13).trimmed());
            prefix = QStringLiteral("LINESTRING ZM ");
        } else if (shape.startsWith(QLatin1String("POINT ZM"))) {
            bodies.append(shape.mid(8).trimmed());
            prefix = QStringLiteral("POINT ZM ");
        }
    }
    if (bodies.isEmpty())
        return QString();
    // A single shape stays a plain LINESTRING or POINT and gets no multi-part wrapping.
    if (bodies.size() == 1)
        return prefix + bodies.first();
    const QString multi = prefix == QLatin1String("LINESTRING ZM ")
                                  ? QStringLiteral("MULTILINESTRING ZM (")
                                  : QStringLiteral("MULTIPOINT ZM (");
    return multi + bodies.join(QLatin1String(", ")) + QLatin1Char(')');
}

} // namespace Tavrin::Database
