#pragma once

#include <QList>

namespace Tavrin::QmlWrapper {

// Validation results of a form model as the plain list of codes QML reads, in row order.
template<typename Results>
QList<int> validationResultList(const Results &results)
{
    QList<int> codes;
    codes.reserve(int(results.size()));
    for (const auto result : results)
        codes.append(int(result));
    return codes;
}

} // namespace Tavrin::QmlWrapper
