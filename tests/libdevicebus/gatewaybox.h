#pragma once

#include "nodesimulator.h"
#include "pseudoterminal.h"

#include <QSocketNotifier>
#include <QStringList>

#include <memory>

// A simulated serial CAN gateway box on the master side of a pseudo-terminal: answers "VER"
// with its identification, starts routing on "STARTCANRT" and from then on carries frames
// between the "CAC" lines and the node simulator. Its line parser and formatter are its own.
class GatewayBox
{
public:
    GatewayBox(PseudoTerminal &pty, NodeSimulator &sim, QByteArray identification = "KRV1 V1.2.3")
        : m_pty(pty), m_sim(sim), m_identification(identification)
    {
        m_notifier.reset(new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read));
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { read(); });
        sim.transmit = [this](const RawFrame &f) {
            if (routing)
                writeLine(format(f));
        };
    }
    ~GatewayBox() { m_sim.transmit = nullptr; }

    QStringList lines; // every line received, without its line end
    bool routing = false;

    void writeLine(const QByteArray &line) { m_pty.write(line + "\r\n"); }

    static QByteArray format(const RawFrame &f)
    {
        QByteArray line =
                "CAC " + QByteArray::number(f.id) + ";" + QByteArray::number(f.data.size());
        for (char c : f.data)
            line += ";" + QByteArray::number(uchar(c));
        return line;
    }

private:
    void read()
    {
        char buffer[4096];
        const ssize_t n = ::read(m_pty.masterFd(), buffer, sizeof(buffer));
        if (n <= 0)
            return;
        m_pending.append(buffer, int(n));
        int end;
        while ((end = m_pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 2);
            handle(line);
        }
    }

    void handle(const QByteArray &line)
    {
        lines << QString::fromLatin1(line);
        if (line == "VER") {
            writeLine(m_identification);
        } else if (line == "STARTCANRT") {
            routing = true;
        } else if (line.startsWith("CAC ") && routing) {
            const QList<QByteArray> fields = line.mid(4).split(';');
            RawFrame f;
            f.id = fields.value(0).toUInt();
            const int count = fields.value(1).toInt();
            for (int i = 0; i < count; ++i)
                f.data += char(fields.value(2 + i).toInt());
            m_sim.onFrame(f);
        }
    }

    PseudoTerminal &m_pty;
    NodeSimulator &m_sim;
    QByteArray m_identification;
    QByteArray m_pending;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
