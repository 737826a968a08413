#pragma once

#include "libcatmanager/cfilereaderrunnable.h"

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {

// Reads and builds one template file on a pool thread; a null result when that fails.
class CTemplateReaderRunnable : public CFileReaderRunnable<Templates::CCatalogTemplate>
{
public:
    using CFileReaderRunnable::CFileReaderRunnable;

    void readFile(const QString &filePath) override;
    QSharedPointer<Templates::CCatalogTemplate> result() const override;

private:
    QSharedPointer<Templates::CCatalogTemplate> m_result;
};

} // namespace Tavrin::CATManagement
