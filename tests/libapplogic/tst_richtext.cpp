/*
 * Checks the conversion of plain text to RTF and back. Each data method fills a table whose rows
 * the test method of the same name fetches. Wrapped texts are compared character by character, and
 * others are read back twice, by the external unrtf program and by the helper's own reader, which
 * must both give the expected text. The reader is also fed hand-written and random RTF.
 * initTestCase() has to come first, because it writes the configuration that unrtf() names in each
 * call.
 */
#include "libapplogic/projectpropertyrichtexthelper.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::AppLogic::ProjectPropertyRichTextHelper;

namespace {

// The blank at the end delimits \fs17, so a row's text follows at once. The closing line feed and
// brace come after the text and are therefore written in the rows themselves.
const QString header = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\nouicompat\\deflang1045{\\fonttbl{\\f0\\fnil"
        "\\fcharset238 Microsoft Sans Serif;}}\n\\viewkind4\\uc1\\pard\\f0\\fs17 ");

} // namespace

// Project texts to RTF and back, with unrtf as the witness of what an RTF reader sees.
class TestRichText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wrap_data();
    void wrap();
    void unrtfReadsWrappedTexts_data();
    void unrtfReadsWrappedTexts();
    void extract_data();
    void extract();
    void malformedInputNeverCrashes();

private:
    QString unrtf(const QString &rtf);

    // Holds text.conf for the whole run and text.rtf, which each call of unrtf() writes anew. The
    // folder goes with the test object.
    QTemporaryDir m_dir;
};

void TestRichText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // unrtf's plain-text output prints characters beyond ASCII as "?"; a copy of its text
    // configuration that prints them as numeric references lets the test read them back.
    QFile system(QStringLiteral("/usr/share/unrtf/text.conf"));
    // Without an installed unrtf and its configuration at this path the whole test class fails
    // here.
    QVERIFY(system.open(QIODevice::ReadOnly));
    QFile config(m_dir.filePath(QStringLiteral("text.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The additions follow the system's own content. The file is flushed and closed when config
    // leaves the scope, so it is complete before the first unrtf() call.
    config.write(system.readAll() + "unisymbol_print\n\t&#%;\nutf8_encoding\n\t\n");
}

// Returns what unrtf prints for the RTF given, with line breaks, tabs and Unicode turned back into
// plain characters. A failure returns a marker in angle brackets, so that the failed comparison in
// the log shows which step went wrong.
QString TestRichText::unrtf(const QString &rtf)
{
    const QString file = m_dir.filePath(QStringLiteral("text.rtf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("<not written>");
    out.write(rtf.toLatin1());
    // Closing flushes the buffer. Without it the other process could read an empty or cut file.
    out.close();
    QProcess process;
    // -P makes unrtf take text.conf from the temporary folder instead of the system's.
    process.start(QStringLiteral("unrtf"), {QStringLiteral("-P"), m_dir.path() + QLatin1Char('/'),
                                            QStringLiteral("--text"), file});
    // waitForFinished() is also false when the program could not be started, so a host without
    // unrtf ends here too.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("<unrtf failed>");
    // After the banner and the ruled line comes the text.
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The pattern is 17 dashes and a line feed, 18 characters. As it includes the line feed, it
    // matches at the end of the rule even if the rule is longer.
    text = text.mid(text.indexOf(QLatin1String("-----------------\n")) + 18);
    // Numeric references, surrogate halves one by one.
    QString decoded;
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    int at = 0;
    // Copies the text between two references as it is and replaces each reference by its
    // character; at marks the first character not yet copied.
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += text.mid(at, match.capturedStart() - at);
        // Each number is one UTF-16 unit. U+1F6B0 arrives as 55357 and 57008, and the two units
        // appended one after the other form the pair again.
        decoded += QChar(ushort(match.captured(1).toUInt()));
        at = match.capturedEnd();
    }
    decoded += text.mid(at);
    // unrtf prints a tab as blanks up to the next stop and a line break.
    static const QRegularExpression tab(QStringLiteral(" +\n"));
    // A blank before a line break in a test text would become a tab here, so the rows have none.
    decoded.replace(tab, QStringLiteral("\t"));
    if (decoded.endsWith(QLatin1Char('\n')))
        decoded.chop(1);
    return decoded;
}

void TestRichText::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rtf");
    QTest::newRow("empty") << ""
                           << "";
    // Text that starts as RTF is handed back unchanged, not wrapped a second time.
    QTest::newRow("already RTF") << "{\\rtf1 x}"
                                 << "{\\rtf1 x}";
    QTest::newRow("RTF start in other case is text")
            << "{\\RTF1 x}" << header + "\\{\\\\RTF1 x\\}\n}";
    QTest::newRow("tab and umlaut, euro")
            << "a\tb \u00fc\u20ac" << header + "a\\tab b \\u252?\\u8364?\n}";
    QTest::newRow("CRLF once") << "a\r\nb\rc\nd" << header + "a\\par\nb\\par\nc\\par\nd\n}";
    QTest::newRow("control character and DEL")
            << QString("x\x01\x7f") << header + "x\\u1?\\u127?\n}";
    QTest::newRow("surrogate pair") << "\U0001F600" << header + "\\u-10179?\\u-8704?\n}";
}

void TestRichText::wrap()
{
    QFETCH(QString, text);
    QFETCH(QString, rtf);
    QCOMPARE(ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(text), rtf);
}

void TestRichText::unrtfReadsWrappedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Sewer survey Main Street"
                           << "Sewer survey Main Street";
    // RTF knows only one kind of paragraph end, so CRLF and CR both come back as a line feed and
    // the expected text differs from the input.
    QTest::newRow("CRLF and CR") << "Line 1\r\nLine 2\rLine 3"
                                 << "Line 1\nLine 2\nLine 3";
    QTest::newRow("braces and backslash") << "{a} \\b\\ c"
                                          << "{a} \\b\\ c";
    QTest::newRow("tab") << "Length:\t42 m"
                         << "Length:\t42 m";
    // unrtf 0.21 drops a letter right after a Unicode character's fallback "?": here each run
    // of such characters ends in a blank, a line break or the end.
    QTest::newRow("Unicode") << "Stra\u00df \u0141\u00f3\u017a\r\n\u20ac \u4e0b\u6c34\u9053"
                             << "Stra\u00df \u0141\u00f3\u017a\n\u20ac \u4e0b\u6c34\u9053";
    QTest::newRow("beyond the BMP") << "pipe \U0001F6B0"
                                    << "pipe \U0001F6B0";
}

void TestRichText::unrtfReadsWrappedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString rtf = ProjectPropertyRichTextHelper::wrapPlainTextAsRtf(text);
    QCOMPARE(unrtf(rtf), expected);
    QCOMPARE(ProjectPropertyRichTextHelper::extractPlainTextFromRtf(rtf), expected);
}

void TestRichText::extract_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("not RTF, line breaks kept") << "a\r\nb"
                                               << "a\r\nb";
    QTest::newRow("A5 under the starting code page") << "{\\rtf1 \\'a5}"
                                                     << "\u00a5";
    // The same byte as in the row before: the code page named in the document decides whether it
    // is a yen sign or an A with ogonek.
    QTest::newRow("A5 under code page 1250") << "{\\rtf1\\ansicpg1250 \\'a5}"
                                             << "\u0104";
    QTest::newRow("unknown code page") << "{\\rtf1\\ansicpg99999 \\'41}"
                                       << "A";
    QTest::newRow("skipped groups")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\stylesheet s}{\\info i}"
               "{\\*\\generator g}{\\*\\x y}{\\generator h}text}"
            << "text";
    // One blank after a control word belongs to the word. After \line there are two, so the second
    // one stays as text.
    QTest::newRow("delimiter blank") << "{\\rtf1 a\\par b\\line  c}"
                                     << "a\nb\n c";
    QTest::newRow("uc 2") << "{\\rtf1\\uc2 \\u252??x}"
                          << "\u00fcx";
    QTest::newRow("negative uc drops nothing") << "{\\rtf1\\uc-3 \\u252?x}"
                                               << "\u00fc?x";
    QTest::newRow("fallback hex escape") << "{\\rtf1 \\u8364\\'80x}"
                                         << "\u20acx";
    // The fallback is counted in raw characters: the three dropped ones are "\pa", which leaves "r
    // x".
    QTest::newRow("fallback control word letters") << "{\\rtf1\\uc3 \\u252\\par x}"
                                                   << "\u00fcr x";
    QTest::newRow("uc restored after group") << "{\\rtf1{\\uc0 \\u252}\\u252?y}"
                                             << "\u00fc\u00fcy";
    QTest::newRow("symbols") << "{\\rtf1 a\\~b\\_c\\-d\\{\\}\\\\}"
                             << "a b-cd{}\\";
    // 65601 - 65536 and -65471 + 65536 are both 65, the letter A.
    QTest::newRow("u modulo 65536") << "{\\rtf1\\uc0 \\u65601 \\u-65471}"
                                    << "AA";
    QTest::newRow("lone backslash at the end") << "{\\rtf1 kept\\"
                                               << "kept";
    // Only the backslash and the apostrophe go; the two characters that are no hex digits are kept
    // as text.
    QTest::newRow("bad hex read as text") << "{\\rtf1 \\'zz!}"
                                          << "zz!";
    QTest::newRow("short hex read as text") << "{\\rtf1 x\\'4"
                                            << "x4";
    QTest::newRow("unbalanced braces") << "{\\rtf1 a}}}b{{{c"
                                       << "abc";
    QTest::newRow("digit after backslash dropped") << "{\\rtf1 a\\1b\\\nc}"
                                                   << "abc";
}

void TestRichText::extract()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QCOMPARE(ProjectPropertyRichTextHelper::extractPlainTextFromRtf(rtf), text);
}

void TestRichText::malformedInputNeverCrashes()
{
    // Random documents made of the characters that steer the reader: whatever comes, the result
    // is at most as long as the input allows and holds only what was collected.
    QRandomGenerator random(4242);
    // Single characters alone would rarely form a whole control word, so one step in four takes a
    // ready piece from words, among them numbers too large for an integer. The fixed seed gives
    // the same documents in each run, and a failure can be repeated.
    const QString alphabet = QStringLiteral("{}\\'*~_-uc0123456789abAF? \n\r\t-\u00fc");
    const QStringList words{QStringLiteral("\\u"),
                            QStringLiteral("\\uc"),
                            QStringLiteral("\\u-999999999999999999"),
                            QStringLiteral("\\uc-5"),
                            QStringLiteral("\\uc99999999999"),
                            QStringLiteral("\\ansicpg"),
                            QStringLiteral("\\ansicpg1251"),
                            QStringLiteral("\\'"),
                            QStringLiteral("\\*"),
                            QStringLiteral("\\fonttbl"),
                            QStringLiteral("{"),
                            QStringLiteral("}"),
                            QStringLiteral("\\")};
    for (int round = 0; round < 3000; ++round) {
        QString rtf = QStringLiteral("{\\rtf1");
        const int length = int(random.bounded(200));
        for (int i = 0; i < length; ++i) {
            if (random.bounded(4) == 0)
                rtf += words.at(int(random.bounded(words.size())));
            else
                rtf += alphabet.at(int(random.bounded(alphabet.size())));
        }
        const QString text = ProjectPropertyRichTextHelper::extractPlainTextFromRtf(rtf);
        // An escape takes more characters in the input than it yields, so the text cannot outgrow
        // the document. On failure the document itself is printed.
        QVERIFY2(text.size() <= rtf.size(), qPrintable(rtf));
    }
    // 100000 groups are opened and half of them closed. A reader that called itself for each brace
    // could run out of stack here.
    const QString deep = QStringLiteral("{\\rtf1") + QString(100000, QLatin1Char('{'))
                         + QStringLiteral("x") + QString(50000, QLatin1Char('}'));
    QCOMPARE(ProjectPropertyRichTextHelper::extractPlainTextFromRtf(deep), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TestRichText)
#include "tst_richtext.moc"
