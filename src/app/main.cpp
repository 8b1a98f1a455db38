// The desktop program: a new untitled document, or the .tir files named on the command line.
// "-RegServer" and "-UnregServer" only set up or remove the file type and end; "/p FILE" and
// "/pt FILE PRINTER" print the file and end; with a running program, the files named go to it
// and this start ends.
#include "app/CommandLinePrint.h"
#include "app/FrustorApp.h"
#include "app/RecoveryStore.h"
#include "app/Registration.h"
#include "app/SingleInstance.h"
#include "platform/qt/QtSettingsStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.push_back(QString::fromLocal8Bit(argv[i]));
    if (Registration::FindSwitch(rawArguments) != Registration::Switch::None) {
        // Registration needs no display and shows no window.
        QCoreApplication core(argc, argv);
        bool handled = false;
        return HandleRegistrationSwitch(QCoreApplication::arguments(), handled);
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(CQtSettingsStore::Organisation));
    QApplication::setApplicationName(QString::fromUtf8(CQtSettingsStore::Application));

    const QStringList arguments = QApplication::arguments();
    CPrintRequest printRequest;
    if (FindPrintSwitch(arguments, printRequest)) {
        CQtSettingsStore settings;
        CFrustorApp frustor(settings);
        if (!frustor.Start({printRequest.File}))
            return 1;
        return RunCommandLinePrint(frustor, printRequest);
    }

    QStringList files;
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            files.push_back(arguments[i]);

    CSingleInstance instance;
    if (instance.Start(files) == CSingleInstance::Role::HandedOver)
        return 0;

    CQtSettingsStore settings;
    CFrustorApp frustor(settings);
    frustor.SetRecoveryFolder(CRecoveryStore::DefaultFolder());
    if (!frustor.Start(files))
        return 1;
    QObject::connect(&instance, &CSingleInstance::OpenFilesRequested, &frustor,
                     [&frustor](const QStringList& handed) { frustor.OpenFiles(handed); });
    return QApplication::exec();
}
