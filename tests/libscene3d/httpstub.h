/*
 * Answers HTTP requests inside the test process through Qt's event loop, so a test that blocks the
 * loop gets no reply. accept() ties a socket's incoming data to read(), which gathers bytes until
 * the request header is whole, logs the path and picks the reply by the path's form; respond()
 * writes it and closes the connection. start() must succeed before url() gives a usable address.
 * The place and the error status are read when a request is answered, so a change affects later
 * replies only.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for the map's tile and geocoding requests: one PNG for any
// tile, search and reverse answers in the JSON form of the osm plugin, or an error status for
// everything; it records the path of every request.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class HttpStub : public QObject
{
    Q_OBJECT

public:
    explicit HttpStub(QObject *parent = nullptr) : QObject(parent)
    {
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(tileColor());
        QBuffer buffer(&m_tile);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "PNG");
        connect(&m_server, &QTcpServer::newConnection, this, &HttpStub::accept);
    }

    static QColor tileColor() { return QColor(200, 40, 160); }

    // Port 0 lets the system pick a free port, so test programs running side by side do not clash;
    // url() reads the chosen one back.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QStringList requests() const { return m_requests; }
    void clear() { m_requests.clear(); }
    // An HTTP status other than 200 answers every request with it.
    void setErrorStatus(int status) { m_errorStatus = status; }
    void setPlace(double latitude, double longitude)
    {
        m_latitude = latitude;
        m_longitude = longitude;
    }

private slots:
    void accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied until it
        // returns null.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

private:
    void read(QTcpSocket *socket)
    {
        // TCP may split a request over several reads; the bytes wait here per socket until the
        // empty line that ends the header arrives.
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /5/16/10.png HTTP/1.1" splits at its spaces into three parts, and part 1 is the
        // path with any query.
        const QList<QByteArray> line = pending.left(pending.indexOf("\r\n")).split(' ');
        pending.remove(0, end + 4);
        const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        // Logged before the status check, so requests() also lists those answered with an error.
        m_requests << path;
        if (m_errorStatus != 200) {
            respond(socket, m_errorStatus, "text/plain", "error");
            return;
        }
        if (path.endsWith(QLatin1String(".png")))
            respond(socket, 200, "image/png", m_tile);
        else if (path.startsWith(QLatin1String("/search")))
            respond(socket, 200, "application/json", "[" + place() + "]");
        else if (path.startsWith(QLatin1String("/reverse")))
            respond(socket, 200, "application/json", place());
        else
            respond(socket, 404, "text/plain", "not found");
    }

    QByteArray place() const
    {
        // Seven fixed decimals, sent as JSON strings: 48.2 becomes 48.2000000, and the box below
        // then runs from 48.1990000 to 48.2010000, latitudes before longitudes.
        const QByteArray lat = QByteArray::number(m_latitude, 'f', 7);
        const QByteArray lon = QByteArray::number(m_longitude, 'f', 7);
        return "{\"place_id\":1,\"lat\":\"" + lat + "\",\"lon\":\"" + lon
               + "\",\"display_name\":\"12, Lindenweg, Mitte, Musterstadt, Deutschland\","
                 "\"boundingbox\":[\""
               + QByteArray::number(m_latitude - 0.001, 'f', 7) + "\",\""
               + QByteArray::number(m_latitude + 0.001, 'f', 7) + "\",\""
               + QByteArray::number(m_longitude - 0.001, 'f', 7) + "\",\""
               + QByteArray::number(m_longitude + 0.001, 'f', 7)
               + "\"],\"address\":{\"house_number\":\"12\",\"road\":\"Lindenweg\","
                 "\"city\":\"Musterstadt\",\"postcode\":\"12345\",\"country\":\"Deutschland\","
                 "\"country_code\":\"de\"}}";
    }

    static void respond(QTcpSocket *socket, int status, const QByteArray &type,
                        const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type
                      + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the buffered bytes are written, so the body is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_tile;
    QStringList m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_errorStatus = 200;
    double m_latitude = 48.2;
    double m_longitude = 11.6;
};
