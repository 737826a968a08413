/*
 * Connects a remote controller to the video overlay, the device data and the clock. Messages from
 * the serial adaptor or the TCP server pass the test for the selected interface and reach the
 * command parser, which hands them to the execute, read or write parser. Read answers return
 * through the responder. Writes set the clock, place texts, or change the data manager, whose
 * signals reach the overlay through the accessor. Device signals feed the data manager from
 * construction on, while the overlay wiring is cut before a profile's elements are removed and
 * rebuilt once a profile is loaded.
 */
#include "libremoteserver/runner.h"

#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libremoteserver/clockservice.h"
#include "libremoteserver/commandparser.h"
#include "libremoteserver/executecommandparser.h"
#include "libremoteserver/readcommandparser.h"
#include "libremoteserver/readcommandresponder.h"
#include "libremoteserver/readsources.h"
#include "libremoteserver/remotelog.h"
#include "libremoteserver/serialadaptor.h"
#include "libremoteserver/tcpserver.h"
#include "libremoteserver/writecommandparser.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/elementparam.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QRegularExpression>

namespace Velk::Pelagon {

using Tavrin::Logging::CLogger;
using Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend;
using Tavrin::VideoOverlay::CVideoOverlayElement;
using Tavrin::VideoOverlay::CVideoOverlayManager;
using Tavrin::VideoOverlay::CVideoOverlayText;
using Tavrin::VideoOverlay::ElementParam;

namespace {

// Names under which the settings are stored. Under a renamed key a stored value is no longer
// found, and the default given at the reading call applies: "Serial" for the interface, empty text
// for the two TCP settings.
const QString interfaceKey = QStringLiteral("ZEM_INTERFACE");
const QString listenAddressKey = QStringLiteral("ZEM_TCP_LISTEN_ADDRESS");
const QString allowedControllersKey = QStringLiteral("ZEM_TCP_ALLOWED_CONTROLLERS");

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// An element parameter as text; a value that is no text reads as empty.
QString paramText(const ElementParam &param, const char *name)
{
    const QVariant value = param.value(text(name));
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

Runner::Devices Runner::Devices::fromLibrary()
{
    using Velk::Library::CVelkLibrary;
    // The order has to follow the members of Devices. A pointer may be null: the connectVmx method
    // for that device then returns without connecting anything.
    return Devices{CVelkLibrary::getReel(), CVelkLibrary::getKelm(), CVelkLibrary::getCrawler(),
                   CVelkLibrary::getCamera()};
}

Runner::Environment Runner::Environment::unit()
{
    // Only the devices are filled in here. The constructor adds a clock if the environment has
    // none, and start() leaves the responder its own sources if none are given.
    Environment environment;
    environment.devices = Devices::fromLibrary();
    return environment;
}

Runner::Runner(CAbstractVideoOverlayControlBackend *controlBackend,
               CVideoOverlayManager *overlayManager, ZemVideoOverlayElementAccessor *accessor,
               QObject *parent)
    : Runner(controlBackend, overlayManager, accessor, Environment::unit(), parent)
{ }

// The order of the body matters: the data manager has to exist and the interface has to be chosen
// before start(), which hands the first to the parsers and the responder and opens the TCP port
// according to the second.
Runner::Runner(CAbstractVideoOverlayControlBackend *controlBackend,
               CVideoOverlayManager *overlayManager, ZemVideoOverlayElementAccessor *accessor,
               Environment environment, QObject *parent)
    : QObject(parent),
      m_controlBackend(controlBackend),
      m_overlayManager(overlayManager),
      m_accessor(accessor),
      m_environment(std::move(environment))
{
    // With a default put in here, onWriteDate and onWriteTime can use the clock without testing
    // for null.
    if (!m_environment.clock)
        m_environment.clock = std::make_shared<ClockService>();
    m_dataManager = new DataManager(this);

    const QString stored = CApplicationSettings::instance()->getCustomSetting(
            interfaceKey, QStringLiteral("Serial"));
    bool known = false;
    // The setting holds the enumerator's name and the match is case-sensitive: "Tcp" selects TCP,
    // while "tcp" is unknown, becomes -1 and leaves the TCP port shut.
    const int value =
            QMetaEnum::fromType<SelectedInterface>().keyToValue(stored.toLatin1(), &known);
    m_interface = known ? SelectedInterface(value) : SelectedInterface(-1);
    if (!known)
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote control interface unknown, nothing served: ") + stored);

    createOverlayManagerConnections();
    initDataManager();
    start();

    connect(&m_clearTimer, &QTimer::timeout, this, &Runner::clearEmptyTexts);
    m_clearTimer.start(ClearEmptyTextsIntervalMs);
}

Runner::~Runner()
{
    // The lambdas on the data manager's signals use this runner, but the data manager is a QObject
    // child and is destroyed only after the runner's own members. Cutting the connections first
    // keeps a late signal from reaching members that are already gone.
    disconnectPelagon();
}

// Runs once, from the constructor. Both transports are built and connected whatever the setting
// says, so a later change of interface needs no new wiring.
void Runner::start()
{
    m_serial = std::make_unique<SerialAdaptor>(QStringLiteral("/dev/ttyUSB1"), nullptr,
                                               m_environment.serialDeviceFolder,
                                               m_environment.serialPollIntervalMs);
    m_commandParser = new CommandParser(this);
    m_responder = new ReadCommandResponder(m_dataManager, this);
    if (m_environment.readSources) {
        // The responder takes ownership, so the environment's pointer is cleared and cannot be
        // handed out or used a second time.
        m_responder->setSources(m_environment.readSources);
        m_environment.readSources = nullptr;
    }
    m_executeParser = new ExecuteCommandParser(m_dataManager, this);
    m_readParser = new ReadCommandParser(m_responder, this);
    m_writeParser = new WriteCommandParser(m_dataManager, this);
    m_tcp = std::make_unique<TcpServer>();
    // Both transports share one check, so a command is refused alike on either, and a code already
    // logged for one counts as logged for the other.
    const MessageCheck check = [this](const CommandMessage &message) {
        return acceptsCommand(message);
    };
    m_serial->setMessageCheck(check);
    m_tcp->setMessageCheck(check);
    // The listening address and the list of allowed peers have to be in place before setListening
    // can open the port.
    applyTcpAccessSettings();
    // A port open while serial is served would let any host on the network reach the server
    // unseen; it opens only when the operator chooses TCP.
    m_tcp->setListening(m_interface == Tcp);

    connect(m_serial.get(), &SerialAdaptor::receivedValidMessage, this,
            [this](const CommandMessage &message) {
                // The interface is tested when a message arrives, not when the connection is made,
                // so a switch by setInterface applies from the next message on.
                if (serves(Serial))
                    m_commandParser->onCommandMessageReceived(message);
            });
    connect(m_tcp.get(), &TcpServer::receivedValidMessage, this,
            [this](const CommandMessage &message) {
                if (serves(Tcp))
                    m_commandParser->onCommandMessageReceived(message);
            });
    connect(m_commandParser, &CommandParser::parsedExecuteCommand, m_executeParser,
            &ExecuteCommandParser::parseCommandMessage);
    connect(m_commandParser, &CommandParser::parsedReadCommand, m_readParser,
            &ReadCommandParser::parseCommandMessage);
    connect(m_commandParser, &CommandParser::parsedWriteCommand, m_writeParser,
            &WriteCommandParser::parseCommandMessage);
    connect(m_responder, &ReadCommandResponder::commandReady, this,
            [this](const CommandMessage &message) {
                // The responder answers within the call that delivered the request, so the
                // interface selected now is still the one the request came in on.
                if (serves(Tcp))
                    m_tcp->writeMessage(message);
                else
                    m_serial->writeMessage(message);
            });
    connect(m_serial.get(), &SerialAdaptor::printableCharReceived, this, [this](char printable) {
        if (serves(Serial))
            onPrintableCharReceived(printable);
    });
    connect(m_tcp.get(), &TcpServer::printableCharReceived, this, [this](char printable) {
        if (serves(Tcp))
            onPrintableCharReceived(printable);
    });

    connectVmx();
    connectWriteCommandParser();
    connectExecuteCommandParser();
}

// An empty refusal text means the message is accepted. Otherwise the log level depends on the
// command code: three refused messages with the same code give one warning and two debug lines,
// and a refused message with another code gets a warning of its own.
bool Runner::acceptsCommand(const CommandMessage &message)
{
    const QString refusal = WriteCommandParser::refusal(message);
    if (refusal.isEmpty())
        return true;
    // A peer that repeats it does not fill the log.
    const bool first = !m_refusalsLogged.contains(message.cmdId);
    m_refusalsLogged.insert(message.cmdId);
    remoteLog(first ? CLogger::Warning : CLogger::Debug, refusal);
    return false;
}

void Runner::applyTcpAccessSettings()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString address = settings->getCustomSetting(listenAddressKey, QString()).trimmed();
    // A blank setting leaves the TCP server's own listening address untouched.
    if (!address.isEmpty()) {
        const QHostAddress parsed(address);
        if (parsed.isNull()) {
            // A wrong address must not widen access to every address.
            remoteLog(CLogger::Error,
                      QStringLiteral("Remote control listening address invalid, listening on "
                                     "loopback only: ")
                              + address);
            m_tcp->setListenAddress(QHostAddress(QHostAddress::LocalHost));
        } else {
            m_tcp->setListenAddress(parsed);
        }
    }

    const QString allowedText = settings->getCustomSetting(allowedControllersKey, QString());
    // Commas, semicolons and white space separate entries in any mixture, and empty parts are
    // dropped: "a, b;;c" gives three entries. One that is no valid address is logged and skipped,
    // the others still count.
    const QStringList entries =
            allowedText.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    QList<QHostAddress> allowed;
    for (const QString &entry : entries) {
        const QHostAddress peer(entry);
        if (peer.isNull())
            remoteLog(CLogger::Error,
                      QStringLiteral("Remote controller address invalid, ignored: ") + entry);
        else
            allowed.append(peer);
    }
    // A list of nothing but typing errors still means "not everyone".
    if (!entries.isEmpty() && allowed.isEmpty())
        allowed.append(QHostAddress(QHostAddress::Broadcast));
    // The list is empty here only if the setting had no entries at all. If each entry was invalid,
    // it holds the broadcast address, which no TCP peer can connect from, so the list is not empty
    // and yet matches nobody.
    m_tcp->setAllowedPeers(allowed);
}

void Runner::setBaudrate(int baudrate)
{
    m_serial->setBaudrate(baudrate);
}

int Runner::baudrate() const
{
    return m_serial->baudrate();
}

QStringList Runner::getPortNames()
{
    return m_serial->getPortNames();
}

void Runner::setZemTcpPort(int port)
{
    if (!m_tcp)
        return;
    // As a 16-bit value 70000 would become port 4464: not the port the operator asked for.
    if (port < 0 || port > 65535) {
        // Both ends of the range are accepted: 0 and 65535 are passed on, while -1 and 65536 are
        // logged and the port stays as it was.
        remoteLog(CLogger::Error,
                  QStringLiteral("Remote control TCP port out of range: ") + QString::number(port));
        return;
    }
    m_tcp->setListeningPort(port);
}

int Runner::zemTcpPort() const
{
    // -1 lies outside the range setZemTcpPort accepts, so it cannot be mistaken for a port.
    return m_tcp ? m_tcp->listeningPort() : -1;
}

bool Runner::zemTcpListening() const
{
    return m_tcp && m_tcp->isListening();
}

void Runner::setInterface(SelectedInterface interface)
{
    // Choosing the current interface again writes no setting, leaves the port alone and emits
    // nothing.
    if (interface == m_interface)
        return;
    const char *key = QMetaEnum::fromType<SelectedInterface>().valueToKey(interface);
    // The name is stored rather than the number, because the constructor looks the interface up by
    // name at the next start.
    CApplicationSettings::instance()->setCustomSetting(interfaceKey, key ? text(key) : QString());
    // The member changes before the port is switched and the signal goes out, so a slot on
    // interfaceChanged already finds the new interface in force.
    m_interface = interface;
    if (m_tcp)
        m_tcp->setListening(interface == Tcp);
    emit interfaceChanged(interface);
}

// Write and execute commands

void Runner::connectWriteCommandParser()
{
    connect(m_writeParser, &WriteCommandParser::writeDateValue, this, &Runner::onWriteDate);
    connect(m_writeParser, &WriteCommandParser::writeTimeValue, this, &Runner::onWriteTime);
    connect(m_writeParser, &WriteCommandParser::writeLine, this, &Runner::onWriteLine);
    connect(m_writeParser, &WriteCommandParser::writeTextOnCursorPosition, this,
            &Runner::onWriteTextOnCursorPosition);
    connect(m_writeParser, &WriteCommandParser::setDistanceCounterSection, this,
            &Runner::setDistanceCounterSection);
    connect(m_writeParser, &WriteCommandParser::setDistanceCounterTotal, this,
            &Runner::setDistanceCounterTotal);
    connect(m_writeParser, &WriteCommandParser::setDistanceCounterSat, this,
            &Runner::setDistanceCounterSat);
    connect(m_writeParser, &WriteCommandParser::writeVideoCounter, this,
            &Runner::writeVideoCounter);
    connect(m_writeParser, &WriteCommandParser::writeMeasurement3DPosition, this,
            &Runner::writeMeasurement3DPosition);
    connect(m_writeParser, &WriteCommandParser::writeMeasurement3DOrientation, this,
            &Runner::writeMeasurement3DOrientation);
}

void Runner::connectExecuteCommandParser()
{
    connect(m_executeParser, &ExecuteCommandParser::executeScreenOverlayOn, this, [this]() {
        // Without a control backend the command has no effect; the parser is connected all the
        // same.
        if (m_controlBackend)
            m_controlBackend->setVideoOverlayEnabled(true);
    });
    connect(m_executeParser, &ExecuteCommandParser::executeScreenOverlayOff, this, [this]() {
        if (m_controlBackend)
            m_controlBackend->setVideoOverlayEnabled(false);
    });
    connect(m_executeParser, &ExecuteCommandParser::executeScreenOverlayClearEdit, this,
            &Runner::clearCustomElements);
    connect(m_executeParser, &ExecuteCommandParser::execute3dMeasurementMainPipeActivate, this,
            &Runner::execute3dMeasurementMainPipeActivate);
    connect(m_executeParser, &ExecuteCommandParser::execute3dMeasurementLateralActivate, this,
            &Runner::execute3dMeasurementLateralActivate);
    connect(m_executeParser, &ExecuteCommandParser::execute3dMeasurementDeactivate, this,
            &Runner::execute3dMeasurementDeactivate);
}

void Runner::onWriteDate(const QDate &date)
{
    // The clock command would run with an empty value; an impossible date never gets that far.
    if (!date.isValid()) {
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller sent an invalid date; clock left alone"));
        return;
    }
    // The clock takes date and time together here, so the running time of day is kept: a date
    // received at 14:07 is set as that date at 14:07.
    m_environment.clock->setDateTime(QDateTime(date, QTime::currentTime()));
}

void Runner::onWriteTime(const QTime &time)
{
    if (!time.isValid()) {
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller sent an invalid time; clock left alone"));
        return;
    }
    m_environment.clock->setTime(time);
}

void Runner::onWriteLine(int line, const QString &lineText)
{
    // The line number is used as the overlay row and the text starts in column 0, white on blue.
    // The controller's current line colours are not used here, unlike for text written at the
    // cursor.
    placeText(QPoint(0, line), ColorPair(QColor(255, 255, 255), QColor(0, 0, 255)), lineText,
              CVideoOverlayElement::SystemText);
}

void Runner::onWriteTextOnCursorPosition(const QString &cursorText)
{
    // Text for a cell that already holds a controller text replaces that text; the element keeps
    // its colours and type. Only a free cell gets a new element.
    if (CVideoOverlayText *element = customElementAtCursor()) {
        element->setText(boundedText(cursorText));
        return;
    }
    placeText(m_dataManager->cursorPosition(), m_dataManager->lineColorPair(),
              QString(cursorText).remove(QChar(0)), CVideoOverlayElement::SystemText);
}

// Collects typed characters in one element, which stays in the cell where typing began. On a free
// cell "A" and then "B" give one element reading "AB". If the cursor moves away and comes back, a
// following "C" replaces "AB", because the move has ended the run.
void Runner::onPrintableCharReceived(char printableChar)
{
    const QChar character = QChar::fromLatin1(printableChar);
    // Several elements can share a cell, and customElementAtCursor returns the oldest of them.
    // Preferring the element of the current run keeps the next character from landing in another
    // one.
    CVideoOverlayText *element = m_typing && m_typedElement && isAtCursor(m_typedElement)
                                         ? m_typedElement.data()
                                         : customElementAtCursor();
    if (!element) {
        // placeText returns null without an overlay manager. The typed element is then null as
        // well, and the next character comes through here again.
        m_typedElement = placeText(m_dataManager->cursorPosition(), m_dataManager->lineColorPair(),
                                   QString(character), CVideoOverlayElement::InspText);
        m_typing = true;
        return;
    }
    m_typedElement = element;
    // A run that starts on an existing element overwrites its text; only the characters after the
    // first are appended.
    if (!m_typing) {
        element->setText(QString(character));
        m_typing = true;
        return;
    }
    QString typed = element->text();
    // At the limit further characters are dropped and the text stays as it is, so a controller
    // that keeps typing cannot make it grow without end.
    if (typed.size() >= MaxTextLength) {
        noteTextBound();
        return;
    }
    typed.append(character);
    element->setText(typed);
}

// A controller's text as the overlay can show it: cut at MaxTextLength.
QString Runner::boundedText(const QString &text)
{
    // Text of exactly MaxTextLength characters passes unchanged and logs nothing; one character
    // more is cut off and noted.
    if (text.size() <= MaxTextLength)
        return text;
    noteTextBound();
    return text.left(MaxTextLength);
}

void Runner::noteTextBound()
{
    // Warned once until clearCustomElements resets the flag, since typing past the limit would
    // otherwise log a line for each character.
    if (!m_textBoundLogged)
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller text longer than %1 characters, cut")
                          .arg(MaxTextLength));
    m_textBoundLogged = true;
}

bool Runner::isAtCursor(const CVideoOverlayText *element) const
{
    const QPoint cursor = m_dataManager->cursorPosition();
    // In the cursor point x is the column and y the row, the same order placeText uses.
    return element->column() == cursor.x() && element->row() == cursor.y();
}

CVideoOverlayText *Runner::customElementAtCursor() const
{
    for (const QPointer<CVideoOverlayText> &element : m_customElements) {
        // An entry turns null when its element is deleted elsewhere, so it is tested before use.
        // The list is in order of placement, so the oldest match wins.
        if (element && isAtCursor(element))
            return element;
    }
    return nullptr;
}

// Creates a new element on each call, even if the cell is taken, and returns null without an
// overlay manager. The manager holds the element; the list here only tracks it, so that it can be
// found at the cursor, counted and cleared.
CVideoOverlayText *Runner::placeText(const QPoint &position, const ColorPair &colors,
                                     const QString &elementText, CVideoOverlayElement::Type type)
{
    if (!m_overlayManager)
        return nullptr;
    // Entries of deleted elements go first, so that they neither count towards the limit nor stand
    // in the place of the oldest element.
    m_customElements.removeAll(nullptr);
    if (m_customElements.size() >= MaxCustomElements) {
        if (!m_elementCapLogged)
            remoteLog(CLogger::Warning,
                      QStringLiteral("Remote controller placed more than %1 texts; the oldest "
                                     "ones are removed")
                              .arg(MaxCustomElements));
        m_elementCapLogged = true;
        // A copy and not a reference, because the delete call can remove this very entry from the
        // list through onBeforeRemoveElement. If the element is destroyed without that signal, the
        // copy and the entry both turn null, still compare equal, and the entry is removed below.
        const QPointer<CVideoOverlayText> oldest = m_customElements.first();
        m_overlayManager->deleteElementFromModel(oldest);
        // An element the manager no longer held is not removed through its signal.
        if (!m_customElements.isEmpty() && m_customElements.first() == oldest)
            m_customElements.removeFirst();
    }
    CVideoOverlayText *element = m_overlayManager->createText();
    element->setRow(position.y());
    element->setColumn(position.x());
    element->setVisible(true);
    element->setTextColor(colors.first);
    element->setBackgroundColor(colors.second);
    element->setEnabled(true);
    element->setText(boundedText(elementText));
    element->setType(type);
    // The size is measured from the element's own font and its text after cutting, so this has to
    // follow setText. Typed texts, which are InspText, get no size here.
    if (type == CVideoOverlayElement::SystemText) {
        const QFontMetrics metrics(element->font());
        element->setHeight(metrics.height());
        element->setWidth(metrics.horizontalAdvance(element->text()));
    }
    // One element at most was removed above and one is added, so the list does not grow beyond
    // MaxCustomElements.
    m_customElements.append(element);
    return element;
}

QVector<CVideoOverlayText *> Runner::customElements() const
{
    // Deleted elements are left out, so the result holds no null pointers and can be shorter than
    // the list.
    QVector<CVideoOverlayText *> elements;
    for (const QPointer<CVideoOverlayText> &element : m_customElements) {
        if (element)
            elements.append(element);
    }
    return elements;
}

// Overlay element wiring

void Runner::createOverlayManagerConnections()
{
    if (!m_overlayManager)
        return;
    connect(m_overlayManager, &CVideoOverlayManager::profileLoaded, this, [this]() {
        // Without a current profile there is nothing to bind, and the data manager keeps its
        // values.
        if (!m_overlayManager->currentProfile())
            return;
        // The defaults come first, because connectPelagon then takes positions, colours and the
        // temperature unit from the elements. In the other order a profile set to °F would be put
        // back to format 0.
        initDataManager();
        connectPelagon();
    });
    // Cut before the elements go, so that a controller write in between is not passed on to
    // elements that are being removed.
    connect(m_overlayManager, &CVideoOverlayManager::beforeRemoveElements, this,
            &Runner::disconnectPelagon);
    connect(m_overlayManager, &CVideoOverlayManager::beforeRemoveElement, this,
            &Runner::onBeforeRemoveElement);
}

// Drops the element from the list while it still exists. The delete calls in placeText,
// clearCustomElements and clearEmptyTexts can lead here, so the list may change while they are
// running.
void Runner::onBeforeRemoveElement(CVideoOverlayElement *element)
{
    auto *textElement = qobject_cast<CVideoOverlayText *>(element);
    if (!textElement)
        return;
    for (int i = 0; i < m_customElements.size(); ++i) {
        if (m_customElements.at(i) == textElement) {
            // An element is appended once, when it is created, so the search can end at the first
            // match. Returning at once also avoids going on with an index that the removal has
            // shifted.
            m_customElements.removeAt(i);
            return;
        }
    }
}

// Puts the formats, the video counter and the codec back to their starting values, once at
// construction and again for each loaded profile, so that settings a controller made under the
// previous profile do not carry over.
void Runner::initDataManager()
{
    DataManager *data = m_dataManager;
    data->setMeterCounter1Format(0);
    data->setMeterCounter2Format(0);
    data->setMeterCounter3Format(0);
    data->setDateFormat(0);
    data->setTimeFormat(0);
    data->setVideoCounterHours(10);
    data->setVideoCounterMinutes(20);
    data->setVideoCounterSeconds(30);
    data->setVideoCounterFrames(40);
    data->setVideoCounterFormat(0);
    data->setCrawlerTemperatureFormat(0);
    data->setCrawlerPressureFormat(0);
    data->setCrawlerRollFormat(0);
    data->setTiltFormat(1);
    data->setExtTemperatureFormat(0);
    data->setCameraTemperatureFormat(0);
    data->setPressureFormat(0);
    data->setInclinationFormat(0);
    data->setPanPositionFormat(0);
    data->setCableSpeedFormat(1);
    data->setTextCodec(DataManager::Latin9);
    data->setSoftwareID(QStringLiteral("Velk RT850 ZEM-interface: V%1 - 20180828 - 12:00")
                                .arg(QCoreApplication::applicationVersion()));
    // Moving the cursor ends the typing run. The connection is made here because disconnectPelagon
    // removes it with the others. Being direct, it clears the flag before the move returns, so a
    // character that follows at once already starts a new run. A second copy of it would only
    // clear the flag twice.
    connect(
            data, &DataManager::cursorPositionChanged, data, [this]() { m_typing = false; },
            Qt::DirectConnection);
}

// Ties one overlay element to one item in both directions: the element's present state goes into
// the data manager, and later changes by the controller go back out under the item's key.
void Runner::connectPositionedItem(CVideoOverlayText *element, DataManager::Item item)
{
    DataManager *data = m_dataManager;
    // Copied before the connections below are made, so that the element's own state is not sent
    // straight back to it.
    data->setItemPosition(item, QPoint(element->column(), element->row()));
    data->setItemVisible(item, element->enabled());
    data->setItemColors(item, ColorPair(element->textColor(), element->backgroundColor()));

    const DataManager::ItemSignals &changes = DataManager::itemSignals(item);
    // Colours and position are passed as non-const references, which Qt cannot put into a queued
    // call, so the connection has to be direct. With the data manager as both sender and context,
    // disconnectPelagon reaches it.
    connect(
            data, changes.colors, data,
            [this](const QString &key, ColorPair &colors) { setOsdElementColors(key, colors); },
            Qt::DirectConnection);
    connect(
            data, changes.position, data,
            [this](const QString &key, QPoint &position) { setOsdElementPosition(key, position); },
            Qt::DirectConnection);
    connect(
            data, changes.visible, data,
            [this](const QString &key, bool visible) { setOsdElementVisibility(key, visible); },
            Qt::DirectConnection);
}

void Runner::connectTotalDistanceCounter(CVideoOverlayText *element)
{
    // The protocol numbers the meter counters in its own order: the total is counter 3, the
    // section counter 1 and the SAT counter 2. Swapping two of them would show one distance under
    // another's position and colours.
    connectPositionedItem(element, DataManager::MeterCounter3);
}

void Runner::connectSectionDistanceCounter(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::MeterCounter1);
}

void Runner::connectSATDistanceCounter(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::MeterCounter2);
}

void Runner::connectCableSpeed(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::CableSpeed);
}

void Runner::connectDate(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::Date);
}

void Runner::connectTime(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::Time);
}

void Runner::connectVideoTimeCounter(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::VideoCounter);
}

void Runner::connectCameraTilt(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::Tilt);
}

void Runner::connectCameraTemperature(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::CameraTemperature);
}

void Runner::connectCameraPan(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::Pan);
}

void Runner::connectCameraPressure(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::Pressure);
}

void Runner::connectCrawlerPitch(CVideoOverlayText *element)
{
    // The crawler's pitch goes by the name Inclination in the data manager; connectVmxCrawler
    // fills the same item from the pitch signal.
    connectPositionedItem(element, DataManager::Inclination);
}

void Runner::connectCrawlerRoll(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::CrawlerRoll);
}

void Runner::connectCrawlerTemperature(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::CrawlerTemperature);
}

void Runner::connectCrawlerPressure(CVideoOverlayText *element)
{
    connectPositionedItem(element, DataManager::CrawlerPressure);
}

// Does the work of connectPositionedItem and adds the unit, which the controller can change as
// well. The value itself comes from the KELM device.
void Runner::connectObjectTemperature(CVideoOverlayText *element)
{
    DataManager *data = m_dataManager;
    const DataManager::Item item = DataManager::ExtTemperature;
    data->setItemPosition(item, QPoint(element->column(), element->row()));
    data->setItemVisible(item, element->enabled());
    data->setItemColors(item, ColorPair(element->textColor(), element->backgroundColor()));
    // Only the exact text "°F" gives format 1; any other unit, an empty one included, counts as
    // °C. setOsdElementUnit maps the format back the same way.
    data->setExtTemperatureFormat(element->unit() == QStringLiteral("°F") ? 1 : 0);

    const DataManager::ItemSignals &changes = DataManager::itemSignals(item);
    connect(
            data, changes.colors, data,
            [this](const QString &key, ColorPair &colors) { setOsdElementColors(key, colors); },
            Qt::DirectConnection);
    connect(
            data, changes.position, data,
            [this](const QString &key, QPoint &position) { setOsdElementPosition(key, position); },
            Qt::DirectConnection);
    connect(
            data, changes.visible, data,
            [this](const QString &key, bool visible) { setOsdElementVisibility(key, visible); },
            Qt::DirectConnection);
    connect(
            data, &DataManager::extTemperatureFormatChanged, data,
            [this](const QString &key, int format) { setOsdElementUnit(key, format); },
            Qt::DirectConnection);
}

void Runner::connectStaticText(CVideoOverlayText *element)
{
    bool ok = false;
    const int id = paramText(element->getParamObject(), ElementParam::NAME_STATIC_ID).toInt(&ok);
    if (!ok || id < 1 || id > 4)
        return;
    connectStatusLine(element, id - 1);
}

void Runner::connectStaticText1(CVideoOverlayText *element)
{
    connectStatusLine(element, 0);
}

void Runner::connectStaticText2(CVideoOverlayText *element)
{
    connectStatusLine(element, 1);
}

void Runner::connectStaticText3(CVideoOverlayText *element)
{
    connectStatusLine(element, 2);
}

void Runner::connectStaticText4(CVideoOverlayText *element)
{
    connectStatusLine(element, 3);
}

// The line has to be 0 to 3, since it indexes the table below without a check; the callers here
// keep to that.
void Runner::connectStatusLine(CVideoOverlayText *element, int line)
{
    // Each status line has its own set of signals in the data manager. The table picks them by
    // index, so one body serves all four lines, and its order has to follow the line numbers.
    struct StatusSignals
    {
        void (DataManager::*visible)(const QString &, bool);
        void (DataManager::*text)(const QString &, const QString &);
        void (DataManager::*colors)(const QString &, ColorPair &);
    };
    static const StatusSignals statusSignals[4] = {
            {&DataManager::statusLine1VisibleChanged, &DataManager::statusLine1TextChanged,
             &DataManager::statusLine1ColorPairChanged},
            {&DataManager::statusLine2VisibleChanged, &DataManager::statusLine2TextChanged,
             &DataManager::statusLine2ColorPairChanged},
            {&DataManager::statusLine3VisibleChanged, &DataManager::statusLine3TextChanged,
             &DataManager::statusLine3ColorPairChanged},
            {&DataManager::statusLine4VisibleChanged, &DataManager::statusLine4TextChanged,
             &DataManager::statusLine4ColorPairChanged},
    };
    DataManager *data = m_dataManager;
    // Text, visibility and colours are taken over before connecting, so the element is not
    // rewritten with what it already shows. A status line has no position signal, so the
    // controller cannot move it.
    data->setStatusText(line, element->text());
    data->setStatusVisible(line, element->enabled());
    data->setStatusColors(line, ColorPair(element->textColor(), element->backgroundColor()));

    const StatusSignals &changes = statusSignals[line];
    connect(
            data, changes.visible, data,
            [this](const QString &key, bool visible) { setOsdElementVisibility(key, visible); },
            Qt::DirectConnection);
    connect(
            data, changes.text, data,
            [this](const QString &key, const QString &lineText) {
                setOsdElementText(key, lineText);
            },
            Qt::DirectConnection);
    connect(
            data, changes.colors, data,
            [this](const QString &key, ColorPair &colors) { setOsdElementColors(key, colors); },
            Qt::DirectConnection);
}

// Cleans the lines before they are shown: " Pipe 7 ", an empty line and "wet" become "Pipe 7" and
// "wet", joined by a line break. If nothing is left, the overlay gets an empty text with the
// duration.
void Runner::connectFreeText()
{
    connect(
            m_dataManager, &DataManager::lineTextChanged, m_dataManager,
            [this](const QString &key, QStringList &lines, int duration) {
                QStringList kept;
                for (const QString &line : qAsConst(lines)) {
                    const QString trimmed = line.trimmed();
                    if (!trimmed.isEmpty())
                        kept.append(trimmed);
                }
                // The list is a reference to the sender's own, so the code that emitted the signal
                // sees the cleaned lines afterwards. This works only because the connection is
                // direct.
                lines = kept;
                setOsdFreeText(key, duration, kept.join(QLatin1Char('\n')));
            },
            Qt::DirectConnection);
}

void Runner::setOsdElementPosition(const QString &key, QPoint position)
{
    m_accessor->setElementPosition(key, position);
}

void Runner::setOsdElementVisibility(const QString &key, bool visible)
{
    m_accessor->setElementVisibility(key, visible);
}

void Runner::setOsdElementColors(const QString &key, ColorPair &colors)
{
    // In a ColorPair the first colour is the text and the second the background, as in placeText.
    m_accessor->setElementTextColor(key, colors.first);
    m_accessor->setElementBackgroundColor(key, colors.second);
}

void Runner::setOsdElementText(const QString &key, const QString &elementText)
{
    m_accessor->setElementText(key, elementText);
}

void Runner::setOsdElementUnit(const QString &key, int format)
{
    // Format 1 is °F and any other number falls back to °C, so an unexpected format still shows a
    // unit.
    m_accessor->setElementUnit(key, format == 1 ? QStringLiteral("°F") : QStringLiteral("°C"));
}

void Runner::setOsdFreeText(const QString &key, int duration, const QString &freeText)
{
    m_accessor->setElementFreeTextEnabled(key, duration, freeText);
}

void Runner::clearCustomElements()
{
    if (!m_overlayManager)
        return;
    // The loop runs over a copy, because each delete can remove an entry from m_customElements
    // through onBeforeRemoveElement and would upset a loop over the list itself.
    const auto elements = m_customElements;
    for (const QPointer<CVideoOverlayText> &element : elements) {
        if (element)
            m_overlayManager->deleteElementFromModel(element);
    }
    m_customElements.removeAll(nullptr);
    // After a clear the limits may be reached afresh, so the next breach of either is logged as a
    // warning again.
    m_elementCapLogged = false;
    m_textBoundLogged = false;
}

// Runs on the timer and removes controller texts that hold nothing but white space, which would
// otherwise stay unseen and count towards MaxCustomElements. The log flags are left alone, unlike
// in clearCustomElements.
void Runner::clearEmptyTexts()
{
    if (!m_overlayManager)
        return;
    // A copy again, since deleting changes the list.
    const auto elements = m_customElements;
    for (const QPointer<CVideoOverlayText> &element : elements) {
        if (element && element->text().trimmed().isEmpty())
            m_overlayManager->deleteElementFromModel(element);
    }
    m_customElements.removeAll(nullptr);
}

// Device wiring and element dispatch

void Runner::connectVmx()
{
    connectVmxReel();
    connectVmxKELM();
    connectVmxCrawler();
    connectVmxCamera();
}

void Runner::connectVmxReel()
{
    using Velk::Library::IVelkReel;
    IVelkReel *reel = m_environment.devices.reel;
    if (!reel)
        return;
    // Direct as the devices deliver, but cut with the data manager: a device that outlives the
    // server must not call into it.
    connect(
            reel, &IVelkReel::calculatedReelSpeedChanged, m_dataManager,
            [this](float speed) { m_dataManager->setCableSpeedValue(speed); },
            Qt::DirectConnection);
}

void Runner::connectVmxKELM()
{
    using Velk::Library::IVelkKelm;
    IVelkKelm *kelm = m_environment.devices.kelm;
    if (!kelm)
        return;
    // The KELM temperature fills the ExtTemperature item, the one connectObjectTemperature ties to
    // the overlay.
    connect(
            kelm, &IVelkKelm::kelmTemperatureChanged, m_dataManager,
            [this](float temperature) { m_dataManager->setExtTemperatureValue(temperature); },
            Qt::DirectConnection);
}

void Runner::connectVmxCrawler()
{
    using Velk::Library::IVelkCrawler;
    IVelkCrawler *crawler = m_environment.devices.crawler;
    if (!crawler)
        return;
    connect(
            crawler, &IVelkCrawler::crawlerTemperatureChanged, m_dataManager,
            [this](int temperature) { m_dataManager->setCrawlerTemperature(float(temperature)); },
            Qt::DirectConnection);
    connect(
            crawler, &IVelkCrawler::crawlerPressureChanged, m_dataManager,
            [this](int pressure) { m_dataManager->setCrawlerPressure(float(pressure)); },
            Qt::DirectConnection);
    connect(
            crawler, &IVelkCrawler::crawlerRollChanged, m_dataManager,
            [this](float roll) { m_dataManager->setCrawlerRollValue(roll); }, Qt::DirectConnection);
    // The signal's own argument is ignored and the pitch is read back from the crawler. The
    // captured pointer is valid there, as the lambda runs directly while the crawler is emitting.
    connect(
            crawler, &IVelkCrawler::crawlerPitchChanged, m_dataManager,
            [this, crawler]() { m_dataManager->setInclinationValue(crawler->getCrawlerPitch()); },
            Qt::DirectConnection);
}

void Runner::connectVmxCamera()
{
    using Velk::Library::IVelkCamera;
    IVelkCamera *camera = m_environment.devices.camera;
    if (!camera)
        return;
    // The camera connections leave the type to Qt: if the camera signals from another thread, the
    // call is queued and the data manager is updated in the receiver's thread. The reel, KELM and
    // crawler values are set directly in the emitting thread instead.
    connect(camera, &IVelkCamera::panPositionChanged, this,
            [this](short position) { m_dataManager->setPanPositionValue(float(position)); });
    connect(camera, &IVelkCamera::tiltPositionChanged, this,
            [this](short position) { m_dataManager->setTiltValue(float(position)); });
    connect(camera, &IVelkCamera::cameraTemperatureChanged, m_dataManager, [this](int temperature) {
        m_dataManager->setCameraTemperatureValue(float(temperature));
    });
    connect(camera, &IVelkCamera::cameraPressureChanged, m_dataManager,
            [this](int pressure) { m_dataManager->setPressureValue(float(pressure)); });
}

// Binds the text elements of the loaded profile to the data manager. It adds connections without
// looking for earlier ones, so disconnectPelagon has to run between two calls; otherwise a change
// would be passed to the overlay twice.
void Runner::connectPelagon()
{
    if (!m_overlayManager)
        return;
    using Connect = void (Runner::*)(CVideoOverlayText *);
    // Maps the column name an element is bound to onto the method that connects it. A new kind of
    // bound element needs a row here and a method of the same signature.
    struct Dispatch
    {
        const char *key;
        Connect connectElement;
    };
    static const Dispatch dispatch[] = {
            {ElementParam::NAME_TOTAL_DISTANCE_COUNTER, &Runner::connectTotalDistanceCounter},
            {ElementParam::NAME_SECTION_DISTANCE_COUNTER, &Runner::connectSectionDistanceCounter},
            {ElementParam::NAME_SAT_DISTANCE_COUNTER, &Runner::connectSATDistanceCounter},
            {ElementParam::NAME_SPEED, &Runner::connectCableSpeed},
            {ElementParam::NAME_DATE, &Runner::connectDate},
            {ElementParam::NAME_TIME, &Runner::connectTime},
            {ElementParam::NAME_VIDEO_TIME_COUNTER, &Runner::connectVideoTimeCounter},
            {ElementParam::NAME_CAMERA_TILT, &Runner::connectCameraTilt},
            {ElementParam::NAME_CAMERA_TEMPERATURE, &Runner::connectCameraTemperature},
            {ElementParam::NAME_CAMERA_PAN, &Runner::connectCameraPan},
            {ElementParam::NAME_CAMERA_PRESSURE, &Runner::connectCameraPressure},
            {ElementParam::NAME_CRAWLER_PITCH, &Runner::connectCrawlerPitch},
            {ElementParam::NAME_CRAWLER_ROLL, &Runner::connectCrawlerRoll},
            {ElementParam::NAME_CRAWLER_TEMPERATURE, &Runner::connectCrawlerTemperature},
            {ElementParam::NAME_CRAWLER_PRESSURE, &Runner::connectCrawlerPressure},
            {ElementParam::NAME_OBJECT_TEMPERATURE, &Runner::connectObjectTemperature},
    };

    // Held for the whole walk, so that code taking the same mutex cannot change the elements while
    // they are being read and connected.
    QMutexLocker locker(m_overlayManager->mutex());
    const QList<CVideoOverlayElement *> elements = *m_overlayManager->getElementList();
    for (CVideoOverlayElement *element : elements) {
        // Elements that are no texts, for which the cast gives null, take no part in the remote
        // control.
        auto *textElement = qobject_cast<CVideoOverlayText *>(element);
        if (!textElement)
            continue;
        const ElementParam param = textElement->getParamObject();
        const QString bound = paramText(param, ElementParam::NAME_COLUMNBOUND);
        bool handled = false;
        for (const Dispatch &entry : dispatch) {
            // An element without a bound column has an empty name here and matches no row. One
            // bound to a name that is not in the table also falls through to the tests below.
            if (!bound.isEmpty() && bound == text(entry.key)) {
                (this->*entry.connectElement)(textElement);
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        // Free text is recognised by its caption and is tested first, so an element with that
        // caption and a static id is treated as free text only.
        if (textElement->caption() == text(ElementParam::NAME_OSD_FREE_TEXT_BOX))
            connectFreeText();
        else if (param.contains(text(ElementParam::NAME_STATIC_ID)))
            connectStaticText(textElement);
    }
}

// Removes each connection that starts at the data manager, whoever made it. A new connection to
// one of its signals therefore has to be made in initDataManager or connectPelagon, or it is gone
// after the first change of profile. Connections that end at the data manager, such as those from
// the devices, stay.
void Runner::disconnectPelagon()
{
    if (m_dataManager)
        QObject::disconnect(m_dataManager, nullptr, nullptr, nullptr);
}

} // namespace Velk::Pelagon
