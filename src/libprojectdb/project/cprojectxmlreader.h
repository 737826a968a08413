#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libmisc/boundedxmlreader.h"

#include <QFile>
#include <QString>

namespace Tavrin::Database {

class CProjectXMLData;

// Reads a project file "project.zd". Project folders arrive from USB drives and the cloud, so
// the file is read bounded: at most MaxFileSize bytes, no document type declaration (and so no
// entities), at most MaxDepth nested elements. One reader may read many files, on one thread.
class LIBPROJECTDB_EXPORT CProjectXMLReader
{
public:
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    static constexpr int MaxDepth = 32;

    CProjectXMLReader();
    ~CProjectXMLReader();

    // True only for a complete, well-formed file with the root, "created" and "ktproject".
    bool readFile(const QString &fileName, CProjectXMLData &data);

private:
    bool readCreationInfo();
    bool readProjectInfo();
    bool readSection(bool projectSection);
    bool nextToken();

    QFile m_file;
    Misc::BoundedXmlReader m_reader;
    CProjectXMLData *m_data = nullptr;
};

} // namespace Tavrin::Database
