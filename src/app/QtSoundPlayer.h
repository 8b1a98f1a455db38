// SoundPlayer through Qt Multimedia: the wave image is read from the compiled resources into
// memory and played from there; without an audio output device nothing is attempted.
#pragma once

#include "app/SoundPlayer.h"

#include <QObject>

class QSoundEffect;

class CQtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit CQtSoundPlayer(QObject* parent = nullptr);
    bool PlayResource(const std::string& resourcePath) override;

private:
    QSoundEffect* Effect = nullptr;
};
