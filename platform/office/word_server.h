// The word processor's stand-in ("word.application"): an application object with its open
// documents, each a .docx file of the stand-in, their selection, bookmarks, paragraphs, ranges
// and tables. While a caller holds an application, it is the running one.
#pragma once

#include "platform/automation/variant.h"

namespace gw {

TVariant CreateWordApplication();
// The running application, or an empty value.
TVariant RunningWordApplication();

}  // namespace gw
