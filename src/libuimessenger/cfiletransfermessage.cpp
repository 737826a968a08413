#include "libuimessenger/cfiletransfermessage.h"

#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

namespace Tavrin::UiMessenger {

using Tavrin::Base::UiMessageTypes;

namespace {

struct Text
{
    const char *key;
    const char *text;
};

struct Outcome
{
    Text title;
    Text body;
    bool takesArgument;
};

constexpr Text TitleError{"TitelError", "<b>ERROR</b>"};
constexpr Text TitleInformation{"TitelInformation", "<b>INFORMATION</b>"};

// Indexed by the detail code.
const Outcome outcomes[] = {
        {TitleError,
         {"ErrorNoUsbDriveDetected",
          "<b>No USB drive detected.</b><p><p>Please mount an external drive and try again."},
         false},
        {TitleError,
         {"ErrorUnsupportedFileSystem",
          "<b>Unsupported File System.</b><p><p>One of connected USB drives uses unsupported file "
          "system.<p><p>Please use drives formatted with FAT/VFAT/FAT32 or NTFS only"},
         false},
        {TitleError,
         {"ErrorWrongDirectoryPathDefinition", "<b>Definition of the wrong directory path</b> <p>"},
         false},
        {TitleError,
         {"ErrorOperationAbordedForSystemThreadsSynchronization", "<b>Operation aborded.</b> <p>"},
         false},
        {TitleError, {"ErrorNotAbleToWriteToUSB", "<b>Not able to write to USB</b> <p>"}, false},
        {TitleError,
         {"ErrorNotEnoughSpaceToExportDabatase",
          "<b>Not enough space to export Dabatase.</b><p><p>There is not enough space available "
          "to export database [available/needed]MB: %1"},
         true},
        {TitleError,
         {"ErrorFileAlreadyExists",
          "<b>File already exists!</b><p><p>File with the same name already exists: %1"},
         true},
        {TitleError,
         {"ErrorUnableToOpenDirectory",
          "<b>Unable to open directory!</b><p><p>The following desidered directory can not be "
          "opened: %1"},
         true},
        {TitleInformation,
         {"InfoUsbExportSuccess",
          "<b>USB export success.</b><p><p>Close this dialog and then you can safely remove the "
          "USB stick.<p>The settings are saved in the folder named: RT850_settings."},
         false},
};

const Outcome unknownOutcome{
        {"DefaultTitel", "<b>DEBUG</b>"},
        {"DefaultServiceContactMsg", "<b>Please contact your service partner</b>"},
        false};

const Outcome &outcomeOf(int code)
{
    constexpr int count = int(sizeof outcomes / sizeof outcomes[0]);
    return code >= 0 && code < count ? outcomes[code] : unknownOutcome;
}

QString translated(const Text &text)
{
    return Tavrin::Translation::CTranslator::instance()->txt(
            QStringLiteral("Tavrin.Merivane.FileTransferMessage"), QLatin1String(text.key),
            QString::fromUtf8(text.text), QVariantList());
}

} // namespace

Tavrin::Base::ErrorCode CFileTransferMessage::getErrorCode(EDetailCode code)
{
    return (Tavrin::Base::ErrorCode(code) & 0xFFu) | 0x170000u;
}

UiMessageTypes::MsgLevel CFileTransferMessage::getMessageLevel(EDetailCode code)
{
    return code == IFileTransferMessage::InfoUsbExportSuccess ? UiMessageTypes::Info
                                                              : UiMessageTypes::Error;
}

int CFileTransferMessage::getMessageButtons(EDetailCode)
{
    return UiMessage::ButtonOk;
}

QString CFileTransferMessage::getMessageTitelText(EDetailCode code)
{
    return translated(outcomeOf(int(code)).title);
}

QString CFileTransferMessage::getMessageBodyText(EDetailCode code, const QVariant &argument)
{
    const Outcome &outcome = outcomeOf(int(code));
    const QString body = translated(outcome.body);
    if (!outcome.takesArgument)
        return body;
    // A name from the drive must not become markup; the text's own markup stays.
    QString filled = body;
    filled.replace(QLatin1String("%1"), argument.toString().toHtmlEscaped());
    return filled;
}

UiMessage *CFileTransferMessage::logUiFileTransferMessage(EDetailCode code,
                                                          const QVariant &argument)
{
    auto *message = new UiMessage(nullptr);
    message->setBody(getMessageBodyText(code, argument));
    message->setTitle(getMessageTitelText(code));
    message->setLevel(getMessageLevel(code));
    message->setCategory(UiMessageTypes::General);
    message->setMsgButtons(getMessageButtons(code));
    message->setDeviceSerialNumber(0);
    message->setErrorCode(getErrorCode(code));
    UiMessenger::instance()->send(message);
    return message;
}

} // namespace Tavrin::UiMessenger
