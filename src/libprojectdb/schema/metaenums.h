/*
 * Publishes four small enumerations through the class's meta object, which makes their enumerator
 * names available at run time; the class itself adds no state or behaviour.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QObject>

namespace Tavrin::Database {

// The vocabulary of meta records shared by the meta list models and QML.
class LIBPROJECTDB_EXPORT MetaEnums : public QObject
{
    Q_OBJECT

public:
    enum MetaStorageLocation { ACTIVE_PROJECT = 0, GLOBAL = 1, IMPORT_DB = 2, IMPORT_DAT = 3 };
    Q_ENUM(MetaStorageLocation)
    enum MetaEntryType {
        CLIENT = 0,
        CONTRACTOR = 1,
        MANAGER = 2,
        OPERATOR = 3,
        EQUIPMENT = 4,
        ALL = 5,
        NONE = 6,
        INVALID = 7
    };
    // Q_ENUM has to follow the enum it names and needs Q_OBJECT in the same class.
    Q_ENUM(MetaEntryType)
    enum Warning { NoWarning = 0, TooFewProperties = 1, TooManyProperties = 2 };
    Q_ENUM(Warning)
    enum Error { NoError = 0, CannotOpenFile = 1, IncorrectFileFormat = 2, DataStructureError = 3 };
    Q_ENUM(Error)
};

} // namespace Tavrin::Database
