#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/databaseerror.h"

namespace Tavrin::Database {
class CObservationObject;
} // namespace Tavrin::Database

namespace Tavrin::AppLogic {

class CVideoCreationHandler;

// Creates the database records of a finished recording: an observation's video, a document
// video, and the placeholder observation of an inspection without observations. GUI thread.
class CVideoDbObjectCreator
{
public:
    explicit CVideoDbObjectCreator(CVideoCreationHandler &handler);

    void resetState() { m_pendingOperationId = 0; }
    QSharedPointer<Tavrin::Database::CObservationObject> firstObservationObject() const;
    void createObservationVideo(Tavrin::Database::ObjectType type,
                                const Tavrin::Database::CDomainObjectPointer &parent);
    void createPipeObservationVideo();
    void createNodeObservationVideo();
    void createDocumentVideo();
    void createDummyObservationVideo();
    void onObjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                         const Tavrin::Database::CDomainObjectPointer &object);
    void onDummyObservationCreated(Tavrin::Database::OperationId operationId,
                                   Tavrin::Database::Error error,
                                   const Tavrin::Database::CDomainObjectPointer &object);

private:
    CVideoCreationHandler &m_handler;
    Tavrin::Database::OperationId m_pendingOperationId = 0;
};

} // namespace Tavrin::AppLogic
