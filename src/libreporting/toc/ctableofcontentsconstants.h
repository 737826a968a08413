#pragma once

#include <QLatin1String>

namespace Tavrin::Reporting {

// The columns of the table of contents and of its scratch file.
class CTableOfContentsConstants
{
public:
    CTableOfContentsConstants() = delete;

    // With their lengths: clang takes no strlen() in a constant expression.
    static constexpr QLatin1String TOC_REPORT_NUMBER_COLUMN_NAME{"reportNumber",
                                                                 sizeof("reportNumber") - 1};
    static constexpr QLatin1String TOC_DESCRIPTION_COLUMN_NAME{"description",
                                                               sizeof("description") - 1};
    static constexpr QLatin1String TOC_GLOBAL_PAGE_NUMBER_COLUMN_NAME{
            "globalPageNumber", sizeof("globalPageNumber") - 1};
};

} // namespace Tavrin::Reporting
