// The progress of a long save or load of cells.
#include "grid/exchange/file_progress.h"

#include <algorithm>
#include <cmath>

namespace gw {

void TFileProgress::Report(Int64 Done, Int64 Total)
{
    if (!m_event) return;
    // A file may name rows outside the grid: the share stays a percentage (its 16 bits would
    // wrap far beyond it).
    const double share = std::clamp(100.0 * double(Done) / double(std::max<Int64>(1, Total)), 0.0, 100.0);
    const auto progress = static_cast<int16_t>(std::lround(share));
    if (progress == m_last) return;
    m_last = progress;
    m_event(m_sender, progress);
}

}  // namespace gw
