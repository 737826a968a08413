#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/plans/sizeinfo.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Tavrin::View3d {

// Decoding of a plan picture under the texture limit, off the GUI thread.
class LIBSCENE3D_EXPORT PlanImage
{
public:
    enum Status { Decoded, TooLarge, Unreadable };

    struct Result
    {
        Status status = Unreadable;
        QImage image;
        SizeInfo sizeInfo;
    };

    // Refuses more than 4048 pixels a side or 65,545,216 bytes at 4 bytes a pixel; the size is
    // computed in 64 bits, so no product wraps round to a small one.
    static bool validateImageSize(const QSize &size, SizeInfo &info);
    // Reads the size from the header first and decodes only what passes; a picture whose header
    // tells no size is checked once decoded. A picture that does not decode whole (a cut file)
    // is unreadable, even where the decoder would make up its missing rows.
    static Result decode(const QString &path);
};

} // namespace Tavrin::View3d
