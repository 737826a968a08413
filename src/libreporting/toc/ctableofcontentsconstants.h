#pragma once

#include <QLatin1String>

namespace Tavrin::Reporting {

// The columns of the table of contents and of its scratch file.
class CTableOfContentsConstants
{
public:
    CTableOfContentsConstants() = delete;

    static constexpr QLatin1String TOC_REPORT_NUMBER_COLUMN_NAME{"reportNumber"};
    static constexpr QLatin1String TOC_DESCRIPTION_COLUMN_NAME{"description"};
    static constexpr QLatin1String TOC_GLOBAL_PAGE_NUMBER_COLUMN_NAME{"globalPageNumber"};
};

} // namespace Tavrin::Reporting
