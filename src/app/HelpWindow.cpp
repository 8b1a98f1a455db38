// The help window's layout, painting and text loading.
#include "app/HelpWindow.h"

#include "app/HelpTopics.h"

#include <algorithm>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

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
// Lines of text a topic with a picture shows at least when it is first opened.
constexpr int FirstTextLines = 6;
constexpr int TextPointSize = 9;

// Whether the font's glyphs all take the same room, measured rather than trusted: some font
// databases do not report a monospaced font as fixed pitch.
bool MeasuresFixedPitch(const QFont& font) {
    const QFontMetrics m(font);
    const int narrow = m.horizontalAdvance(QLatin1Char('i'));
    return narrow > 0 && narrow == m.horizontalAdvance(QLatin1Char('W')) &&
           narrow == m.horizontalAdvance(QLatin1Char('0'));
}

QFont AtTextSize(QFont font) {
    font.setPointSize(TextPointSize);
    return font;
}

} // namespace

QFont HelpTextFont() {
    // The desktop's own fixed font first, then the classic one, then any installed family whose
    // glyphs measure alike.
    QFont font = AtTextSize(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (MeasuresFixedPitch(font))
        return font;
    QFont courier = AtTextSize(QFont(QStringLiteral("Courier New")));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    if (MeasuresFixedPitch(courier))
        return courier;
    const QStringList families = QFontDatabase::families();
    for (const bool reported : {true, false}) {
        for (const QString& family : families) {
            if (QFontDatabase::isFixedPitch(family) != reported)
                continue;
            const QFont candidate = AtTextSize(QFont(family));
            if (MeasuresFixedPitch(candidate))
                return candidate;
        }
    }
    return courier;
}

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    InitHelpResources();
    setWindowTitle(QStringLiteral("Frustor Help"));
    setModal(false);
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    TextEdit = new QPlainTextEdit(this);
    TextEdit->setReadOnly(true);
    TextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextEdit->setFont(HelpTextFont());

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
    // The first time a topic opens, the window grows to show its picture whole with some text
    // and the button below it; later the window keeps the size the user gave it.
    const bool first = !OpenedTopics.contains(textPath);
    OpenedTopics.insert(textPath);
    if (first)
        FitTopic();
    show();
    activateWindow();
}

void CHelpWindow::FitTopic() {
    if (Picture.isNull())
        return;
    const int textFrame =
        TextEdit->frameWidth() * 2 + 2 * static_cast<int>(TextEdit->document()->documentMargin());
    const int wantWidth = Picture.width() + 2 * Margin;
    const int wantHeight = Margin + Picture.height() + Margin + textFrame +
                           FirstTextLines * TextEdit->fontMetrics().lineSpacing() + ButtonRoom +
                           Margin;
    int w = std::max(width(), wantWidth);
    int h = std::max(height(), wantHeight);
    if (w == width() && h == height())
        return;
    // Within the screen, decorations included; the window moves back onto it when it grows
    // past an edge.
    QScreen* where = screen();
    if (where == nullptr)
        where = QGuiApplication::primaryScreen();
    if (where == nullptr) {
        resize(w, h);
        return;
    }
    const QRect room = where->availableGeometry();
    const QRect outer = frameGeometry();
    const int decorationWidth = outer.width() - width();
    const int decorationHeight = outer.height() - height();
    w = std::min(w, room.width() - decorationWidth);
    h = std::min(h, room.height() - decorationHeight);
    resize(w, h);
    QPoint at = pos();
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - w - decorationWidth)));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - h - decorationHeight)));
    if (at != pos())
        move(at);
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
