/*
 * Stores the legend profiles of one template in an XML file, under a root element with a
 * CURRENT_PROFILE and a PROFILE for each profile. Each operation parses the file anew through
 * readDocument and looks elements up by name; the changing ones edit the DOM tree and write the
 * whole document back through writeDocument. No document is kept between calls, so
 * setCurrentProjectTemplateId, which sets the path, has to come first. A file that cannot be
 * opened is not written over, and one that does not parse or lacks the root element is set aside.
 */
#include "libreporting/legend/legendprofilesxmlhandler.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libreporting/legend/legendprofilefiles.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace Tavrin::Reporting {

namespace {

const QString XmlLogSource = QStringLiteral("LegendProfilesXMLHandler");

// The first element of that name anywhere below the node, in document order.
QDomElement firstBelow(const QDomNode &node, const QString &name)
{
    // A document node does not convert to an element, so it needs its own call. If nothing
    // matches, item(0) is a null node and the result a null element, whose text is empty; callers
    // rely on this for missing elements.
    if (node.isDocument())
        return node.toDocument().elementsByTagName(name).item(0).toElement();
    return node.toElement().elementsByTagName(name).item(0).toElement();
}

QDomElement textElement(QDomDocument &document, const QString &name, const QString &text)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    return element;
}

// XML 1.0 carries tab, line feed, carriage return and the characters from U+0020 on, except
// the surrogates standing alone, U+FFFE and U+FFFF.
bool isXmlText(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // A high and a low surrogate together form one character above U+FFFF, which XML allows.
        // The low half is skipped here, or the next pass would reject it as standing alone: D83D
        // DE00 passes as one character, D83D followed by a letter fails.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return false;
    }
    return true;
}

// Checks the node itself and then its children recursively, stopping at the first text or CDATA
// section that fails.
bool holdsOnlyXmlText(const QDomNode &node)
{
    if ((node.isText() || node.isCDATASection()) && !isXmlText(node.nodeValue()))
        return false;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!holdsOnlyXmlText(child))
            return false;
    }
    return true;
}

} // namespace

LegendProfilesXMLHandler::LegendProfilesXMLHandler(const QString &rootElementName,
                                                   const QString &settingsDirectoryName)
    : m_rootElementName(rootElementName),
      m_profileElementName(QStringLiteral("PROFILE")),
      m_settingsDirectoryName(settingsDirectoryName)
{ }

LegendProfilesXMLHandler::~LegendProfilesXMLHandler() = default;

void LegendProfilesXMLHandler::setCurrentProjectTemplateId(const QString &templateId)
{
    // With an empty path readDocument fails and writeDocument does nothing, so no file is touched
    // before a template is set.
    m_settingsFilePath = LegendProfileFiles::filePath(m_settingsDirectoryName, templateId,
                                                      QStringLiteral(".xml"), XmlLogSource);
}

// The result tells whether the caller may go on to write the file. A missing file counts as
// success with an empty document, so that a first save can create it; a file that exists but
// cannot be opened gives false, so that it is not replaced. For a damaged file the answer is that
// of setAside.
bool LegendProfilesXMLHandler::readDocument(QDomDocument &document) const
{
    document = QDomDocument();
    if (m_settingsFilePath.isEmpty())
        return false;
    QFile file(m_settingsFilePath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, XmlLogSource,
                                     QStringLiteral("Legend file cannot be read, left as it is: ")
                                             + m_settingsFilePath);
        return false;
    }
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    // A caption or value of blanks reads back as written.
    const bool parsed = reader.readDocument(document, Misc::BoundedXmlReader::KeepWhitespaceValues);
    const QString error = reader.errorString();
    // Closed before setAside is called, since an open handle can block moving a file on Windows.
    file.close();
    if (!parsed)
        return LegendProfileFiles::setAside(m_settingsFilePath, error, XmlLogSource);
    // A second document element would make the written file malformed.
    if (!document.documentElement().isNull() && firstBelow(document, m_rootElementName).isNull()) {
        // The foreign content is dropped, so a caller that goes on after setAside starts from an
        // empty document, as with a missing file.
        document = QDomDocument();
        return LegendProfileFiles::setAside(m_settingsFilePath,
                                            QStringLiteral("no ") + m_rootElementName
                                                    + QStringLiteral(" element"),
                                            XmlLogSource);
    }
    return true;
}

void LegendProfilesXMLHandler::writeDocument(const QDomDocument &document) const
{
    if (m_settingsFilePath.isEmpty())
        return;
    // Written, such a character would make the whole file unreadable, every profile with it.
    if (!holdsOnlyXmlText(document)) {
        LegendProfileFiles::refuse(
                m_settingsFilePath, QStringLiteral("a text holds a character XML cannot carry"),
                QStringLiteral("LegendProfileCharacterRefused"),
                QStringLiteral("A name or caption of the legend profile holds a character that "
                               "the legend file cannot store. Change it and save again."),
                XmlLogSource);
        return;
    }
    LegendProfileFiles::write(m_settingsFilePath, document.toByteArray(1),
                              Misc::XmlLimits::DefaultMaximumBytes, XmlLogSource);
}

QString LegendProfilesXMLHandler::getCurrentProfileFromSettingsFile() const
{
    QDomDocument document;
    // The result is not needed here: a missing file leaves the document empty, and the answer is
    // then an empty text.
    readDocument(document);
    return firstBelow(document, QStringLiteral("CURRENT_PROFILE")).text();
}

// Handles three states of the file: without a root element it creates one around the new name,
// without a CURRENT_PROFILE it appends one, and otherwise it replaces the old element. The
// profiles beside it stay as they are.
void LegendProfilesXMLHandler::updateCurrentProfile(const QString &caption) const
{
    QDomDocument document;
    if (!readDocument(document))
        return;
    QDomElement root = firstBelow(document, m_rootElementName);
    const QDomElement old = firstBelow(document, QStringLiteral("CURRENT_PROFILE"));
    const QDomElement current = textElement(document, QStringLiteral("CURRENT_PROFILE"), caption);
    if (root.isNull()) {
        root = document.createElement(m_rootElementName);
        root.appendChild(current);
        document.appendChild(root);
    } else if (old.isNull()) {
        root.appendChild(current);
    } else {
        // replaceChild works on direct children, so CURRENT_PROFILE has to stand directly below
        // the root, where the branches above put it.
        root.replaceChild(current, old);
    }
    writeDocument(document);
}

void LegendProfilesXMLHandler::deleteProfileSettings(QStringList captions) const
{
    QDomDocument document;
    if (!readDocument(document))
        return;
    QDomElement root = firstBelow(document, m_rootElementName);
    // No file yet (or it was moved aside): written, the empty document would be a file that
    // reads as damaged and keeps the next save from creating the file.
    if (root.isNull())
        return;
    // Matches are collected first because a QDomNodeList follows changes of the tree. If profile 0
    // were removed inside the loop, profile 1 would become number 0 and the step to i = 1 would
    // pass over it.
    QList<QDomElement> doomed;
    const QDomNodeList profiles = document.elementsByTagName(m_profileElementName);
    for (int i = 0; i < profiles.size(); ++i) {
        const QDomElement profile = profiles.item(i).toElement();
        if (captions.contains(firstBelow(profile, QStringLiteral("CAPTION")).text()))
            doomed.append(profile);
    }
    for (const QDomElement &profile : doomed)
        root.removeChild(profile);
    // CURRENT_PROFILE is not changed by the deletion; updateCurrentProfile takes care of it.
    writeDocument(document);
}

QStringList LegendProfilesXMLHandler::getCurrentProfilesList() const
{
    QDomDocument document;
    readDocument(document);
    QStringList captions;
    // Captions come in the order of the file, which saveProfilesSettings keeps when it replaces a
    // profile.
    const QDomNodeList profiles = document.elementsByTagName(m_profileElementName);
    for (int i = 0; i < profiles.size(); ++i)
        captions.append(firstBelow(profiles.item(i), QStringLiteral("CAPTION")).text());
    return captions;
}

namespace {

// Answers the first profile whose caption matches exactly, case included, or a null element.
// Callers use the null to tell a new profile from a stored one.
QDomElement findXmlProfile(const QDomDocument &document, const QString &elementName,
                           const QString &caption)
{
    const QDomNodeList profiles = document.elementsByTagName(elementName);
    for (int i = 0; i < profiles.size(); ++i) {
        if (firstBelow(profiles.item(i), QStringLiteral("CAPTION")).text() == caption)
            return profiles.item(i).toElement();
    }
    return QDomElement();
}

} // namespace

QList<ProfileItem> LegendProfilesXMLHandler::readProfile(const QString &caption)
{
    QDomDocument document;
    readDocument(document);
    const QDomElement profile = findXmlProfile(document, m_profileElementName, caption);
    // A missing profile and a profile without items both give an empty list.
    if (profile.isNull())
        return {};
    QList<ProfileItem> items;
    const QDomNodeList itemElements = profile.elementsByTagName(QStringLiteral("ITEM"));
    for (int i = 0; i < itemElements.size(); ++i) {
        const QDomElement itemElement = itemElements.item(i).toElement();
        // The colour of the item keeps its initial value, because nothing in the file sets it.
        ProfileItem item;
        item.name = itemElement.firstChildElement(QStringLiteral("NAME")).text();
        const QDomNodeList values = itemElement.elementsByTagName(QStringLiteral("VALUE"));
        for (int k = 0; k < values.size(); ++k)
            item.values.append(
                    {firstBelow(values.item(k), QStringLiteral("CAPTION")).text(),
                     firstBelow(values.item(k), QStringLiteral("DATABASE_VALUE")).text()});
        items.append(item);
    }
    return items;
}

// Turns the stored profile around, from item with values to value with item name, and answers the
// bound column. The map is not cleared first, so entries it already had stay unless a value
// replaces them. An empty answer stands for a missing file, a missing profile or an empty bound
// column.
QString LegendProfilesXMLHandler::readProfileValuesMap(
        const QString &caption, QMap<QString, QString> &valueToItemName,
        QMap<QString, QString> &itemNameToColor) const
{
    Q_UNUSED(itemNameToColor) // the file holds no colours
    QDomDocument document;
    if (!readDocument(document) || document.isNull())
        return QString();
    const QDomElement profile = findXmlProfile(document, m_profileElementName, caption);
    if (profile.isNull())
        return QString();
    const QDomNodeList items = profile.elementsByTagName(QStringLiteral("ITEM"));
    for (int i = 0; i < items.size(); ++i) {
        const QString name = firstBelow(items.item(i), QStringLiteral("NAME")).text();
        const QDomNodeList values =
                items.item(i).toElement().elementsByTagName(QStringLiteral("VALUE"));
        // If two items share a database value, the later one wins: Oak with 1 and 2 followed by
        // Pine with 2 gives 1 to Oak and 2 to Pine.
        for (int k = 0; k < values.size(); ++k)
            valueToItemName.insert(
                    firstBelow(values.item(k), QStringLiteral("DATABASE_VALUE")).text(), name);
    }
    return firstBelow(profile, QStringLiteral("BOUND_COLUMN")).text();
}

void LegendProfilesXMLHandler::createSettingsFile(const QString &caption) const
{
    // A damaged file is moved aside first, so that the new file starts as a missing one would.
    QDomDocument document;
    // An intact file ends the call here, so its current profile is not changed by saving another
    // one.
    if (!readDocument(document) || QFileInfo::exists(m_settingsFilePath))
        return;
    // The folder has to exist before updateCurrentProfile writes the first file into it.
    LegendProfileFiles::createFolderOf(m_settingsFilePath);
    updateCurrentProfile(caption);
}

// Writes one profile and leaves the others alone. For a missing file, createSettingsFile first
// writes a root with the caption as CURRENT_PROFILE; the document is then read back and the
// profile added to it.
void LegendProfilesXMLHandler::saveProfilesSettings(QList<ProfileItem> items,
                                                    const QString &caption,
                                                    const QString &boundColumn) const
{
    createSettingsFile(caption);
    QDomDocument document;
    if (!readDocument(document))
        return;
    const QDomElement old = findXmlProfile(document, m_profileElementName, caption);
    QDomElement root = firstBelow(document, m_rootElementName);
    // No file was made (its first write was refused): an empty one would read as damaged.
    if (root.isNull())
        return;
    // The name has to equal m_profileElementName, by which the reading methods find the profile
    // again.
    QDomElement profile = document.createElement(QStringLiteral("PROFILE"));
    profile.appendChild(textElement(document, QStringLiteral("BOUND_COLUMN"), boundColumn));
    // The profile's own CAPTION has to come before the items. Their values hold CAPTION elements
    // too, and firstBelow takes the first in document order, so placed later the profile would be
    // read under the caption of a value.
    profile.appendChild(textElement(document, QStringLiteral("CAPTION"), caption));
    for (const ProfileItem &item : items) {
        QDomElement itemElement = document.createElement(QStringLiteral("ITEM"));
        itemElement.appendChild(textElement(document, QStringLiteral("NAME"), item.name));
        for (const ItemSingleValue &value : item.values) {
            QDomElement valueElement = document.createElement(QStringLiteral("VALUE"));
            valueElement.appendChild(
                    textElement(document, QStringLiteral("CAPTION"), value.caption));
            valueElement.appendChild(
                    textElement(document, QStringLiteral("DATABASE_VALUE"), value.databaseValue));
            itemElement.appendChild(valueElement);
        }
        profile.appendChild(itemElement);
    }
    // Replacing in place keeps the profile's position in the file, while a new profile goes to the
    // end.
    if (old.isNull())
        root.appendChild(profile);
    else
        root.replaceChild(profile, old);
    writeDocument(document);
}

} // namespace Tavrin::Reporting
