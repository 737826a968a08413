// Linked into the program, not loaded: its moc code must see this before any Qt header.
#define QT_STATICPLUGIN

#include "uicontrolsplugin.h"

CUiControlsPlugin::CUiControlsPlugin(QObject *parent) : QQmlExtensionPlugin(parent) { }

void CUiControlsPlugin::registerTypes(const char *uri)
{
    Q_UNUSED(uri)
}

#include "moc_uicontrolsplugin.cpp"
