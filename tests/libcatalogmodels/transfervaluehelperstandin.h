#pragma once

#include <QString>
#include <QVariantMap>

#include "libqmlbridge/cqmldomainobject.h"

// What the stand-in of the value transfer answers and what it was asked last.
struct TransferValueStandIn
{
    static QVariantMap &answer();
    static int &calls();
    static int &lastObjectType();
    static Tavrin::QmlWrapper::CQmlDomainObject &lastSource();
    static QString &lastTemplateId();
};
