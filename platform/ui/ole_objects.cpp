// Releasing a storage medium.
#include "platform/ui/ole_objects.h"

namespace gw {

void ReleaseStgMedium(STGMEDIUM& Medium)
{
    if (Medium.pUnkForRelease)
        Medium.pUnkForRelease->Release();
    else if (Medium.tymed == TYMED_HGLOBAL && Medium.hGlobal)
        GlobalFree(Medium.hGlobal);
    // Emptied so that a second call finds neither an owner nor a handle and releases nothing
    // twice.
    Medium = STGMEDIUM{};
}

}  // namespace gw
