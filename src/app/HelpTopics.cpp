// The help topic table and the help text cutting rule.
#include "app/HelpTopics.h"

#include <QtGlobal>

#include <cstring>

// The help and About box resources live in a static library: nothing would pull their
// registration into the program unless it is named once.
void InitHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace {
// The ids and strings are the program's own; the menu, the status bar and the help window all
// read them from here.
const HelpTopic Topics[HelpTopics::TopicCount] = {
    {32809, "&Limitations", "Show Limitations\nLimitations", "Limitations",
     ":/help/limitations.txt", nullptr},
    {32792, "What Is a &Tier?", "Describes Tiers, of course.", "What's a Tier?", ":/help/tier.txt",
     ":/help/tier.png"},
    {32803, "What Is a T&ile?", "Indeed, what IS a tile?", "What's a Tile?", ":/help/tile.txt",
     ":/help/tile.png"},
    {32822, "What Is a Diameter?", nullptr, "What's a Diameter?", ":/help/diameter.txt",
     ":/help/diameter.png"},
    {32829, "What Are Max Tile Width and Height?", nullptr, "What Is Max Tile Width?",
     ":/help/tilelimits.txt", ":/help/tilelimits.png"},
    {32823, "What Are Stretch X and Y?", nullptr, "What Are Stretch X and Y?", ":/help/stretch.txt",
     ":/help/stretch.png"},
    {32804, "Special &Menus", "Describes the unique Frustor Menus", "Special Menus",
     ":/help/menus.txt", nullptr},
    {32811, "&Printing", "READ THIS! It's where most of the interesting stuff is!", "Printing",
     ":/help/printing.txt", nullptr},
    {32806, "Make A &Dome", "Brief tutorial", "Make A Dome", ":/help/dome.txt", ":/help/dome.png"},
    {32812, "A Brief History", "A little bit about how this Application came to be.",
     "A Brief History", ":/help/history.txt", nullptr},
};

const char EndMarker[] = "***END***";
} // namespace

namespace HelpTopics {

const HelpTopic& TopicAt(int index) {
    if (index < 0 || index >= TopicCount)
        return Topics[0];
    return Topics[index];
}

int IndexOfCommand(int commandId) {
    for (int i = 0; i < TopicCount; ++i)
        if (Topics[i].CommandId == commandId)
            return i;
    return -1;
}

QByteArray CutHelpText(const QByteArray& raw) {
    const qsizetype markerLength = static_cast<qsizetype>(std::strlen(EndMarker));
    const qsizetype size = raw.size();
    qsizetype used = 0;
    while (used < size && used < MaxTextBytes) {
        const char c = raw[used];
        if (c == '\0')
            break;
        if (c == '*' && size - used >= markerLength &&
            std::memcmp(raw.constData() + used, EndMarker, markerLength) == 0)
            break;
        ++used;
    }
    return raw.left(used);
}

QString HelpTextToDisplay(const QByteArray& raw) {
    QString text = QString::fromLatin1(CutHelpText(raw));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace HelpTopics
