/*
 * Forwards both getters to the instance() function of the class concerned on every call; the
 * object itself stores neither pointer.
 */
#include "merivanecontextstandin.h"

#include "libsettings/capplicationsettings.h"
#include "libtranslation/ctranslator.h"

MerivaneContextStandIn::MerivaneContextStandIn(QObject *parent) : QObject(parent) { }

MerivaneContextStandIn::~MerivaneContextStandIn() = default;

CApplicationSettings *MerivaneContextStandIn::appSettings() const
{
    return CApplicationSettings::instance();
}

Tavrin::Translation::CTranslator *MerivaneContextStandIn::translator() const
{
    return Tavrin::Translation::CTranslator::instance();
}
