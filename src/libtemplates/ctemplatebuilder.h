#pragma once

#include "libtemplates/libtemplates_export.h"

namespace Tavrin::Templates {

class CCatalogTemplate;
class CColumnData;
class CTemplateColumn;
class CTemplateRawData;

// Turns the raw data of one template file into a template; one builder serves one build,
// on the thread that reads the file.
class LIBTEMPLATES_EXPORT CTemplateBuilder
{
public:
    CTemplateBuilder();
    ~CTemplateBuilder();

    // The caller owns the result; null when a column names a view the file does not have.
    // What the template takes over is removed from the raw data.
    CCatalogTemplate *buildTemplate(CTemplateRawData &rawData, bool columnsAssigned);

    // Null for a column type outside 1 to 6.
    static CTemplateColumn *buildColumn(const CColumnData &columnData);
    static void applyMissingDefaults(CTemplateColumn *column);

private:
    void assignTemplateBaseData();
    bool associateColumnsWithProgramViews();
    void assignValueListSorting();
    void buildLists();
    void buildExternalLists();

    CTemplateRawData *m_rawData = nullptr;
    CCatalogTemplate *m_template = nullptr;
};

} // namespace Tavrin::Templates
