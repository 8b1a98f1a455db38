// Playing a resource sound through QSoundEffect.
#include "app/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

CQtSoundPlayer::CQtSoundPlayer(QObject* parent) : QObject(parent) {}

bool CQtSoundPlayer::PlayResource(const std::string& resourcePath) {
    const QString path = QString::fromStdString(resourcePath);
    if (!QFile::exists(path))
        return false;
    // A machine without sound (a build server, a remote session) simply stays quiet.
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    if (!Effect)
        Effect = new QSoundEffect(this);
    // QSoundEffect reads a "qrc:" source completely into memory before it plays it.
    Effect->setSource(QUrl(QStringLiteral("qrc") + path));
    Effect->play();
    return true;
}
