/*
 * Answers queryTransferValues with a preset map and records the call, so a test fills answer()
 * beforehand and afterwards reads the call count and the last arguments. These values live in
 * function-local statics shared by the whole process, so they carry over from one test to the next
 * until a test resets them.
 */
#include "transfervaluehelperstandin.h"

#include "libqmlbridge/transfervaluehelper.h"

// The value transfer of the bridge is not built yet: the test links this fixed answer instead.
namespace Tavrin::QmlWrapper {

TransferValueHelper::TransferValueHelper(QObject *parent) : QObject(parent) { }

TransferValueHelper::~TransferValueHelper() = default;

QVariantMap TransferValueHelper::queryTransferValues(int objectType, const CQmlDomainObject &source,
                                                     const QString &templateId)
{
    ++TransferValueStandIn::calls();
    TransferValueStandIn::lastObjectType() = objectType;
    TransferValueStandIn::lastSource() = source;
    TransferValueStandIn::lastTemplateId() = templateId;
    return TransferValueStandIn::answer();
}

} // namespace Tavrin::QmlWrapper

// Returned by reference so that a test can assign the map through it.
QVariantMap &TransferValueStandIn::answer()
{
    static QVariantMap value;
    return value;
}

int &TransferValueStandIn::calls()
{
    static int value = 0;
    return value;
}

int &TransferValueStandIn::lastObjectType()
{
    static int value = 0;
    return value;
}

Tavrin::QmlWrapper::CQmlDomainObject &TransferValueStandIn::lastSource()
{
    static Tavrin::QmlWrapper::CQmlDomainObject value;
    return value;
}

QString &TransferValueStandIn::lastTemplateId()
{
    static QString value;
    return value;
}
