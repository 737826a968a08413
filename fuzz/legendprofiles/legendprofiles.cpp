// Legend profile settings (XML) of a project's template, as the report's legend reads them:
// the profile list, the current profile, and each profile's items and value map.
#include "libmisc/capplicationdirectories.h"
#include "libreporting/legend/legendprofilesxmlhandler.h"

#include "../fuzzsupport.h"

#include <QFile>

using Tavrin::Reporting::LegendProfilesXMLHandler;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::setUp(argc, argv);
    CApplicationDirectories::setUserDir(Fuzz::folder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LegendProfilesXMLHandler handler;
    handler.setCurrentProjectTemplateId(QStringLiteral("tpl-1"));
    const QString path = handler.settingsFilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    handler.getCurrentProfileFromSettingsFile();
    const QStringList captions = handler.getCurrentProfilesList();
    for (const QString &caption : captions) {
        handler.readProfile(caption);
        QMap<QString, QString> valueToItemName;
        QMap<QString, QString> itemNameToColor;
        handler.readProfileValuesMap(caption, valueToItemName, itemNameToColor);
    }
    return 0;
}
