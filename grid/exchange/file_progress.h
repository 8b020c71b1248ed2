// The progress a long save or load of cells reports: a percentage told only when it changed.
#pragma once

#include "platform/runtime/object.h"
#include "platform/runtime/types.h"

#include <functional>

namespace gw {

class TFileProgress {
public:
    using TEvent = std::function<void(TObject* Sender, int16_t Progress)>;

    TFileProgress(const TEvent& Event, TObject* Sender) : m_event(Event), m_sender(Sender) {}

    bool Wanted() const { return static_cast<bool>(m_event); }
    // round(100 * Done / max(1, Total)) within 0 to 100, told when it differs from the last one
    // told.
    void Report(Int64 Done, Int64 Total);

private:
    const TEvent& m_event;
    TObject* m_sender;
    int16_t m_last = -1;
};

}  // namespace gw
