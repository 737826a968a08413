/*
 * Builds overlay elements from a profile's parameter records, then brings the inspection texts
 * among them in line with the current template. load() recreates the whole set, while
 * templateChanged() repeats only the synchronisation. Both go through loadInspectionTexts(), which
 * compares the column keys the template calls for with the records of the manager's current
 * profile, adds what is missing and takes out what no longer fits. Records taken out are kept in
 * m_removedColumns, so a column that comes back gets its earlier record instead of a default one.
 * initialize() must run before load(), which dereferences the overlay manager remembered there.
 */
#include "libvideooverlay/cosdbuilder.h"

#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libvideooverlay/cabstractosddatasourcefactory.h"
#include "libvideooverlay/cosddomaindatasource.h"
#include "libvideooverlay/cosddomainstatictextdatasource.h"
#include "libvideooverlay/cosdsettings.h"
#include "libvideooverlay/cosdstatictextdatasource.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include <algorithm>

namespace Tavrin::VideoOverlay {

namespace {

const QString typeKey = QStringLiteral("type");
// Names the table of the bound column; together with the column and the kind it identifies an
// inspection text.
const QString tableKey = QStringLiteral("TDIR_Key");

// True when at least one prefix matches; the comparison is case-sensitive.
bool startsWithAny(const QString &text, std::initializer_list<const char *> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&text](const char *prefix) {
        return text.startsWith(QLatin1String(prefix));
    });
}

// A record whose type is missing or not a number counts as static text. A number that matches no
// known kind is returned as it is and skipped later by createElements().
int readKind(const ElementParam &record)
{
    bool ok = false;
    const int kind = record.value(typeKey).toInt(&ok);
    return ok ? kind : int(CVideoOverlayElement::StaticText);
}

// Must give the same key for a record as getAllOsdColumnsForTemplate() gives for its column,
// because the synchronisation matches the two as plain strings.
QString recordColumnKey(const ElementParam &record)
{
    return COsdBuilder::generateOsdColumnsKey(
            record.value(tableKey).toString(),
            record.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString(),
            record.value(typeKey).toInt());
}

bool isInspectionText(const ElementParam &record)
{
    const int kind = record.value(typeKey).toInt();
    return kind == CVideoOverlayElement::InspText || kind == CVideoOverlayElement::InspStaticText;
}

// Whether a visible template column gets overlay texts; logs why not where the rules say so.
bool qualifies(const QString &table, const QString &column)
{
    static const QStringList tables{QStringLiteral("SECTION"), QStringLiteral("NODE"),
                                    QStringLiteral("PROJECT"), QStringLiteral("SECINSP"),
                                    QStringLiteral("SECOBS"),  QStringLiteral("NODINSP"),
                                    QStringLiteral("NODOBS"),  QStringLiteral("JOB")};
    // These columns pass the OBJ_ prefix test below, so they have to be ruled out by name.
    static const QStringList excluded{
            QStringLiteral("OBJ_Accessible"),    QStringLiteral("OBJ_Leg_FK"),
            QStringLiteral("OBJ_EntryCount"),    QStringLiteral("OBJ_NodeType"),
            QStringLiteral("OBJ_DepthToInvert"), QStringLiteral("OBJ_AccessCount"),
            QStringLiteral("OBJ_Transfer")};
    // A column ending in _REF is accepted only when it is listed here.
    static const QStringList references{QStringLiteral("OBJ_ToNode_REF"),
                                        QStringLiteral("OBJ_FromNode_REF"),
                                        QStringLiteral("INS_Operator_REF")};
    // OBS_Depth counts for NODOBS alone; in SECOBS the same column matches none of the prefixes
    // and is refused.
    const bool prefix =
            startsWithAny(column, {"OBJ_", "INS_", "PRJ_", "JOB_"})
            || (table == QLatin1String("NODOBS") && column == QLatin1String("OBS_Depth"))
            || startsWithAny(column, {"OBS_Observation", "OBS_Memo", "OBS_OpCode"})
            || startsWithAny(column, {"V_INS_Customer", "V_INS_Contractor", "V_INS_TimeOfStart",
                                      "V_INS_DateOfStart", "V_INS_DateOfEnd", "V_INS_TimeOfEnd"});
    const bool tableAllowed = tables.contains(table);
    if (!prefix || !tableAllowed)
        overlayLog(Logging::CLogger::Debug, QStringLiteral("Not allowed table name <") + table
                                                    + QStringLiteral("> or <") + column
                                                    + QStringLiteral("> column's prefix!"));
    // Stays true for columns without the _REF suffix, so the reference rule does not touch them.
    bool reference = true;
    if (column.endsWith(QLatin1String("_REF"))) {
        reference = references.contains(column);
        if (!reference)
            overlayLog(Logging::CLogger::Debug,
                       QStringLiteral("Not allowed _REF suffix for column name!"));
    }
    // For example, OBJ_ToNode_REF in SECTION passes every test, INS_Job_FK in SECINSP fails on its
    // _FK suffix, and OBJ_NodeType in NODE fails on the exclusion list. The last two are refused
    // without a log line.
    return prefix && tableAllowed && reference && !excluded.contains(column)
           && !column.endsWith(QLatin1String("_FK"));
}

} // namespace

COsdBuilder::COsdBuilder() = default;

COsdBuilder *COsdBuilder::instance()
{
    // Created on first use and never deleted, so it is not torn down during static destruction at
    // process exit.
    static COsdBuilder *builder = new COsdBuilder();
    return builder;
}

COsdBuilder *COsdBuilder::initialize(CATManagement::CTemplateManager &templateManager,
                                     CVideoOverlayManager &overlayManager)
{
    COsdBuilder *builder = instance();
    builder->m_captionResolver = QSharedPointer<TemplateCaptionResolver>::create(templateManager);
    builder->m_overlayManager = &overlayManager;
    // The domain data sources read the resolver from shared storage rather than from the builder,
    // so it has to be set before their values are calculated.
    COsdDomainDatasource::setCaptionResolver(builder->m_captionResolver);
    connect(builder->m_captionResolver.data(), &TemplateCaptionResolver::templateReady, builder,
            &COsdBuilder::templateChanged);
    // The unique connection keeps a repeated call from running the slot twice for each project
    // change. The resolver connection above needs no such guard, as every call creates a new
    // resolver.
    connect(AppState::instance(), &AppState::activeProjectChanged, builder,
            &COsdBuilder::hideInspTextsForSimpleProjectOrNoActiveProject, Qt::UniqueConnection);
    return builder;
}

// Returns the builder so that registrations can be chained. Order matters: the first factory that
// delivers a data source wins. The pointer must stay valid until it is unregistered.
COsdBuilder *COsdBuilder::registerFactory(CAbstractOsdDatasourceFactory *factory)
{
    m_factories.append(factory);
    return this;
}

void COsdBuilder::unregisterFactory(CAbstractOsdDatasourceFactory *factory)
{
    // Drops every entry of the factory, including repeated registrations.
    m_factories.removeAll(factory);
}

QString COsdBuilder::getDefaultProfilePath()
{
    const QString path = COsdSettings::getDefaultProfile();
    // Only a null string counts as unreadable; a path that is empty but not null is passed on to
    // the caller.
    if (path.isNull()) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Cannot read OSD default profile path form OsdSettings.xml"));
        return QString();
    }
    overlayLog(Logging::CLogger::Info, QStringLiteral("OSD profile selected to load: ") + path);
    return path;
}

// Replaces all elements by those of the profile, which must not be null. The synchronisation
// inside works on the manager's current profile and not on this argument, so the caller has to
// make the profile current first.
void COsdBuilder::load(Profile *profile)
{
    // Forgets the columns set aside for this profile earlier, so that a fresh load is not mixed
    // with records from before it.
    m_removedColumns.clear(profile);
    VideoOverlayElementListModel *listModel = m_overlayManager->getElementListModel();
    // The model's free text is cleared before the elements are removed, so it does not keep
    // pointing to an element that is gone. createElements() sets it again when the profile has a
    // free text.
    listModel->setFreeText(nullptr);
    m_overlayManager->removeElements();
    createElements(*m_overlayManager, profile->elements());
    loadInspectionTexts();
    hideInspTextsForSimpleProjectOrNoActiveProject();
    // Comes after the synchronisation, so that inspection texts added or removed by it do not show
    // up as changes of a profile just loaded.
    m_overlayManager->resetChanges();
    listModel->reset();
    emit profileLoaded();
    overlayLog(Logging::CLogger::Info,
               QStringLiteral("OSD profile loaded: '") + profile->name() + QLatin1Char('\''));
}

// Creates one element per record of a known kind, in record order. The records are passed on by
// non-const reference, so a factory can alter the profile's own entries.
void COsdBuilder::createElements(CVideoOverlayManager &manager, QList<ElementParam> &records)
{
    // The defaults apply first, so a profile without a general record still has settings; a
    // general record further down replaces them.
    manager.setGeneralSettings(ElementParam::createGeneralSettingsDefault());
    for (ElementParam &record : records) {
        switch (readKind(record)) {
        case CVideoOverlayElement::FreePicture:
            constructDatasource(manager.createImage(), record);
            break;
        case CVideoOverlayElement::InspText:
        case CVideoOverlayElement::InspStaticText:
            constructDatasource(manager.createText(), record);
            break;
        case CVideoOverlayElement::StaticText: {
            auto *text = qobject_cast<CVideoOverlayText *>(manager.createText(record));
            // Project columns need a data source that works with domain data, although their
            // record is of the static kind. Both data sources are created without keeping a
            // pointer here, since they attach themselves to the text element.
            if (record.value(QLatin1String(ElementParam::NAME_COLUMNBOUND))
                        .toString()
                        .startsWith(QLatin1String("PRJ_")))
                new COsdDomainStaticTextDatasource(text, record);
            else
                new COsdStaticTextDatasource(text, record);
            break;
        }
        case CVideoOverlayElement::SystemText:
            constructDatasource(manager.createText(record), record);
            break;
        case CVideoOverlayElement::FreeText: {
            auto *text = qobject_cast<CVideoOverlayText *>(manager.createText(record));
            new COsdValueDatasource(m_captionResolver, text, record);
            manager.setFavorites(record.value(QStringLiteral("favorites")).toStringList(),
                                 record.value(QStringLiteral("maxLineNumber")).toInt());
            // Each free text record replaces the model's free text, so with several of them the
            // last one stays.
            manager.getElementListModel()->setFreeText(text);
            break;
        }
        // Records of this kind create no element. One with the "general" flag carries the settings
        // of the whole overlay; others are ignored.
        case CVideoOverlayElement::Invalid:
            if (record.value(QStringLiteral("general")).toBool())
                manager.setGeneralSettings(record);
            break;
        default:
            break;
        }
    }
}

// Returns the data source of the first factory that serves the record. When none does, the element
// remains without a data source, an error is logged and the result is null.
COsdElementDatasource *COsdBuilder::constructDatasource(CVideoOverlayElement *element,
                                                        ElementParam &record)
{
    // Iterates over a copy, so a factory that registers or unregisters others during the call does
    // not disturb the loop.
    const QList<CAbstractOsdDatasourceFactory *> factories = m_factories;
    for (CAbstractOsdDatasourceFactory *factory : factories) {
        if (!factory)
            continue;
        if (COsdElementDatasource *source = factory->getDatasource(element, record))
            return source;
    }
    overlayLog(Logging::CLogger::Error, QStringLiteral("OSD builder cannot find datasource for '")
                                                + record.value(typeKey).toString()
                                                + QLatin1Char('\''));
    return nullptr;
}

void COsdBuilder::hideInspTextsForSimpleProjectOrNoActiveProject()
{
    // The method is public and can be called before initialize() has set the manager.
    if (!m_overlayManager)
        return;
    AppState *state = AppState::instance();
    const bool hide = !state->getActiveProject() || state->isSimpleProjectActive();
    // Passes the result in both cases, so that an earlier hide is withdrawn once a project that is
    // not a simple one becomes active.
    m_overlayManager->temporaryHideInspTexts(hide);
}

void COsdBuilder::templateChanged()
{
    // Has to be asked before the synchronisation, which can itself add changes. If the user
    // already had unsaved changes, they stay marked as such.
    const bool unchanged = m_overlayManager->getPropertiesWithChanges().isEmpty();
    loadInspectionTexts();
    hideInspTextsForSimpleProjectOrNoActiveProject();
    // The synchronisation alone is never an unsaved change of the profile.
    if (unchanged)
        m_overlayManager->resetChanges();
    if (m_overlayManager->currentProfile())
        m_overlayManager->getElementListModel()->reset();
}

// Brings the inspection texts of the current profile in step with the template. Without a
// template, manager or profile it does nothing and existing texts stay. A template with no
// qualifying column is different: the set of keys is empty, and existing inspection texts count as
// unused.
void COsdBuilder::loadInspectionTexts()
{
    const QSharedPointer<Templates::CCatalogTemplate> catalogTemplate =
            m_captionResolver ? m_captionResolver->currentTemplate() : nullptr;
    if (!catalogTemplate || !m_overlayManager)
        return;
    const QSet<QString> columnKeys = getAllOsdColumnsForTemplate(*catalogTemplate);
    Profile *profile = m_overlayManager->currentProfile();
    if (!profile)
        return;
    // The lookup is a snapshot taken before anything is added. The removal step therefore looks
    // only at records that were there beforehand, and its copies stay usable while the profile's
    // list changes.
    QHash<QString, ElementParam> lookup;
    createLookupHashFromExistingColumns(profile, lookup);
    overridingWithNewColumns(columnKeys, lookup, profile);
    removeUnusedElements(profile, lookup, columnKeys);
}

QSet<QString> COsdBuilder::getAllOsdColumnsForTemplate(
        const Templates::CCatalogTemplate &catalogTemplate)
{
    // A set, because the same column can appear in several program views and must give only one
    // pair of texts.
    QSet<QString> keys;
    // Only a capacity hint that saves rehashing; more keys are fine.
    keys.reserve(300);
    for (int v = 0; v < catalogTemplate.programViewCount(); ++v) {
        const Templates::CProgramView *view = catalogTemplate.programView(v);
        if (!view || !COsdDomainDatasource::allowedProgramViews().contains(view->key()))
            continue;
        for (int c = 0; c < view->columnCount(); ++c) {
            const Templates::CTemplateColumn *column = view->column(c);
            if (!column || !column->isVisible())
                continue;
            const QString table = column->tableName();
            const QString bound = column->boundColumn();
            if (!qualifies(table, bound))
                continue;
            // Each qualifying column asks for two elements, one of each inspection kind, whose
            // keys differ only in the last part.
            keys.insert(generateOsdColumnsKey(table, bound, CVideoOverlayElement::InspText));
            keys.insert(generateOsdColumnsKey(table, bound, CVideoOverlayElement::InspStaticText));
        }
    }
    return keys;
}

// Joins table, column and kind with dots. The kind is always the last part and the table the
// first, which overridingWithNewColumns() relies on when it splits the key again.
QString COsdBuilder::generateOsdColumnsKey(const QString &table, const QString &column, int kind)
{
    return table + QLatin1Char('.') + column + QLatin1Char('.') + QString::number(kind);
}

void COsdBuilder::createLookupHashFromExistingColumns(Profile *profile,
                                                      QHash<QString, ElementParam> &lookup)
{
    for (const ElementParam &record : profile->elements()) {
        // If two records share a key, the later one replaces the earlier one in the lookup.
        if (isInspectionText(record))
            lookup.insert(recordColumnKey(record), record);
    }
}

void COsdBuilder::addInspectionText(Profile *profile, const ElementParam &record)
{
    // The record goes into the profile first, and the factory then gets the profile's own entry
    // rather than the argument, so changes it makes to its parameter reach the profile.
    profile->elements().prepend(record);
    constructDatasource(m_overlayManager->createText(), profile->elements().first());
}

// Adds a record and an element for each wanted key that the profile lacks. A set has no defined
// order, so the order in which new records arrive at the head of the profile can vary.
void COsdBuilder::overridingWithNewColumns(const QSet<QString> &columnKeys,
                                           const QHash<QString, ElementParam> &lookup,
                                           Profile *profile)
{
    for (const QString &key : columnKeys) {
        // The removed columns are asked before a default is made, so that a returning column keeps
        // its earlier settings.
        if (lookup.contains(key) || restoreRemovedColumn(profile, key))
            continue;
        overlayLog(Logging::CLogger::Debug, QStringLiteral("insp. text ") + key
                                                    + QStringLiteral(" missing in profile xml will "
                                                                     "be added."));
        const QStringList parts = key.split(QLatin1Char('.'));
        const int kind = parts.last().toInt();
        ElementParam record = kind == CVideoOverlayElement::InspText
                                      ? ElementParam::createInspTextDefault()
                                      : ElementParam::createInspStaticTextDefault();
        // The column itself may contain dots, so everything between the first and the last part
        // belongs to it. For T.a.b.5 the parts are T, a, b and 5; mid(1, 2) gives a and b, hence
        // column a.b in table T with kind 5.
        record.insert(QLatin1String(ElementParam::NAME_COLUMNBOUND),
                      parts.mid(1, parts.size() - 2).join(QLatin1Char('.')));
        record.insert(tableKey, parts.first());
        addInspectionText(profile, record);
    }
}

// False means that nothing was set aside for this profile and key, and the caller has to create a
// default record.
bool COsdBuilder::restoreRemovedColumn(Profile *profile, const QString &columnKey)
{
    ElementParam record;
    if (!m_removedColumns.take(profile, columnKey, record))
        return false;
    addInspectionText(profile, record);
    return true;
}

// Takes out the elements whose column the template no longer offers, and sets their records aside
// for restoreRemovedColumn().
void COsdBuilder::removeUnusedElements(Profile *profile, const QHash<QString, ElementParam> &lookup,
                                       const QSet<QString> &columnKeys)
{
    for (auto it = lookup.cbegin(); it != lookup.cend(); ++it) {
        if (columnKeys.contains(it.key()))
            continue;
        const ElementParam &stale = it.value();
        const QString table = stale.value(tableKey).toString();
        const QString column =
                stale.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
        const int kind = stale.value(typeKey).toInt();
        bool removed = false;
        {
            // Held during the search and the deletion, so the element found cannot leave the list
            // in between.
            QMutexLocker locker(m_overlayManager->mutex());
            // A copy of the list, as the deletion below changes the manager's own one.
            const QList<CVideoOverlayElement *> elements = *m_overlayManager->getElementList();
            for (CVideoOverlayElement *element : elements) {
                QString bound;
                {
                    // The element's lock covers only the comparison. It is released at the end of
                    // this block, because the element must not be deleted while a locker here
                    // still refers to its lock.
                    QMutexLocker elementLocker(element->lock());
                    const ElementParam &own = element->getParamObjectRef();
                    if (own.value(tableKey).toString() != table
                        || own.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString()
                                   != column
                        || own.value(typeKey).toInt() != kind)
                        continue;
                    bound = own.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
                }
                overlayLog(Logging::CLogger::Debug, QStringLiteral("Deleting unused element ")
                                                            + it.key() + QLatin1Char(' ') + bound);
                m_overlayManager->deleteElementFromModel(element);
                // Stores the copy from the lookup, which does not depend on the deleted element.
                m_removedColumns.store(profile, it.key(), stale);
                removed = true;
                break;
            }
        }
        // Without a matching element the profile keeps its record, and nothing has been set aside
        // for it.
        if (!removed)
            continue;
        QList<ElementParam> &records = profile->elements();
        for (int i = 0; i < records.size(); ++i) {
            if (recordColumnKey(records.at(i)) == it.key()) {
                records.removeAt(i);
                // Stops at once, since removeAt() has shifted the indexes behind the removed
                // entry.
                break;
            }
        }
    }
}

} // namespace Tavrin::VideoOverlay
