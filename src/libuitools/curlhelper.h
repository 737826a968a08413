#pragma once

#include "libuitools/libuitools_export.h"

#include <QObject>
#include <QUrl>

namespace Tavrin::UiTools {

// File URLs for QML; the case-insensitive lookup finds a file whose name differs in letter case
// only (names written on another system).
class LIBUITOOLS_EXPORT CUrlHelper : public QObject
{
    Q_OBJECT

public:
    explicit CUrlHelper(QObject *parent = nullptr);

    Q_INVOKABLE static QUrl fromLocalFile(const QString &fileName);
    Q_INVOKABLE static QUrl fromLocalFileCaseInsensitive(const QString &fileName);
    Q_INVOKABLE static QString toLocalFile(const QUrl &url);
};

} // namespace Tavrin::UiTools
