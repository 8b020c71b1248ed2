// Printing on GTK: a job's sheets go to GTK's default printer without a dialog, or to its
// print-to-file printer when the job names a file.
//
// GtkPrintOperation run without its dialog leaves out virtual printers, the print-to-file one
// among them; so the job goes through a GtkPrintJob on the printer chosen here, which is what the
// operation does underneath.
#include "platform/backends/gtk/gtk_backend.h"
#include "platform/backends/gtk/gtk_print_sheets.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/unicode.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace gw {

namespace {

// How long GTK may take to list its printers and to take a job.
constexpr guint kListSeconds = 10;
constexpr guint kSendSeconds = 60;

template <class T>
using TGObject = std::unique_ptr<T, decltype(&g_object_unref)>;

// Runs GLib's loop until Done or Seconds have passed; false when the time ran out.
template <class Done>
bool IterateUntil(Done done, guint Seconds)
{
    bool late = false;
    const guint timer = g_timeout_add_seconds(
        Seconds,
        [](gpointer Late) -> gboolean {
            *static_cast<bool*>(Late) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    while (!done() && !late) g_main_context_iteration(nullptr, TRUE);
    if (!late) g_source_remove(timer);
    return !late;
}

// GTK's settings name the print back ends it loads; GTK_PRINT_BACKENDS in the environment, when
// set, names them instead (GTK 3 itself does not read it), as the tests do with "file".
void ApplyPrintBackends()
{
    if (const char* backends = std::getenv("GTK_PRINT_BACKENDS"))
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", backends, nullptr);
}

bool IsFilePrinter(GtkPrinter* Printer)
{
    return std::strcmp(G_OBJECT_TYPE_NAME(gtk_printer_get_backend(Printer)), "GtkPrintBackendFile") == 0;
}

// The printer a job goes to: the print-to-file printer for a file, else the default printer
// (the first one when none is the default); nullptr when there is none.
struct TPrinterSearch {
    ~TPrinterSearch()
    {
        if (Found) g_object_unref(Found);
    }

    bool ToFile = false;
    bool Done = false;
    GtkPrinter* Found = nullptr;  // referenced
    bool FoundDefault = false;

    void Offer(GtkPrinter* Printer)
    {
        if (ToFile != IsFilePrinter(Printer) || (!ToFile && gtk_printer_is_virtual(Printer))) return;
        const bool isDefault = gtk_printer_is_default(Printer);
        if (Found && (FoundDefault || !isDefault)) return;
        if (Found) g_object_unref(Found);
        Found = GTK_PRINTER(g_object_ref(Printer));
        FoundDefault = isDefault;
    }
};

// GLib keeps a callback's data until it calls the destroy notification; the caller keeps its own
// share, so that a wait that gives up leaves nothing dangling.
template <class T>
gpointer SharedData(const std::shared_ptr<T>& Shared)
{
    return std::make_unique<std::shared_ptr<T>>(Shared).release();
}

template <class T>
T& FromShared(gpointer Data)
{
    return **static_cast<std::shared_ptr<T>*>(Data);
}

template <class T>
void FreeShared(gpointer Data)
{
    std::unique_ptr<std::shared_ptr<T>> owned(static_cast<std::shared_ptr<T>*>(Data));
}

TGObject<GtkPrinter> FindPrinter(bool ToFile)
{
    ApplyPrintBackends();
    auto search = std::make_shared<TPrinterSearch>();
    search->ToFile = ToFile;
    gtk_enumerate_printers(
        [](GtkPrinter* Printer, gpointer Data) -> gboolean {
            FromShared<TPrinterSearch>(Data).Offer(Printer);
            return FALSE;
        },
        SharedData(search),
        [](gpointer Data) {
            FromShared<TPrinterSearch>(Data).Done = true;
            FreeShared<TPrinterSearch>(Data);
        },
        FALSE);
    IterateUntil([&] { return search->Done; }, kListSeconds);
    TGObject<GtkPrinter> printer(search->Found, g_object_unref);
    search->Found = nullptr;
    return printer;
}

// The page size of a printing surface (PDF or PostScript) for the sheet to come.
void SetPageSize(cairo_surface_t* Surface, double Width, double Height)
{
    if (cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_PDF)
        cairo_pdf_surface_set_size(Surface, Width, Height);
    else if (cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_PS)
        cairo_ps_surface_set_size(Surface, Width, Height);
}

struct TSending {
    bool Done = false;
    std::string Error;
};

// The file GTK's printer writes, beside the one asked for; the file asked for is then written
// whole from it. It is made here first, new and private: the document is the user's alone until
// it takes its place with that file's permissions, and a name already there (a link among them)
// is passed by, never written through (nor removed afterwards). Where it cannot be made, GTK
// meets and reports the same failure. Its name starts with as much of the other's as the system's limit on a name leaves
// room for, so that a file whose own name is near that limit is printed too.
String MakePartialFile(const String& FileName)
{
    const std::string native = StringToFileName(FileName);
    const size_t slash = native.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = ".printing-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const std::string partial = native.substr(0, start) + native.substr(start, NAME_MAX - suffix.size()) + suffix;
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        if (fd >= 0 || errno != EEXIST) return FileNameToString(partial);
    }
    throw EFCreateError(u"Cannot create file \"" + FileName + u"\". " + Utf8ToString(std::strerror(EEXIST)));
}

}  // namespace

void DrawPrintSheets(cairo_surface_t* Surface, const TPrintJob& Job)
{
    if (cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_PDF && !Job.Title.empty())
        cairo_pdf_surface_set_metadata(Surface, CAIRO_PDF_METADATA_TITLE, StringToUtf8(Job.Title).c_str());
    // Given only when it changes: cairo cuts a page given a size to whole points.
    SetPageSize(Surface, Job.PaperWidth, Job.PaperHeight);
    cairo_t* cr = cairo_create(Surface);
    for (const TSurfaceRef& sheet : Job.Sheets) {
        PaintSheet(cr, sheet.get(), Job.PixelsPerInch);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(Surface);
    if (const cairo_status_t status = cairo_surface_status(Surface); status != CAIRO_STATUS_SUCCESS)
        throw EPrinter(u"The printer cannot take the job. " + Utf8ToString(cairo_status_to_string(status)));
}

bool TGtkBackend::PrinterAvailable(const String& FileName) { return FindPrinter(!FileName.empty()) != nullptr; }

void TGtkBackend::Print(const TPrintJob& Job)
{
    TGObject<GtkPrinter> printer = FindPrinter(!Job.FileName.empty());
    if (!printer) throw EPrinter(u"No printer is available");
    TGObject<GtkPrintSettings> settings(gtk_print_settings_new(), g_object_unref);
    const String partial = Job.FileName.empty() ? String() : MakePartialFile(Job.FileName);
    TScopeExit removePartial([&] {
        if (!partial.empty()) DeleteFile(partial);
    });
    if (!partial.empty()) {
        // The name's own bytes, which need not be UTF-8.
        gchar* uri = g_filename_to_uri(StringToFileName(partial).c_str(), nullptr, nullptr);
        gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
        g_free(uri);
    }
    const GtkPageOrientation orientation =
        Job.Orientation == poLandscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
    gtk_print_settings_set_orientation(settings.get(), orientation);
    TGObject<GtkPageSetup> setup(gtk_page_setup_new(), g_object_unref);
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size(setup.get(), a4);
    gtk_paper_size_free(a4);
    gtk_page_setup_set_orientation(setup.get(), orientation);

    TGObject<GtkPrintJob> job(
        gtk_print_job_new(StringToUtf8(Job.Title).c_str(), printer.get(), settings.get(), setup.get()), g_object_unref);
    GError* error = nullptr;
    cairo_surface_t* surface = gtk_print_job_get_surface(job.get(), &error);
    if (!surface) {
        const String message = Utf8ToString(error ? error->message : "no surface");
        if (error) g_error_free(error);
        throw EPrinter(u"The printer cannot take the job. " + message);
    }
    DrawPrintSheets(surface, Job);
    auto sending = std::make_shared<TSending>();
    gtk_print_job_send(
        job.get(),
        [](GtkPrintJob*, gpointer Data, const GError* Error) {
            TSending& s = FromShared<TSending>(Data);
            if (Error) s.Error = Error->message;
            s.Done = true;
        },
        SharedData(sending), FreeShared<TSending>);
    if (!IterateUntil([&] { return sending->Done; }, kSendSeconds)) throw EPrinter(u"The printer did not take the job");
    if (!sending->Error.empty()) throw EPrinter(u"The printer did not take the job. " + Utf8ToString(sending->Error));
    if (!partial.empty()) WriteFileAtomic(Job.FileName, FileToBytes(partial));
}

}  // namespace gw
