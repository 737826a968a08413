#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>

namespace Velk::Pelagon {

class ReadCommandResponder;

// Read commands: calls the one responder slot that the code names, with the status or free
// text line number or the laser calibration selector taken from the payload. Unknown codes get
// no answer. GUI thread.
class LIBREMOTESERVER_EXPORT ReadCommandParser : public QObject
{
    Q_OBJECT

public:
    ReadCommandParser(ReadCommandResponder *responder, QObject *parent = nullptr);

    // The payload's bytes as two hexadecimal digits each, read as a decimal number (so each
    // byte carries two decimal digits); 0 when empty or when a digit is above 9.
    static int lineNumber(const QByteArray &payload);

public slots:
    void parseCommandMessage(Velk::Pelagon::CommandMessage message);

private:
    ReadCommandResponder *m_responder;
};

} // namespace Velk::Pelagon
