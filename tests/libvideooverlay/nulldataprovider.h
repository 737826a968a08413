/*
 * Answers each load with false and each lookup with an empty pointer, so domain objects can be
 * created without a database and simply have no values, children or parent to offer.
 */
#pragma once

#include "libprojectdb/core/idomaindataprovider.h"

// Domain objects of the overlay tests only need their type: nothing is ever loaded.
class NullDataProvider : public Tavrin::Database::IDomainDataProvider
{
public:
    bool loadObjectList(Tavrin::Database::ObjectListType,
                        Tavrin::Database::CDomainObject &) override
    {
        return false;
    }
    bool loadObjectContents(Tavrin::Database::CDomainObject &) override { return false; }
    Tavrin::Database::CDomainObjectPointer getParentObject(
            const Tavrin::Database::CDomainObject &) override
    {
        return {};
    }
    // Overriding one overload hides the base class's others of the same name, so the three forms
    // of lookupObject are kept together.
    Tavrin::Database::CDomainObjectPointer lookupObject(
            Tavrin::Database::ObjectType, const QString &,
            const Tavrin::Database::CDomainObject &) override
    {
        return {};
    }
    Tavrin::Database::CDomainObjectPointer lookupObject(
            Tavrin::Database::DBTableType, const QString &,
            const Tavrin::Database::CDomainObject &) override
    {
        return {};
    }
    Tavrin::Database::CDomainObjectPointer lookupObject(
            const QString &, const Tavrin::Database::CDomainObject &) override
    {
        return {};
    }
};
