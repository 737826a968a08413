// Tracewell: reads a DXF drawing for the 3D view's background plans and answers the plan
// reader's requests on standard input and output. Diagnostics go to stderr only; the answers
// carry no line feeds, so every answer is written whole in one go.

#include "drawing.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

bool writeAll(const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

void diagnose(const QString &text)
{
    std::fprintf(stderr, "Tracewell: %s\n", text.toLocal8Bit().constData());
}

// One request line; what runs past any request word is dropped, so a line without end cannot
// fill the memory. False at the end of the input.
bool readRequest(std::string &request)
{
    constexpr size_t longestKept = 64;
    request.clear();
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            return true;
        if (request.size() < longestKept)
            request.push_back(char(c));
    }
    return any;
}

// DWG has no free reader here: refused by its ending and by its signature.
bool isDwg(const QString &path)
{
    if (path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "AC10";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: Tracewell <drawing>\n");
        return 2;
    }
    const std::string path = argv[1];
    const QString qpath = QString::fromLocal8Bit(argv[1]);

    if (!writeAll("Started"))
        return 1;

    Tracewell::DrawingBlocks blocks;
    bool ready = false;
    std::string request;
    while (readRequest(request)) {
        if (!request.empty() && request.back() == '\r')
            request.pop_back();
        QByteArray answer;
        if (request == "begin") {
            QString error;
            if (isDwg(qpath)) {
                error = QStringLiteral("DWG not supported");
            } else if (!QFileInfo(qpath).isFile()) {
                error = QStringLiteral("cannot open drawing");
            } else if (Tracewell::readDrawing(path, blocks, error)) {
                ready = true;
            }
            if (!ready)
                diagnose(qpath + QStringLiteral(": ") + error);
            answer = ready ? QByteArray("Data ready") : ("Error: " + error.toUtf8());
        } else if (request == "exit") {
            return 0;
        } else if (request == "readVertSize" || request == "readIndSize"
                   || request == "readTextSize" || request == "readOffsetSize"
                   || request == "readVertBytes" || request == "readIndBytes"
                   || request == "readTextBytes" || request == "readOffsetBytes") {
            if (!ready) {
                answer = "Error: no drawing read";
            } else {
                const QByteArray *block = request.compare(4, 3, "Ver") == 0   ? &blocks.vertices
                                          : request.compare(4, 3, "Ind") == 0 ? &blocks.indices
                                          : request.compare(4, 3, "Tex") == 0 ? &blocks.texts
                                                                              : &blocks.offset;
                const bool size =
                        request.size() > 4 && request.compare(request.size() - 4, 4, "Size") == 0;
                answer = size ? QByteArray::number(block->size()) : *block;
            }
        } else {
            answer = "Unknown request " + QByteArray::fromStdString(request).left(64);
        }
        if (!writeAll(answer))
            return 1;
    }
    return 0;
}
