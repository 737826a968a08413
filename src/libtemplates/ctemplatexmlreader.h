#pragma once

#include "libtemplates/abstracttemplatexmlreader.h"

#include <QStringRef>

class QFile;

namespace Tavrin::Misc {
class BoundedXmlReader;
}

namespace Tavrin::Templates {

// Streams a template file of the old form (one element per table row) into the raw data and
// builds each column as it is read, through the bounded XML reader. One object serves one read on
// one thread.
class LIBTEMPLATES_EXPORT CTemplateXMLReader : public AbstractTemplateXmlReader
{
public:
    CTemplateXMLReader();
    ~CTemplateXMLReader() override;

    bool readFile(const QString &filePath, CTemplateRawData &rawData) override;

    static int stringToTemplateToken(const QStringRef &name);
    static int stringToTemplateInfoToken(const QStringRef &name);
    static int stringToProgramViewToken(const QStringRef &name);
    static int stringToColumnToken(const QStringRef &name);
    static int stringToListItemToken(const QStringRef &name);
    static int stringToLegendToken(const QStringRef &name);

private:
    bool readTemplate();
    bool readProgramView();
    bool readColumn();
    bool readListItem();
    bool readLegendItems() const;

    CTemplateRawData *m_rawData = nullptr;
    QFile *m_file;
    Misc::BoundedXmlReader *m_reader;
};

} // namespace Tavrin::Templates
