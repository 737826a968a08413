// A stand-in for the drawing reader: answers the plan reader's requests as told by
// behaviour.json in the folder it was started from, and notes each request it gets. Compiled,
// so that it starts well within the worker's 2 s even on a loaded machine.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Writes straight to the descriptor rather than through a buffered stream, so a piece leaves
// before the pause that follows it. An empty block writes nothing at all.
void send(const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    // A write to a pipe may take just part of the data, so the rest is offered again from where it
    // stopped; on an error or no progress the remainder is dropped.
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, size_t(left));
        if (n <= 0)
            return;
        at += n;
        left -= n;
    }
}

// Takes seconds, as in behaviour.json: 0.3 sleeps 300 ms. A missing value reads as 0 and does not
// sleep.
void pause(double seconds)
{
    if (seconds > 0)
        QThread::msleep(ulong(seconds * 1000));
}

} // namespace

int main(int, char *argv[])
{
    // The folder comes from the path the program was started by, and absolutePath does not follow
    // links, so a link in a test's folder finds that folder's behaviour.json.
    const QString here = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    QFile behaviourFile(here + QStringLiteral("/behaviour.json"));
    if (!behaviourFile.open(QIODevice::ReadOnly))
        return 3;
    const QJsonObject behaviour = QJsonDocument::fromJson(behaviourFile.readAll()).object();
    // Written before the start delay and the greeting, so the test can look up the process even
    // when the load fails at its very start.
    QFile pidFile(here + QStringLiteral("/pid.txt"));
    if (pidFile.open(QIODevice::WriteOnly))
        pidFile.write(QByteArray::number(qint64(getpid())));
    pidFile.close();
    QFile log(here + QStringLiteral("/requests.txt"));
    log.open(QIODevice::Append);

    QMap<QString, QByteArray> blocks;
    {
        // Raw 32-bit floats in the machine's byte order, 12 bytes a vertex: four vertices make 48
        // bytes.
        QByteArray &vertices = blocks[QStringLiteral("Vert")];
        for (const QJsonValue &v : behaviour["vertices"].toArray()) {
            for (const QJsonValue &c : v.toArray()) {
                const float f = float(c.toDouble());
                vertices.append(reinterpret_cast<const char *>(&f), sizeof f);
            }
        }
        QByteArray &indices = blocks[QStringLiteral("Ind")];
        for (const QJsonValue &i : behaviour["indices"].toArray()) {
            const quint32 index = quint32(i.toInt());
            indices.append(reinterpret_cast<const char *>(&index), sizeof index);
        }
        // Texts and the offset go through QDataStream, unlike the raw vertices and indices. The
        // order and width of the fields are the record's format, so a change here must match the
        // parser.
        QDataStream texts(&blocks[QStringLiteral("Text")], QIODevice::WriteOnly);
        for (const QJsonValue &value : behaviour["texts"].toArray()) {
            const QJsonObject t = value.toObject();
            texts << t["text"].toString() << t["x"].toDouble() << t["y"].toDouble()
                  << t["angle"].toDouble() << false << false << qint32(t["h"].toInt())
                  << qint32(t["v"].toInt()) << 0.0 << t["scale"].toDouble();
        }
        blocks[QStringLiteral("Offset")].clear();
        if (behaviour.contains("offset")) {
            QDataStream offset(&blocks[QStringLiteral("Offset")], QIODevice::WriteOnly);
            for (const QJsonValue &c : behaviour["offset"].toArray())
                offset << c.toDouble();
        }
        // Comes last so that a raw block replaces the one built above. Base64 lets it hold bytes
        // that form no whole record.
        const QJsonObject raw = behaviour["rawBlocks"].toObject();
        for (auto it = raw.begin(); it != raw.end(); ++it)
            blocks[it.key()] = QByteArray::fromBase64(it.value().toString().toLatin1());
    }

    pause(behaviour["startDelay"].toDouble());
    // The greeting is base64 too when given, since it may hold a NUL byte.
    send(behaviour.contains("started")
                 ? QByteArray::fromBase64(behaviour["started"].toString().toLatin1())
                 : QByteArray("Started"));

    const QJsonObject answers = behaviour["answers"].toObject();
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString request = QString::fromStdString(line);
        log.write(line.c_str());
        log.write("\n");
        // Flushed before the answer, so a test can see a request while its answer is still
        // pausing.
        log.flush();
        // A scripted answer replaces the built-in one, even for exit, which then does not end the
        // program.
        if (answers.contains(request)) {
            for (const QJsonValue &value : answers[request].toArray()) {
                const QJsonObject piece = value.toObject();
                pause(piece["pause"].toDouble());
                if (piece.contains("text")) {
                    send(piece["text"].toString().toUtf8());
                } else {
                    const QByteArray block = blocks.value(piece["block"].toString());
                    const int from = piece["from"].toInt();
                    const int to = piece.contains("to") ? piece["to"].toInt() : block.size();
                    // The range is half open and in bytes: from 20 to 48 sends 28 bytes.
                    send(block.mid(from, to - from));
                }
            }
            continue;
        }
        if (request == QLatin1String("begin")) {
            send("Data ready");
        } else if (request == QLatin1String("exit")) {
            return 0;
        } else if (request.startsWith(QLatin1String("read"))
                   && request.endsWith(QLatin1String("Size"))) {
            // Cuts the block's name out of the request: readVertSize has 12 characters, so 4 are
            // taken from position 4, giving Vert. An unknown name gives an empty block and the
            // size 0.
            send(QByteArray::number(blocks.value(request.mid(4, request.size() - 8)).size()));
        } else if (request.startsWith(QLatin1String("read"))
                   && request.endsWith(QLatin1String("Bytes"))) {
            send(blocks.value(request.mid(4, request.size() - 9)));
        } else {
            send(QByteArray("Unknown request ") + QByteArray::fromStdString(line.substr(0, 64)));
        }
    }
    return 0;
}
