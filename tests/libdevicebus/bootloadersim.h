#pragma once

// A bus node with a bootloader, simulated for firmware update tests. It reads and answers the
// frames by the byte layouts of the bootloader protocol, written here by hand; its checksum is
// this file's own, so a wrong checksum on either side shows.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

struct SimFrame
{
    quint32 id = 0;
    QByteArray data;
};

class BootloaderSim
{
public:
    int node = 3;
    quint32 deviceId = 0x0300009Au;
    // Application version before and after the update, bootloader version in between.
    QByteArray applicationVersion = QByteArray("\x02\x05\x01", 3);
    QByteArray bootloaderVersion = QByteArray("\xff\x04\x00", 3);
    bool inBootloader = false;
    bool ackAppReset = true;
    bool answerNodeIds = true;
    bool nodeIdWithDeviceId = true;
    bool answerDeviceIdRequests = true;
    bool answerCommands = true;
    int answerLimit = -1; // answers given before the bootloader falls silent; -1: no limit
    quint8 bootloaderStatus = 0; // answer to the read-status command
    QMap<int, quint8> failCommand; // command number -> status byte of its answer

    std::function<void(const SimFrame &)> reply;
    QList<SimFrame> received;
    QMap<quint32, quint8> memory;
    quint32 writePointer = 0;
    quint32 entryPoint = 0;
    quint32 startDeviceId = 0;
    bool started = false;
    QList<QByteArray> commands; // bootloader commands without their checksum

    static quint8 checksum(const QByteArray &bytes)
    {
        quint8 sum = 0;
        const int k = bytes.size();
        for (int i = 0; i < k; ++i)
            sum = quint8(sum + (quint8(k - i) ^ quint8(bytes.at(i))));
        return sum;
    }

    quint32 group2Id(int type) const
    {
        return quint32(type | ((node & 15) << 5) | 0x400 | (node > 15 ? (node >> 4) << 11 : 0));
    }
    quint32 nodeIdAnswerId() const { return quint32((node & 15) | (16 << 4)); }
    quint32 responseDataId() const { return quint32((node & 15) | (25 << 4) | 0x600); }

    static quint32 le32(const QByteArray &b, int at)
    {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | quint8(b.at(at + i));
        return v;
    }
    static QByteArray le32Bytes(quint32 v)
    {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xFF);
        return b;
    }

    void send(quint32 id, const QByteArray &data)
    {
        if (reply)
            reply(SimFrame{id, data});
    }

    void answer(quint8 status)
    {
        QByteArray bytes;
        bytes += char(9);
        bytes += char(status);
        bytes += char(checksum(bytes));
        send(group2Id(27), bytes);
    }

    void announce()
    {
        if (!answerNodeIds)
            return;
        QByteArray bytes(1, char(node));
        bytes += inBootloader ? bootloaderVersion : applicationVersion;
        if (nodeIdWithDeviceId)
            bytes += le32Bytes(deviceId);
        send(nodeIdAnswerId(), bytes);
    }

    QByteArray memoryAt(quint32 address, int count) const
    {
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += char(memory.value(address + quint32(i), 0xFF));
        return out;
    }

    void onFrame(const SimFrame &f)
    {
        received.append(f);
        if (f.id == 276 && f.data.isEmpty()) {
            announce();
        } else if (f.id == 1934 && f.data.size() == 8 && quint8(f.data.at(0)) == node
                   && f.data.at(2) == 10) {
            if (answerDeviceIdRequests) {
                QByteArray bytes;
                bytes += char(node);
                bytes += char(1);
                bytes += char(10); // data item: the device id
                bytes += char(0);
                send(responseDataId(), bytes + le32Bytes(deviceId));
            }
        } else if (f.id == group2Id(1)) { // application reset
            inBootloader = f.data.size() >= 2 && f.data.at(1) == 1;
            if (ackAppReset)
                send(group2Id(17), QByteArray(1, '\0'));
        } else if (f.id == group2Id(11) && !f.data.isEmpty()) {
            onCommand(f.data);
        }
    }

private:
    void onCommand(const QByteArray &frame)
    {
        const QByteArray bytes = frame.left(frame.size() - 1);
        if (quint8(frame.at(frame.size() - 1)) != checksum(bytes)) {
            commands << QByteArray("bad checksum");
            return;
        }
        commands << bytes;
        const quint8 command = quint8(bytes.at(0)) & 0x1F;
        if (!answerCommands || answerLimit == 0)
            return;
        if (answerLimit > 0)
            --answerLimit;
        if (failCommand.contains(command)) {
            answer(failCommand.value(command));
            return;
        }
        switch (command) {
        case 2:
            answer(bootloaderStatus);
            return;
        case 3:
            answer(0);
            return;
        case 4:
            started = true;
            inBootloader = false;
            answer(0);
            return;
        case 5: // 0x65: start download
            startDeviceId = le32(bytes, 1);
            answer(0);
            return;
        case 6: // 0x66: entry point
            entryPoint = le32(bytes, 1);
            answer(0);
            return;
        case 7: { // data
            const int k = (quint8(bytes.at(0)) >> 5) + 1;
            for (int i = 0; i < k; ++i)
                memory.insert(writePointer++, quint8(bytes.at(1 + i)));
            answer(0);
            return;
        }
        case 8: // 0x68: write pointer
            writePointer = le32(bytes, 1);
            answer(0);
            return;
        default:
            answer(0);
        }
    }
};
