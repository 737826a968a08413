#include "databaseeventlogger.h"

#include "libdevicebus/devices/devicelibtypes.h"
#include "libdevicebus/tables/deviceid.h"
#include "liblogdb/devicemodel.h"
#include "liblogdb/eventbatchwriter.h"
#include "liblogdb/eventmodel.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>
#include <QTextDocumentFragment>
#include <QtDebug>

namespace Velk {

using namespace Velk::LoggingDatabase;

DatabaseEventLogger::DatabaseEventLogger(const QSharedPointer<SqlDatabaseManager> &manager,
                                         QObject *parent)
    : QObject(parent), m_manager(manager), m_writer(new EventBatchWriter(manager, this))
{
    connect(m_writer, &EventBatchWriter::batchWritten, this, &DatabaseEventLogger::onBatchWritten);
}

DatabaseEventLogger::~DatabaseEventLogger()
{
    flush();
}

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
            QLatin1String(DeviceModel::ColSerialNumber), QString::number(serialNumber), result);
    int deviceId = 0;
    for (const Device &row : rows) {
        if (row.getDeviceType() == deviceType)
            deviceId = row.getId();
    }
    Event event;
    event.setTimeStamp(QDateTime::currentDateTime().toUTC());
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
    if (message->getDeviceType() == 0) {
        message->setDeviceType(velk::devicelib::DeviceId::CID_CTRLUNIT_RT850_HD);
        message->setDeviceSerialNumber(m_controlUnitSerialNumber);
    }
    QueuedEvent event;
    event.eventType = velk::devicelib::DeviceLibTypes::UiMessage;
    event.deviceType = int(message->getDeviceType());
    event.serialNumber = message->getDeviceSerialNumber();
    event.timeStamp = QDateTime::currentDateTime().toUTC();
    event.hasMessage = true;
    event.title = htmlToPlainText(message->getTitle());
    event.body = htmlToPlainText(message->getBody());
    event.category = message->getCategory();
    event.level = int(message->getLevel());
    event.code = int(message->getErrorCode());
    m_writer->enqueue(event);
    return Ok;
}

DbErrors DatabaseEventLogger::logDeviceValue(int deviceType, int serialNumber,
                                             const QVariant &value, int valueType, int unit)
{
    QueuedEvent event;
    event.eventType = velk::devicelib::DeviceLibTypes::DeviceEvent;
    event.deviceType = deviceType;
    event.serialNumber = serialNumber;
    event.timeStamp = QDateTime::currentDateTime().toUTC();
    event.values.append({value.toString(), valueType, unit});
    m_writer->enqueue(event);
    return Ok;
}

DbErrors DatabaseEventLogger::flush()
{
    return m_writer->flush();
}

QString DatabaseEventLogger::htmlToPlainText(const QString &text)
{
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

void DatabaseEventLogger::onBatchWritten(int events, int failedEvents, DbErrors result)
{
    if (result != Ok) {
        qCritical().nospace() << "DatabaseEventLogger - Failed to write event to database. Error: "
                              << result << " (" << failedEvents << " of " << events
                              << " events failed)";
    }
    emit rowsWritten();
}

} // namespace Velk
