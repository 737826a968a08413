#pragma once

#include "libsettings/autonamingformat.h"
#include "libsettings/formatdata.h"
#include "libsettings/libsettings_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Tavrin::Shared {

// Key formats of new sections, laterals and nodes and the keys they give. Every operation is
// static and may run on any thread; the overloads without a format read the settings store and
// belong to the GUI thread.
class LIBSETTINGS_EXPORT AutoNaming : public QObject
{
    Q_OBJECT

public:
    using Format = AutoNamingFormat::Format;
    using Values = QHash<QString, QVariant>;

    static const char NODE_FROM_KEY[];
    static const char NODE_TO_KEY[];
    static const char PLR_SUFFIX[];
    static const char GROUP[];
    static const char GROUP_NO[];
    static const char ASSET_NUMBER[];

    static QString getPredefinedKey(Format format);
    static Format defaultAutonameFormatPerTemplate(const QString &templateId);
    static QString defaultAutonamePerTemplate(const QString &templateId);
    static Format defaultAutonameFormatPerTemplateForNode(const QString &templateId);
    static QString defaultAutonamePerTemplateForNode(const QString &templateId);

    static FormatData parseFormat(QString format);
    static FormatData getFormatData(const QString &format);
    static bool prepareFromatParameters(const QStringList &fieldNames, const Values &values,
                                        QStringList &parameters);

    static QString getDefaultSectionKey(const Values &values);
    static QString getDefaultNodeKey(const Values &values);
    static QString getDefaultSectionKey(const QString &format, const Values &values);
    static QString getDefaultNodeKey(const QString &format, const Values &values);
};

} // namespace Tavrin::Shared
