// A print job of a document window on a Qt printer: the real printer, a PDF file chosen in the
// print dialog, or the page images of the print preview.
#pragma once

#include "model/Assembly.h"
#include "platform/UserPrompt.h"
#include "print/PagePlan.h"
#include "render3d/3DViewState.h"
#include "render3d/LitScene.h"

class QPrinter;

struct CViewPrintSource {
    C3DViewState* View = nullptr;
    const Assembly* Model = nullptr;
    UserPrompt* Prompt = nullptr;
    CPrintChoices Choices;
    bool Decimal = false;
    bool Metric = false;
    // The bulb and the room of the lit page.
    CLitSettings Lit;
};

// The pages the job will have on printer.
int PrintJobPageCount(const QPrinter& printer, const CViewPrintSource& source);

// The pages from first to last of a job of pageCount pages that the print dialog asked for, held
// to the pages there are; first > last when none is left.
void PrintedPageRange(const QPrinter& printer, int pageCount, int& first, int& last);

// Paints every page of the job on printer, in device pixels from the top-left corner of its
// printable area. A job of no pages paints nothing, so no blank sheet comes out; false then, or
// when the printer cannot start.
bool PaintPrintJob(QPrinter& printer, const CViewPrintSource& source);
