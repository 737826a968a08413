#include "libdevicesystem/atex/atexmessage.h"

#include "libdevicesystem/atex/velkdeviceconverter.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <array>

namespace Velk::Atex {

namespace {

using Tavrin::Base::UiMessageTypes;

struct AtexText
{
    UiMessageTypes::MsgLevel level;
    const char *titleKey;
    const char *title;
    const char *bodyKey;
    const char *body;
    bool namesDevice;
};

constexpr const char *AtexCaptionInformation = "ATEX INFORMATION";
constexpr const char *AtexCaptionWarning = "ATEX WARNING";
constexpr const char *AtexCaptionError = "ATEX ERROR";

constexpr AtexText UnknownText = {
        UiMessageTypes::Debug, "ATEXMsgCaptionInformation",      AtexCaptionInformation,
        "ATEXMsgUnknown",      "Debug or Unknown ATEXMessage: ", false};

// Codes 0 to 8.
constexpr std::array<AtexText, 9> AtexTexts = {{
        {UiMessageTypes::Info, "ATEXMsgCaptionInformation", AtexCaptionInformation,
         "ATEXMsgInfoExMonitorOn", "<h1>EX-Monitor enabled</h1>", false},
        {UiMessageTypes::Info, "ATEXMsgCaptionInformation", AtexCaptionInformation,
         "ATEXMsgInfoExMonitorOff", "<h1>EX-Monitor disabled</h1>", false},
        {UiMessageTypes::Error, "ATEXMsgCaptionError", AtexCaptionError,
         "ATEXMsgErVeryHighPressure",
         "<h1>Pressure error</h1><p><p>Device: %1.<p>The device reports a very high pressure.<p>"
         "Please check the device as soon as possible.",
         true},
        UnknownText,
        {UiMessageTypes::Warning, "ATEXMsgCaptionWarning", AtexCaptionWarning,
         "ATEXMsgWaLowPressure",
         "<h1>Pressure warning</h1><p><p>Device: %1.<p>The device reports a pressure below 500 "
         "mBar. <p>Further pressure loss is possible.<p>Please check the device as soon as "
         "possible.",
         true},
        {UiMessageTypes::Error, "ATEXMsgCaptionError", AtexCaptionError, "ATEXMsgErVeryLowPressure",
         "<h1>Critical pressure error</h1><p><p>Device: %1.<p>The device reports a critical "
         "pressure level below 200 mBar.<p>ATEX conformity is no longer guaranteed.<p>Shut down "
         "the system and remove all devices <b>manually</b> from the ATEX zone.",
         true},
        {UiMessageTypes::Error, "ATEXMsgCaptionError", AtexCaptionError, "ATEXMsgErrMixedDevices",
         "<h1>Mixed devices error</h1><p><p>Some connected devices are NOT ATEX compliant, but "
         "some are.<p>Please see the device list at - Menu -> Diagnostics section -> ATEX Monitor "
         "- to get more information.<p>ATEX Monitoring is NOT enabled. Do not enter an ATEX zone "
         "with this system.",
         false},
        {UiMessageTypes::Warning, "ATEXMsgCaptionWarning", AtexCaptionWarning,
         "ATEXMsgWarningDeviceTimeOut",
         "<h1>CAN connection failure</h1><p><p>Device: %1.<p>The device is not responding in the "
         "specified time and generated a time out.<p>If this warning persists, please shut down "
         "the system and contact your service partner.",
         true},
        {UiMessageTypes::Error, "ATEXMsgCaptionError", AtexCaptionError,
         "ATEXMsgErrorDeviceTimeOut",
         "<h1>CAN connection failure</h1><p><p>Device: %1.<p>The device is not responding in the "
         "specified time and generated a time out.<p>Please shut down the system and contact "
         "your service partner.",
         true},
}};

const AtexText &atexText(AtexMessage::AtexMessageCode code)
{
    const int index = int(code);
    if (index < 0 || index >= int(AtexTexts.size()))
        return UnknownText;
    return AtexTexts[size_t(index)];
}

QString atexTranslated(const char *key, const char *text)
{
    return Tavrin::Translation::CTranslator::instance()->txt(
            QStringLiteral("Tavrin.Merivane.AtexMonitor.AtexMediator"), QLatin1String(key),
            QString::fromUtf8(text));
}

} // namespace

UiMessageTypes::MsgLevel AtexMessage::getMessageLevel(AtexMessageCode code)
{
    return atexText(code).level;
}

quint32 AtexMessage::getErrorCode(AtexMessageCode code)
{
    return 0x80310000u | quint32(qint32(code));
}

QString AtexMessage::getMessageTitelText(AtexMessageCode code)
{
    const AtexText &text = atexText(code);
    return atexTranslated(text.titleKey, text.title);
}

QString AtexMessage::getMessageBodyText(AtexMessageCode code, DeviceType deviceType)
{
    const AtexText &text = atexText(code);
    const QString body = atexTranslated(text.bodyKey, text.body);
    if (!text.namesDevice)
        return body;
    // The body is HTML: a translated name with "&" or "<" must show as written.
    return body.arg(
            Velk::Library::VelkDeviceConverter::getGenericDeviceName(deviceType).toHtmlEscaped());
}

Tavrin::UiMessenger::UiMessage *AtexMessage::logUiAtexMessage(AtexMessageCode code,
                                                              int serialNumber,
                                                              DeviceType deviceType)
{
    using Tavrin::UiMessenger::UiMessage;
    auto *message = new UiMessage(nullptr);
    message->setTitle(getMessageTitelText(code));
    message->setBody(getMessageBodyText(code, deviceType));
    message->setLevel(getMessageLevel(code));
    message->setCategory(int(Velk::Library::IVelkMessage::MsgCategory::Atex));
    message->setErrorCode(getErrorCode(code));
    message->setMsgButtons(UiMessage::ButtonOk);
    message->setDeviceSerialNumber(serialNumber);
    Tavrin::UiMessenger::UiMessenger::instance()->send(message);
    return message;
}

} // namespace Velk::Atex
