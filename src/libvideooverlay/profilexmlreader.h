#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>

class QDomElement;
class QDomNode;

namespace Tavrin::VideoOverlay {

// Reads an overlay profile file: the root's header and one parameter record per section.
// Keeps no state between calls; any thread.
class LIBVIDEOOVERLAY_EXPORT ProfileXmlReader : public QObject
{
    Q_OBJECT

public:
    explicit ProfileXmlReader(QObject *parent = nullptr);

    // Sets "caption" (the file's base name) and "readonly" (the root's attribute, "false" when
    // missing) as texts.
    bool readHeader(const QString &path, QHash<QString, QVariant> &header) const;
    // Appends one record per accepted section; the list must be empty. A failed call appends
    // nothing.
    bool readElements(const QString &path, QList<ElementParam> &list) const;

    static bool isValid(const QDomElement &element);
    static bool parseBool(const QString &text);
    static QColor parseColor(const QString &text);
    static QColor defaultTextColor();
    static QColor defaultBackgroundColor();
    static bool validateText(const ElementParam &param);

    static ElementParam parseFreeText(const QDomNode &node);
    static ElementParam parseInspText(const QDomNode &node);
    static ElementParam parseImage(const QDomNode &node);
    static ElementParam parseStaticText(const QDomNode &node);
    static ElementParam parseSystemText(const QDomNode &node);
    static void parseGeneralSettings(ElementParam &param, const QDomNode &node);
};

} // namespace Tavrin::VideoOverlay
