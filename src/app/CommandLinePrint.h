// Printing from the command line: "/p FILE" prints FILE on the default printer and
// "/pt FILE PRINTER" on the named one ("-" works as well as "/"), then the program ends.
#pragma once

#include <QString>
#include <QStringList>

class CFrustorApp;
class QPrinter;
class UserPrompt;

struct CPrintRequest {
    QString File;
    // Empty for the default printer.
    QString Printer;
};

// Finds a print switch among the program's arguments (the first is the program itself). False
// when there is none; with one, request holds what to print.
bool FindPrintSwitch(const QStringList& arguments, CPrintRequest& request);

// Opens the file in a window of app, prints it and ends the program. The exit code: 0 when the
// pages went to the printer.
int RunCommandLinePrint(CFrustorApp& app, const CPrintRequest& request);

// The same on a printer already chosen; false, after saying why, when nothing was printed.
bool PrintFileOn(CFrustorApp& app, const QString& file, QPrinter& printer);

namespace CommandLinePrintTexts {
inline constexpr const char* NoPrinter = "There is no printer to print %1 on.";
inline constexpr const char* UnknownPrinter = "The printer %1 is not available.";
inline constexpr const char* NothingPrinted = "Nothing was printed from %1.";
} // namespace CommandLinePrintTexts
