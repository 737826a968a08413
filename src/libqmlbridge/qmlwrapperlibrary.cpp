/*
 * Enters C++ classes, enums and meta types in Qt's process-wide type registries and gives a QML
 * engine the "merivane" object and its image providers. registerTypes() runs its body once behind
 * a static flag and hands over to registerMessageTypes() and registerQmlTypes(), which work
 * largely through three small templates that fix the QML version at 1.0. The state shared by the
 * public calls is the pointer behind contextObject(): initialize() fills it, setupQmlEngine() and
 * qmlNamespace() read it, finalize() deletes and clears it. Types must therefore be registered
 * before QML that imports them is loaded, and initialize() must run before an engine is set up.
 * The registrations outlive finalize(); the context object does not.
 */
#include "libqmlbridge/qmlwrapperlibrary.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/cprojectpropertylistmodelprivate.h"
#include "libapplogic/cvalidator.h"
#include "libapplogic/sildradistributor.h"
#include "libcatalogmodels/catalogobservationcodemodel.h"
#include "libcatmanager/ctemplateloader.h"
#include "libcloudclient/projectlistitem.h"
#include "libcloudclient/projectlistmodel.h"
#include "libcloudclient/projectmodel.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideoplayer.h"
#include "libmultimedia/cvideorecorder.h"
#include "libmultimedia/cvideostreamer.h"
#include "libmultimedia/screenshooter.h"
#include "libphotoassist/paitem.h"
#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/dbcheck.h"
#include "libprojectdb/models/autocompletemodel.h"
#include "libprojectdb/models/globalmetarecordmodel.h"
#include "libprojectdb/models/metaequipmentmodel.h"
#include "libprojectdb/models/metaoperatorsmodel.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/schema/metaenums.h"
#include "libprojectdb/schema/objecttype.h"
#include "libqmlbridge/capplicationfeatures.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cexporthelper.h"
#include "libqmlbridge/cmvcatalogandtemplateloader.h"
#include "libqmlbridge/cmvcombinedpipeinspectionhelper.h"
#include "libqmlbridge/cmvdomainobjectdataaccessor.h"
#include "libqmlbridge/cmvobjectcontentlistmodel.h"
#include "libqmlbridge/cmvobjectdefaultvalueprovider.h"
#include "libqmlbridge/cmvobjectlistmodel.h"
#include "libqmlbridge/cmvphotocreationhandler.h"
#include "libqmlbridge/cmvprojectpropertylistmodel.h"
#include "libqmlbridge/cmvreportconfigurator.h"
#include "libqmlbridge/cmvreportgenerator.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvideocreationhandler.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"
#include "libqmlbridge/cprojectimporthelper.h"
#include "libqmlbridge/cprojectlistmodel.h"
#include "libqmlbridge/cprojectmodel.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/models/cfiledialoglistmodel.h"
#include "libqmlbridge/models/cfiledialogmodel.h"
#include "libqmlbridge/models/cmvabandonedinspectionmodel.h"
#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"
#include "libqmlbridge/models/cmvsectioncontentlistmodel.h"
#include "libqmlbridge/models/cmvvideoobjectlistmodel.h"
#include "libqmlbridge/models/filedialoggridviewmodel.h"
#include "libqmlbridge/models/filedialoglistpreviewstate.h"
#include "libqmlbridge/models/nodeparteditor.h"
#include "libqmlbridge/models/nodeparttypelistmodel.h"
#include "libqmlbridge/models/offlinepositionlistmodel.h"
#include "libqmlbridge/models/operatormodel.h"
#include "libqmlbridge/observation/observationlistctrl.h"

#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/remarksautocompletemodel.h"
#include "libqmlbridge/sectiontonodesync.h"
#include "libqmlbridge/tavrinwebapicontroller.h"
#include "libqmlbridge/transfervaluehelper.h"
#include "libreporting/legend/asbuiltplanmodel.h"
#include "libreporting/legend/legendprofilesmanager.h"
#include "libreporting/legend/legendprofilesmanagerbuilder.h"
#include "libreporting/legend/singleprofilemanager.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/featureflags.h"
#include "libsharedbase/files/cfilecopycontroller.h"
#include "libsharedbase/files/cfiledeletecontroller.h"
#include "libsharedbase/system/usbdrives.h"
#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libsharedbase/validators/cinputtype.h"
#include "libsharedbase/validators/textvalidator.h"
#include "libsharedbase/validators/validationdoublevalidator.h"
#include "libsystemcontrol/csystemcapabilities.h"
#include "libsystemcontrol/csystemcontrol.h"
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessageaction.h"
#include "libuimessenger/uimessenger.h"
#include "libuitools/cphotothumbnailmanager.h"
#include "libuitools/cthumbnailimageprovider.h"
#include "libuitools/cvideothumbnailmanager.h"
#include "libuitools/filedialogpreviewimageprovider.h"
#include "libuitools/filedialogpreviewmanager.h"
#include "libuitools/uitoolsqmltypes.h"
#include "libvalidator/validatorrunner.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/profile.h"

#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>

namespace Tavrin::QmlWrapper {

namespace {

// Returns a reference to the pointer itself, not a copy, so initialize() and finalize() can assign
// through the call. The pointer is null until initialize() stores an object. Writes to it are not
// synchronised, which is why callers have to stay on one thread.
MerivaneQmlNamespace *&contextObject()
{
    static MerivaneQmlNamespace *object = nullptr;
    return object;
}

// T needs a default constructor, because QML builds the instances itself. The module and type name
// are plain strings, so a rename here shows up only when QML is loaded, not when C++ is compiled.
// Example: the entry for DBCheck lets a screen write "import Tavrin.Database 1.0" and then declare
// a DBCheck element.
template<typename T>
void creatable(const char *uri, const char *name)
{
    qmlRegisterType<T>(uri, 1, 0, name);
}

// For types whose instances come from C++. QML can use the name to reach enums and attached
// properties, but declaring an element of the type is an error, so T needs no default constructor.
template<typename T>
void uncreatable(const char *uri, const char *name)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QString());
}

// The process-wide object, never deleted by an engine that goes.
template<typename T>
void singleton(const char *uri, const char *name, T *(*instance)())
{
    // The static lets the lambda reach the function without a capture. There is one such static
    // for each T, set on the first call, so a second call with the same T and another function
    // would still use the first function. Keep to one registration for each T.
    static T *(*get)() = instance;
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
        T *object = get();
        // Without this call the engine could take an object returned from the callback as its own
        // and delete it on destruction, which would leave instance() and other engines with a
        // dangling pointer.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    });
}

// Builds a plain script object instead of a QObject, so there is no C++ class behind the QML name
// DomainObjectProvider. The result belongs to the engine passed in and cannot be shared; each
// engine that uses the singleton gets its own through a separate call.
QJSValue domainObjectProvider(QQmlEngine *, QJSEngine *scriptEngine)
{
    // The lookup by name returns UnknownType as long as nobody has registered the qualified name,
    // so a second engine skips the registration. The short name "CQmlDomainObject" is registered
    // separately in registerQmlTypes().
    if (QMetaType::type("Tavrin::QmlWrapper::CQmlDomainObject") == QMetaType::UnknownType)
        qRegisterMetaType<CQmlDomainObject>("Tavrin::QmlWrapper::CQmlDomainObject");
    QJSValue provider = scriptEngine->newObject();
    // Gives scripts a default-constructed CQmlDomainObject as a ready value, since the class is
    // registered as a meta type here and has no QML element name with which a script could create
    // one.
    provider.setProperty(QStringLiteral("invalidObject"),
                         scriptEngine->toScriptValue(CQmlDomainObject()));
    return provider;
}

// Has no guard of its own and relies on registerTypes() to call it once. The using directives open
// several namespaces at once, so a new class whose short name exists in two of them must be
// written with its namespace.
void registerQmlTypes()
{
    using namespace Tavrin::Database;
    using namespace Tavrin::Shared;
    using namespace Tavrin::Multimedia;
    using namespace Tavrin::SystemControl;
    using namespace Tavrin::VideoOverlay;

    uncreatable<CommonConstants>("Tavrin.Common", "Constants");
    uncreatable<CApplicationSettings>("Tavrin.Shared", "ApplicationSettings");
    uncreatable<CInputType>("Tavrin.Shared.Input", "InputType");
    creatable<CFileCopyController>("Tavrin.Shared.FileIO", "FileCopyController");
    creatable<CFileDeleteController>("Tavrin.Shared.FileIO", "FileDeleteController");
    creatable<MountedUSBDeviceList>("Tavrin.Shared.Misc", "MountedUSBDeviceList");
    creatable<usbDeviceInfo>("Tavrin.Shared.Misc", "USBInfo");
    creatable<USBDriveCleanAccessManager>("Tavrin.Shared.Misc", "USBDriveCleanAccessManager");
    // Passes the address of instance(), not its result, so registering creates nothing; the
    // function is called when an engine first needs the singleton.
    singleton<View3d::GdalGeoProjector>("Tavrin.Geo", "GeoProjector",
                                        &View3d::GdalGeoProjector::instance);
    singleton<CApplicationSettingsLastAddress>("Tavrin.Shared", "AppSettingsLastAddress",
                                               &CApplicationSettingsLastAddress::instance);
    singleton<FeatureFlags>("Tavrin.Settings", "FeatureFlags", &FeatureFlags::instance);
    creatable<CMVTemplateLoader>("Tavrin.FileLoaders", "TemplateLoader");
    creatable<CMVCatalogAndTemplateLoader>("Tavrin.FileLoaders", "CatalogAndTemplateLoader");
    creatable<CatalogModels::CatalogObservationCodeModel>("Tavrin.Catalogs.Models",
                                                          "CatalogObservationCodeModel");
    creatable<ObservationEditModel>("Tavrin.Catalogs.Models", "ObservationEditModel");
    creatable<RemarksAutocompleteModel>("Tavrin.Catalogs.Models", "RemarksAutocompleteModel");
    creatable<RemarkFilterProxyModel>("Tavrin.Catalogs.Models", "RemarksProxyModel");
    // The leading colons pick the class from the global namespace. Without them the lookup would
    // start in Tavrin::QmlWrapper and could settle on another class of the same name.
    creatable<::ColumnAutocompleteModel>("Tavrin.Catalogs.Models", "ColumnAutocompleteModel");
    creatable<::ColumnFilterProxyModel>("Tavrin.Catalogs.Models", "ColumnProxyModel");
    uncreatable<CDatabaseManager>("Tavrin.Database", "DatabaseManager");
    // Registers a bare meta object, because a namespace has no C++ type that the uncreatable()
    // template could take. QML reaches the enums as members of "Database"; the text is what the
    // engine reports when a screen tries to create one.
    qmlRegisterUncreatableMetaObject(Database::staticMetaObject, "Tavrin.Database", 1, 0,
                                     "Database", QStringLiteral("Access to enums & flags only"));
    creatable<CMVObjectDefaultValueProvider>("Tavrin.Database", "ObjectDefaultValueProvider");
    creatable<DBCheck>("Tavrin.Database", "DBCheck");
    creatable<CMVObjectContentListModel>("Tavrin.Database.Models", "ObjectContentListModel");
    creatable<CMVObjectListModel>("Tavrin.Database.Models", "ObjectListModel");
    creatable<CMVPhotoObjectListModel>("Tavrin.Database.Models", "PhotoObjectListModel");
    creatable<CMVVideoObjectListModel>("Tavrin.Database.Models", "VideoObjectListModel");
    creatable<App::Controllers::ObservationListCtrl>("Tavrin.App.Controllers",
                                                     "ObservationListCtrl");
    creatable<CMVSectionContentListModel>("Tavrin.Database.Models", "SectionContentListModel");
    creatable<CMVAbandonedInspectionModel>("Tavrin.Database.Models", "AbandonedInspectionModel");
    creatable<OperatorModel>("Tavrin.Database.Models", "OperatorModel");
    creatable<EquipmentModel>("Tavrin.Database.Models", "EquipmentModel");
    // This module and "VideoOverlay" further down lack the "Tavrin." prefix. The import in QML
    // must match the string exactly, so bringing them in line with the others would break existing
    // imports.
    creatable<NodePartTypeListModel>("projectoverview", "NodePartTypeListModel");
    creatable<NodePartEditor>("projectoverview", "NodePartEditor");
    creatable<OfflinePositionListModel>("Tavrin.UiTools.Models", "OfflinePositionListModel");

    creatable<SectionToNodeSync>("Tavrin.Database.Models", "SectionToNodeSync");
    uncreatable<CBaseDomainObjectDataAccessor>("Tavrin.Database.Models",
                                               "BaseDomainObjectDataAccessor");
    creatable<CMVDomainObjectDataAccessor>("Tavrin.Database.Models", "DomainObjectDataAccessor");
    creatable<CMVVirtualDomainObjectDataAccessor>("Tavrin.Database.Models",
                                                  "VirtualDomainObjectDataAccessor");
    creatable<AutocompleteModel>("Tavrin.Database", "AutocompleteModel");
    creatable<MetaParticipantModel>("Tavrin.Database", "MetaParticipantModel");
    creatable<MetaOperatorsModel>("Tavrin.Database", "MetaOperatorsModel");
    creatable<MetaEquipmentModel>("Tavrin.Database", "MetaEquipmentModel");
    creatable<GlobalMetaRecordModel>("Tavrin.Database", "GlobalMetaRecordModel");
    // The screens read the role enumeration under this second name.
    creatable<GlobalMetaRecordModel>("Tavrin.Database", "ListModelRoles");
    creatable<MetaEnums>("Tavrin.Database", "MetaEnum");
    uncreatable<AppLogic::CProjectPropertyListModelPrivate>("Tavrin.AppLogic.Models",
                                                            "ProjectPropertyListModelPrivate");
    creatable<CMVProjectPropertyListModel>("Tavrin.AppLogic.Models", "ProjectPropertyListModel");
    creatable<AppLogic::CValidator>("Tavrin.AppLogic.Validation", "Validator");
    creatable<CProjectListModel>("Tavrin.Projects.Models", "ProjectListModel");
    creatable<TavrinWebApiController>("Tavrin.Web.TavrinWebApi", "TavrinWebApi");
    creatable<Web::ProjectListModel>("Tavrin.Web.TavrinWebApi", "WebProjectListModel");
    // The namespace qualifier matters: the unqualified name would call this very function again
    // and recurse without end. The UiTools registrations run under the same once-only guard as the
    // rest.
    UiTools::registerQmlTypes();
    uncreatable<CApplicationStateData>("Tavrin.Application", "ApplicationStateData");
    uncreatable<CApplicationFeatures>("Tavrin.Application", "ApplicationFeatures");
    uncreatable<AppLogic::CDistanceCounter>("Tavrin.Application", "DistanceCounter");
    uncreatable<CMVPhotoCreationHandler>("Tavrin.Application", "PhotoCreationHandler");
    uncreatable<CMVVideoCreationHandler>("Tavrin.Application", "VideoCreationHandler");
    creatable<CProjectImportHelper>("Tavrin.Application", "ProjectImportHelper");
    creatable<CExportHelper>("Tavrin.Application", "ExportHelper");
    creatable<AppLogic::SildraDistributor>("Tavrin.Application", "SildraDistributor");
    creatable<CMVCombinedPipeInspectionHelper>("Tavrin.Application",
                                               "CombinedPipeInspectionHelper");
    uncreatable<CSystemCapabilities>("Tavrin.SystemControl", "SystemCapabilities");
    uncreatable<CSystemControl>("Tavrin.SystemControl", "SystemControl");
    uncreatable<CMediaObject>("Tavrin.Multimedia", "MediaObject");
    uncreatable<ScreenShooter>("Tavrin.Multimedia", "ScreenShooter");
    uncreatable<CVideoPlayer>("Tavrin.Multimedia", "VideoPlayer");
    uncreatable<CVideoRecorder>("Tavrin.Multimedia", "VideoRecorder");
    uncreatable<CVideoMerger>("Tavrin.Multimedia", "VideoMerger");
    uncreatable<CVideoStreamer>("Tavrin.Multimedia", "VideoStreamer");
    creatable<CMVReportConfigurator>("Tavrin.Reporting", "ReportConfigurator");
    creatable<CMVReportGenerator>("Tavrin.Reporting", "ReportGenerator");
    creatable<Reporting::AsBuiltPlanModel>("Tavrin.Reporting", "AsBuiltPlanModel");
    creatable<Reporting::LegendProfilesManager>("Tavrin.Reporting", "LegendProfilesManager");
    creatable<Reporting::SingleProfileManager>("Tavrin.Reporting", "SingleProfileManager");
    creatable<Reporting::LegendProfilesManagerBuilder>("Tavrin.Reporting",
                                                       "LegendProfilesManagerBuilder");
    creatable<TextValidator>("Tavrin.App.Validators", "TextValidator");
    creatable<CVideoOverlayElement>("VideoOverlay", "VideoOverlayElement");
    creatable<CVideoOverlayText>("VideoOverlay", "VideoOverlayText");
    creatable<CVideoOverlayImage>("VideoOverlay", "VideoOverlayImage");
    // The string is an additional name for the pointer type, here without the namespace and the
    // leading C. Code that looks a meta type up by this text gets CVideoOverlayElement *; the
    // creatable() entry above covers only the QML element name.
    qRegisterMetaType<CVideoOverlayElement *>("VideoOverlayElement*");
    qRegisterMetaType<CVideoOverlayText *>("VideoOverlayText*");
    qRegisterMetaType<CVideoOverlayImage *>("VideoOverlayImage*");
    qRegisterMetaType<Profile *>("Profile*");
    creatable<Validation::DoubleValidator>("Tavrin.Shared.Validation", "DoubleValidator");
    creatable<PhotoAssistent::PaItem>("Tavrin.PhotoAssistent", "PaItem");
    qRegisterMetaType<CQmlDomainObject>("CQmlDomainObject");
    creatable<TransferValueHelper>("Tavrin.Database", "TransferValueHelper");
    // Gives QML the capitalised name "Merivane" for the type and its enums. The one live object is
    // reached under the lower-case name "merivane", which setupQmlEngine() sets as a context
    // property.
    uncreatable<MerivaneQmlNamespace>("Tavrin.Application", "Merivane");
    creatable<CProjectModel>("Tavrin.Dialogs.Models", "ProjectsProxyModel");
    creatable<ProjectModel>("Tavrin.Dialogs.Models", "ImportExportProjectsProxyModel");
    creatable<CFileDialogListModel>("Tavrin.Dialogs.Models", "FileDialogListModel");
    creatable<CFileDialogModel>("Tavrin.Dialogs.Models", "FileDialogProxyModel");
    creatable<FileDialogGridViewModel>("Tavrin.Dialogs.Models", "FileDialogGridViewModel");
    creatable<FileDialogListPreviewState>("Tavrin.Dialogs.Models", "FileDialogListPreviewState");
    uncreatable<UiTools::FileDialogPreviewManager>("Tavrin.Dialogs.Models",
                                                   "FileDialogPreviewManager");
    // Fully qualified from the global namespace, so the lookup does not depend on what the
    // surrounding namespace and the using directives bring in under the name Validator.
    singleton<::Tavrin::Validator::ValidatorRunner>(
            "Tavrin.Validator", "ValidatorRunner", &::Tavrin::Validator::ValidatorRunner::instance);

    // What the participant forms hand to QML: the template loader behind a form and its
    // column models.
    qRegisterMetaType<CATManagement::CTemplateLoader *>();
    // Anonymous registration gives QML no name to create the model by, yet lets it read properties
    // and call methods of one handed over from C++. It takes a major version only, hence the
    // single number.
    qmlRegisterAnonymousType<TemplateModels::CColumnListModel>("Tavrin.Database", 1);
}

} // namespace

// Can be called without the other registrations by code that needs just the messages. The
// once-only flag sits in registerTypes(), so a direct call here neither sets nor checks it.
void QmlWrapperLibrary::registerMessageTypes()
{
    using Tavrin::UiMessenger::UiMessage;
    using Tavrin::UiMessenger::UiMessageAction;
    using Messenger = Tavrin::UiMessenger::UiMessenger;
    qmlRegisterUncreatableMetaObject(Base::UiMessageTypes::staticMetaObject, "Tavrin.Types", 1, 0,
                                     "UiMessageTypes", QString());
    // These names leave out the Base qualifier. Qt finds the type of a queued signal argument by
    // the text written in the signature, so the string has to match that spelling; a signal
    // declared with another spelling needs its own registration.
    qRegisterMetaType<Base::UiMessageTypes::MsgLevel>("UiMessageTypes::MsgLevel");
    qRegisterMetaType<Base::UiMessageTypes::MsgCategory>("UiMessageTypes::MsgCategory");
    qRegisterMetaType<Base::UiMessageTypes::MsgResult>("UiMessageTypes::MsgResult");
    singleton<Messenger>("Tavrin.UiMessenger", "UiMessenger", &Messenger::instance);
    creatable<UiMessageAction>("Tavrin.UiMessenger", "UiMessageAction");
    creatable<UiMessage>("Tavrin.UiMessenger", "UiMessage");
    qRegisterMetaType<UiMessage::MsgButton>("UiMessage::MsgButton");
    // The names in this group stand for pointer types although they carry no asterisk: looking up
    // "UiMessage" yields the meta type of UiMessage *, not of a message held by value.
    qRegisterMetaType<UiMessageAction *>("UiMessageAction");
    qRegisterMetaType<UiMessage *>("UiMessage");
    qRegisterMetaType<Messenger *>("UiMessenger");
    // Makes "Base::ErrorCode" another name for the built-in quint32 meta type, so a signal
    // argument spelled that way can be stored and sent through a queued connection as a plain
    // 32-bit number.
    qRegisterMetaType<quint32>("Base::ErrorCode");
}

// Usable on its own where QML types are needed without the context object; initialize() goes
// through it as well. The flag is never reset, so running initialize() again after finalize() does
// not register anything twice.
void QmlWrapperLibrary::registerTypes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a nested call during registration returns at once. Such a
    // caller may find only part of the types registered.
    registered = true;

    registerMessageTypes();
    qRegisterMetaType<Base::CErrorCode>("Tavrin::Base::CErrorCode");
    qRegisterMetaType<Database::CDomainObjectChangeSet>("Tavrin::Database::CDomainObjectChangeSet");
    // The first call registers the pointer under its own C++ name, the second adds the short name
    // without namespace. Both lead to the same meta type.
    qRegisterMetaType<Web::ProjectListItem *>();
    qRegisterMetaType<Web::ProjectListItem *>("ProjectListItem");
    // The runner's taskDone overloads carry them through queued connections before any
    // observation list controller exists.
    qRegisterMetaType<LoadObservationDataResult>("LoadObservationDataResult");
    qRegisterMetaType<RemoveObservationDataResult>("RemoveObservationDataResult");
    // Uses the overload for a callback that returns a script value. The singleton() template does
    // not fit here, since it expects a QObject with a static instance function.
    qmlRegisterSingletonType("Tavrin.Database", 1, 0, "DomainObjectProvider",
                             &domainObjectProvider);
    // Lets QML work with properties and return values typed as the abstract base model, without
    // offering it a name to declare one.
    qmlRegisterAnonymousType<QAbstractItemModel>("", 1);
    registerQmlTypes();
}

// Types come first, so they are known before the context object's constructor runs.
void QmlWrapperLibrary::initialize()
{
    registerTypes();
    // A repeated call keeps the existing object, so pointers already handed to engines stay valid.
    // After finalize() the pointer is null again and a fresh object is made.
    if (!contextObject())
        contextObject() = new MerivaneQmlNamespace;
    // Outside the null check, so it runs on each call of initialize(), also when the context
    // object already existed.
    CApplicationSettingsLastAddress::instance()->initialize();
}

// Call it once for an engine and before loading its QML, so that the first bindings already find
// "merivane" and the image sources resolve.
void QmlWrapperLibrary::setupQmlEngine(QQmlEngine &engine)
{
    MerivaneQmlNamespace *object = contextObject();
    // Set even when the object is null: scripts then read "merivane" as null instead of failing on
    // an undefined name. The engine does not take ownership of a context property; finalize()
    // deletes the object.
    engine.rootContext()->setContextProperty(QStringLiteral("merivane"), object);
    // The providers below are built from managers that the context object supplies, so without it
    // there is nothing to build them from. Image URLs that name these providers then do not
    // resolve on this engine.
    if (!object)
        return;
    engine.addImageProvider(
            QStringLiteral("FileDialogPreviewImageProvider"),
            new UiTools::FileDialogPreviewImageProvider(*object->fileDialogPreviewManager()));
    // Photos and videos share one provider class and differ only in the manager passed in and the
    // name in the URL. Swapping the managers would compile and show the wrong kind of thumbnail.
    engine.addImageProvider(QStringLiteral("PhotoThumbnailImageProvider"),
                            new UiTools::CThumbnailImageProvider(*object->photoThumbnailManager()));
    engine.addImageProvider(QStringLiteral("VideoThumbnailImageProvider"),
                            new UiTools::CThumbnailImageProvider(*object->videoThumbnailManager()));
}

// The caller does not own the result and should fetch it again rather than keep it, because a
// stored pointer dangles once finalize() has run.
MerivaneQmlNamespace *QmlWrapperLibrary::qmlNamespace()
{
    return contextObject();
}

void QmlWrapperLibrary::finalize()
{
    // Deleting a null pointer does nothing, so a call without a prior initialize() passes through.
    // The pointer is cleared only after the destructor has finished, so qmlNamespace() still
    // returns the object while it is being destroyed.
    delete contextObject();
    contextObject() = nullptr;
    // The screens are gone: an export left running by one may now use the event loop.
    AppLogic::SildraDistributor::finishAbandonedRuns();
}

} // namespace Tavrin::QmlWrapper
