#pragma once

class QXmlStreamWriter;

namespace Tavrin::VideoOverlay {

// The library's XML files: UTF-8, each element on a line of its own, indented by 4 blanks.
void prepareXmlWriter(QXmlStreamWriter &writer);

} // namespace Tavrin::VideoOverlay
