#pragma once

#include "libapplogic/coreapplication.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

// The core application, its template registry and the QML types of the participant models, as
// the program has them.
namespace ParticipantsFixture {

class Application : public Tavrin::AppLogic::CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A registry with one data template whose participant form shows the given columns, in order;
// then the core application's init.
inline bool installTemplate(const QString &id, const QStringList &participantColumns)
{
    const QString registry =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet><SYSTPL>"
                           "<TPL_PK>%1</TPL_PK><TPL_Key>tpl_participants</TPL_Key><TPL_Type>SEC"
                           "</TPL_Type></SYSTPL></NewDataSet>\n")
                    .arg(id);
    QString file = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m"
                                  "</TPL_Unit></SYSTPL><PROGVIEW><PV_PK>P</PV_PK><PV_Key>"
                                  "detail_participant</PV_Key></PROGVIEW>")
                           .arg(id);
    int order = 0;
    for (const QString &column : participantColumns)
        file += QStringLiteral("<SYSCOL><COL_ProgView_FK>P</COL_ProgView_FK><COL_Bound_Column>%1"
                               "</COL_Bound_Column><TDIR_Key>PARTICIPANT</TDIR_Key><COL_Caption>%1"
                               "</COL_Caption><COL_DataType>TXT</COL_DataType><COL_Visible>true"
                               "</COL_Visible><COL_SortOrder>%2</COL_SortOrder></SYSCOL>")
                        .arg(column)
                        .arg(++order);
    file += QStringLiteral("</TavrinTemplate>");
    if (!writeFile(CApplicationDirectories::readonlyConfigDirectory()
                           + QStringLiteral("CatalogTemplateRegistry.xml"),
                   registry.toUtf8())
        || !writeFile(CApplicationDirectories::templateDirectory()
                              + QStringLiteral("tpl_participants.xml"),
                      file.toUtf8()))
        return false;
    Tavrin::AppLogic::CoreApplication::instance()->init();
    return Tavrin::AppLogic::CoreApplication::instance()->templateManager() != nullptr;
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
