/*
 * Gives the kinds of objects, the kinds of object lists and the project types fixed numbers, and
 * ties each enumeration to one meta object on the namespace. The three numberings are independent
 * of each other and of DBTableType, so a value has to be mapped, not cast, when it moves between
 * them.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QObject>

#include <cstdint>

// The enumerations of the project data model, registered on the namespace's meta object so that
// their enumerator names are available as text (QML, logs).
namespace Tavrin {
namespace Database {
// Declares the namespace's staticMetaObject with the library's export macro, so other modules can
// link to it. Its definition is in the moc output that objecttype.cpp includes.
Q_NAMESPACE_EXPORT(LIBPROJECTDB_EXPORT)

enum ObjectType : int32_t {
    // Zero is the invalid value, so a value-initialised ObjectType names no real object.
    ObjectTypeInvalid = 0,
    ObjectTypeProject = 1,
    ObjectTypeJob = 2,
    ObjectTypeSection = 3,
    ObjectTypeLateral = 4,
    ObjectTypePipeInspection = 5,
    ObjectTypePipeObservation = 6,
    ObjectTypeNode = 7,
    ObjectTypeNodeInspection = 8,
    ObjectTypeMetaDatabase = 9,
    ObjectTypeParticipant = 10,
    ObjectTypeContact = 11,
    ObjectTypeOperator = 12,
    ObjectTypeEquipment = 13,
    ObjectTypePipeObservationPhoto = 14,
    ObjectTypePipeObservationVideo = 15,
    ObjectTypeLocation = 16,
    ObjectTypeInclinationMeasurement = 17,
    ObjectTypePipeMeasurementPoint = 18,
    ObjectTypeUserVersion = 19,
    ObjectTypeJobParticipantLink = 20,
    ObjectTypeDocumentPhoto = 21,
    ObjectTypeDocumentVideo = 22,
    ObjectTypeNodeObservation = 23,
    ObjectTypeNodeObservationPhoto = 24,
    ObjectTypeNodeObservationVideo = 25,
    ObjectTypeNodePart = 26,
    ObjectTypeNodeEntry = 27
};
Q_ENUM_NS(ObjectType)

enum ObjectListType : int32_t {
    ObjectListTypeInvalid = 0,
    // The distance to ObjectType is not constant, because project, meta database and user version
    // have no list: jobs are 1 here and 2 there, participants 8 and 10, document photos 18 and 21.
    ObjectListTypeJobs = 1,
    ObjectListTypeSections = 2,
    ObjectListTypeLaterals = 3,
    ObjectListTypePipeInspections = 4,
    ObjectListTypePipeObservations = 5,
    ObjectListTypeNodes = 6,
    ObjectListTypeNodeInspections = 7,
    ObjectListTypeParticipants = 8,
    ObjectListTypeContacts = 9,
    ObjectListTypeOperators = 10,
    ObjectListTypeEquipments = 11,
    ObjectListTypePipeObservationPhotos = 12,
    ObjectListTypePipeObservationVideos = 13,
    ObjectListTypeLocations = 14,
    ObjectListTypeInclinationMeasurements = 15,
    ObjectListTypePipeMeasurementPoints = 16,
    ObjectListTypeJobParticipantLinks = 17,
    ObjectListTypeDocumentPhotos = 18,
    ObjectListTypeDocumentVideos = 19,
    ObjectListTypeNodeObservations = 20,
    ObjectListTypeNodeObservationPhotos = 21,
    ObjectListTypeNodeObservationVideos = 22,
    ObjectListTypeNodeParts = 23,
    ObjectListTypeNodeEntries = 24
};
Q_ENUM_NS(ObjectListType)

enum ProjectType : int32_t { Normal = 0, Glenmar = 1, DetectionFailed = 2 };
// Unlike in the two enumerations above, zero is a real value here: a value-initialised ProjectType
// reads as Normal, not as DetectionFailed.
Q_ENUM_NS(ProjectType)

} // namespace Database
} // namespace Tavrin
