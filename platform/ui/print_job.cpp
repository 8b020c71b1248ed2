// The job as one PDF document: every sheet a page of the job's paper.
#include "platform/ui/print_job.h"

namespace gw {

void WritePrintJobPdf(const TPrintJob& Job)
{
    if (Job.Document) {
        if (!Job.Title.empty()) Job.Document->SetTitle(Job.Title);
        Job.Document->SaveToFile(Job.FileName);
        return;
    }
    TPdfDocument pdf(Job.PaperWidth, Job.PaperHeight);
    if (!Job.Title.empty()) pdf.SetTitle(Job.Title);
    for (size_t i = 0; i < Job.Sheets.size(); ++i) {
        if (i > 0) pdf.NewPage(Job.PaperWidth, Job.PaperHeight);
        pdf.DrawSheet(Job.Sheets[i].get(), Job.PixelsPerInch);
    }
    pdf.SaveToFile(Job.FileName);
}

}  // namespace gw
