/*
 * Loads XML validation rules into the process-wide Scope objects and then acts as the handle for a
 * validation run. A constructor opens the source, parses it into a DOM tree and passes the root
 * on; the scopes are reset, then filled either from that root or from a base file with an
 * extension laid over it. Nested rules blocks are walked down through three scope levels. m_scopes
 * collects the top scopes met on the way, and deactivating, extending and listing rules all work
 * on that map, so they need a finished read. Failures are logged and flagged in m_errorOccurred.
 */
#include "libvalidator/validatorxmlreader.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libvalidator/rule.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString READER_SOURCE = QStringLiteral("Validator::ValidatorXmlReader");

// A rule file of many thousand rules is a few hundred kilobytes; its DOM tree takes some forty
// times the file's size, all of it on the GUI thread.
constexpr qint64 MAXIMUM_RULE_FILE_BYTES = 4 * 1024 * 1024;

// A rule file and the base file of an extension must lie in the validator directory: their
// names come from the screen and from a file's text, and a name leading elsewhere opens nothing.
bool insideFolder(const QString &folder, const QString &path)
{
    // canonicalFilePath resolves links and ".." and gives an empty text for a path that does not
    // exist, so a missing file is refused here too. The added slash keeps a sibling folder out:
    // with root /data/rules, the file /data/rules2/a.xml does not match.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace

ValidatorDataAccessInt::~ValidatorDataAccessInt() = default;

ValidatorXmlReader::ValidatorXmlReader(ValidatorDataAccessInt *dataAccess, QObject *parent)
    : QObject(parent), m_dataAccess(dataAccess)
{
    checkValidatorDataAccessIntPointer();
}

ValidatorXmlReader::ValidatorXmlReader(const QString &fileName, ValidatorDataAccessInt *dataAccess,
                                       QObject *parent)
    : ValidatorXmlReader(dataAccess, parent)
{
    const QString directory = CApplicationDirectories::dataValidatorDirectory();
    // Joined without a separator, so the directory text has to end with one.
    const QString path = directory + fileName;
    if (!insideFolder(directory, path)) {
        logError(QStringLiteral("Cannot open validation xml file source: ") + path);
        // A refused name still goes through the normal path with a null element: the scopes are
        // reset and m_scopes is emptied, so no top scopes of an earlier read stay listed in this
        // reader.
        readExtensionAndThenDom(QDomElement(), isValidationFileForNode(fileName));
        return;
    }
    QFile file(path);
    readDevice(&file, path, isValidationFileForNode(fileName));
}

ValidatorXmlReader::ValidatorXmlReader(QIODevice *device, bool nodeFile,
                                       ValidatorDataAccessInt *dataAccess, QObject *parent)
    : ValidatorXmlReader(dataAccess, parent)
{
    // The empty source name only selects the generic wording of the open error. The device is
    // opened and closed during the read but not deleted here.
    readDevice(device, QString(), nodeFile);
}

ValidatorXmlReader::~ValidatorXmlReader() = default;

// The flag is set here and not cleared by a later successful step, so after construction it tells
// whether anything failed along the way.
void ValidatorXmlReader::logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, READER_SOURCE, text);
    m_errorOccurred = true;
}

// A null data access is reported, but the rules are still read; the two result methods then return
// null.
void ValidatorXmlReader::checkValidatorDataAccessIntPointer()
{
    if (!m_dataAccess)
        logError(QStringLiteral("INTERNAL ERROR: ValidatorXmlReader with null "
                                "ValidatorDataAccessInt is created."));
}

// Compares the end of the name without regard to case: "main_nod.xml" counts as a node file,
// "nodes.xml" does not. The answer picks the default scope for blocks that name none.
bool ValidatorXmlReader::isValidationFileForNode(const QString &name)
{
    const QString upper = name.toUpper();
    return upper.endsWith(QLatin1String("_NOD")) || upper.endsWith(QLatin1String("_NOD.XML"));
}

// " True " gives true; "1", "yes" and a missing attribute give false.
bool ValidatorXmlReader::containsStringTrue(const QString &text)
{
    return !text.isEmpty() && text.toUpper().trimmed() == QLatin1String("TRUE");
}

void ValidatorXmlReader::readDevice(QIODevice *device, const QString &sourceName, bool nodeFile)
{
    const QDomElement root = getRootDomFromQDevice(device, sourceName);
    readExtensionAndThenDom(root, nodeFile);
}

// Returns a null element when the device is null, cannot be opened or cannot be parsed. Callers
// need no special case, because a null element has no children and an empty tag name.
QDomElement ValidatorXmlReader::getRootDomFromQDevice(QIODevice *device, const QString &sourceName)
{
    if (!device || !device->open(QIODevice::ReadOnly | QIODevice::Text)) {
        logError(QStringLiteral("Cannot open validation xml file source: ")
                 + (sourceName.isEmpty() ? QStringLiteral(" wchih was IO device.") : sourceName));
        return QDomElement();
    }
    Misc::XmlLimits limits;
    limits.maximumBytes = MAXIMUM_RULE_FILE_BYTES;
    Misc::BoundedXmlReader reader(limits);
    reader.setDevice(device);
    QDomDocument document;
    const bool parsed = reader.readDocument(document);
    // Closed before the result is looked at, so the device ends up closed after a failed parse as
    // well.
    device->close();
    if (!parsed) {
        logError(reader.errorString());
        return QDomElement();
    }
    return document.documentElement();
}

// For an extension the order matters: the base rules come first, then the deactivations, then the
// extension's own rules. An extension rule may therefore reuse the id of a base rule it replaces
// without being disabled itself.
void ValidatorXmlReader::readExtensionAndThenDom(const QDomElement &root, bool nodeFile)
{
    // The scopes are shared by the whole process, so they are reset before anything is added; the
    // pointers held in m_scopes go with them and are collected again by prepareScope.
    Scope::reinitializeAllNamedScopes();
    m_scopes.clear();
    if (root.tagName() != QLatin1String("ktvalidationextension")) {
        readDom(root, nodeFile);
        return;
    }
    const QString directory = CApplicationDirectories::dataValidatorDirectory();
    // A missing settings or basedon element yields an empty text. The path is then the directory
    // itself, which insideFolder refuses, so this ends in the logged error below.
    const QString baseName = root.firstChildElement(QStringLiteral("settings"))
                                     .firstChildElement(QStringLiteral("basedon"))
                                     .text();
    const QString basePath = directory + baseName;
    QFile base(basePath);
    QDomElement baseRoot;
    if (insideFolder(directory, basePath))
        baseRoot = getRootDomFromQDevice(&base, basePath);
    else
        logError(QStringLiteral("Cannot open validation xml file source: ") + basePath);
    // The name of the base file, not the nodeFile argument, decides the default scope here. The
    // base root goes straight to readDom, so a basedon entry in the base file is not followed.
    readDom(baseRoot, isValidationFileForNode(basePath));

    const QDomElement deactivated = root.firstChildElement(QStringLiteral("deactivatedrules"));
    for (QDomElement item = deactivated.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        bool ok = false;
        // An entry whose id is missing or not a decimal number is skipped silently.
        const int id = item.attribute(QStringLiteral("id")).toInt(&ok, 10);
        if (ok)
            deactivateFirstRuleWithId(id);
    }
    const QDomElement rules = root.firstChildElement(QStringLiteral("rules"));
    // Holds the top scopes the base file has opened. If the base could not be read, the list is
    // empty and the extension's rules are added nowhere. After a "seclat" base, each rule goes to
    // both the lateral and the section scope.
    const QList<Scope *> tops = m_scopes.values();
    for (int index = 0; index < 2 && index < tops.size(); ++index) {
        for (QDomElement rule = rules.firstChildElement(); !rule.isNull();
             rule = rule.nextSiblingElement())
            tops.at(index)->addXmlRule(rule);
    }
}

// Handles the leaf content of a block at each scope level. Comments, text and unknown tags fall
// through unread, and so does a rules node, which the callers must treat themselves.
void ValidatorXmlReader::readElement(Scope *scope, const QDomNode &node)
{
    const QString name = node.nodeName();
    const QDomElement element = node.toElement();
    if (name == QLatin1String("rule")) {
        scope->addXmlRule(element);
    } else if (name == QLatin1String("variables")) {
        for (QDomNode item = element.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() == QLatin1String("item"))
                scope->addXmlVariable(item.toElement());
        }
    } else if (name == QLatin1String("foreigndata")) {
        for (QDomNode item = element.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() == QLatin1String("datarecord"))
                scope->addXmlDataRecord(item.toElement());
        }
    }
}

// Expects the word in lower case and hands back, through link, the field name that ties the sub
// scope's records to the parent. A null result means that the observation fallback found nothing
// either.
Scope *ValidatorXmlReader::subScopeFor(Scope *top, const QString &word, QString &link) const
{
    Scope *sub = nullptr;
    const auto firstOf = [&](std::initializer_list<Scope::NamedScopes> kinds) {
        for (Scope::NamedScopes kind : kinds) {
            // The first kind that exists wins; later kinds are not asked once sub is set.
            if (!sub)
                sub = top->getFirstSubScopeOrNull(kind);
        }
    };
    if (word == QLatin1String("nodpart")) {
        firstOf({Scope::NodeParts});
        link = QStringLiteral("INS_PK");
    } else if (word == QLatin1String("nodentry")) {
        firstOf({Scope::NodeEntries});
        link = QStringLiteral("INS_PK");
    } else if (word == QLatin1String("jobposition")) {
        firstOf({Scope::SectionJobPositions, Scope::LateralJobPositions, Scope::NodeJobPositions});
        link = QStringLiteral("POS_Object_REF");
    }
    // Reached for an unknown or empty word, and also when the wanted kind is absent. For "nodpart"
    // on a scope without node parts, link changes from INS_PK to OBS_Inspection_FK together with
    // the scope.
    if (!sub) {
        firstOf({Scope::SectionObservations, Scope::LateralObservations, Scope::NodeObservations});
        link = QStringLiteral("OBS_Inspection_FK");
    }
    return sub;
}

void ValidatorXmlReader::readBlockChildren(Scope *top, const QDomElement &block)
{
    for (QDomNode node = block.firstChild(); !node.isNull() && !m_stopped;
         node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("rules")) {
            readElement(top, node);
            continue;
        }
        const QDomElement second = node.toElement();
        QString link;
        Scope *sub = subScopeFor(top, second.attribute(QStringLiteral("scope")).toLower(), link);
        if (!sub) {
            logError(QStringLiteral("INTERNAL ERROR: No valid subscope while parsing XML file."));
            // Ends the whole read, not just this block: the loops here and in readDom test the
            // flag.
            m_stopped = true;
            return;
        }
        sub->setInfoExpression(second.attribute(QStringLiteral("infoexpr")));
        sub->m_caseSensitive =
                containsStringTrue(second.attribute(QStringLiteral("casesensitive")));
        sub->m_parentLinkField = link;
        for (QDomNode child = second.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.nodeName() != QLatin1String("rules")) {
                readElement(sub, child);
                continue;
            }
            // Unlike the second level, a third-level block without a sub scope is passed over
            // without an error.
            if (sub->m_subScopes.isEmpty())
                continue;
            const QDomElement third = child.toElement();
            // The third level has no choice of kind: the first sub scope is taken and a scope
            // attribute on the block is not read.
            Scope *media = sub->m_subScopes.first();
            media->setInfoExpression(third.attribute(QStringLiteral("infoexpr")));
            media->m_caseSensitive =
                    containsStringTrue(third.attribute(QStringLiteral("casesensitive")));
            media->m_parentLinkField = QStringLiteral("OMM_Observation_FK");
            for (QDomNode leaf = third.firstChild(); !leaf.isNull(); leaf = leaf.nextSibling())
                readElement(media, leaf);
        }
    }
}

void ValidatorXmlReader::readDom(const QDomElement &root, bool nodeFile)
{
    for (QDomNode node = root.firstChild(); !node.isNull() && !m_stopped;
         node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("rules"))
            continue;
        const QDomElement block = node.toElement();
        QString scopeName = block.attribute(QStringLiteral("scope"));
        // Trimming serves only the test for a blank name. The name itself is passed on unchanged,
        // and prepareScope compares it exactly, so "SEC" selects no scope and the block adds
        // nothing.
        if (scopeName.trimmed().isEmpty())
            scopeName = nodeFile ? QStringLiteral("nod") : QStringLiteral("seclat");
        const QList<Scope *> tops = prepareScope(scopeName);
        // The same block is walked once per top scope, so a "seclat" block gives sections and
        // laterals their own copy of the settings and rules.
        for (Scope *top : tops) {
            if (m_stopped)
                return;
            top->setRestriction(block.attribute(QStringLiteral("restriction")));
            top->setInfoExpression(block.attribute(QStringLiteral("infoexpr")));
            top->m_caseSensitive =
                    containsStringTrue(block.attribute(QStringLiteral("casesensitive")));
            readBlockChildren(top, block);
        }
    }
}

// Besides returning the scopes for a name, this registers them in m_scopes. "seclat" gives
// sections, then laterals; "lat" gives laterals alone; an unknown name gives an empty list.
QList<Scope *> ValidatorXmlReader::prepareScope(const QString &scopeName)
{
    QList<Scope *> result;
    const auto add = [&](const QString &name, Scope::NamedScopes kind) {
        if (Scope *scope = Scope::getNamedScope(kind)) {
            m_scopes.insert(name, scope);
            result.append(scope);
        }
    };
    if (scopeName == QLatin1String("seclat") || scopeName == QLatin1String("sec"))
        add(QStringLiteral("sec"), Scope::Sections);
    if (scopeName == QLatin1String("seclat") || scopeName == QLatin1String("lat"))
        add(QStringLiteral("lat"), Scope::Laterals);
    if (scopeName == QLatin1String("nod"))
        add(QStringLiteral("nod"), Scope::Nodes);
    return result;
}

void ValidatorXmlReader::deactivateFirstRuleWithId(qint32 id)
{
    // Searches the rules held directly by the top scopes, in key order ("lat", "nod", "sec"), and
    // stops at the first match. Rules are shared pointers, so the flag is seen by every holder of
    // that rule.
    for (Scope *scope : qAsConst(m_scopes)) {
        for (const QSharedPointer<Rule> &rule : qAsConst(scope->m_rules)) {
            if (rule->m_id == id) {
                rule->m_disabled = true;
                return;
            }
        }
    }
}

// Includes disabled rules, so callers have to check m_disabled themselves.
QList<QSharedPointer<Rule>> ValidatorXmlReader::getAllRules() const
{
    QList<QSharedPointer<Rule>> rules;
    for (const Scope *scope : m_scopes)
        fillListWithRulesForScope(scope, rules);
    return rules;
}

// Appends depth first: a scope's own rules come before those of its sub scopes. The recursion
// relies on the sub scopes forming a tree without cycles.
void ValidatorXmlReader::fillListWithRulesForScope(const Scope *scope,
                                                   QList<QSharedPointer<Rule>> &rules)
{
    if (!scope)
        return;
    rules.append(scope->m_rules);
    for (const Scope *sub : scope->m_subScopes)
        fillListWithRulesForScope(sub, rules);
}

ValidationResults *ValidatorXmlReader::getDataFromDb(SqlQueryInt *dataQuery, SqlQueryInt *metaQuery,
                                                     bool sections, bool laterals, bool nodes,
                                                     const QUuid &inspection, bool jobPositions)
{
    if (!m_dataAccess)
        return nullptr;
    // Passes this reader along, so it must stay alive during the call. m_errorOccurred is not
    // consulted here; a caller that wants to stop after a failed read has to check it first.
    return m_dataAccess->getDataFromDb(this, dataQuery, metaQuery, sections, laterals, nodes,
                                       inspection, jobPositions);
}

ValidationResults *ValidatorXmlReader::getCurrentResults()
{
    return m_dataAccess ? m_dataAccess->getCurrentResults() : nullptr;
}

} // namespace Tavrin::Validator
