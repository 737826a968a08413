/*
 * Checks the Intel HEX and S-record readers, the writers that put a file back, and the loader that
 * picks a reader by file ending. Most cases build a record text with srec_cat, objcopy or
 * s3Record, run it through processIntelHex or processSRecord, and compare the result code and the
 * resulting FirmwareUpdate with values worked out by hand. Result 0 comes with an update and the
 * other results come with none; the error tables check both together. Intel HEX addresses in the
 * file are bytes while the image counts 16-bit words, so file byte 0x200 is word 0x100; S-record
 * addresses are used unchanged. The slots share one temporary directory, which initTestCase must
 * find usable before the rest can run.
 */
#include "libdevicebus/firmware/cintelhexfile.h"
#include "libdevicebus/firmware/csrecordfile.h"
#include "libdevicebus/firmware/firmwarefileloader.h"
#include "libdevicebus/firmware/firmwareupdate.h"
#include "libdevicebus/firmware/hexstring.h"

#include "firmwarefixtures.h"
#include "testsupport.h"

#include "../testsupport/sanitized.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

using namespace velk::devicelib;

namespace {

// The I99 record of the protocol's example: device id at word 0x100, version 0x104, revision
// 0x108, entry point 0x200, stand-alone.
const QByteArray exampleI99 = ":15000099000001007C000001047C000001087C000002007C0150";
// Device id location 0x2000, version 0x2010, no revision, entry point 0x2018.
const QByteArray exampleS0 = "S01D000056656C6B7C000020007C000020107C000000007C000020187C005C";

// Ends every line with CR LF, the last one included. The write-back tests rely on this, as they
// compare whole files byte for byte.
QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

// Copies the record's bytes, so the result outlives the update. An index without a record gives an
// empty array, which makes the comparison fail instead of reading through a null pointer.
QByteArray recordData(const FirmwareUpdate &update, quint32 index)
{
    const TDataRec *record = update.GetRecord(index);
    return record ? QByteArray(reinterpret_cast<const char *>(record->data), int(record->length))
                  : QByteArray();
}

// The program bytes an exported row holds for file bytes: each fourth byte is not used.
QByteArray programBytes(const QByteArray &fileBytes)
{
    // Eight file bytes 11 22 33 00 44 55 66 00 become the six bytes 11 22 33 44 55 66. Positions
    // count from the start of the argument, so it must begin on a multiple of four in the file.
    QByteArray out;
    for (int i = 0; i < fileBytes.size(); ++i) {
        if (i % 4 != 3)
            out += fileBytes.at(i);
    }
    return out;
}

// What one run of a reader gave. The -1 is none of the results the tests expect, and the update is
// owned here, so a test that stops at a failed check still frees it.
struct Loaded
{
    int result = -1;
    std::unique_ptr<FirmwareUpdate> update;
};

// Runs the Intel HEX reader on a malloc'ed copy of the text, which is not freed here.
Loaded processIntelHex(const QByteArray &text, EIHXLoadingMode mode)
{
    // At least one byte is asked for because malloc(0) may return null, and the table has a case
    // with an empty text.
    void *buffer = std::malloc(size_t(qMax(1, text.size())));
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    CIntelHexFile file;
    FirmwareUpdate *update = nullptr;
    Loaded out;
    out.result = file.ProcessIntelHexMemory(buffer, (unsigned long)text.size(), update, mode);
    // Taken over whatever the result is, so that intelHexErrors can check that a failure left no
    // update behind.
    out.update.reset(update);
    return out;
}

// One S3 record, built here because srec_cat refuses addresses that run past 2^32.
QByteArray s3Record(quint32 address, const QByteArray &data)
{
    QByteArray raw;
    // The count covers the four address bytes, the data and the checksum: 16 data bytes give 21,
    // written as 15. It has to fit one byte, so data may be at most 250 bytes long.
    raw += char(data.size() + 5);
    // The address goes out highest byte first: 0x1FC becomes 00 00 01 FC.
    for (int shift = 24; shift >= 0; shift -= 8)
        raw += char((address >> shift) & 0xFF);
    raw += data;
    // The sum runs over count, address and data, so it can only be taken once all three are in
    // place. The caller adds the line end.
    const unsigned char checksum = CalculateChecksum(
            reinterpret_cast<const unsigned char *>(raw.constData()), (unsigned short)raw.size());
    return "S3" + (raw + char(checksum)).toHex().toUpper();
}

// The S-record twin of processIntelHex, with the same handling of the buffer and of the update.
Loaded processSRecord(const QByteArray &text, TSRLoadingMode mode)
{
    void *buffer = std::malloc(size_t(qMax(1, text.size())));
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    CSRecordFile file;
    FirmwareUpdate *update = nullptr;
    Loaded out;
    out.result = file.ProcessSRecordMemory(buffer, uint(text.size()), update, mode);
    out.update.reset(update);
    return out;
}

// The result of reading a text of 64 MiB from memory in a child process whose address space ends
// 16 MiB above what it uses: the reader's copy of the text cannot be had. -1 when the child failed.
int resultWithoutMemory(bool srecord)
{
    // Four times the 16 MiB of headroom left below, so one more block of this size cannot fit
    // whatever small pieces malloc still has free.
    const size_t size = size_t(64) << 20;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Allocated before the address space is measured, so that the text itself counts as used
        // and only the reader's own allocation meets the limit.
        void *text = std::malloc(size);
        // The child's own failures end with 100 to 103, away from the reader's results of 0 to 3,
        // so the parent's comparison shows which step went wrong. _exit skips the exit handlers
        // and stream buffers inherited from the parent.
        if (!text)
            _exit(100);
        std::memset(text, '\n', size);
        long pages = 0;
        // The first number in statm is the total virtual size in pages, which is the quantity
        // RLIMIT_AS bounds; resident memory would be too small a figure.
        FILE *statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
            _exit(101);
        std::fclose(statm);
        const rlim_t used = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
        // With 30,000 pages of 4096 bytes in use, about 117 MiB, the limit becomes about 133 MiB.
        // It is set in the child because a hard limit, once lowered, cannot be raised again by an
        // ordinary process.
        const rlimit limit{used + (rlim_t(16) << 20), used + (rlim_t(16) << 20)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(102);
        FirmwareUpdate *update = nullptr;
        int result;
        if (srecord)
            result = CSRecordFile().ProcessSRecordMemory(text, uint(size), update, TSR_Plain);
        else
            result = CIntelHexFile().ProcessIntelHexMemory(text, size, update,
                                                           EIHX_SpecialDataOptional);
        // An update that was handed out despite the lack of memory is reported as 103, even if the
        // result alone would look right.
        _exit(update ? 103 : result);
    }
    int status = 0;
    // A child killed by a signal has no exit status, so a crash in the reader also comes out as -1
    // and fails the test.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot named with _data
// first to fill the table for its namesake. initTestCase is run once before them all.
class TestFirmwareFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hexHelpers();
    void intelHexSpecialRecordsAndImage();
    void intelHexAddressing();
    void intelHexErrors_data();
    void intelHexErrors();
    void intelHexFromFileAndWriteBack();
    void srecordStrictTakesSpecialWordsOut();
    void srecordKeepAndPlainModes();
    void srecordBlocksJoinInFileOrder();
    void srecordEntryPointBeforeLaterData_data();
    void srecordEntryPointBeforeLaterData();
    void srecordRevisionOnTheEntryPoint_data();
    void srecordRevisionOnTheEntryPoint();
    void srecordManyBlocksLoadQuickly();
    void srecordTopOfAddressSpace();
    void srecordErrors_data();
    void srecordErrors();
    void srecordWriteBack();
    void srecordLineBreaks_data();
    void srecordLineBreaks();
    void loaderByFileEnding_data();
    void loaderByFileEnding();
    void nextDataHandsOutBusPieces();
    void freedRecordsLeaveNothingBehind();
    void textWithoutMemoryIsNoImage_data();
    void textWithoutMemoryIsNoImage();

private:
    // The text builders stand outside the slots section, otherwise Qt Test would take them for
    // tests.
    QByteArray intelSpecials(bool withI99 = true);
    QByteArray srecordSpecials();

    // Shared by all slots and removed with the test object. Files from one test are still there in
    // the next, so a name that must not exist, such as missing.hex, may not be written anywhere.
    QTemporaryDir m_dir;
};

// A failure here makes Qt Test skip the other tests, so an absent srec_cat is reported once with
// its package name and not as a row of puzzling mismatches.
void TestFirmwareFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!runFixtureTool(QStringLiteral("srec_cat"), {QStringLiteral("-version")}).isEmpty(),
             "srec_cat (Debian package srecord) is needed for the fixtures");
}

// Builds an Intel HEX text with device id, version, revision, entry point and some plain data.
// Without the I99 record the same bytes are just data, which the lenient mode tests use.
QByteArray TestFirmwareFiles::intelSpecials(bool withI99)
{
    // The file addresses are twice the word addresses in the I99 record: 0x200, 0x208, 0x210 and
    // 0x400 for words 0x100, 0x104, 0x108 and 0x200. The limit of 8 data bytes per record gives
    // each special value a record of its own, as the reader requires, although the first three
    // adjoin.
    const QByteArray records =
            srecCat(m_dir,
                    {{0x200, bytes({0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00})},
                     {0x208, bytes({0x02, 0x05, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00})},
                     {0x210, bytes({0x78, 0x56, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00})},
                     {0x400, bytes({0xAA, 0xBB, 0xCC, 0x00, 0xDD, 0xEE, 0xFF, 0x00})},
                     {0x1000, fixtureBytes(40, 7)}},
                    QStringLiteral("-intel"), 8);
    return (withI99 ? exampleI99 + "\n" : QByteArray()) + records;
}

void TestFirmwareFiles::hexHelpers()
{
    // Room for the eight digits of a 32-bit value and one byte more. The checks take the length
    // from the return value and do not look for a terminator.
    unsigned char out[9] = {};
    QCOMPARE(int(UIntToStrHex(0, out)), 1);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 1), QByteArray("0"));
    QCOMPARE(int(UIntToStrHex(0x1A2B, out)), 4);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 4), QByteArray("1A2B"));
    QCOMPARE(HexStrToInt("ff", 2), 255u);
    QCOMPARE(HexStrToInt("DeadBeef", -1), 0xDEADBEEFu);
    // A length of 0 reads no digits and yields 0, while a negative length other than -1 is treated
    // the same way and not as an error.
    QCOMPARE(HexStrToInt("12", 0), 0u);
    QCOMPARE(HexStrToInt("12", -2), 0u); // only -1 reads to the terminator
    // Nine digits would not fit 32 bits, so the length is refused before the value could overflow.
    QVERIFY_EXCEPTION_THROWN(HexStrToInt("123456789", 9), std::exception);
    QVERIFY_EXCEPTION_THROWN(HexStrToInt("1G", 2), std::exception);
    QVERIFY_EXCEPTION_THROWN(HexStrToInt("1", 2), std::exception); // the terminator
    const unsigned char bytes[] = {0, 0, 0, 1};
    // Intel HEX uses the two's complement of the byte sum, so a sum of 1 gives 0xFF and no bytes
    // give 0. The S-record checksum is the one's complement, so no bytes give 255.
    QCOMPARE(int(CalculateIntelHexFileChecksum(bytes, 4)), 0xFF);
    QCOMPARE(int(CalculateIntelHexFileChecksum(bytes, 0)), 0);
    QCOMPARE(int(CalculateChecksum(bytes, 0)), 255);

    // The record is a malloc'ed C string that the caller must release with free, hence the custom
    // deleter.
    std::unique_ptr<char, decltype(&std::free)> i99(
            CreateI99Record(0x100, 0x104, 0x108, 0x200, true), &std::free);
    QCOMPARE(QByteArray(i99.get()), exampleI99);
    std::unique_ptr<char, decltype(&std::free)> s0(CreateS0Record(0x2000, 0x2010, 0, 0x2018, false),
                                                   &std::free);
    QCOMPARE(QByteArray(s0.get()), exampleS0);

    THexFileLocations locations;
    bool standalone = false;
    QVERIFY(ParseI99Record(exampleI99.constData(), &locations, standalone));
    QCOMPARE(locations.deviceId, quint64(0x100));
    QCOMPARE(locations.version, quint64(0x104));
    QCOMPARE(locations.revision, quint64(0x108));
    QCOMPARE(locations.entryPoint, quint64(0x200));
    QVERIFY(standalone);
    // One extra character is enough for a refusal: the record has to be exactly 53 characters
    // long.
    QVERIFY(!ParseI99Record((exampleI99 + "0").constData(), &locations, standalone));
    CSRecordFile::TSpecialDataLocations srLocations;
    QVERIFY(ParseS0Record(exampleS0.constData(), &srLocations, standalone));
    QCOMPARE(srLocations.entryPoint, 0x2018u);
    QVERIFY(!standalone);
}

void TestFirmwareFiles::intelHexSpecialRecordsAndImage()
{
    const QByteArray text = intelSpecials();
    QVERIFY(!text.isEmpty());
    Loaded loaded = processIntelHex(text, EIHX_SpecialDataRequired);
    QCOMPARE(loaded.result, 0);
    // Bound only after the result was checked, because the pointer is null on failure.
    const FirmwareUpdate &update = *loaded.update;
    // The id is made of the low two bytes of each four-byte word pair: 11 22 and 44 55 give 0x5544
    // above 0x2211. The 33 and 66 in the third bytes are not part of it. The revision is put
    // together the same way.
    QCOMPARE(update.GetDeviceId(), 0x55442211u);
    QCOMPARE(int(update.GetSWMajorVersion()), 2);
    QCOMPARE(int(update.GetSWMinorVersion()), 5);
    QCOMPARE(int(update.GetSWBugfix()), 1);
    QCOMPARE(int(update.GetNodeId()), 3);
    QCOMPARE(update.GetRevision(), 0x12345678u);
    QCOMPARE(update.GetEntryPoint(), 0x200u);
    QVERIFY(update.IsStandaloneApplication());

    // Rows of 64 words: version and revision (row 4), entry point (row 8), the data (row 32);
    // the device id record is not part of the image.
    QCOMPARE(update.GetRecordCount(), 3u);
    // Each row is written out in full: 64 words are 128 file bytes, and without every fourth byte
    // 96 remain.
    QCOMPARE(update.GetDataSize(), 3u * 96u);
    QCOMPARE(update.GetRecord(0)->startAddress, 0x100u);
    // The end address is exclusive and counts words: 0x100 plus 64 is 0x140.
    QCOMPARE(update.GetRecord(0)->endAddress, 0x140u);
    // Places of a row that the file does not cover hold 0xFF.
    QByteArray row4(96, char(0xFF));
    // Version word 0x104 is four words into the row, which is 8 file bytes or 6 program bytes.
    // Version and revision together are 16 file bytes and so fill 12 program bytes.
    row4.replace(6, 12,
                 programBytes(bytes({0x02, 0x05, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x78, 0x56,
                                     0x00, 0x00, 0x34, 0x12, 0x00, 0x00})));
    QCOMPARE(recordData(update, 0), row4);
    QCOMPARE(update.GetRecord(1)->startAddress, 0x200u);
    QCOMPARE(recordData(update, 1).left(6), bytes({0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
    QCOMPARE(update.GetRecord(2)->startAddress, 0x800u);
    QByteArray row32(96, char(0xFF));
    row32.replace(0, 30, programBytes(fixtureBytes(40, 7)));
    QCOMPARE(recordData(update, 2), row32);

    // Without the I99 record nothing is special: only the lenient mode accepts it.
    QCOMPARE(processIntelHex(intelSpecials(false), EIHX_SpecialDataRequired).result, 2);
    Loaded lenient = processIntelHex(intelSpecials(false), EIHX_SpecialDataOptional);
    QCOMPARE(lenient.result, 0);
    QCOMPARE(lenient.update->GetDeviceId(), 0u);
    QVERIFY(!lenient.update->HasDeviceId());
    // With no I99 record to name it, the former device id stays in the image as ordinary data and
    // becomes the first row.
    QCOMPARE(recordData(*lenient.update, 0).left(3), bytes({0x11, 0x22, 0x33}));
}

void TestFirmwareFiles::intelHexAddressing()
{
    // srec_cat writes an extended linear address record (type 04) for 0x10000; the data at
    // byte 0x30000 lies beyond the image and is skipped without an error.
    const QByteArray text =
            srecCat(m_dir,
                    {{0x10000, bytes({0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00})},
                     {0x30000, fixtureBytes(16)}},
                    QStringLiteral("-intel"), 16);
    // Makes sure the fixture really has the type 04 record; without it the test would not exercise
    // the upper address half.
    QVERIFY(text.contains(":020000040001F9"));
    Loaded loaded = processIntelHex(text, EIHX_SpecialDataOptional);
    QCOMPARE(loaded.result, 0);
    QCOMPARE(loaded.update->GetRecordCount(), 1u);
    // Byte address 0x10000 divided by two is word 0x8000. Six program bytes follow, then the 0xFF
    // filling.
    QCOMPARE(loaded.update->GetRecord(0)->startAddress, 0x8000u);
    QCOMPARE(recordData(*loaded.update, 0).left(7),
             bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xFF}));

    // The last line needs no line end.
    Loaded unterminated = processIntelHex(text.trimmed(), EIHX_SpecialDataOptional);
    QCOMPARE(unterminated.result, 0);

    // The longest record: 255 data bytes, 259 bytes with count, address, type and checksum.
    const QByteArray longBytes = fixtureBytes(255, 3);
    const QByteArray longest = srecCat(m_dir, {{0x100, longBytes}}, QStringLiteral("-intel"), 255);
    QVERIFY(longest.contains(":FF010000"));
    Loaded full = processIntelHex(longest, EIHX_SpecialDataOptional);
    QCOMPARE(full.result, 0);
    // Byte 0x100 is word 0x80, the start of a row. The first 128 bytes fill that row and the other
    // 127 open a second one.
    QCOMPARE(full.update->GetRecordCount(), 2u);
    QCOMPARE(full.update->GetRecord(0)->startAddress, 0x80u);
    QCOMPARE(recordData(*full.update, 0), programBytes(longBytes.left(128)));
    // The odd last byte is paired with 0.
    QCOMPARE(recordData(*full.update, 1), programBytes(longBytes.mid(128) + '\0'));
}

void TestFirmwareFiles::intelHexErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");

    const QByteArray base =
            srecCat(m_dir, {{0x1000, fixtureBytes(16)}}, QStringLiteral("-intel"), 16);
    QList<QByteArray> lines = recordLines(base);
    const int dataLine = lines.size() - 2; // the last data record, before end of file
    // Each case edits its own copy of the valid lines, so it differs from a file that loads in
    // just the one thing its name tells.
    auto edited = [&](const std::function<void(QList<QByteArray> &)> &edit) {
        QList<QByteArray> copy = lines;
        edit(copy);
        return joinLines(copy);
    };
    QTest::newRow("valid") << joinLines(lines) << 0 << 0;
    QTest::newRow("wrong checksum") << edited([&](QList<QByteArray> &l) {
        // Swapping the last digit for 1 if it was 0, and for 0 otherwise, changes the checksum
        // whatever the fixture data is.
        QByteArray &line = l[dataLine];
        line[line.size() - 1] = line.at(line.size() - 1) == '0' ? '1' : '0';
    }) << 0 << 2;
    // Dropping one byte leaves the count field untouched, so the line is one byte shorter than it
    // claims.
    QTest::newRow("count does not fit the line")
            << edited([&](QList<QByteArray> &l) { l[dataLine].chop(2); }) << 0 << 2;
    QTest::newRow("no colon") << edited([&](QList<QByteArray> &l) { l[dataLine][0] = ';'; }) << 0
                              << 2;
    QTest::newRow("end of file not last")
            << edited([&](QList<QByteArray> &l) { l.prepend(l.takeLast()); }) << 0 << 2;
    QTest::newRow("empty line between records")
            << edited([&](QList<QByteArray> &l) { l.insert(dataLine, QByteArray()); }) << 0 << 2;
    // Position 10 is the second digit of the first data byte. A character that is no hex digit
    // gives 3, apart from the 2 for records that are readable but wrong.
    QTest::newRow("G in a digit") << edited([&](QList<QByteArray> &l) { l[dataLine][10] = 'G'; })
                                  << 0 << 3;
    // objcopy renders binary input with segment records: type 02 above 64 KiB, 03 for the start.
    QTest::newRow("type 02 from objcopy")
            << objcopyRecords(m_dir, 0x21000, fixtureBytes(8), QStringLiteral("ihex")) << 0 << 2;
    QTest::newRow("type 03 from objcopy")
            << objcopyRecords(m_dir, 0x1000, fixtureBytes(8), QStringLiteral("ihex")) << 0 << 2;

    const QByteArray specials = intelSpecials();
    const QList<QByteArray> specialLines = recordLines(specials);
    QByteArray versionLine;
    for (const QByteArray &line : specialLines) {
        // Eight data bytes at file address 0x0208, type 00: the version record, since 0x208 is
        // word 0x104.
        if (line.startsWith(":08020800"))
            versionLine = line;
    }
    QList<QByteArray> twice = specialLines;
    // Inserted ahead of the end-of-file record, so that the duplicate is the only thing wrong with
    // the file.
    twice.insert(twice.size() - 1, versionLine);
    QTest::newRow("second version record") << joinLines(twice) << 1 << 2;
    // Version and revision both name word 0x104. The checksum is adjusted from 50 to 54 for the
    // lower sum, so the refusal is due to the addresses and not to a bad checksum.
    QTest::newRow("I99 with equal addresses")
            << QByteArray(":15000099000001007C000001047C000001047C000002007C0154\n") + base << 0
            << 2;
    QTest::newRow("I99 of 54 characters") << exampleI99 + "0\n" + base << 0 << 2;
    // Moves the revision from word 0x108 to 0x900, where the file has no data. The bytes 01 08 and
    // 09 00 have the same sum, so the record's checksum stays valid without a change.
    QTest::newRow("revision named but missing")
            << QByteArray(specials).replace("000001087C", "000009007C") << 0 << 2;
    // The base file has data at words 0x800 to 0x807 only, so it holds no record for the words
    // this I99 record names, 0x200 among them. The checksum 5E is valid.
    QTest::newRow("entry point missing in mode 1")
            << QByteArray(":15000099000001007C000001047CFFFFFFFF7C000002007C005E\n") + base << 1
            << 2;
    // Only the first record, the device id at byte 0x200, is short with 6 bytes; the other three
    // special records are complete.
    QTest::newRow("special record not of 8 bytes") << exampleI99 + "\n"
                                                              + srecCat(m_dir,
                                                                        {{0x200, fixtureBytes(6)},
                                                                         {0x208, fixtureBytes(8)},
                                                                         {0x210, fixtureBytes(8)},
                                                                         {0x400, fixtureBytes(8)}},
                                                                        QStringLiteral("-intel"), 8)
                                                   << 0 << 2;
    QTest::newRow("empty text in mode 1") << QByteArray() << 1 << 2;
}

void TestFirmwareFiles::intelHexErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mode);
    QFETCH(int, expected);
    Loaded loaded = processIntelHex(text, EIHXLoadingMode(mode));
    QCOMPARE(loaded.result, expected);
    // An update must exist exactly when the result is 0, so a failing reader may not hand out a
    // half-filled one.
    QCOMPARE(loaded.update != nullptr, expected == 0);
}

void TestFirmwareFiles::intelHexFromFileAndWriteBack()
{
    FirmwareUpdate *update = nullptr;
    CIntelHexFile missing;
    QCOMPARE(missing.ProcessIntelHexFile(m_dir.filePath("missing.hex"), update,
                                         EIHX_SpecialDataOptional),
             1);
    QVERIFY(!update);
    // An empty file counts as a file that cannot be read, with result 1, whereas an empty text
    // from memory gives 2 in the error table.
    CIntelHexFile empty;
    QCOMPARE(empty.ProcessIntelHexFile(writeFixtureFile(m_dir, "empty.hex", QByteArray()), update,
                                       EIHX_SpecialDataOptional),
             1);
    CIntelHexFile unloaded;
    // Writing needs records loaded before; without them the result is 2, whatever the addresses.
    QCOMPARE(unloaded.WriteIntelHexFile(m_dir.filePath("never.hex"), 1, 2, 3, 4, false), 2);

    // A file whose I99 record names other addresses is rewritten with the example's record.
    const QByteArray original =
            QByteArray(":15000099000001007C000001047C000001047C000002007C0154\n")
            + intelSpecials(false);
    const QString path = writeFixtureFile(m_dir, "rewrite.hex", original);
    CIntelHexFile file;
    // Loading only collects the records. The I99 record here names word 0x104 twice, which
    // processing would refuse, yet the file can be loaded in order to be rewritten.
    QVERIFY(file.LoadIntelRecordsFromFile(path));
    const QString out = m_dir.filePath("rewritten.hex");
    QCOMPARE(file.WriteIntelHexFile(out, 0x100, 0x104, 0x108, 0x200, true), 0);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // Only the I99 line is replaced; the other records come back unchanged and in order, each
    // ended with CR LF.
    QCOMPARE(text, exampleI99 + "\r\n" + joinLines(recordLines(intelSpecials(false))));

    CIntelHexFile reread;
    QCOMPARE(reread.ProcessIntelHexFile(out, update, EIHX_SpecialDataRequired), 0);
    std::unique_ptr<FirmwareUpdate> owned(update);
    QCOMPARE(owned->GetDeviceId(), 0x55442211u);
}

// Builds an S-record text with one 32-byte image at 0x2000 whose special words are where exampleS0
// names them. Values are stored lowest byte first, so 01 02 03 04 is the id 0x04030201 and 00 10
// 00 00 the entry point 0x1000.
QByteArray TestFirmwareFiles::srecordSpecials()
{
    QByteArray image = fixtureBytes(32, 0x40);
    image.replace(0x00, 4, bytes({0x01, 0x02, 0x03, 0x04})); // device id
    image.replace(0x10, 4, bytes({0x03, 0x01, 0x05, 0x02})); // node, bugfix, minor, major
    image.replace(0x18, 4, bytes({0x00, 0x10, 0x00, 0x00})); // entry point
    const QByteArray records = srecCat(m_dir, {{0x2000, image}}, QStringLiteral("-motorola"), 16);
    // srec_cat writes a header of its own. It is left out by its S0 prefix, so that exampleS0 is
    // the only header in the text.
    return exampleS0 + "\n" + joinLines(recordLines(records, "S0"));
}

void TestFirmwareFiles::srecordStrictTakesSpecialWordsOut()
{
    Loaded loaded = processSRecord(srecordSpecials(), TSR_Strict);
    QCOMPARE(loaded.result, 0);
    const FirmwareUpdate &update = *loaded.update;
    QCOMPARE(update.GetDeviceId(), 0x04030201u);
    QCOMPARE(update.GetEntryPoint(), 0x1000u);
    QCOMPARE(int(update.GetSWMajorVersion()), 2);
    QCOMPARE(int(update.GetSWMinorVersion()), 5);
    QCOMPARE(int(update.GetSWBugfix()), 1);
    QCOMPARE(int(update.GetNodeId()), 3);
    QVERIFY(!update.IsStandaloneApplication());

    // The device id leaves a 12-byte record at 0x2004; the entry point in the middle of the
    // second record splits it, and the bytes behind it keep their address.
    QCOMPARE(update.GetDataSize(), 24u);
    QCOMPARE(update.GetRecordCount(), 2u);
    QCOMPARE(update.GetRecord(0)->startAddress, 0x2004u);
    QCOMPARE(update.GetRecord(0)->endAddress, 0x2018u);
    // From 0x2004 to 0x2018 are 20 bytes: the 12 left of the first record, the version word, and
    // the 4 bytes before the entry point. They form one record across the border at 0x2010.
    QCOMPARE(recordData(update, 0), fixtureBytes(32, 0x40).mid(4, 12) + bytes({3, 1, 5, 2})
                                            + fixtureBytes(32, 0x40).mid(0x14, 4));
    QCOMPARE(update.GetRecord(1)->startAddress, 0x201Cu);
    QCOMPARE(recordData(update, 1), fixtureBytes(32, 0x40).mid(0x1C, 4));
}

void TestFirmwareFiles::srecordKeepAndPlainModes()
{
    Loaded kept = processSRecord(srecordSpecials(), TSR_KeepSpecialData);
    QCOMPARE(kept.result, 0);
    QCOMPARE(kept.update->GetDeviceId(), 0x04030201u);
    // Nothing is cut out in this mode, so the two file records join into a single block of 32
    // bytes.
    QCOMPARE(kept.update->GetRecordCount(), 1u);
    QCOMPARE(kept.update->GetRecord(0)->startAddress, 0x2000u);
    QCOMPARE(kept.update->GetDataSize(), 32u);

    // objcopy's file has its own header and an S9 record; plain mode takes the entry point
    // from the S9 record since no header names one.
    const QByteArray objcopy =
            objcopyRecords(m_dir, 0x1000, fixtureBytes(40), QStringLiteral("srec"));
    QVERIFY(objcopy.contains("S9031000EC"));
    Loaded plain = processSRecord(objcopy, TSR_Plain);
    QCOMPARE(plain.result, 0);
    QCOMPARE(plain.update->GetEntryPoint(), 0x1000u);
    QCOMPARE(plain.update->GetDeviceId(), 0u);
    QCOMPARE(plain.update->GetRecordCount(), 1u);
    QCOMPARE(recordData(*plain.update, 0), fixtureBytes(40));
    // The same file is refused in strict mode, which does not accept a header that names no
    // locations.
    QCOMPARE(processSRecord(objcopy, TSR_Strict).result, 2);

    // Without a header every location is 0: a record at 0 gives up its first word.
    const QByteArray atZero =
            objcopyRecords(m_dir, 0, bytes({9, 8, 7, 6, 5, 4}), QStringLiteral("srec"));
    Loaded zero = processSRecord(atZero, TSR_Plain);
    QCOMPARE(zero.result, 0);
    // The word 09 08 07 06 at address 0 is read as the device id and removed, which leaves the
    // last two of the six bytes.
    QCOMPARE(zero.update->GetDeviceId(), 0x06070809u);
    QCOMPARE(recordData(*zero.update, 0), bytes({5, 4}));
}

void TestFirmwareFiles::srecordBlocksJoinInFileOrder()
{
    QList<QByteArray> lines = recordLines(
            objcopyRecords(m_dir, 0x1000, fixtureBytes(40), QStringLiteral("srec")), "S0");
    // Records for 0x1000, 0x1010 and 0x1020: read 0x1020 before 0x1010.
    lines.swapItemsAt(1, 2);
    Loaded loaded = processSRecord(joinLines(lines), TSR_Plain);
    QCOMPARE(loaded.result, 0);
    QCOMPARE(loaded.update->GetRecordCount(), 2u);
    QCOMPARE(loaded.update->GetRecord(0)->startAddress, 0x1000u);
    QCOMPARE(recordData(*loaded.update, 0), fixtureBytes(32));
    QCOMPARE(loaded.update->GetRecord(1)->startAddress, 0x1020u);
    QCOMPARE(recordData(*loaded.update, 1), fixtureBytes(40).mid(32));
}

void TestFirmwareFiles::srecordEntryPointBeforeLaterData_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("plain") << int(TSR_Plain);
    QTest::newRow("strict") << int(TSR_Strict);
    QTest::newRow("keep") << int(TSR_KeepSpecialData);
}

void TestFirmwareFiles::srecordEntryPointBeforeLaterData()
{
    QFETCH(int, mode);
    // Device id at 0x100, version at 0x104, entry point at 0x200; data records follow the
    // entry point's record.
    std::unique_ptr<char, decltype(&std::free)> header(
            CreateS0Record(0x100, 0x104, 0, 0x200, false), &std::free);
    // The record at 0x200 holds the entry point and nothing else, and two more areas come after
    // it, so a value lost or overwritten while later records are read would show.
    const QByteArray records = srecCat(m_dir,
                                       {{0x100, bytes({0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4})},
                                        {0x200, bytes({0x78, 0x56, 0x34, 0x12})},
                                        {0x1000, fixtureBytes(48)},
                                        {0x2000, fixtureBytes(8)}},
                                       QStringLiteral("-motorola"), 16);
    const QByteArray text = QByteArray(header.get()) + "\n" + withoutToolHeader(records);
    Loaded loaded = processSRecord(text, TSRLoadingMode(mode));
    QCOMPARE(loaded.result, 0);
    QCOMPARE(loaded.update->GetEntryPoint(), 0x12345678u);
    QCOMPARE(loaded.update->GetDeviceId(), 0x44332211u);

    // The loader the update runs on gives the same entry point.
    const QString path = writeFixtureFile(m_dir, QStringLiteral("entry.mhx"), text);
    FirmwareUpdate *update = nullptr;
    // The loader knows only whether to keep the special data, so the plain and strict rows both
    // pass false here.
    QCOMPARE(FirmwareFileLoader::loadUpdateFile(path, mode == TSR_KeepSpecialData, update),
             FirmwareFileLoader::Error_None);
    std::unique_ptr<FirmwareUpdate> owned(update);
    QCOMPARE(owned->GetEntryPoint(), 0x12345678u);
}

void TestFirmwareFiles::srecordRevisionOnTheEntryPoint_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("plain") << int(TSR_Plain);
    QTest::newRow("strict") << int(TSR_Strict);
    QTest::newRow("keep") << int(TSR_KeepSpecialData);
}

void TestFirmwareFiles::srecordRevisionOnTheEntryPoint()
{
    QFETCH(int, mode);
    // A header may name one word as entry point and revision; taking the entry point out of the
    // data must not leave the revision unread.
    std::unique_ptr<char, decltype(&std::free)> header(
            CreateS0Record(0x100, 0x104, 0x200, 0x200, false), &std::free);
    const QByteArray text =
            joinLines({header.get(), s3Record(0x100, bytes({0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4})),
                       s3Record(0x1FC, bytes({9, 9, 9, 9, 0x78, 0x56, 0x34, 0x12, 7, 7, 7, 7}))});
    Loaded loaded = processSRecord(text, TSRLoadingMode(mode));
    QCOMPARE(loaded.result, 0);
    QCOMPARE(loaded.update->GetEntryPoint(), 0x12345678u);
    QCOMPARE(loaded.update->GetRevision(), 0x12345678u);
    QCOMPARE(loaded.update->GetDeviceId(), 0x44332211u);
    // The version word is 1, 2, 3, 4 and its last byte is the major version.
    QCOMPARE(int(loaded.update->GetSWMajorVersion()), 4);
}

void TestFirmwareFiles::srecordManyBlocksLoadQuickly()
{
    // 50,000 records with gaps between them, so that none joins another (and one at the end
    // that joins the first block), against as many records that each join the one before.
    // Joining the newest block is quick however blocks are found; scanning every block for
    // each record made the gapped file take some thirty times as long, indexed it takes under
    // twice. Processor time of this thread, so that a busy machine or a sanitizer slows both alike.
    const int count = 50000;
    const QByteArray data = fixtureBytes(16, 3);
    QByteArray gapped;
    QByteArray joined;
    // A line is 47 characters: S3, 44 hex digits for count, address, 16 data bytes and checksum,
    // and the line feed. With 48 reserved for each, the texts grow without being copied.
    gapped.reserve(count * 48);
    joined.reserve(count * 48);
    for (int i = 0; i < count; ++i) {
        // Steps of 32 with 16 bytes of data leave a gap of 16 after each record, while steps of 16
        // in the other text leave none.
        gapped += s3Record(quint32(i) * 32, data) + "\n";
        joined += s3Record(quint32(i) * 16, data) + "\n";
    }
    // Address 16 is the end of the very first block, so this last record has to find the oldest of
    // 50,000 blocks and extend it to 20 bytes.
    gapped += s3Record(16, fixtureBytes(4)) + "\n";
    const auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    qint64 start = cpuMs();
    Loaded reference = processSRecord(joined, TSR_KeepSpecialData);
    // At least 1 ms, since the clock is cut to whole milliseconds and a very fast run could
    // otherwise read as 0.
    const qint64 joinedMs = qMax<qint64>(cpuMs() - start, 1);
    start = cpuMs();
    Loaded loaded = processSRecord(gapped, TSR_KeepSpecialData);
    const qint64 gappedMs = cpuMs() - start;

    QCOMPARE(reference.result, 0);
    QCOMPARE(reference.update->GetRecordCount(), 1u);
    QCOMPARE(reference.update->GetDataSize(), quint32(count) * 16);
    QCOMPARE(loaded.result, 0);
    QCOMPARE(loaded.update->GetRecordCount(), quint32(count));
    QCOMPARE(loaded.update->GetRecord(0)->length, 20u);
    QCOMPARE(recordData(*loaded.update, 0), data + fixtureBytes(4));
    QCOMPARE(loaded.update->GetRecord(quint32(count) - 1)->startAddress, quint32(count - 1) * 32);
    QCOMPARE(loaded.update->GetDataSize(), quint32(count) * 16 + 4);
    qInfo("50,000 records: gapped %lld ms, joined %lld ms", gappedMs, joinedMs);
    // With 40 ms for the joined text the limit is 520 ms, well under the 1200 ms that thirty times
    // as long would take. The fixed 200 ms keep rounding from deciding the test when both times
    // are tiny.
    QVERIFY2(gappedMs < 8 * joinedMs + 200,
             qPrintable(QStringLiteral("gapped %1 ms, joined %2 ms").arg(gappedMs).arg(joinedMs)));
}

void TestFirmwareFiles::srecordTopOfAddressSpace()
{
    const QByteArray data = fixtureBytes(16);
    // Wrapping past 2^32 would make a block that ends below its start.
    QCOMPARE(processSRecord(s3Record(0xFFFFFFF8u, data) + "\n" + s3Record(0x8, data) + "\n",
                            TSR_Plain)
                     .result,
             2);
    QCOMPARE(
            processSRecord(s3Record(0xFFFFFFFFu, bytes({1, 2})) + "\n", TSR_KeepSpecialData).result,
            2);
    // A record ending exactly at 2^32 is whole, and data at 0 does not join onto it.
    Loaded top = processSRecord(s3Record(0xFFFFFFF0u, data) + "\n" + s3Record(0, data) + "\n",
                                TSR_KeepSpecialData);
    QCOMPARE(top.result, 0);
    QCOMPARE(top.update->GetRecordCount(), 2u);
    QCOMPARE(top.update->GetRecord(0)->startAddress, 0xFFFFFFF0u);
    QCOMPARE(recordData(*top.update, 0), data);
    QCOMPARE(top.update->GetRecord(1)->startAddress, 0u);
}

void TestFirmwareFiles::srecordErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // The first line is the header, the second the data at 0x2000 and the third the data at
    // 0x2010, so l[1] below is the first data record.
    const QList<QByteArray> lines = recordLines(srecordSpecials());
    auto edited = [&](const std::function<void(QList<QByteArray> &)> &edit) {
        QList<QByteArray> copy = lines;
        edit(copy);
        return joinLines(copy);
    };
    QTest::newRow("valid") << joinLines(lines) << 1 << 0;
    QTest::newRow("checksum mismatch") << edited([](QList<QByteArray> &l) {
        QByteArray &line = l[1];
        line[line.size() - 1] = line.at(line.size() - 1) == '0' ? '1' : '0';
    }) << 0 << 2;
    QTest::newRow("count does not match")
            << edited([](QList<QByteArray> &l) { l[1].chop(2); }) << 0 << 2;
    QTest::newRow("S4 record") << edited([](QList<QByteArray> &l) { l[1][1] = '4'; }) << 0 << 2;
    QTest::newRow("S6 record") << edited([](QList<QByteArray> &l) { l[1][1] = '6'; }) << 0 << 2;
    QTest::newRow("empty line") << edited([](QList<QByteArray> &l) { l.insert(2, QByteArray()); })
                                << 0 << 2;
    // Position 9 is the second digit of the first data byte, behind S1, the count and a four-digit
    // address. As with Intel HEX, a character that is no digit gives 3.
    QTest::newRow("non-hex digit") << edited([](QList<QByteArray> &l) { l[1][9] = 'X'; }) << 0 << 3;
    QTest::newRow("trailing blank") << edited([](QList<QByteArray> &l) { l[1] += ' '; }) << 0 << 3;
    // The version location is moved from 0x2010 to 0x2000 and the checksum from 5C to 6C to match,
    // so only the equal locations can matter. Strict mode refuses them and plain mode does not.
    const QByteArray sameLocations =
            "S01D000056656C6B7C000020007C000020007C000000007C000020187C006C";
    QTest::newRow("header device id = version, strict")
            << edited([&](QList<QByteArray> &l) { l[0] = sameLocations; }) << 1 << 2;
    QTest::newRow("header device id = version, plain")
            << edited([&](QList<QByteArray> &l) { l[0] = sameLocations; }) << 0 << 0;
    // The header names a revision at 0x3000, but the image ends at 0x2020. Its checksum 2C is
    // valid for the changed address.
    QTest::newRow("revision word missing") << edited([](QList<QByteArray> &l) {
        l[0] = "S01D000056656C6B7C000020007C000020107C000030007C000020187C002C";
    }) << 0 << 2;
    QTest::newRow("special word across the record end") << edited([](QList<QByteArray> &l) {
        std::unique_ptr<char, decltype(&std::free)> header(
                CreateS0Record(0x200E, 0x2010, 0, 0x2018, false), &std::free);
        l[0] = header.get();
    }) << 0 << 2;
}

void TestFirmwareFiles::srecordErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mode);
    QFETCH(int, expected);
    Loaded loaded = processSRecord(text, TSRLoadingMode(mode));
    QCOMPARE(loaded.result, expected);
    QCOMPARE(loaded.update != nullptr, expected == 0);
}

void TestFirmwareFiles::srecordWriteBack()
{
    const QByteArray original = srecordSpecials();
    const QString path = writeFixtureFile(m_dir, "image.mhx", original);
    CSRecordFile file;
    FirmwareUpdate *update = nullptr;
    QCOMPARE(file.ProcessSRecordFile(path, update, TSR_Strict), 0);
    // The update can go before the file is written, because the records to write belong to the
    // CSRecordFile.
    delete update;
    const QString out = m_dir.filePath("rewritten.mhx");
    QCOMPARE(file.WriteSRecordFile(out, 0x2000, 0x2010, 0x2014, 0x2018, true), 0);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QList<QByteArray> expected = recordLines(original);
    // The header now names a revision at 0x2014 and the stand-alone flag is 01. That adds 0x35 to
    // the sum, so the checksum falls from 5C to 27. The data lines stay as read, with the words
    // that strict mode took out of the image.
    expected[0] = "S01D000056656C6B7C000020007C000020107C000020147C000020187C0127";
    QCOMPARE(written.readAll(), joinLines(expected));
    CSRecordFile empty;
    QCOMPARE(empty.WriteSRecordFile(out, 0, 1, 2, 3, false), 2);
}

void TestFirmwareFiles::srecordLineBreaks_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<bool>("lastTerminated");
    QTest::addColumn<int>("expected");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true << 0;
    QTest::newRow("LF CR") << QByteArray("\n\r") << true << 0;
    QTest::newRow("LF LF") << QByteArray("\n\n") << true << 0;
    QTest::newRow("CR alone") << QByteArray("\r") << true << 0;
    QTest::newRow("LF alone, last line open") << QByteArray("\n") << false << 0;
    QTest::newRow("three in a row: an empty line") << QByteArray("\r\n\n") << true << 2;
}

// Two terminators in a row end one line; a third starts an empty one.
void TestFirmwareFiles::srecordLineBreaks()
{
    QFETCH(QByteArray, separator);
    QFETCH(bool, lastTerminated);
    QFETCH(int, expected);
    const QList<QByteArray> lines = recordLines(srecordSpecials());
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines.at(i);
        // The separator goes between the lines in any case, and after the last one only where the
        // row asks for it.
        if (lastTerminated || i + 1 < lines.size())
            text += separator;
    }
    Loaded loaded = processSRecord(text, TSR_Strict);
    QCOMPARE(loaded.result, expected);
    // The update is null in the row that expects an error, so the size is looked at only after a
    // success. 24 bytes show that no line was lost at the breaks.
    if (expected == 0)
        QCOMPARE(loaded.update->GetDataSize(), 24u);
}

void TestFirmwareFiles::loaderByFileEnding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("expected");
    QTest::newRow("S-record, upper case ending") << "IMAGE.MHX" << false << 0;
    QTest::newRow("S-record, keep") << "image.mhx" << true << 0;
    QTest::newRow("Intel HEX") << "image.hex" << false << 0;
    QTest::newRow("Intel HEX, keep")
            << "image.hex" << true << int(FirmwareFileLoader::Error_ModeNotAvailable);
    // The file holds a valid Intel HEX text, so the refusal is due to the ending and not to the
    // content.
    QTest::newRow("unknown ending")
            << "image.bin" << false << int(FirmwareFileLoader::Error_UnknownFormat);
    QTest::newRow("missing file") << "missing.hex" << false
                                  << int(FirmwareFileLoader::Error_FileAccess);
    QTest::newRow("invalid content")
            << "broken.mhx" << false << int(FirmwareFileLoader::Error_InvalidFormat);
    QTest::newRow("bad digit") << "digit.mhx" << false << int(FirmwareFileLoader::Error_Internal);
}

void TestFirmwareFiles::loaderByFileEnding()
{
    QFETCH(QString, name);
    QFETCH(bool, keep);
    QFETCH(int, expected);
    // Every row writes all the files again and so does not depend on the rows before it. Both
    // spellings are written, as they are two files where names are case-sensitive.
    writeFixtureFile(m_dir, "IMAGE.MHX", srecordSpecials());
    writeFixtureFile(m_dir, "image.mhx", srecordSpecials());
    writeFixtureFile(m_dir, "image.hex", intelSpecials());
    writeFixtureFile(m_dir, "image.bin", intelSpecials());
    writeFixtureFile(m_dir, "broken.mhx", "S4\r\n");
    // The X lands in the count field of the data records, which the loader reports as an internal
    // error and not as an invalid format.
    writeFixtureFile(m_dir, "digit.mhx", QByteArray(srecordSpecials()).replace("S113", "S1X3"));
    // Starts as a non-null pointer that is no update, so the last check proves that the loader
    // clears it on failure. If it stayed, owned would go on to delete the test object itself.
    FirmwareUpdate *update = reinterpret_cast<FirmwareUpdate *>(this);
    QCOMPARE(int(FirmwareFileLoader::loadUpdateFile(m_dir.filePath(name), keep, update)), expected);
    std::unique_ptr<FirmwareUpdate> owned(update);
    QCOMPARE(owned != nullptr, expected == 0);
}

void TestFirmwareFiles::nextDataHandsOutBusPieces()
{
    Loaded loaded = processSRecord(srecordSpecials(), TSR_Strict);
    FirmwareUpdate &update = *loaded.update;
    quint8 out[6];
    // GetNextAddress has to open a block before data can be read. It also moves on to the next
    // one, so each call counts.
    QCOMPARE(update.GetNextData(6, out), 0u); // no block yet
    QCOMPARE(update.GetNextAddress(), 0x2004u);
    QCOMPARE(update.GetNextDataRemainingLength(), 20u);
    QCOMPARE(update.GetNextData(6, out), 6u);
    QCOMPARE(update.GetCurrentAddress(), 0x200Au);
    QCOMPARE(update.GetNextData(6, out), 6u);
    QCOMPARE(update.GetNextData(6, out), 6u);
    // The first block has 20 bytes: three pieces of 6 and a rest of 2. A piece does not run on
    // into the next block, which starts at another address.
    QCOMPARE(update.GetNextData(6, out), 2u); // fewer than asked: exhausted
    QCOMPARE(update.GetNextData(6, out), 0u);
    QCOMPARE(update.GetNextAddress(), 0x201Cu);
    // The 0 marks the end here, although 0 can also be the start address of a block.
    QCOMPARE(update.GetNextAddress(), 0u); // no further block
    // Cloned while the original stands behind its last block. The copy starts again at its first
    // block and keeps its records after the original's are freed.
    std::unique_ptr<FirmwareUpdate> clone(update.CloneContents());
    update.FreeDataRecords();
    QCOMPARE(clone->GetRecordCount(), 2u);
    QCOMPARE(clone->GetNextAddress(), 0x2004u);
    QCOMPARE(clone->GetDeviceId(), 0x04030201u);
}

// The reader's blocks freed by their holder: the holder's pointer and count are cleared, so a
// second call (an error path after a cleanup) finds nothing to free again.
void TestFirmwareFiles::freedRecordsLeaveNothingBehind()
{
    quint32 count = 3;
    // A zeroed array, so entries not yet filled are null.
    auto **records = static_cast<TDataRec **>(std::calloc(count, sizeof(TDataRec *)));
    QVERIFY(records);
    for (quint32 i = 0; i < count; ++i) {
        records[i] = static_cast<TDataRec *>(std::calloc(1, sizeof(TDataRec)));
        QVERIFY(records[i]);
        records[i]->length = 96;
        records[i]->data = static_cast<quint8 *>(std::malloc(96));
    }
    // The static form takes pointer and count by reference, which is how it can clear both in the
    // caller.
    FirmwareUpdate::FreeDataRecords(records, count);
    QCOMPARE(records, nullptr);
    QCOMPARE(count, 0u);

    // Null with a stale count: nothing happens, the count is left alone.
    count = 5;
    FirmwareUpdate::FreeDataRecords(records, count);
    QCOMPARE(records, nullptr);
    QCOMPARE(count, 5u);
}

void TestFirmwareFiles::textWithoutMemoryIsNoImage_data()
{
    QTest::addColumn<bool>("srecord");
    QTest::newRow("S-record") << true;
    QTest::newRow("Intel HEX") << false;
}

// A text the reader could not take is an other failure, never an image without data.
void TestFirmwareFiles::textWithoutMemoryIsNoImage()
{
    // Sanitizers reserve a very large range of addresses, so a limit on the address space would
    // stop the child for reasons that have nothing to do with the reader.
    if (TestSupport::kSanitized)
        QSKIP("A sanitizer's shadow memory does not fit under a bound address space.");
    QFETCH(bool, srecord);
    // 3 is the reader's result for other failures. It differs from -1 and from 100 to 103, which
    // mean that the child itself did not get through.
    QCOMPARE(resultWithoutMemory(srecord), 3);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFirmwareFiles)
#include "tst_firmwarefiles.moc"
