// NMEA lines of the unit's GNSS receiver, as its serial port delivers them.
#include "libdevicebus/devices/gpsdecoder.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    velk::devicelib::GpsDecoder decoder(nullptr);
    decoder.feed(Fuzz::bytes(data, size));
    decoder.feed("\n");
    return 0;
}
