/*
 * Keeps the findings of a run in plain lists and finds rules, inspections and failing rows by key
 * through hash indexes of list positions. The append methods extend list and index together, and
 * findIndexed checks an index entry against the list before using it, so a stale index costs a
 * rebuild and not a wrong entry. The const getters scan the lists from front to back and leave the
 * indexes alone. Pointers returned by either kind point into the lists and belong to this object.
 */
#include "libvalidator/validationresults.h"

namespace Tavrin::Validator {

namespace {

// The index holds the first entry of each key; it is rebuilt when the list was changed
// around it (a caller appending to the list directly).
template<typename Key, typename Entry, typename KeyOf>
Entry *findIndexed(QList<Entry> &list, QHash<Key, int> &index, const Key &key, KeyOf keyOf)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = index.constFind(key);
        if (it != index.constEnd() && it.value() < list.size() && keyOf(list[it.value()]) == key)
            return &list[it.value()];
        // Equal sizes mean that the index covers the whole list, so a miss is final. With direct
        // appends or duplicate keys the sizes differ and a miss leads to a rebuild.
        if (it == index.constEnd() && index.size() == list.size())
            return nullptr;
        index.clear();
        // Going backwards lets the first entry of a key overwrite later ones: the ids 7, 9, 7 give
        // positions 0 for 7 and 1 for 9.
        for (int i = list.size() - 1; i >= 0; --i)
            index.insert(keyOf(list.at(i)), i);
    }
    // Reached when the key is absent from a list with duplicates, whose index stays smaller than
    // the list even after a rebuild.
    return nullptr;
}

} // namespace

const Rules *ValidationResults::getRuleForRuleId(qint32 id) const
{
    for (const Rules &rule : m_rules) {
        if (rule.id == id)
            return &rule;
    }
    return nullptr;
}

QList<const Failures *> ValidationResults::getFailuresForMainObjectId(const QUuid &key) const
{
    QList<const Failures *> result;
    for (const Failures &failure : m_failures) {
        if (failure.mainKey == key)
            result.append(&failure);
    }
    return result;
}

// A null key selects the failures that belong to the inspections themselves, across all
// inspections.
QList<const Failures *> ValidationResults::getFailuresForSubObjectId(const QUuid &key) const
{
    QList<const Failures *> result;
    for (const Failures &failure : m_failures) {
        if (failure.subKey == key)
            result.append(&failure);
    }
    return result;
}

QList<const SubObjects *> ValidationResults::getSubObjectsForMainObjectId(const QUuid &key) const
{
    QList<const SubObjects *> result;
    for (const SubObjects &object : m_subObjects) {
        if (object.mainKey == key)
            result.append(&object);
    }
    return result;
}

void ValidationResults::clear()
{
    m_rules.clear();
    m_mainObjects.clear();
    m_subObjects.clear();
    m_failures.clear();
    m_ruleIndex.clear();
    m_mainIndex.clear();
    m_subIndex.clear();
}

Rules *ValidationResults::findRule(qint32 id)
{
    return findIndexed(m_rules, m_ruleIndex, id, [](const Rules &rule) { return rule.id; });
}

MainObjects *ValidationResults::findMainObject(const QUuid &key)
{
    return findIndexed(m_mainObjects, m_mainIndex, key,
                       [](const MainObjects &object) { return object.key; });
}

SubObjects *ValidationResults::findSubObject(const QUuid &key)
{
    return findIndexed(m_subObjects, m_subIndex, key,
                       [](const SubObjects &object) { return object.key; });
}

void ValidationResults::appendRule(const Rules &rule)
{
    // The size before the append is the position the new rule will get, so the index has to be
    // written first. A rule with a known id is still appended, but the index keeps pointing at the
    // earlier one.
    if (!findRule(rule.id))
        m_ruleIndex.insert(rule.id, m_rules.size());
    m_rules.append(rule);
}

void ValidationResults::appendMainObject(const MainObjects &object)
{
    if (!findMainObject(object.key))
        m_mainIndex.insert(object.key, m_mainObjects.size());
    m_mainObjects.append(object);
}

void ValidationResults::appendSubObject(const SubObjects &object)
{
    if (!findSubObject(object.key))
        m_subIndex.insert(object.key, m_subObjects.size());
    m_subObjects.append(object);
}

// Subobjects and failures stay untouched. The kept entries are copies, so pointers from an earlier
// findMainObject must not be used afterwards.
void ValidationResults::removeMainObjectsWithoutFailures()
{
    QList<MainObjects> kept;
    kept.reserve(m_mainObjects.size());
    for (const MainObjects &object : qAsConst(m_mainObjects)) {
        if (object.failureCount != 0)
            kept.append(object);
    }
    m_mainObjects = kept;
    // The positions have shifted; the emptied index makes the next findMainObject rebuild it.
    m_mainIndex.clear();
}

} // namespace Tavrin::Validator
