// The progress of a long save or load of cells.
#include "grid/exchange/file_progress.h"

#include <algorithm>
#include <cmath>

namespace gw {

void TFileProgress::Report(Int64 Done, Int64 Total)
{
    if (!m_event) return;
    const auto progress = static_cast<int16_t>(std::lround(100.0 * double(Done) / double(std::max<Int64>(1, Total))));
    if (progress == m_last) return;
    m_last = progress;
    m_event(m_sender, progress);
}

}  // namespace gw
