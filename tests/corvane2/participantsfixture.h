#pragma once

#include "libqmlbridge/testapplication.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/models/globalmetarecordmodel.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cmvdomainobjectdataaccessor.h"
#include "libqmlbridge/cmvobjectcontentlistmodel.h"
#include "libqmlbridge/cmvobjectdefaultvalueprovider.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"

#include <QQmlEngine>

// The template registry of the core application and the QML types of the participant models, as
// the program has them.
namespace ParticipantsFixture {

// A registry with one data template whose participant form shows the given columns, in order;
// then the core application's init.
inline bool installTemplate(const QString &id, const QStringList &participantColumns)
{
    QList<QPair<QString, bool>> columns;
    for (const QString &column : participantColumns)
        columns.append({column, false});
    return installTemplatesAndInit({{id, QStringLiteral("tpl_participants"), QString()}})
           && writeTestFile(CApplicationDirectories::templateDirectory()
                                    + QStringLiteral("tpl_participants.xml"),
                            templateWithColumns(id, QStringLiteral("detail_participant"),
                                                QStringLiteral("PARTICIPANT"), columns));
}

inline void registerQmlTypes()
{
    using namespace Tavrin::Database;
    using namespace Tavrin::QmlWrapper;
    qmlRegisterType<MetaParticipantModel>("Tavrin.Database", 1, 0, "MetaParticipantModel");
    qmlRegisterType<GlobalMetaRecordModel>("Tavrin.Database", 1, 0, "GlobalMetaRecordModel");
    qmlRegisterUncreatableType<MetaEnums>("Tavrin.Database", 1, 0, "MetaEnum",
                                          QStringLiteral("enumerations only"));
    qmlRegisterUncreatableType<CDatabaseManager>("Tavrin.Database", 1, 0, "DatabaseManager",
                                                 QStringLiteral("the context object's"));
    qmlRegisterType<CMVObjectDefaultValueProvider>("Tavrin.Database", 1, 0,
                                                   "ObjectDefaultValueProvider");
    qmlRegisterAnonymousType<Tavrin::TemplateModels::CColumnListModel>("Tavrin.Database", 1);
    qmlRegisterUncreatableType<CBaseDomainObjectDataAccessor>("Tavrin.Database.Models", 1, 0,
                                                              "BaseDomainObjectDataAccessor",
                                                              QStringLiteral("a base class"));
    qRegisterMetaType<CDomainObjectChangeSet>("Tavrin::Database::CDomainObjectChangeSet");
    qmlRegisterType<CMVObjectContentListModel>("Tavrin.Database.Models", 1, 0,
                                               "ObjectContentListModel");
    qmlRegisterType<CMVDomainObjectDataAccessor>("Tavrin.Database.Models", 1, 0,
                                                 "DomainObjectDataAccessor");
    qmlRegisterType<CMVVirtualDomainObjectDataAccessor>("Tavrin.Database.Models", 1, 0,
                                                        "VirtualDomainObjectDataAccessor");
    qmlRegisterType<CMVTemplateLoader>("Tavrin.FileLoaders", 1, 0, "TemplateLoader");
    qRegisterMetaType<Tavrin::CATManagement::CTemplateLoader *>();
}

} // namespace ParticipantsFixture
