#pragma once

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

// Waits in the event loop for the access manager's next signal of the given kind and hands back
// its arguments; empty after two minutes without it.
template<typename Signal>
QList<QVariant> waitFor(Tavrin::Database::CProjectDBAccessManager &manager, Signal signal)
{
    QList<QVariant> arguments;
    QEventLoop loop;
    QObject::connect(&manager, signal, &loop, [&](auto... values) {
        arguments = {QVariant::fromValue(values)...};
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    return arguments;
}

// Loads the project folder and waits for it; null when the load failed.
inline QSharedPointer<Tavrin::Database::CProjectObject> loadAndWait(
        Tavrin::Database::CProjectDBAccessManager &manager, const QString &folder)
{
    manager.loadProject(folder);
    return waitFor(manager, &Tavrin::Database::CProjectDBAccessManager::projectLoaded)
            .value(2)
            .value<QSharedPointer<Tavrin::Database::CProjectObject>>();
}

// The least project file a load needs: the project's name and its database "DB/<name>.db3".
inline void writeProjectFile(const QString &folderPath, const QString &name)
{
    QFile file(folderPath + QStringLiteral("project.zd"));
    file.open(QIODevice::WriteOnly);
    file.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<ktfile>\n  <created/>\n  <ktproject>\n    <name id=\"p\">%1</name>\n"
                           "    <datafilepath>DB\\%1.db3</datafilepath>\n  </ktproject>\n"
                           "</ktfile>\n")
                    .arg(name)
                    .toUtf8());
}
