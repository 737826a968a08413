/*
 * Turns each change of an overlay element into a placed, typeset element handed to the painter.
 * Signals of the elements arrive in the onTextChanged, onTextContentChanged and onImageChanged
 * slots; the first and last go straight to elementChanged, while the second queues the text until
 * the frame timer calls displayPendingChanges. elementChanged places the element, tells the list
 * model which row changed and passes the element to the control. Settings changes take a shorter
 * way that redoes all elements at once. The general values are compared with m_generalParam, their
 * stored record, to find what changed since a profile was loaded or saved.
 */
#include "libvideooverlay/cvideooverlaymanager.h"

#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/ivideooverlayelementaccessor.h"
#include "libvideooverlay/videooverlayelementlistmodel.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QAtomicInt>
#include <QSet>

#include <cmath>

namespace Tavrin::VideoOverlay {

namespace {

// One id counter for the whole process: ids start at 1 and are never reused.
QAtomicInt overlayElementIdCounter(0);

const QString favoritesKey = QStringLiteral("favorites");

// Collects the distinct colours of the texts and succeeds when exactly one is left. Other elements
// are skipped, so a list without texts gives false, and result is then untouched. The names
// include alpha: #80ff0000 and #ffff0000 are two colours.
template<typename Colour>
bool shareOneColour(const QList<CVideoOverlayElement *> &elements, QColor &result, Colour colour)
{
    QSet<QString> names;
    for (CVideoOverlayElement *element : elements) {
        if (auto *text = qobject_cast<CVideoOverlayText *>(element))
            names.insert(colour(text).name(QColor::HexArgb));
    }
    if (names.size() != 1)
        return false;
    result = QColor(*names.cbegin());
    return true;
}

} // namespace

CVideoOverlayManager::CVideoOverlayManager(CVideoOverlayControl &control,
                                           CVideoOverlayCapabilities &capabilities)
    : m_control(control), m_settings(capabilities)
{
    // Registers the pointer type by name, which Qt needs before a signal carrying it can go
    // through a queued connection.
    qRegisterMetaType<CVideoOverlayElement *>();
    m_listModel = new VideoOverlayElementListModel(*this);
    connect(&m_control, &CVideoOverlayControl::controlActiveChanged, this,
            &CVideoOverlayManager::videoOverlayAvailableChanged);
    connect(&m_control, &CVideoOverlayControl::videoOverlayEnabledChanged, this,
            &CVideoOverlayManager::videoOverlayEnabledChanged);
    // Connected before the relay below. Qt calls slots in connection order, so the elements are
    // placed on the new grid before listeners of this manager's settingsChanged hear of it.
    connect(&m_settings, &VideoOverlaySettings::settingsChanged, this,
            &CVideoOverlayManager::onSettingsChanged);
    connect(&m_settings, &VideoOverlaySettings::settingsChanged, this,
            &CVideoOverlayManager::settingsChanged);
    // One shot is enough: onTextContentChanged starts the timer again when the next text change
    // comes, and an idle overlay causes no wake-ups.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(FrameIntervalMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &CVideoOverlayManager::displayPendingChanges);
}

// The elements go first, because removing them works through m_listModel. Left to QObject's own
// clean-up of children, they would be destroyed after this class's members were gone.
CVideoOverlayManager::~CVideoOverlayManager()
{
    removeElements();
    delete m_listModel;
}

// Called with the mutex held and before wireText or wireImage, so that setting the start values
// here does not come back as change signals and paint a half-prepared element.
void CVideoOverlayManager::adoptElement(CVideoOverlayElement *element)
{
    element->setSettings(&m_settings);
    element->setParent(this);
    element->setId(++overlayElementIdCounter);
    element->setTransparency(m_transparency);
    m_elements.append(element);
    // The table is extended only while it is valid. With three elements before the append, the new
    // one gets row 3. After a removal rowIndexByID builds the whole table again, so an entry added
    // now would be wasted.
    if (!m_rowsShifted)
        m_rowById.insert(element->id(), m_elements.size() - 1);
}

CVideoOverlayText *CVideoOverlayManager::createText()
{
    QMutexLocker locker(&m_mutex);
    auto *text = new CVideoOverlayText();
    adoptElement(text);
    wireText(text);
    m_control.displayElement(*text);
    return text;
}

CVideoOverlayImage *CVideoOverlayManager::createImage()
{
    QMutexLocker locker(&m_mutex);
    auto *image = new CVideoOverlayImage();
    adoptElement(image);
    wireImage(image);
    m_control.displayElement(*image);
    return image;
}

// The parameters serve only to make the accessor's key here; their values are not applied to the
// new text by this method.
CVideoOverlayElement *CVideoOverlayManager::createText(ElementParam &param)
{
    CVideoOverlayElement *element = createText();
    addElementRegistration(element, param);
    return element;
}

CVideoOverlayElement *CVideoOverlayManager::createImage(ElementParam &param)
{
    CVideoOverlayElement *element = createImage();
    addElementRegistration(element, param);
    return element;
}

// Sorts a text's signals into two routes. Content and size go to onTextContentChanged, which waits
// for the next frame and merges repeats; colour, cell, visibility, transparency, font and
// alignment go to onTextChanged, which displays at once. A new signal has to be put on one of them
// or the painter keeps the old state.
void CVideoOverlayManager::wireText(CVideoOverlayText *text)
{
    connect(text, &CVideoOverlayElement::deleteRequest, this,
            &CVideoOverlayManager::onChildDestroyed);
    connect(text, &CVideoOverlayText::textColorChanged, this, &CVideoOverlayManager::onTextChanged);
    connect(text, &CVideoOverlayText::textColorChanged, this,
            &CVideoOverlayManager::globalTextColorChanged);
    connect(text, &CVideoOverlayText::backgroundColorChanged, this,
            &CVideoOverlayManager::onTextChanged);
    connect(text, &CVideoOverlayText::backgroundColorChanged, this,
            &CVideoOverlayManager::globalBackgroundColorChanged);
    // A new column changes the room to the grid's edge: typeset again once the text is placed.
    connect(text, &CVideoOverlayElement::columnChanged, text, [text] {
        QMutexLocker locker(text->lock());
        text->m_typesetPending = true;
    });
    // Must stay after the connection above: the pending flag has to be set before elementChanged
    // typesets, or the lines would keep the width of the old column.
    connect(text, &CVideoOverlayElement::columnChanged, this, &CVideoOverlayManager::onTextChanged);
    connect(text, &CVideoOverlayElement::rowChanged, this, &CVideoOverlayManager::onTextChanged);
    connect(text, &CVideoOverlayText::textChanged, this,
            &CVideoOverlayManager::onTextContentChanged);
    connect(text, &CVideoOverlayElement::visibleChanged, this,
            &CVideoOverlayManager::onTextChanged);
    // A global change reaches the painter through each text: the text takes the value, sends
    // transparencyChanged, and onTextChanged displays it.
    connect(this, &CVideoOverlayManager::globalTransparencyChanged, text,
            &CVideoOverlayElement::setTransparency);
    connect(text, &CVideoOverlayElement::transparencyChanged, this,
            &CVideoOverlayManager::onTextChanged);
    connect(text, &CVideoOverlayText::fontChanged, this, &CVideoOverlayManager::onTextChanged);
    // The size changes when the text is typeset, which may happen while it is being painted.
    connect(text, &CVideoOverlayElement::heightChanged, this,
            &CVideoOverlayManager::onTextContentChanged);
    connect(text, &CVideoOverlayElement::widthChanged, this,
            &CVideoOverlayManager::onTextContentChanged);
    connect(text, &CVideoOverlayText::alignmentChanged, this, &CVideoOverlayManager::onTextChanged);
}

// Every change of a picture is displayed at once, without the frame queue. One new picture can
// therefore run onImageChanged several times, for its width, its height and its source.
void CVideoOverlayManager::wireImage(CVideoOverlayImage *image)
{
    connect(image, &CVideoOverlayElement::deleteRequest, this,
            &CVideoOverlayManager::onChildDestroyed);
    connect(image, &CVideoOverlayImage::imageSrcChanged, this,
            &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayElement::visibleChanged, this,
            &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayImage::scaleFactorChanged, this,
            &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayElement::columnChanged, this,
            &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayElement::rowChanged, this, &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayElement::widthChanged, this,
            &CVideoOverlayManager::onImageChanged);
    connect(image, &CVideoOverlayElement::heightChanged, this,
            &CVideoOverlayManager::onImageChanged);
}

// Does nothing until an accessor has been registered, so elements created earlier remain unknown
// to it.
void CVideoOverlayManager::addElementRegistration(CVideoOverlayElement *element,
                                                  ElementParam &param)
{
    if (!m_accessor)
        return;
    m_accessor->registerElement(m_accessor->generateElementKey(param), element);
}

void CVideoOverlayManager::removeElementRegistration(CVideoOverlayElement *element)
{
    if (m_accessor)
        m_accessor->unregisterElement(element);
}

// Takes the element out of everything that holds its pointer before freeing it: the control, the
// list, the pending texts and the accessor. An index out of range changes nothing and gives false.
// The element is deleted at once, so pointers from getElement are dead after this.
bool CVideoOverlayManager::deleteElement(int index)
{
    QMutexLocker locker(&m_mutex);
    if (index < 0 || index >= m_elements.size())
        return false;
    CVideoOverlayElement *element = m_elements.at(index);
    m_control.deleteElement(*element);
    m_elements.removeAt(index);
    // Removing row 1 of four moves rows 2 and 3 to 1 and 2, so the stored rows are wrong until
    // rowIndexByID rebuilds them.
    m_rowsShifted = true;
    // A pointer left here would be used by displayPendingChanges after the element is freed.
    m_pendingTexts.removeAll(element);
    removeElementRegistration(element);
    delete element;
    return true;
}

// Removes through the model rather than straight from the list, so the model takes part in the
// removal and may refuse it. beforeRemoveElement goes out before the lookup, hence also for an
// element that is not in the list, which then gives false.
bool CVideoOverlayManager::deleteElementFromModel(CVideoOverlayElement *element)
{
    QMutexLocker locker(&m_mutex);
    emit beforeRemoveElement(element);
    const int index = m_elements.indexOf(element);
    if (index < 0)
        return false;
    return m_listModel->remove(index);
}

// Connected to deleteRequest, not to QObject::destroyed, so obj is still a complete element here.
void CVideoOverlayManager::onChildDestroyed(CVideoOverlayElement *obj)
{
    deleteElementFromModel(obj);
}

void CVideoOverlayManager::removeElements()
{
    QMutexLocker locker(&m_mutex);
    emit beforeRemoveElements();
    // A copy, as each removal shortens m_elements while the loop runs.
    const QList<CVideoOverlayElement *> elements = m_elements;
    for (CVideoOverlayElement *element : elements)
        deleteElementFromModel(element);
    // The model keeps a row whose record holds "canDelete" true (a profile file may say so);
    // emptying the overlay may not: such a text stayed on the video after a profile switch and
    // came twice after a reload of its profile.
    while (!m_elements.isEmpty())
        m_listModel->removeRows(0, 1);
}

int CVideoOverlayManager::elementsCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_elements.size();
}

CVideoOverlayElement *CVideoOverlayManager::getElement(int index) const
{
    QMutexLocker locker(&m_mutex);
    return m_elements.value(index, nullptr);
}

// Looks the id up in the table and checks the hit against the list. An id missing from a valid
// table gives -1 without a scan; a wrong hit or an earlier removal rebuilds the table once. With
// ids 5, 6, 7 and row 0 removed, the next call stores 6 at row 0 and 7 at row 1.
int CVideoOverlayManager::rowIndexByID(int id) const
{
    QMutexLocker locker(&m_mutex);
    int row = m_rowsShifted ? -1 : m_rowById.value(id, -1);
    if (row >= 0 && row < m_elements.size() && m_elements.at(row)->id() == id)
        return row;
    // After a removal, or when the list was changed behind the table.
    if (row >= 0 || m_rowsShifted) {
        m_rowById.clear();
        for (int i = 0; i < m_elements.size(); ++i)
            m_rowById.insert(m_elements.at(i)->id(), i);
        m_rowsShifted = false;
        row = m_rowById.value(id, -1);
    }
    return row;
}

void CVideoOverlayManager::temporaryHideInspTexts(bool hide)
{
    QMutexLocker locker(&m_mutex);
    for (CVideoOverlayElement *element : qAsConst(m_elements)) {
        if (element->type() == CVideoOverlayElement::InspStaticText)
            element->setTemporaryHide(hide);
    }
}

// Converts the cell to pixels as margin plus cell number times cell size, then moves the result
// into the picture. With a left margin of 20 and columns 10 wide, column 5 starts at 70. A null
// element is ignored.
void CVideoOverlayManager::adjustElementPosition(CVideoOverlayElement *element)
{
    if (!element)
        return;
    const double previousX = element->x();
    const double previousY = element->y();
    const double x = m_settings.leftMargin() + element->column() * m_settings.colWidth();
    const double y = m_settings.topMargin() + element->row() * m_settings.rowHeight();
    const int pictureWidth = m_settings.width();
    const int pictureHeight = m_settings.height();
    // Without a picture size there is nothing to clamp to, so the plain grid position is used.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        element->setPixelPosition(x, y);
        element->announcePixelPosition(previousX, previousY);
        return;
    }
    // Whatever the cell (a profile may hold any row and column, a larger font widens the grid
    // past the picture), the element is drawn inside the picture: a text keeps at least one cell
    // and breaks its lines at the picture's right edge, a picture keeps its whole width where it
    // fits. The x is set first, as a text's lines and so its height follow from it.
    const bool isText = qobject_cast<CVideoOverlayText *>(element) != nullptr;
    // With columns 12.5 wide a text needs ceil(12.5) + 1 = 14 pixels, so in a picture 720 wide its
    // left edge is at most 706.
    const double leastWidth = isText ? std::ceil(m_settings.colWidth()) + 1 : element->width();
    // The inner qMax keeps the upper bound from going negative: a picture 900 wide in a frame of
    // 720 would give -180, and starts at 0 instead.
    const double left = qBound(0.0, x, qMax(0.0, pictureWidth - leastWidth));
    element->setPixelPosition(left, y);
    const double top = qBound(0.0, y, qMax(0.0, pictureHeight - element->height()));
    element->setPixelPosition(left, top);
    // Called once, after both steps, with the position from before the move, so the unclamped y in
    // between is not announced.
    element->announcePixelPosition(previousX, previousY);
}

void CVideoOverlayManager::setGlobalTransparency(int transparency)
{
    QMutexLocker locker(&m_mutex);
    if (transparency == m_transparency)
        return;
    m_transparency = transparency;
    emit globalTransparencyChanged(m_transparency);
}

int CVideoOverlayManager::getGlobalTransparency() const
{
    QMutexLocker locker(&m_mutex);
    return m_transparency;
}

// Each text is set on its own and reports its change by its own signal. The signal at the end goes
// out in any case, also when there are no texts.
void CVideoOverlayManager::setTextColor(QColor color)
{
    QMutexLocker locker(&m_mutex);
    for (CVideoOverlayElement *element : qAsConst(m_elements)) {
        if (auto *text = qobject_cast<CVideoOverlayText *>(element))
            text->setTextColor(color);
    }
    emit globalTextColorChanged(color);
}

void CVideoOverlayManager::setBackgroundColor(QColor color)
{
    QMutexLocker locker(&m_mutex);
    for (CVideoOverlayElement *element : qAsConst(m_elements)) {
        if (auto *text = qobject_cast<CVideoOverlayText *>(element))
            text->setBackgroundColor(color);
    }
    emit globalBackgroundColorChanged(color);
}

// Gives an invalid QColor when the texts differ or there are none, so callers must test isValid()
// before using it as a colour.
QColor CVideoOverlayManager::getTextColor() const
{
    QMutexLocker locker(&m_mutex);
    QColor color;
    return textsHaveSameColors(color) ? color : QColor();
}

QColor CVideoOverlayManager::getBackgroundColor() const
{
    QMutexLocker locker(&m_mutex);
    QColor color;
    return backgroundsHaveSameColors(color) ? color : QColor();
}

// Reads the list without taking the mutex itself; getTextColor calls it with the mutex held.
bool CVideoOverlayManager::textsHaveSameColors(QColor &color) const
{
    return shareOneColour(m_elements, color,
                          [](const CVideoOverlayText *text) { return text->textColor(); });
}

bool CVideoOverlayManager::backgroundsHaveSameColors(QColor &color) const
{
    return shareOneColour(m_elements, color,
                          [](const CVideoOverlayText *text) { return text->backgroundColor(); });
}

void CVideoOverlayManager::setAnalogVideo(bool analogVideo)
{
    if (analogVideo == m_analogVideo)
        return;
    m_analogVideo = analogVideo;
    emit analogVideoChanged(m_analogVideo);
}

bool CVideoOverlayManager::sq18bState() const
{
    QMutexLocker locker(&m_mutex);
    return m_sq18bState;
}

// Like the three setters below, announces a real change only while m_emitSq18b is true.
// setGeneralSettings clears the flag to set all four values and send a single signal.
void CVideoOverlayManager::setSq18bState(bool state)
{
    if (state == m_sq18bState)
        return;
    m_sq18bState = state;
    if (m_emitSq18b)
        emit sq18bChanged();
}

void CVideoOverlayManager::setSq18bCol(int col)
{
    if (col == m_sq18bCol)
        return;
    m_sq18bCol = col;
    if (m_emitSq18b)
        emit sq18bChanged();
}

void CVideoOverlayManager::setSq18bRow(int row)
{
    if (row == m_sq18bRow)
        return;
    m_sq18bRow = row;
    if (m_emitSq18b)
        emit sq18bChanged();
}

void CVideoOverlayManager::setSq18bUnits(const QString &units)
{
    if (units == m_sq18bUnits)
        return;
    m_sq18bUnits = units;
    if (m_emitSq18b)
        emit sq18bChanged();
}

bool CVideoOverlayManager::videoOverlayAvailable() const
{
    return m_control.controlActive();
}

bool CVideoOverlayManager::videoOverlayEnabled() const
{
    return m_control.videoOverlayEnabled();
}

void CVideoOverlayManager::setVideoOverlayEnabled(bool enabled)
{
    m_control.setVideoOverlayEnabled(enabled);
}

void CVideoOverlayManager::setFavorites(const QStringList &favorites, int maxLineCount)
{
    m_favorites.setStringList(favorites);
    m_favorites.setMaxLineNumber(maxLineCount);
}

// Only the pointer is kept, and deleteElement still uses it, so the accessor has to stay alive
// while it is registered. Null switches registration off.
void CVideoOverlayManager::registerElementAccessor(IVideoOverlayElementAccessor *accessor)
{
    m_accessor = accessor;
}

// Any state other than StateRecording is reported as not recording, and a repeated state is
// reported again.
void CVideoOverlayManager::onRecordingStateChanged(Multimedia::CVideoRecorder::State state)
{
    if (state == Multimedia::CVideoRecorder::StateRecording)
        emit videoRecording();
    else
        emit videoNotRecording();
}

void CVideoOverlayManager::prepareForDisplay(CVideoOverlayElement *element)
{
    adjustElementPosition(element);
    // Typeset here, not inside the painter's call: the size signals it may send come back to
    // this manager.
    if (auto *text = qobject_cast<CVideoOverlayText *>(element))
        text->ensureTypeset();
}

// The common end of every single-element change. Typesetting in prepareForDisplay can send size
// signals that queue this same text again; dropping it from the queue at the very end keeps it
// from being painted twice. The nested calls need the recursive mutex.
void CVideoOverlayManager::elementChanged(CVideoOverlayElement *element)
{
    QMutexLocker locker(&m_mutex);
    prepareForDisplay(element);
    const int row = rowIndexByID(element->id());
    if (row >= 0) {
        const QModelIndex index = m_listModel->index(row, 0);
        // An empty role list tells views that every role of the row may have changed.
        emit m_listModel->dataChanged(index, index, QVector<int>());
    }
    m_control.displayElement(*element);
    // The painter has its latest state.
    m_pendingTexts.removeAll(element);
}

void CVideoOverlayManager::onTextChanged()
{
    if (auto *text = qobject_cast<CVideoOverlayText *>(sender()))
        elementChanged(text);
}

// Queues the text once, however often it changes. A running timer is left alone, so steady changes
// cannot put the display off: changes at 0, 10 and 20 ms are shown together at about 33 ms.
void CVideoOverlayManager::onTextContentChanged()
{
    auto *text = qobject_cast<CVideoOverlayText *>(sender());
    if (!text)
        return;
    QMutexLocker locker(&m_mutex);
    if (!m_pendingTexts.contains(text))
        m_pendingTexts.append(text);
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void CVideoOverlayManager::displayPendingChanges()
{
    QMutexLocker locker(&m_mutex);
    // The method is public and may run before the timeout; everything waiting is handled now, so
    // the timer is not needed.
    m_frameTimer.stop();
    // Ends because elementChanged drops its element from the list. The first entry is read afresh
    // each time, since displaying one text can change the queue.
    while (!m_pendingTexts.isEmpty())
        elementChanged(m_pendingTexts.first());
}

void CVideoOverlayManager::onImageChanged()
{
    if (auto *image = qobject_cast<CVideoOverlayImage *>(sender()))
        elementChanged(image);
}

void CVideoOverlayManager::onSettingsChanged()
{
    QMutexLocker locker(&m_mutex);
    // The control gets the new margins before any element that was placed with them.
    m_control.setPaintMargins(m_settings.marginRect());
    for (CVideoOverlayElement *element : qAsConst(m_elements)) {
        prepareForDisplay(element);
        m_control.displayElement(*element);
    }
    // Every element has just been displayed in its latest state, so nothing is left to wait for
    // the timer.
    m_pendingTexts.clear();
}

Profile *CVideoOverlayManager::currentProfile() const
{
    return m_profilesModel ? m_profilesModel->currentProfile() : nullptr;
}

// Does nothing without a profiles model or when the profile is already current; the signal follows
// the switch, so listeners read the new profile.
void CVideoOverlayManager::setCurrentProfile(Profile *profile)
{
    if (!m_profilesModel || profile == m_profilesModel->currentProfile())
        return;
    m_profilesModel->setCurrentProfile(profile);
    emit currentProfileChanged();
}

// Makes param the stored record that later changes are measured against, and applies it. A missing
// key becomes 0, false or an empty string, not the member's start value: without "sq18b_col" the
// column is 0, not 1.
void CVideoOverlayManager::setGeneralSettings(const ElementParam &param)
{
    m_generalParam = param;
    m_generalParam.insert(QStringLiteral("id"), generalSettingsId);
    m_generalParam.insert(QStringLiteral("general"), true);
    setGlobalTransparency(param.value(QStringLiteral("globalTransparency")).toInt());
    setAnalogVideo(param.value(QStringLiteral("analogVideo")).toBool());
    m_emitSq18b = false;
    setSq18bCol(param.value(QStringLiteral("sq18b_col")).toInt());
    setSq18bRow(param.value(QStringLiteral("sq18b_row")).toInt());
    setSq18bUnits(param.value(QStringLiteral("sq18b_units")).toString());
    setSq18bState(param.value(QStringLiteral("sq18b_state")).toBool());
    m_emitSq18b = true;
    // Sent once for the four values together, even if none of them differs from before.
    emit sq18bChanged();
}

ElementParam CVideoOverlayManager::generalSettingsGetAllProperties() const
{
    // Starts from the stored record, so keys this class does not know survive a save.
    ElementParam general = m_generalParam;
    general.insert(QStringLiteral("globalTransparency"), m_transparency);
    general.insert(QStringLiteral("analogVideo"), m_analogVideo);
    general.insert(QStringLiteral("sq18b_state"), m_sq18bState);
    general.insert(QStringLiteral("sq18b_col"), m_sq18bCol);
    general.insert(QStringLiteral("sq18b_row"), m_sq18bRow);
    general.insert(QStringLiteral("sq18b_units"), m_sq18bUnits);
    return general;
}

QList<ElementParam> CVideoOverlayManager::getAllPropertiesWithChanges() const
{
    QMutexLocker locker(&m_mutex);
    QList<ElementParam> all;
    for (CVideoOverlayElement *element : m_elements) {
        ElementParam param = element->getAllProperties();
        if (element->type() == CVideoOverlayElement::FreeText)
            param.insert(favoritesKey, m_favorites.stringList());
        all.append(param);
    }
    all.append(generalSettingsGetAllProperties());
    return all;
}

// Lists what differs from the stored records, one entry per changed element and at most one for
// the general values; an empty list means nothing to save.
QList<ElementParam> CVideoOverlayManager::getPropertiesWithChanges() const
{
    QMutexLocker locker(&m_mutex);
    QList<ElementParam> changes;
    const QStringList favorites = m_favorites.stringList();
    for (CVideoOverlayElement *element : m_elements) {
        ElementParam changed = element->getChangedProperties();
        // Only looks: the free text's record takes the list in resetChanges. Writing it here
        // hid an edited list from the next look, so the template sync's look made the leave
        // question miss it and the edit was never saved.
        if (element->type() == CVideoOverlayElement::FreeText
            && element->getAllProperties().value(favoritesKey).toStringList() != favorites)
            changed.insert(favoritesKey, favorites);
        if (!changed.isEmpty())
            changes.append(changed);
    }

    ElementParam general;
    // Callers convert the stored value to the type of the current one first, so a number that a
    // file gave as the text "40" equals 40 and is not taken for a change.
    const auto compare = [&](const QString &key, const QVariant &stored, const QVariant &current) {
        if (stored != current)
            general.insert(key, current);
    };
    const auto stored = [&](const char *key) {
        return m_generalParam.value(QLatin1String(key));
    };
    compare(QStringLiteral("globalTransparency"), stored("globalTransparency").toInt(),
            m_transparency);
    compare(QStringLiteral("analogVideo"), stored("analogVideo").toBool(), m_analogVideo);
    compare(QStringLiteral("sq18b_state"), stored("sq18b_state").toBool(), m_sq18bState);
    compare(QStringLiteral("sq18b_col"), stored("sq18b_col").toInt(), m_sq18bCol);
    compare(QStringLiteral("sq18b_row"), stored("sq18b_row").toInt(), m_sq18bRow);
    compare(QStringLiteral("sq18b_units"), stored("sq18b_units").toString(), m_sq18bUnits);
    // The id and the marker are added only when a value differs; put in earlier, they alone would
    // make the record look changed.
    if (!general.isEmpty()) {
        general.insert(QStringLiteral("id"), generalSettingsId);
        general.insert(QStringLiteral("general"), true);
        changes.append(general);
    }
    return changes;
}

// Makes the current state the new point of comparison for getPropertiesWithChanges, for the
// elements' own records, the favourites and the general values alike.
void CVideoOverlayManager::resetChanges()
{
    QMutexLocker locker(&m_mutex);
    const QStringList favorites = m_favorites.stringList();
    for (CVideoOverlayElement *element : qAsConst(m_elements)) {
        element->applyChangesToOrigParams();
        // The favourites belong to the free text's record, or they stay pending after a save.
        if (element->type() == CVideoOverlayElement::FreeText) {
            // The record is written directly here, so the element's own lock is taken as well, as
            // the manager's mutex does not hold off the painter.
            QMutexLocker elementLocker(element->lock());
            element->getParamObjectRef().insert(favoritesKey, favorites);
        }
    }
    m_generalParam = generalSettingsGetAllProperties();
}

} // namespace Tavrin::VideoOverlay
