#pragma once

#include "libreporting/libreporting_export.h"

#include <QFont>
#include <QString>
#include <QVector>

class QPaintDevice;

// Text measured and broken into lines on the device the pages are laid out on.
namespace NCReportText {

struct Line
{
    int start = 0;
    int length = 0;
    double height = 0.0; // device pixels
};

// The lines the text takes at the width (device pixels), broken at words where it can and
// within a word that is wider than a line. Line feeds break lines.
LIBREPORTING_EXPORT QVector<Line> lines(const QString &text, const QFont &font,
                                        QPaintDevice *device, double width, bool wrap);

// The text as far as it fits a box of the size (device pixels), with "…" at its end when it is
// cut: a fixed box shows that there was more.
LIBREPORTING_EXPORT QString fitToBox(const QString &text, const QFont &font, QPaintDevice *device,
                                     double width, double height, bool wrap);

} // namespace NCReportText
