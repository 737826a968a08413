#pragma once

#include "libvalidator/libvalidator_export.h"
#include "libvalidator/scope.h"
#include "libvalidator/validationresults.h"
#include "libvalidator/validatordataaccessint.h"

#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

class QIODevice;

namespace Tavrin::Validator {

class Rule;
class SqlQueryInt;

// Reads one rule file, or an extension file with the rule file it is based on, into the
// process-wide scopes, and is then the handle of one validation run. Reading rebuilds the
// scopes, so one reader at a time, on one thread.
class LIBVALIDATOR_EXPORT ValidatorXmlReader : public QObject
{
    Q_OBJECT

public:
    explicit ValidatorXmlReader(ValidatorDataAccessInt *dataAccess, QObject *parent = nullptr);
    ValidatorXmlReader(const QString &fileName, ValidatorDataAccessInt *dataAccess,
                       QObject *parent = nullptr);
    ValidatorXmlReader(QIODevice *device, bool nodeFile, ValidatorDataAccessInt *dataAccess,
                       QObject *parent = nullptr);
    ~ValidatorXmlReader() override;

    void checkValidatorDataAccessIntPointer();
    static bool isValidationFileForNode(const QString &name);
    static bool containsStringTrue(const QString &text);
    QDomElement getRootDomFromQDevice(QIODevice *device, const QString &sourceName);
    void readExtensionAndThenDom(const QDomElement &root, bool nodeFile);
    void readDom(const QDomElement &root, bool nodeFile);
    QList<Scope *> prepareScope(const QString &scopeName);
    void deactivateFirstRuleWithId(qint32 id);
    QList<QSharedPointer<Rule>> getAllRules() const;
    static void fillListWithRulesForScope(const Scope *scope, QList<QSharedPointer<Rule>> &rules);
    ValidationResults *getDataFromDb(SqlQueryInt *dataQuery, SqlQueryInt *metaQuery, bool sections,
                                     bool laterals, bool nodes, const QUuid &inspection,
                                     bool jobPositions);
    ValidationResults *getCurrentResults();

    QMap<QString, Scope *> m_scopes;
    QHash<QUuid, QString> m_codeSequences;
    QString m_projectPath;
    ValidatorDataAccessInt *m_dataAccess = nullptr;
    bool m_errorOccurred = false;

private:
    void readDevice(QIODevice *device, const QString &sourceName, bool nodeFile);
    void readBlockChildren(Scope *top, const QDomElement &block);
    void readElement(Scope *scope, const QDomNode &node);
    Scope *subScopeFor(Scope *top, const QString &word, QString &link) const;
    void logError(const QString &text);
    // Ends the read at once: a sub-scope block without a usable sub scope.
    bool m_stopped = false;
};

} // namespace Tavrin::Validator
