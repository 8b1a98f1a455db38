// The ten help topics of the Help menu (command, menu text, prompt, caption, text and picture in
// the compiled resources) and the rule that cuts a help text to what the help window shows.
#pragma once

#include <QByteArray>
#include <QString>

struct HelpTopic {
    int CommandId;
    const char* MenuText;
    // Status-bar prompt, then "\n" and the tooltip when there is one; nullptr for none.
    const char* Prompt;
    const char* Caption;
    const char* TextResource;
    // nullptr when the topic has no picture.
    const char* IllustrationResource;
};

// Registers the compiled help texts, pictures and About box artwork; safe to call repeatedly.
void InitHelpResources();

namespace HelpTopics {
inline constexpr int TopicCount = 10;
// Menu order.
const HelpTopic& TopicAt(int index);
// Index of the topic with this command id, or -1.
int IndexOfCommand(int commandId);

// Longest text shown; longer texts are cut after this many bytes.
inline constexpr int MaxTextBytes = 10000;
// Everything before the first NUL, the first "*" that begins "***END***", or byte 10,000,
// whichever comes first.
QByteArray CutHelpText(const QByteArray& raw);
// The cut text as the text area shows it: single-byte characters, CR LF as one line break.
QString HelpTextToDisplay(const QByteArray& raw);
} // namespace HelpTopics
