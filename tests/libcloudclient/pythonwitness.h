#pragma once

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

// Runs a Python snippet with the input on its standard input and returns its JSON output:
// a witness that does not share our code.
inline QJsonDocument runPythonWitness(const QString &code, const QByteArray &input)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), code});
    if (!python.waitForStarted(10000))
        return QJsonDocument();
    python.write(input);
    python.closeWriteChannel();
    python.waitForFinished(30000);
    const QByteArray output = python.readAllStandardOutput();
    if (python.exitCode() != 0)
        qWarning("%s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(output);
}
