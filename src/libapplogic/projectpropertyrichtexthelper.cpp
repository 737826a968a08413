/*
 * Converts between plain text and a small subset of RTF. Wrapping escapes the text behind a fixed
 * header; extraction walks the RTF once, character by character, and collects the visible text.
 * Both directions use the same opening marker to tell RTF from plain text, and extraction
 * understands every escape that wrapping produces. Groups are followed with a stack, so a setting
 * made inside braces ends with them.
 */
#include "libapplogic/projectpropertyrichtexthelper.h"

#include <QTextCodec>
#include <QVector>

namespace Tavrin::AppLogic {

namespace {

const QLatin1String rtfStart("{\\rtf1");

QString unifiedLineBreaks(const QString &text)
{
    QString result = text;
    // The pair goes first; otherwise \r\n would turn into two line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct GroupState
{
    bool skip;
    int uc;
};

} // namespace

QString ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(const QString &text)
{
    // Text that already starts as RTF is returned as it is, so wrapping twice does no harm.
    if (text.isEmpty() || text.startsWith(rtfStart))
        return text;
    const QString plain = unifiedLineBreaks(text);
    QString rtf;
    rtf.reserve(plain.size() * 2 + 200);
    rtf += QLatin1String("{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat\\deflang1045{\\fonttbl{\\f0"
                         "\\fnil\\fcharset238 Microsoft Sans Serif;}}\n\\viewkind4\\uc1\\pard\\f0"
                         "\\fs17 ");
    for (const QChar c : plain) {
        const ushort unit = c.unicode();
        if (c == QLatin1Char('\\'))
            rtf += QLatin1String("\\\\");
        else if (c == QLatin1Char('{'))
            rtf += QLatin1String("\\{");
        else if (c == QLatin1Char('}'))
            rtf += QLatin1String("\\}");
        else if (c == QLatin1Char('\t'))
            rtf += QLatin1String("\\tab ");
        else if (c == QLatin1Char('\n'))
            rtf += QLatin1String("\\par\n");
        else if (unit >= 0x20 && unit <= 0x7E)
            rtf += c;
        else
            rtf += QLatin1String("\\u") + QString::number(qint16(unit)) + QLatin1Char('?');
    }
    rtf += QLatin1String("\n}");
    return rtf;
}

QString ProjectPropertyRichTextHelper::extractPlainTextFromRtf(const QString &rtf)
{
    if (!rtf.startsWith(rtfStart))
        return rtf;
    const QString text = unifiedLineBreaks(rtf);
    const int size = text.size();
    // Used for \'xx bytes until an \ansicpg word names another code page.
    QTextCodec *codec = QTextCodec::codecForName("Windows-1252");
    bool skip = false;
    int uc = 1;
    int pending = 0;
    QVector<GroupState> stack;
    QString out;
    out.reserve(size);
    int i = 0;
    const auto restore = [&] {
        // A closing brace without an opening one changes nothing.
        if (!stack.isEmpty()) {
            skip = stack.last().skip;
            uc = stack.last().uc;
            stack.removeLast();
        }
    };

    while (i < size) {
        const QChar c = text.at(i);
        if (pending > 0) {
            --pending;
            if (c == QLatin1Char('{')) {
                stack.append({skip, uc});
                ++i;
            } else if (c == QLatin1Char('}')) {
                restore();
                ++i;
            } else if (c == QLatin1Char('\\') && i + 1 < size) {
                const QChar next = text.at(i + 1);
                if (next == QLatin1Char('\''))
                    i += size - i >= 4 ? 4 : 1;
                else if (QStringLiteral("\\{}~_-").contains(next))
                    i += 2;
                else
                    ++i;
            } else {
                ++i;
            }
            continue;
        }

        if (c == QLatin1Char('{')) {
            // The new group inherits both settings, so groups nested in a font table stay
            // suppressed too.
            stack.append({skip, uc});
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            restore();
            ++i;
            continue;
        }
        // Raw line breaks only lay out the RTF source; those in the text come from \par and \line.
        if (c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (!skip)
                out += c;
            ++i;
            continue;
        }
        // A lone backslash at the end has nothing after it to read.
        if (i + 1 >= size)
            break;

        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
            if (!skip)
                out += next;
            i += 2;
        } else if (next == QLatin1Char('*')) {
            // Suppresses the rest of the enclosing group. Control words in it are still parsed,
            // only their output is dropped.
            skip = true;
            i += 2;
        } else if (next == QLatin1Char('~')) {
            if (!skip)
                out += QLatin1Char(' ');
            i += 2;
        } else if (next == QLatin1Char('_')) {
            if (!skip)
                out += QLatin1Char('-');
            i += 2;
        } else if (next == QLatin1Char('-')) {
            i += 2;
        } else if (next == QLatin1Char('\'')) {
            // Without two hex digits only the \' is dropped and what follows is read as ordinary
            // text: \'g1 gives g1.
            if (i + 3 >= size || !isHexDigit(text.at(i + 2)) || !isHexDigit(text.at(i + 3))) {
                i += 2;
                continue;
            }
            const char byte = char(text.mid(i + 2, 2).toUInt(nullptr, 16));
            if (!skip) {
                // With no codec for the named code page, the byte value itself becomes the code
                // point.
                if (codec)
                    out += codec->toUnicode(&byte, 1);
                else
                    out += QChar(uchar(byte));
            }
            i += 4;
        } else if (next.isLetter()) {
            int j = i + 1;
            while (j < size && text.at(j).isLetter())
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            bool hasParameter = false;
            bool negative = false;
            qint64 parameter = 0;
            if (j < size && text.at(j) == QLatin1Char('-')) {
                negative = true;
                ++j;
            }
            while (j < size && isAsciiDigit(text.at(j))) {
                hasParameter = true;
                // Long digit runs saturate instead of overflowing.
                parameter = qMin<qint64>(parameter * 10 + text.at(j).digitValue(), qint64(1) << 40);
                ++j;
            }
            if (negative)
                parameter = -parameter;
            // One space ends a control word and is no text: \tab b gives a tab and b. A second
            // space would be kept.
            if (j < size && text.at(j) == QLatin1Char(' '))
                ++j;
            i = j;

            if (name == QLatin1String("par") || name == QLatin1String("line")) {
                if (!skip)
                    out += QLatin1Char('\n');
            } else if (name == QLatin1String("tab")) {
                if (!skip)
                    out += QLatin1Char('\t');
            } else if (name == QLatin1String("u") && hasParameter) {
                // Brings signed numbers back into the 16 bit range: -3 becomes 65533, which is
                // U+FFFD, and 8364 stays as it is.
                if (!skip)
                    out += QChar(ushort(((parameter % 65536) + 65536) % 65536));
                pending = uc;
            } else if (name == QLatin1String("uc") && hasParameter) {
                // A negative count means no fallback; the upper bound keeps the value within int.
                uc = parameter < 0 ? 0 : int(qMin<qint64>(parameter, 1 << 20));
            } else if (name == QLatin1String("ansicpg") && hasParameter) {
                codec = QTextCodec::codecForName(
                        QStringLiteral("Windows-%1").arg(parameter).toLatin1());
            } else if (name == QLatin1String("fonttbl") || name == QLatin1String("colortbl")
                       || name == QLatin1String("generator") || name == QLatin1String("stylesheet")
                       || name == QLatin1String("info")) {
                // Holds until the brace that closes this group restores the earlier state, so font
                // names and document details stay out of the result.
                skip = true;
            }
        } else {
            i += 2;
        }
    }
    return out;
}

} // namespace Tavrin::AppLogic
