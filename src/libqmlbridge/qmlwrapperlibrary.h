#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

class QQmlEngine;

namespace Tavrin::QmlWrapper {

class MerivaneQmlNamespace;

// Makes the system's libraries known to QML: the QML types and meta types, and the context
// object "merivane". The shell calls initialize() once before any QML is loaded, setupQmlEngine
// for each engine that shows the user interface and finalize() once at shut-down; all on the GUI
// thread. The context object needs the core application object and the project database.
class LIBQMLBRIDGE_EXPORT QmlWrapperLibrary
{
public:
    // Registers every type, then creates the context object.
    static void initialize();
    // The message bus vocabulary, the first step of registerTypes().
    static void registerMessageTypes();
    // Every QML type and meta type, without the context object; only the first call registers.
    static void registerTypes();
    // "merivane" and the three image providers on the engine, which owns the providers.
    static void setupQmlEngine(QQmlEngine &engine);
    // Null before initialize() and after finalize().
    static MerivaneQmlNamespace *qmlNamespace();
    // Deletes the context object, which saves the application state first.
    static void finalize();
};

} // namespace Tavrin::QmlWrapper
