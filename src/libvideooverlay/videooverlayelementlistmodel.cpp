/*
 * Presents the manager's overlay elements as list rows and works out which of them the current
 * inspection hides. No row is cached: data reads the manager at the time of the call, so changes
 * to the list have to be bracketed by the begin and end calls of the model. Visibility has two
 * separate inputs: the show and hide methods set an element's visible flag, while
 * applyRuntimeContextVisibility sets its context-hidden flag from the preview, the mode and the
 * active inspection. Loops over the elements hold the manager's mutex and take an element's own
 * lock inside it, and new code should keep that order.
 */
#include "libvideooverlay/videooverlayelementlistmodel.h"

#include "libsettings/appstate.h"
#include "libvideooverlay/cosdimagedatasource.h"
#include "libvideooverlay/cosdstatictextdatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/overlaylog.h"

#include <QQmlEngine>
#include <QTimer>

namespace Tavrin::VideoOverlay {

namespace {

const QString tableKeyName = QStringLiteral("TDIR_Key");

// The inspection type a table key belongs to: 5 section, 8 node, 0 any other key.
int inspectionTypeOfTableKey(const QString &key)
{
    // All three keys of a kind map to the number the show methods take as inspectionObjectType, so
    // the two can be compared directly.
    if (key == QLatin1String("SECINSP") || key == QLatin1String("SECOBS")
        || key == QLatin1String("SECTION"))
        return 5;
    if (key == QLatin1String("NODINSP") || key == QLatin1String("NODOBS")
        || key == QLatin1String("NODE"))
        return 8;
    return 0;
}

// The table key of an element's stored record; false when the record has none.
bool tableKeyOf(CVideoOverlayElement *element, QString &key)
{
    // getParamObjectRef hands out a reference to the record, so the lock has to cover both the
    // test and the copy. When the result is false, key is left untouched.
    QMutexLocker locker(element->lock());
    const ElementParam &param = element->getParamObjectRef();
    if (!param.contains(tableKeyName))
        return false;
    key = param.value(tableKeyName).toString();
    return true;
}

} // namespace

VideoOverlayElementListModel::VideoOverlayElementListModel(CVideoOverlayManager &manager)
    : m_manager(&manager)
{
    connect(m_manager, &CVideoOverlayManager::globalTransparencyChanged, this,
            &VideoOverlayElementListModel::transparencyChanged);
    connect(m_manager, &CVideoOverlayManager::globalTextColorChanged, this,
            &VideoOverlayElementListModel::textColorChanged);
    connect(m_manager, &CVideoOverlayManager::globalBackgroundColorChanged, this,
            &VideoOverlayElementListModel::backgroundColorChanged);
    connect(m_manager, &CVideoOverlayManager::analogVideoChanged, this,
            &VideoOverlayElementListModel::analogVideoChanged);
    connect(m_manager, &CVideoOverlayManager::sq18bChanged, this,
            &VideoOverlayElementListModel::sq18Changed);
    // Views show the display role as text: the element's caption.
    static const bool converterRegistered =
            QMetaType::registerConverter<CVideoOverlayElement *, QString>(
                    [](CVideoOverlayElement *element) {
                        // A null element pointer becomes an empty text.
                        return element ? element->caption() : QString();
                    });
    // The static variable makes the registration run once per process, even with several models;
    // Qt refuses a second converter for the same pair of types.
    Q_UNUSED(converterRegistered);
    // Creating the model overwrites whatever transparency the manager held before.
    setTransparency(44);
    // Runs once control is back in the event loop, so the constructor itself touches neither the
    // application state nor the element list. With this as context, the call is dropped if the
    // model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        ensureRuntimeContextConnection();
        applyRuntimeContextVisibility();
    });
}

int VideoOverlayElementListModel::rowCount(const QModelIndex &parent) const
{
    // A row has no children: views and testers ask with a valid parent.
    if (parent.isValid())
        return 0;
    return m_manager->elementsCount();
}

QVariant VideoOverlayElementListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and ends here too.
    if (index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    CVideoOverlayElement *element = m_manager->getElement(index.row());
    if (!element)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Hands out the element pointer itself, so QML can reach the element's properties; views
        // that want text get it through the converter registered in the constructor.
        return QVariant::fromValue(element);
    case IndexRole:
        return index.row();
    case TypeRole:
        return QVariant::fromValue(element->type());
    case ColumnBoundRole:
        return element->getAllProperties()
                .value(QLatin1String(ElementParam::NAME_COLUMNBOUND))
                .toString();
    case StaticIdRole: {
        const ElementParam param = element->getParamObject();
        // A missing id gives an invalid QVariant, which keeps it apart from a stored id of 0.
        if (!param.contains(QLatin1String(ElementParam::NAME_STATIC_ID)))
            return QVariant();
        return param.value(QLatin1String(ElementParam::NAME_STATIC_ID)).toInt();
    }
    case TDirKeyRole:
        return element->getAllProperties().value(tableKeyName).toString();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> VideoOverlayElementListModel::roleNames() const
{
    // Starts from the base names so that "display" and the other standard roles stay usable in
    // delegates.
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    roles.insert(IndexRole, "index");
    roles.insert(TypeRole, "type");
    roles.insert(ColumnBoundRole, "columnBound");
    roles.insert(StaticIdRole, "staticId");
    roles.insert(TDirKeyRole, "tDirKey");
    return roles;
}

// The range test subtracts instead of adding row and count, so a huge count cannot overflow. With
// 5 rows and row 3, a count of 2 passes and 3 is refused.
bool VideoOverlayElementListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Rows that are not there are not announced: views would drop rows they still show.
    if (parent.isValid() || row < 0 || count < 1 || count > rowCount() - row)
        return false;
    // The last row is inclusive: row 2 with count 3 announces rows 2 to 4.
    beginRemoveRows(parent, row, row + count - 1);
    // The same row is deleted each time, because the following elements move up into it.
    for (int i = 0; i < count; ++i)
        m_manager->deleteElement(row);
    endRemoveRows();
    return true;
}

bool VideoOverlayElementListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Held from the lookup to the deletion, so that row still means the same element when it is
    // deleted.
    QMutexLocker locker(m_manager->mutex());
    CVideoOverlayElement *element = m_manager->getElement(row);
    if (!element)
        return false;
    bool keep;
    {
        // The inner scope ends this lock before deleteElement runs; a locker that lived longer
        // would unlock a mutex belonging to an element that is gone.
        QMutexLocker elementLocker(element->lock());
        keep = element->getParamObjectRef().value(QStringLiteral("canDelete")).toBool();
    }
    if (keep)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    const bool deleted = m_manager->deleteElement(row);
    endRemoveRows();
    return deleted;
}

QVariant VideoOverlayElementListModel::createStaticText(QString text)
{
    // Announces exactly one row behind the last: with 3 elements, first and last are both 3. The
    // new element therefore has to end up at the end of the manager's list.
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    QMutexLocker locker(m_manager->mutex());
    CVideoOverlayText *element = m_manager->createText();
    // The record describes the element to its data source, starting at row 0 and column 0.
    ElementParam param;
    param.insert(QStringLiteral("type"), int(CVideoOverlayElement::StaticText));
    param.insert(QStringLiteral("row"), 0);
    param.insert(QStringLiteral("col"), 0);
    param.insert(QStringLiteral("text"), text);
    new COsdStaticTextDatasource(element, param);
    endInsertRows();
    // Wrapped as a plain QObject pointer, which QML can use without the concrete type being
    // registered.
    return QVariant::fromValue<QObject *>(element);
}

QVariant VideoOverlayElementListModel::createStaticText()
{
    return createStaticText(QString());
}

// Takes the same steps as createStaticText, with a record for a picture that starts enabled and at
// its natural scale of 1.0.
QVariant VideoOverlayElementListModel::createImage(QString path)
{
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    QMutexLocker locker(m_manager->mutex());
    CVideoOverlayImage *element = m_manager->createImage();
    ElementParam param;
    param.insert(QStringLiteral("type"), int(CVideoOverlayElement::FreePicture));
    param.insert(QStringLiteral("row"), 0);
    param.insert(QStringLiteral("col"), 0);
    param.insert(QStringLiteral("imagePath"), path);
    param.insert(QStringLiteral("enabled"), true);
    param.insert(QStringLiteral("scale"), 1.0);
    new COsdImageDatasource(element, param);
    endInsertRows();
    return QVariant::fromValue(element);
}

void VideoOverlayElementListModel::hideStartUpInspElements()
{
    QMutexLocker locker(m_manager->mutex());
    // qAsConst keeps the range loop from detaching the shared list, which would copy it.
    for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList())) {
        if (element->type() == CVideoOverlayElement::InspText)
            element->setVisible(false);
    }
}

void VideoOverlayElementListModel::hideNotPermanentElements()
{
    {
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList())) {
            const CVideoOverlayElement::Type type = element->type();
            // A timeout of 1 or more marks an element as temporary. Free and inspection texts go
            // whatever their timeout is, while a static text with timeout 0 stays.
            if (element->timeout() >= 1 || type == CVideoOverlayElement::FreeText
                || type == CVideoOverlayElement::InspText) {
                element->expireTimer();
                element->setVisible(false);
            }
        }
    }
    overlayLog(Logging::CLogger::Debug,
               QStringLiteral("VideoOverlayElementListModel::hideNotPermanentElements"));
}

// Switches only the two observation tables: type 5 shows SECOBS and hides NODOBS, type 8 does the
// reverse. Elements with another key or none keep their visibility. An unsupported type changes
// nothing, not even the context.
void VideoOverlayElementListModel::showObservationElements(int inspectionObjectType)
{
    QString wanted;
    if (inspectionObjectType == 5) {
        wanted = QStringLiteral("SECOBS");
    } else if (inspectionObjectType == 8) {
        wanted = QStringLiteral("NODOBS");
    } else {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("Unsupported inspection type in showObservationElements: %1")
                           .arg(inspectionObjectType));
        return;
    }
    {
        // This scope ends before setRuntimeContext, which takes the mutex again on its own through
        // applyRuntimeContextVisibility.
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList())) {
            QString key;
            if (!tableKeyOf(element, key))
                continue;
            if (key == QLatin1String("SECOBS") || key == QLatin1String("NODOBS"))
                element->setVisible(key == wanted);
        }
    }
    setRuntimeContext(RuntimeVisibilityObservation, inspectionObjectType);
}

// Unlike showObservationElements, this sets every element that has a table key. For type 5,
// SECINSP is shown, NODINSP and both observation tables are hidden, and any other key is shown.
// Elements without a key are left alone.
void VideoOverlayElementListModel::showInspectionElements(int inspectionObjectType)
{
    QString wanted;
    if (inspectionObjectType == 5) {
        wanted = QStringLiteral("SECINSP");
    } else if (inspectionObjectType == 8) {
        wanted = QStringLiteral("NODINSP");
    } else {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("Unsupported inspection type in showInspectionElements: %1")
                           .arg(inspectionObjectType));
        return;
    }
    {
        QMutexLocker locker(m_manager->mutex());
        for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList())) {
            QString key;
            if (!tableKeyOf(element, key))
                continue;
            if (key == QLatin1String("SECOBS") || key == QLatin1String("NODOBS"))
                element->setVisible(false);
            else if (key == QLatin1String("SECINSP") || key == QLatin1String("NODINSP"))
                element->setVisible(key == wanted);
            else
                element->setVisible(true);
        }
    }
    setRuntimeContext(RuntimeVisibilityInspection, inspectionObjectType);
}

void VideoOverlayElementListModel::setRuntimeContext(RuntimeVisibilityMode mode, int inspectionType)
{
    // Has to come first: the initial connection copies the active inspection's type into
    // m_activeInspectionType and would overwrite the value assigned below.
    ensureRuntimeContextConnection();
    m_runtimeMode = mode;
    m_activeInspectionType = inspectionType;
    applyRuntimeContextVisibility();
}

void VideoOverlayElementListModel::ensureRuntimeContextConnection()
{
    // Connecting again would make each change of inspection run the handler once more per
    // connection, so the flag lets this through only once.
    if (m_contextConnected)
        return;
    AppState *state = AppState::instance();
    connect(state, &AppState::activeInspectionChanged, this,
            [this](const Database::CDomainObjectPointer &inspection) {
                // A null pointer means no inspection is active and is stored as type 0.
                m_activeInspectionType = inspection ? int(inspection->objectType()) : 0;
                applyRuntimeContextVisibility();
            });
    // The signal reports later changes only, so an inspection that is already active is read here.
    if (const Database::CDomainObjectPointer inspection = state->getActiveInspection())
        m_activeInspectionType = int(inspection->objectType());
    m_contextConnected = true;
}

void VideoOverlayElementListModel::applyRuntimeContextVisibility()
{
    // A preview takes precedence over the active inspection; 0 means that no preview is on.
    int contextType = m_previewType;
    QMutexLocker locker(m_manager->mutex());
    if (contextType == 0) {
        // With no preview, mode or inspection, the flag is cleared on all elements, including
        // those without a table key that the loop below skips.
        if (m_runtimeMode == RuntimeVisibilityNone && m_activeInspectionType == 0) {
            for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList()))
                element->setContextHidden(false);
            return;
        }
        contextType = m_activeInspectionType;
    }
    for (CVideoOverlayElement *element : qAsConst(*m_manager->getElementList())) {
        QString key;
        if (!tableKeyOf(element, key))
            continue;
        const int keyType = inspectionTypeOfTableKey(key);
        // Hides an element only when both types are known and differ. In context 5, NODOBS maps to
        // 8 and is hidden, SECOBS maps to 5 and stays, and an unrelated key maps to 0 and stays.
        element->setContextHidden(keyType != 0 && contextType != 0 && contextType != keyType);
    }
}

// The preview lasts until the other preview replaces it or clearInspectionPreview ends it. Changes
// of the active inspection are still recorded meanwhile, but do not show.
void VideoOverlayElementListModel::previewSectionInspection()
{
    ensureRuntimeContextConnection();
    if (m_previewType == 5)
        return;
    m_previewType = 5;
    applyRuntimeContextVisibility();
}

void VideoOverlayElementListModel::previewNodeInspection()
{
    ensureRuntimeContextConnection();
    if (m_previewType == 8)
        return;
    m_previewType = 8;
    applyRuntimeContextVisibility();
}

void VideoOverlayElementListModel::clearInspectionPreview()
{
    if (m_previewType == 0)
        return;
    // Back to the active inspection, whose type was kept up to date during the preview.
    m_previewType = 0;
    applyRuntimeContextVisibility();
}

void VideoOverlayElementListModel::reset()
{
    // Nothing changes between the two calls; the pair only makes views drop their rows and read
    // them all again.
    beginResetModel();
    endResetModel();
}

// Each call needs a matching endReset. The list may be replaced in between, while views wait to
// read it again.
void VideoOverlayElementListModel::beginReset()
{
    beginResetModel();
}

void VideoOverlayElementListModel::endReset()
{
    endResetModel();
}

void VideoOverlayElementListModel::setFreeText(CVideoOverlayText *freeText)
{
    // Explicit C++ ownership keeps the QML engine from garbage collecting a text that the C++ side
    // still uses.
    if (freeText)
        QQmlEngine::setObjectOwnership(freeText, QQmlEngine::CppOwnership);
    m_freeText = freeText;
}

int VideoOverlayElementListModel::getTransparency() const
{
    return m_manager->getGlobalTransparency();
}

// No copy of the value is kept here: the setter writes to the manager, and the manager's change
// signal comes back through the constructor's connection. The other appearance setters work the
// same way.
void VideoOverlayElementListModel::setTransparency(int transparency)
{
    m_manager->setGlobalTransparency(transparency);
}

QColor VideoOverlayElementListModel::getTextColor() const
{
    return m_manager->getTextColor();
}

void VideoOverlayElementListModel::setTextColor(const QColor &color)
{
    m_manager->setTextColor(color);
}

QColor VideoOverlayElementListModel::getBackgroundColor() const
{
    return m_manager->getBackgroundColor();
}

void VideoOverlayElementListModel::setBackgroundColor(const QColor &color)
{
    m_manager->setBackgroundColor(color);
}

bool VideoOverlayElementListModel::analogVideo() const
{
    return m_manager->analogVideo();
}

void VideoOverlayElementListModel::setAnalogVideo(bool analogVideo)
{
    m_manager->setAnalogVideo(analogVideo);
}

bool VideoOverlayElementListModel::sq18State() const
{
    return m_manager->sq18bState();
}

void VideoOverlayElementListModel::setSq18State(bool state)
{
    m_manager->setSq18bState(state);
}

int VideoOverlayElementListModel::sq18Row() const
{
    return m_manager->sq18bRow();
}

void VideoOverlayElementListModel::setSq18Row(int row)
{
    m_manager->setSq18bRow(row);
}

int VideoOverlayElementListModel::sq18Col() const
{
    return m_manager->sq18bCol();
}

void VideoOverlayElementListModel::setSq18Col(int col)
{
    m_manager->setSq18bCol(col);
}

} // namespace Tavrin::VideoOverlay
