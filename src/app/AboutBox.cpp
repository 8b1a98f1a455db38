// The About box's animation, sound and hidden switches.
#include "app/AboutBox.h"

#include "app/HelpTopics.h"
#include "app/SoundPlayer.h"
#include "app/StatusMessage.h"
#include "render3d/GlobalSwitches.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
// One timer and a few flags drive the box. The first show starts the timer and the sound, each
// tick chooses the next picture and the delay after it, and a left click reveals the spot and may
// flip a switch. These handlers only change state and ask for a repaint; paintEvent does the
// drawing from Shown and SpotVisible.
constexpr int ShortFrameMs = 100;
constexpr int LongFrameMs = 1000;
} // namespace

CAboutBox::CAboutBox(UserPrompt* statusPrompt, SoundPlayer* sound, QWidget* parent)
    : QDialog(parent), StatusPrompt(statusPrompt), Sound(sound) {
    InitHelpResources();
    setWindowTitle(QStringLiteral("About Frustor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The children and the spots sit at absolute pixel positions without a layout, so the size
    // must not change.
    setFixedSize(393, 185);

    auto* icon = new QLabel(this);
    // The program's own icon, as the main window shows it; the box's copy when that is absent.
    QPixmap picture = QIcon(QStringLiteral(":/icons/frustor.svg")).pixmap(32, 32);
    // A QIcon made from a missing file reports no error but yields a null pixmap.
    if (picture.isNull())
        picture.load(QStringLiteral(":/about/frustor-icon.png"));
    icon->setPixmap(picture);
    icon->setGeometry(16, 27, 32, 32);

    auto* version = new QLabel(QStringLiteral("Frustor Version 1.2.2"), this);
    version->setGeometry(60, 16, 178, 13);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(300, 16, 75, 22);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    PictureA.load(QStringLiteral(":/about/frame-a.png"));
    PictureB.load(QStringLiteral(":/about/frame-b.png"));

    Animation = new QTimer(this);
    Animation->setSingleShot(false);
    connect(Animation, &QTimer::timeout, this, &CAboutBox::OnAnimationTick);
}

int CAboutBox::AnimationInterval() const {
    return Animation->interval();
}

bool CAboutBox::AnimationRunning() const {
    return Animation->isActive();
}

// Qt sends a show event each time the box is shown again; Started keeps the sound and the opening
// delay to the first one.
void CAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Started)
        return;
    Started = true;
    Animation->start(FirstFrameDelayMs);
    if (Sound)
        Sound->PlayResource(SoundResource);
}

// With the first tick at 2000 ms, B appears then, A at 2100, B at 2200, A at 2300 and B again at
// 3300. The cycle has an even number of ticks, so the counter and FrameSwitch stay in step.
void CAboutBox::OnAnimationTick() {
    const int n = TickCounter++;
    // Three short frames, then a long pause on the fourth: B, A, B for 100 ms, A for 1000 ms.
    if (n <= 2)
        Animation->start(ShortFrameMs);
    else if (n == 3)
        Animation->start(LongFrameMs);
    TickCounter %= 4;
    Shown = FrameSwitch ? Frame::A : Frame::B;
    FrameSwitch = !FrameSwitch;
    update(QRect(FrameOrigin(), (Shown == Frame::A ? PictureA : PictureB).size()));
}

// The spots touch without overlapping: the upper covers y 50 to 61 and the lower 62 to 73, so one
// click flips at most one switch.
void CAboutBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // Any click reveals the first spot; the one below it is never drawn.
    SpotVisible = true;
    update(HighlightSpot());
    const QPoint p = event->position().toPoint();
    if (HighlightSpot().contains(p)) {
        SetTierHighlightingDisabled(!TierHighlightingDisabled());
        // The switch is flipped before the text is made, so the message names the new state.
        CStatusMessage message(StatusPrompt,
                               std::string(TierHighlightingDisabled() ? "Disable" : "Enable") +
                                   " Tier Highlighting.",
                               true);
    }
    if (EyepointSpot().contains(p)) {
        SetEyepointFrozen(!EyepointFrozen());
        CStatusMessage message(
            StatusPrompt,
            std::string("Eyepoint is ") + (EyepointFrozen() ? "Frozen." : "Released."), true);
        return;
    }
    QDialog::mousePressEvent(event);
}

void CAboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (Shown == Frame::A)
        painter.drawPixmap(FrameOrigin(), PictureA);
    else if (Shown == Frame::B)
        painter.drawPixmap(FrameOrigin(), PictureB);
    if (SpotVisible) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        const QRect spot = HighlightSpot();
        // An outline one pixel wide reaches one pixel past the given size, so 9 by 11 fills the 10
        // by 12 spot exactly.
        painter.drawRect(spot.x(), spot.y(), spot.width() - 1, spot.height() - 1);
    }
}
