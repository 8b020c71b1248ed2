// The one back end the window system talks to.
#include "platform/ui/backend.h"

#include "platform/runtime/exceptions.h"

namespace gw {

namespace {
// Keeps the installed back end, which is not owned, and supplies the default answers for drags
// between programs and for printing.
TBackend* g_backend = nullptr;
}

TBackend& Backend()
{
    if (!g_backend) throw EInvalidOperation(u"No display back end is installed");
    return *g_backend;
}

bool HasBackend() { return g_backend != nullptr; }

bool TBackend::PrinterAvailable(const String& FileName) { return !FileName.empty(); }

bool TBackend::BeginDragBetweenPrograms(IDataObject*, Cardinal) { return false; }

bool TBackend::DragBetweenProgramsEnded(HRESULT& Result, Cardinal& Effect)
{
    // Answering true with a cancel ends the drag at the first question, so nobody waits for a
    // result.
    Result = DRAGDROP_S_CANCEL;
    Effect = DROPEFFECT_NONE;
    return true;
}

void TBackend::Print(const TPrintJob& Job) { WritePrintJobPdf(Job); }

void SetBackend(TBackend* Value) { g_backend = Value; }

}  // namespace gw
