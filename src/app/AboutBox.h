// The About box: version text, icon, a two-frame animation, a short sound, and two hidden spots
// that toggle tier highlighting and freeze the 3D eye point for every document window.
#pragma once

#include "platform/UserPrompt.h"

#include <QDialog>
#include <QPixmap>
#include <QRect>

class QTimer;
class SoundPlayer;

class CAboutBox : public QDialog {
    Q_OBJECT
public:
    // statusPrompt receives the status-bar texts of the hidden switches; sound may be nullptr.
    CAboutBox(UserPrompt* statusPrompt, SoundPlayer* sound, QWidget* parent = nullptr);

    static constexpr const char* SoundResource = ":/about/frustor.wav";
    static constexpr int FirstFrameDelayMs = 2000;

    // The drawn spot and the hidden one directly below it, in client pixels.
    static QRect HighlightSpot() { return QRect(143, 50, 10, 12); }
    static QRect EyepointSpot() { return QRect(143, 62, 10, 12); }
    static QPoint FrameOrigin() { return QPoint(11, 83); }

    enum class Frame { None, A, B };
    // The animation frame drawn last (None before the first tick).
    Frame ShownFrame() const { return Shown; }
    // The period the animation timer now runs with, in milliseconds.
    int AnimationInterval() const;
    bool AnimationRunning() const;
    bool SpotDrawn() const { return SpotVisible; }
    const QPixmap& FrameA() const { return PictureA; }
    const QPixmap& FrameB() const { return PictureB; }

public slots:
    void OnAnimationTick();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    UserPrompt* StatusPrompt;
    SoundPlayer* Sound;
    QPixmap PictureA;
    QPixmap PictureB;
    // False at start: the first frame drawn is B.
    bool FrameSwitch = false;
    int TickCounter = 0;
    Frame Shown = Frame::None;
    bool SpotVisible = false;
    bool Started = false;
    QTimer* Animation = nullptr;
};
