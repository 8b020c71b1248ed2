// What the GTK back end keeps of the drag it offers to other programs and of the drag another
// program (or its own drag out, come back) moves over its windows.
#pragma once

#include "platform/backends/gtk/gtk_backend.h"
#include "platform/ui/foreign_data_object.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw {

struct TGtkBackend::TDragOut {
    TOlePtr<IDataObject> Data;
    Cardinal Ok = DROPEFFECT_NONE;
    // The targets offered, each with the format whose block it sends (the target's info number
    // is its index here).
    std::vector<std::pair<std::string, UINT>> Targets;
    GdkDragContext* Context = nullptr;  // one reference held
    bool Ended = false;
    GdkDragAction Action = GdkDragAction(0);  // what the receiver did, as the drag ended
    bool Failed = false;
    GtkDragResult FailedAs = GTK_DRAG_RESULT_SUCCESS;
    bool Deleted = false;  // the receiver moved the data
    // Dropped on a window of this program: what its target did.
    std::optional<Cardinal> OwnEffect;

    ~TDragOut()
    {
        if (Context) g_object_unref(Context);
    }
};

struct TGtkBackend::TDragIn {
    GdkDragContext* Context = nullptr;  // one reference held
    GtkWidget* Widget = nullptr;  // the drawing area the drag is over
    // Our own drag out, come back: its data object answers directly.
    bool Own = false;
    TOlePtr<IDataObject> Data;
    TForeignDataObject* Foreign = nullptr;  // Data, when it came from another program
    Cardinal Ok = DROPEFFECT_NONE;
    TDropTargetTracker Targets;
    TPoint Point;
    Cardinal Keys = 0;
    guint Time = 0;
    unsigned Motions = 0;
    bool Dropped = false;
    // The selection being fetched for GetData.
    std::string Waiting;
    std::optional<std::string> Received;

    // The effect the other program hears of (gtk_drag.cpp).
    Cardinal Told(Cardinal Effect) const;

    ~TDragIn()
    {
        if (Foreign) Foreign->Close();
        if (Context) g_object_unref(Context);
    }
};

}  // namespace gw
