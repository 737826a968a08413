#include "libdevicebus/setup/scmdstrings.h"

namespace velk {
namespace devicelib {

const char SCMDSTR_STATUSPARAM[] = "STATUS_PARAM";
const char SCMDSTR_SETUPPARAM[] = "SETUP_PARAM";
const char SCMDSTR_SERVICEPARAM[] = "SERVICE_PARAM";
const char SCMDSTR_COMMANDPARAM[] = "CMD_PARAM";
const char SCMDSTR_READ[] = "R";
const char SCMDSTR_WRITE[] = "W";
const char SCMDSTR_READWRITE[] = "RW";
const char SCMDSTR_PROTECT_1[] = "Protect_1";
const char SCMDSTR_PROTECT_2[] = "Protect_2";
const char SCMDSTR_PROTECT_3[] = "Protect_3";
const char SCMDSTR_PROTECT_8[] = "Protect_8";
const char SCMDSTR_PROTECT_9[] = "Protect_9";
const char SCMDSTR_PROTECT_15[] = "Protect_15";
const char SCMDSTR_WRITE_PROTECT_1[] = "WProt_1";
const char SCMDSTR_WRITE_PROTECT_2[] = "WProt_2";
const char SCMDSTR_WRITE_PROTECT_3[] = "WProt_3";
const char SCMDSTR_WRITE_PROTECT_8[] = "WProt_8";
const char SCMDSTR_WRITE_PROTECT_9[] = "WProt_9";
const char SCMDSTR_WRITE_PROTECT_15[] = "WProt_15";
const char SCMDSTR_NONE[] = "NONE";
const char SCMDSTR_CHAR[] = "CHAR";
const char SCMDSTR_SHORT[] = "SHORT";
const char SCMDSTR_LONG[] = "LONG";
const char SCMDSTR_FLOAT[] = "FLOAT";
const char SCMDSTR_DISP_FMT_NONE[] = "NON";
const char SCMDSTR_DISP_FMT_NOTYPE[] = "NOT";
const char SCMDSTR_DISP_FMT_BINARY[] = "BIN";
const char SCMDSTR_DISP_FMT_HEX[] = "HEX";
const char SCMDSTR_DISP_FMT_SIGNED[] = "SGN";
const char SCMDSTR_DISP_FMT_UNSIGNED[] = "UNS";
const char SCMDSTR_DISP_FMT_FLOAT[] = "FLT";
const char SCMDSTR_DISP_FMT_VERSION[] = "VER";
const char SCMDSTR_DISP_FMT_SERIALNUMBER[] = "SNR";
const char SCMDSTR_SERVICEMODE[] = "SERVICE_USER";
const char SCMDSTR_PROFMODE[] = "PROF_USER";
const char SCMDSTR_EXPERTMODE[] = "EXPERT_USER";
const char SCMDSTR_INTERNALMODE[] = "INTERNAL_USER";
const char SCMDSTR_SUPERUSERMODE[] = "SUPER_USER";
const char SCMDSTR_FILEHEADER_V10[] = "Velk.SetupCmdFile.Version=1.0";
const char SCMDSTR_FILEHEADER_V20[] = "Velk.SetupCmdFile.Version=2.0";
const char SCMDSTR_DEVICENAME[] = "Velk.DeviceName=";
const char SCMDSTR_ENCRYPTEDFILE[] = "Velk.SetupCmdFile.Encrypted=";
const char SCMDSTR_CHECKSUM[] = "Velk.SetupCmdFile.Checksum=";
const char SCMDSTR_LINEDELIMITER[] = "\r\n";

} // namespace devicelib
} // namespace velk
