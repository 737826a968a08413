import QtQuick 2.15
import Tavrin.App.Validators 1.0
import Tavrin.AppLogic.Models 1.0
import Tavrin.AppLogic.Validation 1.0
import Tavrin.Application 1.0
import Tavrin.Catalogs.Models 1.0
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.Dialogs.Models 1.0
import Tavrin.FileLoaders 1.0
import Tavrin.PhotoAssistent 1.0
import Tavrin.Projects.Models 1.0
import Tavrin.Reporting 1.0
import Tavrin.Shared.FileIO 1.0
import Tavrin.Shared.Misc 1.0
import Tavrin.Shared.Validation 1.0
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import Tavrin.UiTools.Models 1.0
import Tavrin.Web.TavrinWebApi 1.0
import VideoOverlay 1.0

// One of every creatable type registered for QML; the count is the number of children made.
QtObject {
    property list<QtObject> made: [
        FileCopyController { }, FileDeleteController { }, MountedUSBDeviceList { }, USBInfo { },
        USBDriveCleanAccessManager { }, TemplateLoader { }, CatalogAndTemplateLoader { },
        CatalogObservationCodeModel { }, ObjectDefaultValueProvider { }, DBCheck { },
        ObjectContentListModel { }, SectionToNodeSync { }, DomainObjectDataAccessor { },
        VirtualDomainObjectDataAccessor { }, AutocompleteModel { }, MetaParticipantModel { },
        MetaOperatorsModel { }, MetaEquipmentModel { }, GlobalMetaRecordModel { },
        ListModelRoles { }, MetaEnum { }, ProjectPropertyListModel { }, Validator { },
        ProjectListModel { }, TavrinWebApi { }, WebProjectListModel { }, FormatHelper { },
        FileSystemHelper { }, QmlObject { }, UrlHelper { }, SortFilterProxyModel { },
        ModelDataAccessor { }, ProjectImportHelper { }, ExportHelper { },
        CombinedPipeInspectionHelper { }, ReportConfigurator { }, ReportGenerator { },
        TextValidator { }, VideoOverlayElement { }, VideoOverlayText { }, VideoOverlayImage { },
        DoubleValidator { }, PaItem { }, TransferValueHelper { }, ProjectsProxyModel { },
        ImportExportProjectsProxyModel { }, UiMessageAction { }, UiMessage { },
        AsBuiltPlanModel { }, LegendProfilesManager { }, SingleProfileManager { },
        LegendProfilesManagerBuilder { }, SildraDistributor { }
    ]
}
