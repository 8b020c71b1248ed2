// The arithmetic of AutoFitColumns.
#include "grid/model/auto_fit.h"

#include "platform/runtime/convert.h"

#include <algorithm>
#include <numeric>

namespace gw {

namespace {

// Spreads a room of whole pixels over columns in proportion to their widths. Both passes round, so
// a correction follows that makes the new widths add up to the room exactly.
Integer RoundedWidth(double Value) { return static_cast<Integer>(Round(Value)); }

Integer Sum(const std::vector<Integer>& Widths) { return std::accumulate(Widths.begin(), Widths.end(), Integer{0}); }

}  // namespace

std::vector<Integer> AutoFitWidths(const TAutoFitArgs& Args)
{
    std::vector<Integer> widths = Args.Widths;
    const Integer sum = Sum(widths);
    const Integer room = Args.Space - Args.ScrollBar - Args.Border;
    // Also keeps the division by sum and the dereference of max_element below valid.
    if (widths.empty() || sum == 0 || sum == room) return widths;

    const double factor = static_cast<double>(room - Args.Lines) / sum;
    Integer scaled = 0;
    for (const Integer width : widths) scaled += RoundedWidth(width * factor);
    for (Integer& width : widths) width = RoundedWidth(static_cast<double>(width) * scaled / sum);

    Integer rest = room - Sum(widths);
    const Integer count = static_cast<Integer>(widths.size());
    // Widths 50 and 100, room 300, 5 lines: scaled to 98 and 197, rest 5, shares of 2, final 100
    // and 200.
    if (count < rest && count >= 2) {
        for (Integer& width : widths) width += rest / count;
        rest %= count;
    }
    *std::max_element(widths.begin(), widths.end()) += rest;
    return widths;
}

}  // namespace gw
