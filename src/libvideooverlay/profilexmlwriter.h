#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QList>
#include <QObject>

class QColor;
class QXmlStreamWriter;

namespace Tavrin::VideoOverlay {

// Writes an overlay profile file: one section per record, in list order. The file is replaced
// whole or not at all. Keeps no state between calls; any thread.
class LIBVIDEOOVERLAY_EXPORT ProfileXmlWriter : public QObject
{
    Q_OBJECT

public:
    explicit ProfileXmlWriter(QObject *parent = nullptr);

    // True only when the whole file was written; on failure the former file stays as it was.
    bool writeElements(const QString &path, const QList<ElementParam> &list) const;
    // The whole document as written to the file.
    static QByteArray toXml(const QList<ElementParam> &list);

    static void createTextElement(QXmlStreamWriter &writer, const QString &tag,
                                  const QString &value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &tag, int value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &tag, bool value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &tag,
                                  const QColor &value);
    static void createTextElement(QXmlStreamWriter &writer, const QString &tag, double value);

    static void prepareStaticText(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareSystemText(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareFreePicture(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareInspText(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareFreeText(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareInspStaticText(QXmlStreamWriter &writer, const ElementParam &param);
    static void prepareGeneralSettings(QXmlStreamWriter &writer, const ElementParam &param);
};

} // namespace Tavrin::VideoOverlay
