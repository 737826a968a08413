#include "libdevicesystem/cvelkmessage.h"

#include "libdevicesystem/atex/velkdeviceconverter.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <algorithm>
#include <array>

namespace Velk::Library {

namespace {

using Tavrin::Base::UiMessageTypes;

// How a body fills its placeholders.
enum class BodyArguments { None, DeviceName, ValueText, DeviceCode };

struct VelkBody
{
    int code;
    const char *key;
    const char *text;
    BodyArguments arguments;
};

const VelkBody ServiceContactBody = {-1, "DefaultServiceContactMsg",
                                     "<b>Please contact your service partner</b>",
                                     BodyArguments::None};

const VelkBody VelkBodies[] = {
        {0, "InfoAutostopFunctionStoppedMsg",
         "<b>Reached Autostop position!</b> <p><p>Function Autostop deactivated.",
         BodyArguments::None},
        {2, "TestingCppBodyMsg",
         "<b>Area too close to the next sewer cover! </b> <p><p>Concerning to your current total "
         "distance counter, you have less of 20m (66ft) to the next sewer cover. That means you "
         "have to set manually the autostop distance counter to activate the autostop function",
         BodyArguments::None},
        {3, "WarningAutostopFunctionAreaCloseToTheSewerCoverMsg",
         "<b>Crawler position not defined correctly! </b> <p><p>Your current total distance "
         "counter, has a negative value, that means your crawler ware behind the sewer cover",
         BodyArguments::None},
        {4, "ErrorAutostopFunctionBehindSewerCoverMsg",
         "<b>Autostop position not defined correctly! </b> <p><p>Concerning to your current total "
         "distance counter, you wanted to define a autostop position behind the sewer cover. "
         "Please check and enter your autostop position again.",
         BodyArguments::None},
        {5, "ErrorAutostopFunctionNegativeValueMsg",
         "<b>Only a positive values are allowed! </b> <p><p>Please enter your autostop distance "
         "counter again.",
         BodyArguments::None},
        {6, "ErrorBothBatteryEmptyMsg",
         "<b>Both batteries are empty!</b> <p><p>The system will shutdown in 15 seconds.",
         BodyArguments::None},
        {7, "InfoActiveRemoteControlMsg",
         "<b>Remote controll active!</b> <p><p>Please press OK to switch the controll back to the "
         "RT850.",
         BodyArguments::None},
        {8, "QuestionCrawlerNotHorizontallyMsg",
         "<b>The crawler does not appear to be horizontally positioned.</b> <p><p>Are you sure "
         "you want to release the clutch?",
         BodyArguments::None},
        {9, "WarningOkBatteryOneCriticalMsg", "<b>Battery One, critical.</b>", BodyArguments::None},
        {10, "WarningOkBatteryTwoCriticalMsg", "<b>Battery Two, critical.</b>",
         BodyArguments::None},
        {11, "InfoOkMainsSupplyConnectedMsg", "<b>Mains Supply, connected.</b>",
         BodyArguments::None},
        {12, "InfoOkMainsSupplyDisconnectedMsg", "<b>Mains Supply, disconnected.</b>",
         BodyArguments::None},
        {13, "InfoOkBatteryOneConnectedMsg", "<b>Battery One, connected.</b>", BodyArguments::None},
        {14, "InfoOkBatteryTwoConnectedMsg", "<b>Battery Two, connected.</b>", BodyArguments::None},
        {15, "InfoOkBatteryOneDisconnectedMsg", "<b>Battery One, disconnected.</b>",
         BodyArguments::None},
        {16, "InfoOkBatteryTwoDisconnectedMsg", "<b>Battery Two, disconnected.</b>",
         BodyArguments::None},
        {17, "InfoOkBatteryOneActiveMsg", "<b>Battery One, active</b>", BodyArguments::None},
        {18, "InfoOkBatteryTwoActiveMsg", "<b>Battery Two, active</b>", BodyArguments::None},
        {19, "InfoOkMainsSupplyActiveMsg", "<b>Mains Supply, active</b>", BodyArguments::None},
        {20, "ErrorOkBothBatteryEmptyMsg",
         "<b>Both Batterys are empty. The system will shutdown in 15 seconds</b> <p>",
         BodyArguments::None},
        {21, "InfoSystemShutdownRequestMsg",
         "<b>Do you want to shut down the system?\n\nPotentially running video recordings and "
         "opened projects will be finalized</b>",
         BodyArguments::None},
        {22, "NoAtexErrorPressureCriticalTooLowMsg",
         "<h1>Critical pressure error</h1><p><p>Device: %1.<p>The device reports a critical "
         "pressure level below 200 mBar.<p>Please check the device as soon as possible.",
         BodyArguments::DeviceName},
        {43, "InfoOperationCorreclyCarriedOut", "<b>Operation correctly carried out.</b>",
         BodyArguments::None},
        {44, "ErrorLogosAlreadyExists",
         "<b>Directory Logos already exists!</b> <p><p>Logos directory already exists in "
         "destination directory.",
         BodyArguments::None},
        {45, "ErrorContactDatabaseToLargeFileSystem",
         "<b>Failed to export contacts.</b><p><p>Contact database is too large to be transfered "
         "for the mounted file system (%1)",
         BodyArguments::ValueText},
        {46, "ErrorNoVideoHDFromCrawler",
         "<b>No Video Stream received.</b> <p><p>Please check if the crawler is running and "
         "properly connected. If the problem persists, please contact the service department.",
         BodyArguments::None},
        {47, "WarningClutchSecureModeActiveMsg",
         "<b>Clutch secure mode, active: remove the secure mode in order to disengage the "
         "clutch</b>",
         BodyArguments::None},
        {48, "WarningCalibrateCrawlerPitchZero",
         "<b>Do you really want to calibrate the pitch of the crawler?", BodyArguments::None},
        {49, "ErrorUpdateUnsuitableForDevice",
         "<b>Update file unsuitable</b> <p><p>The selected update file is not suitable for this "
         "device.",
         BodyArguments::None},
        {50, "ErrorComponentSDForHDHardware",
         "<b>Some Components are not compatible with the RT850HD.</b> <p><p> Please check your "
         "system configuration. If the problem persists, please contact the service department.",
         BodyArguments::None},
        {51, "ErrorMqttClient",
         "<b>Internal connection problem</b> <p><p>Please restart the device. If the problem "
         "persists, please contact the service department.",
         BodyArguments::None},
        {52, "WarningHdmiNeedsRestart",
         "<b>Restart required</b> <p><p>Please restart the device with HDMI cable plugged in for "
         "the selected HDMI setting to take effect.",
         BodyArguments::None},
        {55, "ErrorCrawlerCanError",
         "<b>Crawler CAN Error</b> <p><p>Crawler could not initialize CAN interface properly. "
         "Please restart the system.",
         BodyArguments::None},
        {56, "WarningRt850SocTemperatureHigh",
         "<b>System temperature high</b> <p><p>The temperature of RT850 has exeeded it's critical "
         "value. System performance will decrease soon.",
         BodyArguments::None},
        {57, "WarningDeviceCodeMsg",
         "<b>Device code message</b> <p><p>Type      : Warning<p>Device      : %1<p>Code     : "
         "%2<p>Subcode      : %3",
         BodyArguments::DeviceCode},
        {58, "ErrorDeviceCodeMsg",
         "<b>Device code message</b> <p><p>Type        : Error<p>Device        : %1<p>Code     : "
         "%2<p>Subcode      : %3",
         BodyArguments::DeviceCode},
        {59, "ErrorTorvik",
         "<b>Torvik Measurement Error</b> <p><p>Failed to perform system preparation, please "
         "make sure that you have enough storage space.",
         BodyArguments::None},
        {60, "ErrorTOFCircularMeasurement",
         "<b>TOF Diameter Measurement Error</b> <p><p>Failed to perform diameter measurement. "
         "Please ensure that the camera is in the home position and centered within the pipe",
         BodyArguments::None},
        {61, "ErrorTOFNonCircularMeasurement",
         "<b>TOF Measurement Error</b> <p><p>Failed to perform Non-circular measurement, Please "
         "ensure that the camera is in the home position and in middle of the pipe",
         BodyArguments::None},
        {62, "ErrorTOFAutoCenterElevator",
         "<b>Auto Center Elevator Failed</b> <p><p>Failed to perform TOF based Auto Center "
         "Elevator, Please ensure that the TOF sensors are clean and in working condition",
         BodyArguments::None},
        {63, "InfoCuttorConnected",
         "<b>Cutter Connected</b> <p><p>Connected cutter is a high-speed, sharp-edged tool "
         "designed for precision cutting. Improper use may result in serious injury. Please "
         "confirm that you are trained to use this equipment.",
         BodyArguments::None},
        {64, "WarningCuttorActive",
         "<b>Activate Cutter Mode</b> <p><p>By confirming this message you are about to put the "
         "machine in operational mode. Please ensure all safety guards are in place",
         BodyArguments::None},
        {65, "ErrorTorvik",
         "<b>Torvik Measurement Error</b> <p><p>External Torvik device disconnected.",
         BodyArguments::None},
};

struct VelkTitle
{
    const char *key;
    const char *text;
};

constexpr VelkTitle InformationTitle = {"TitelInformation", "<b>INFORMATION</b>"};
constexpr VelkTitle WarningTitle = {"TitelWarning", "<b>WARNING</b>"};
constexpr VelkTitle QuestionTitle = {"TitelQuestion", "<b>QUESTION</b>"};
constexpr VelkTitle DebugTitle = {"DefaultTitel", "<b>DEBUG</b>"};
constexpr VelkTitle ErrorTitle = {"TitelError", "<b>ERROR</b>"};

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isInfoCode(int code)
{
    return code == 0 || code == 7 || (code >= 11 && code <= 19) || code == 43 || code == 63;
}

bool isWarningCode(int code)
{
    return isOneOf(code, {2, 9, 10, 47, 48, 52, 56, 57, 64});
}

const VelkTitle &titleOf(int code)
{
    if (isInfoCode(code) || code == 21)
        return InformationTitle;
    if (isWarningCode(code))
        return WarningTitle;
    if (code == 8)
        return QuestionTitle;
    if (isOneOf(code, {1, 40, 41, 42, 46, 50, 23, 53, 54}) || code > 65)
        return DebugTitle;
    return ErrorTitle;
}

const VelkBody &bodyOf(int code)
{
    for (const VelkBody &body : VelkBodies) {
        if (body.code == code)
            return body;
    }
    return ServiceContactBody;
}

QString velkTranslated(const char *key, const char *text)
{
    return Tavrin::Translation::CTranslator::instance()->txt(
            QStringLiteral("Velk.Corvane.velkbackend.VelkMessage"), QLatin1String(key),
            QString::fromUtf8(text));
}

} // namespace

quint32 CVelkMessage::getErrorCode(EMessageCode code)
{
    return quint32(int(code)) | 0x80300000u;
}

UiMessageTypes::MsgLevel CVelkMessage::getMessageLevel(EMessageCode code)
{
    const int value = int(code);
    if (isInfoCode(value))
        return UiMessageTypes::Info;
    if (value == 8 || value == 21)
        return UiMessageTypes::Question;
    if (isWarningCode(value))
        return UiMessageTypes::Warning;
    return UiMessageTypes::Error;
}

int CVelkMessage::getMessageButtons(EMessageCode code)
{
    using Tavrin::UiMessenger::UiMessage;
    if (isOneOf(int(code), {8, 21, 48, 64}))
        return UiMessage::ButtonYes | UiMessage::ButtonNo;
    return UiMessage::ButtonOk;
}

QString CVelkMessage::getMessageTitelText(EMessageCode code)
{
    const VelkTitle &title = titleOf(int(code));
    return velkTranslated(title.key, title.text);
}

QString CVelkMessage::getMessageBodyText(EMessageCode code, DeviceType device,
                                         const QVariant &value)
{
    const VelkBody &body = bodyOf(int(code));
    const QString text = velkTranslated(body.key, body.text);
    switch (body.arguments) {
    case BodyArguments::None:
        return text;
    case BodyArguments::DeviceName:
        return text.arg(VelkDeviceConverter::getGenericDeviceName(device).toHtmlEscaped());
    case BodyArguments::ValueText:
        return text.arg(value.toString().toHtmlEscaped());
    case BodyArguments::DeviceCode: {
        const QVariantMap map = value.toMap();
        return text.arg(map.value(QStringLiteral("device")).toString().toHtmlEscaped(),
                        map.value(QStringLiteral("code")).toString().toHtmlEscaped(),
                        map.value(QStringLiteral("subcode")).toString().toHtmlEscaped());
    }
    }
    return text;
}

Tavrin::UiMessenger::UiMessage *CVelkMessage::createUiMessage(EMessageCode code,
                                                              int deviceSerialNumber,
                                                              DeviceType device,
                                                              const QVariant &value)
{
    using Tavrin::UiMessenger::UiMessage;
    const QString body = getMessageBodyText(code, device, value);
    const QString title = getMessageTitelText(code);
    const UiMessageTypes::MsgLevel level = getMessageLevel(code);
    const int buttons = getMessageButtons(code);
    const quint32 errorCode = getErrorCode(code);

    auto *message = new UiMessage(nullptr);
    message->setBody(body);
    message->setTitle(title);
    message->setLevel(level);
    message->setCategory(int(IVelkMessage::MsgCategory::VELK));
    message->setMsgButtons(buttons);
    message->setDeviceSerialNumber(deviceSerialNumber);
    message->setErrorCode(errorCode);
    Tavrin::UiMessenger::UiMessenger::instance()->send(message);
    return message;
}

Tavrin::UiMessenger::UiMessage *CVelkMessage::logUiVelkMessage(EMessageCode code,
                                                               int deviceSerialNumber,
                                                               DeviceType device)
{
    return createUiMessage(code, deviceSerialNumber, device, QVariant(QVariantList()));
}

Tavrin::UiMessenger::UiMessage *CVelkMessage::logUiVelkMessage(EMessageCode code,
                                                               const QVariant &value)
{
    return createUiMessage(code, 0, DeviceType::ControlPanel, value);
}

} // namespace Velk::Library
