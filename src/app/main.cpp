// The desktop program: a new untitled document, or the .tir files named on the command line.
#include "app/FrustorApp.h"
#include "platform/qt/QtSettingsStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(CQtSettingsStore::Organisation));
    QApplication::setApplicationName(QString::fromUtf8(CQtSettingsStore::Application));

    QStringList files;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            files.push_back(arguments[i]);

    CQtSettingsStore settings;
    CFrustorApp frustor(settings);
    if (!frustor.Start(files))
        return 1;
    return QApplication::exec();
}
