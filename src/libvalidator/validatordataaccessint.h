/*
 * Declares an abstract data access whose parameter and result classes are only forward declared,
 * so including it pulls in none of their definitions.
 */
#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QUuid>

namespace Tavrin::Validator {

class SqlQueryInt;
class ValidationResults;
class ValidatorXmlReader;

// What the rule file reader needs of a run's data access.
class LIBVALIDATOR_EXPORT ValidatorDataAccessInt
{
public:
    // Virtual, so deleting an implementation through this interface also runs the destructor of
    // the implementing class.
    virtual ~ValidatorDataAccessInt();
    virtual ValidationResults *getDataFromDb(ValidatorXmlReader *reader, SqlQueryInt *dataQuery,
                                             SqlQueryInt *metaQuery, bool sections, bool laterals,
                                             bool nodes, const QUuid &inspection,
                                             bool jobPositions) = 0;
    virtual ValidationResults *getCurrentResults() = 0;
};

} // namespace Tavrin::Validator
