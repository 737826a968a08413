#include "databaseeventlogger.h"

#include "libdevicebus/devices/devicelibtypes.h"
#include "libdevicebus/tables/deviceid.h"
#include "liblogdb/devicemodel.h"
#include "liblogdb/eventmodel.h"
#include "liblogdb/eventwriter.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>
#include <QTextDocumentFragment>
#include <QtDebug>

namespace Velk {

using namespace Velk::LoggingDatabase;

DatabaseEventLogger::DatabaseEventLogger(const QSharedPointer<SqlDatabaseManager> &manager,
                                         QObject *parent)
    : QObject(parent), m_manager(manager), m_writer(new EventWriter(manager, this))
{
    connect(m_writer, &EventWriter::written, this, &DatabaseEventLogger::rowsWritten);
}

DatabaseEventLogger::~DatabaseEventLogger() = default;

void DatabaseEventLogger::setControlUnitSerialNumber(int serialNumber)
{
    m_controlUnitSerialNumber = serialNumber;
}

int DatabaseEventLogger::getControlUnitSerialNumber() const
{
    return m_controlUnitSerialNumber;
}

int DatabaseEventLogger::logEvent(int deviceType, int serialNumber, DbErrors &result, int eventType)
{
    DeviceModel devices(m_manager);
    const QList<Device> rows = devices.getComponentsByColumn(
            QLatin1String(DeviceModel::ColSerialNumber),
            // Stored unsigned, as the bus reports it: a number past 2^31 arrives here negative.
            QString::number(quint32(serialNumber)), result);
    int deviceId = 0;
    for (const Device &row : rows) {
        if (row.getDeviceType() == deviceType)
            deviceId = row.getId();
    }
    Event event;
    event.setTimeStamp(QDateTime::currentDateTimeUtc());
    event.setEventType(eventType);
    event.setDeviceId(deviceId);
    EventModel events(m_manager);
    result = UNDEFINED;
    return events.insertOrUpdateComponent(event, false, result, false);
}

DbErrors DatabaseEventLogger::logUiMessage(Tavrin::UiMessenger::UiMessage *message)
{
    if (!message)
        return UNKNOWN_ERROR;
    // A message built without a device keeps the bus's default type, which is the control
    // unit's class id, and no serial number: it is the control unit's message as well.
    const bool noDevice =
            message->getDeviceType() == 0
            || (message->getDeviceType() == Tavrin::UiMessenger::UiMessage::NoDeviceType
                && message->getDeviceSerialNumber() == 0);
    if (noDevice) {
        message->setDeviceType(velk::devicelib::DeviceId::CID_CTRLUNIT_RT850_HD);
        message->setDeviceSerialNumber(m_controlUnitSerialNumber);
    }
    EventRecord event;
    event.eventType = velk::devicelib::DeviceLibTypes::UiMessage;
    event.deviceType = int(message->getDeviceType());
    event.serialNumber = message->getDeviceSerialNumber();
    // One clock read: converting the local time looks the time zone file up again each time.
    event.timeStamp = QDateTime::currentDateTimeUtc();
    event.hasMessage = true;
    event.title = htmlToPlainText(message->getTitle());
    event.body = htmlToPlainText(message->getBody());
    event.category = message->getCategory();
    event.level = int(message->getLevel());
    event.code = int(message->getErrorCode());
    const DbErrors result = m_writer->write(event);
    if (result != Ok)
        qCritical().nospace() << "DatabaseEventLogger - Failed to write event to database. Error: "
                              << result;
    return result;
}

DbErrors DatabaseEventLogger::logDeviceValue(int deviceType, int serialNumber,
                                             const QVariant &value, int valueType, int unit)
{
    EventRecord event;
    event.eventType = velk::devicelib::DeviceLibTypes::DeviceEvent;
    event.deviceType = deviceType;
    event.serialNumber = serialNumber;
    event.timeStamp = QDateTime::currentDateTimeUtc();
    event.values.append({value.toString(), valueType, unit});
    const DbErrors result = m_writer->write(event);
    if (result != Ok)
        qCritical().nospace() << "DatabaseEventLogger - Failed to Log Device-Value " << result;
    return result;
}

// Most messages are plain text already, and building a document for each costs more than
// storing it. A text without markup, entities, line breaks or runs of spaces reads the same
// either way.
bool DatabaseEventLogger::isPlainText(const QString &text)
{
    QChar previous = QLatin1Char(' ');
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('&') || (c.isSpace() && previous.isSpace())
            || (c.isSpace() && c != QLatin1Char(' ')))
            return false;
        previous = c;
    }
    return !previous.isSpace();
}

QString DatabaseEventLogger::htmlToPlainText(const QString &text)
{
    if (isPlainText(text))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

} // namespace Velk
