#include "loggingcontroller.h"

namespace Velk {

LoggingController::LoggingController(const QString &folder, QQmlEngine *engine,
                                     Tavrin::UiMessenger::UiMessenger *messenger, QObject *parent)
    : QObject(parent), m_folder(folder), m_engine(engine), m_messenger(messenger)
{ }

LoggingController::~LoggingController() = default;

} // namespace Velk
