// For tests that read what the program wrote with another program (pdftoppm, pdftotext, inkscape,
// Python with ezdxf): its standard output, and its exit code when asked for.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunProgram(const QString& program, const QStringList& arguments,
                          int* code = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    if (code != nullptr)
        *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}
