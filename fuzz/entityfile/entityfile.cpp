// Entity (.dat) files of contacts and participants from a USB stick, parsed as the import does.
#include "libprojectdb/io/datfileparser.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::Database;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("entities.dat"));
    DatFileParser parser;
    const QList<Record> records = parser.parseRecordsFromFile(path);
    // A refused file gives no records.
    if (parser.error() != MetaEnums::NoError && !records.isEmpty())
        std::abort();
    return 0;
}
