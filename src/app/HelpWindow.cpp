// The help window's layout, painting and text loading.
#include "app/HelpWindow.h"

#include "app/HelpTopics.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The window's first size and place (pixels, relative to the owner); the user may change both
// and the window keeps what the user gave it.
constexpr int InitialX = 0;
constexpr int InitialY = 20;
constexpr int InitialWidth = 526;
constexpr int InitialHeight = 313;

constexpr int Margin = 2;
constexpr int ButtonRoom = 26;
constexpr int MinimumTextHeight = 16;
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 24;
} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    InitHelpResources();
    setWindowTitle(QStringLiteral("Frustor Help"));
    setModal(false);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    TextEdit = new QPlainTextEdit(this);
    TextEdit->setReadOnly(true);
    TextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(9);
    TextEdit->setFont(font);

    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setDefault(true);
    Ok->setAutoDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

    if (parent)
        move(parent->mapToGlobal(QPoint(InitialX, InitialY)));
    else
        move(InitialX, InitialY);
    resize(InitialWidth, InitialHeight);
    LayOutWindow();
}

void CHelpWindow::ShowTopic(int index) {
    if (index < 0 || index >= HelpTopics::TopicCount)
        return;
    const HelpTopic& topic = HelpTopics::TopicAt(index);
    ShowTopic(QString::fromLatin1(topic.Caption),
              topic.IllustrationResource ? QString::fromLatin1(topic.IllustrationResource)
                                         : QString(),
              QString::fromLatin1(topic.TextResource));
}

void CHelpWindow::ShowTopic(const QString& caption, const QString& illustrationPath,
                            const QString& textPath) {
    setWindowTitle(caption);
    SetIllustration(illustrationPath);
    LoadText(textPath);
    show();
    activateWindow();
}

void CHelpWindow::SetIllustration(const QString& path) {
    Picture = QPixmap();
    if (!path.isEmpty())
        Picture.load(path);
    LayOutWindow();
}

bool CHelpWindow::LoadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the part that can be shown is read, however large the resource is, plus enough to
    // recognise an end marker that begins inside that part.
    const QByteArray raw = file.read(HelpTopics::MaxTextBytes + 8);
    TextEdit->setPlainText(HelpTopics::HelpTextToDisplay(raw));
    return true;
}

void CHelpWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOutWindow();
}

void CHelpWindow::LayOutWindow() {
    if (!TextEdit)
        return;
    // Edges as left, top, right, bottom with right and bottom exclusive.
    int left = Margin;
    int top = Margin;
    const int right = width() - Margin;
    int bottom = height() - Margin;
    if (!Picture.isNull())
        top += Picture.height() + Margin;
    bottom -= ButtonRoom;
    if (bottom < top)
        bottom = top + MinimumTextHeight;
    TextEdit->setGeometry(left, top, right - left, bottom - top);
    Ok->setGeometry(right - ButtonWidth, bottom + Margin, ButtonWidth, ButtonHeight);
    update();
}

void CHelpWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (Picture.isNull())
        return;
    // Centred above the text; a window narrower than the picture cuts it on both sides.
    const int x = (width() - Picture.width() - 4) / 2 + 2;
    painter.drawPixmap(x, Margin, Picture);
}
