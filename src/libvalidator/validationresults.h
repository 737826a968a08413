#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

namespace Tavrin::Validator {

// A rule that failed at least once.
struct Rules
{
    qint32 id = -1;
    QString description;
    qint32 failureCount = 0;
    QString failText;
    bool isError = true;
    bool isWarning = false;
    QString validatePropertyName;
};

// An inspection the run reports on; its count holds the failures of its rows too.
struct MainObjects
{
    QUuid key;
    QString infoText;
    QString keyText;
    qint32 failureCount = 0;
};

// A failing row below an inspection (an observation, a node part ...).
struct SubObjects
{
    QUuid key;
    QUuid mainKey;
    QString infoText;
    qint32 failureCount = 0;
};

struct Failures
{
    qint32 ruleId = -1;
    QUuid mainKey;
    QUuid subKey; // null for a failure of the inspection itself
};

// The findings of one validation run, built and read on the run's thread. The lists are the
// record; the find and append operations keep an index beside them, so that a run over many
// thousand rows does not search the lists for every failure.
class LIBVALIDATOR_EXPORT ValidationResults
{
public:
    const Rules *getRuleForRuleId(qint32 id) const;
    QList<const Failures *> getFailuresForMainObjectId(const QUuid &key) const;
    QList<const Failures *> getFailuresForSubObjectId(const QUuid &key) const;
    QList<const SubObjects *> getSubObjectsForMainObjectId(const QUuid &key) const;
    // Empties the four lists; the project key and the error flag stay.
    void clear();

    Rules *findRule(qint32 id);
    MainObjects *findMainObject(const QUuid &key);
    SubObjects *findSubObject(const QUuid &key);
    void appendRule(const Rules &rule);
    void appendMainObject(const MainObjects &object);
    void appendSubObject(const SubObjects &object);
    void removeMainObjectsWithoutFailures();

    QList<Rules> m_rules;
    QList<MainObjects> m_mainObjects;
    QList<SubObjects> m_subObjects;
    QList<Failures> m_failures;
    QString m_projectKey;
    bool m_errorOccurred = false;

private:
    QHash<qint32, int> m_ruleIndex;
    QHash<QUuid, int> m_mainIndex;
    QHash<QUuid, int> m_subIndex;
};

} // namespace Tavrin::Validator
