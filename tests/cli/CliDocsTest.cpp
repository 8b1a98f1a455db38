// The command table against what is written about it by hand: the usage lines, the man page, the
// shell completion and the README name exactly the commands and options the table has, so that a
// command or option added to the table without its documentation (or documented and then taken
// out) fails here.
#include "cli/CliCommands.h"

#include "pattern/PatternFormats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using Names = std::set<std::string>;

std::string ReadSource(const std::string& relative) {
    std::ifstream file(std::string(FRUSTOR_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The options named in text: "--name" or "-o", standing alone (not inside a word such as
// "tile-width" or a value such as "in|mm|m").
Names OptionsIn(const std::string& text) {
    static const std::regex option(R"re((^|[\s\[(|"])(--[a-z][a-z-]*[a-z]|-o)(?=$|[\s\]|)"]))re");
    Names names;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        names.insert((*it)[2].str());
    return names;
}

Names TableCommands() {
    Names names;
    for (const CCliCommand& command : CliCommands())
        names.insert(command.Name);
    return names;
}

Names TableOptions(const CCliCommand& command) {
    Names names;
    for (const CCliOption& option : command.Options)
        names.insert(option.Name);
    return names;
}

// The man page's text has its hyphens escaped ("\-\-units").
std::string Unescaped(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

// Each ".SS name" section of the man page's COMMANDS, up to its first paragraph: the synopsis.
std::map<std::string, std::string> ManSynopses() {
    std::map<std::string, std::string> synopses;
    std::stringstream page(ReadSource("resources/man/frustor-cli.1"));
    std::string line, section;
    bool inCommands = false, inSynopsis = false;
    while (std::getline(page, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            inCommands = line == ".SH COMMANDS";
            inSynopsis = false;
        } else if (inCommands && line.rfind(".SS ", 0) == 0) {
            section = line.substr(4);
            synopses[section];
            inSynopsis = true;
        } else if (line.rfind(".PP", 0) == 0) {
            inSynopsis = false;
        } else if (inSynopsis) {
            synopses[section] += Unescaped(line) + "\n";
        }
    }
    return synopses;
}

// The completion script's list of options for each command, from its case lines
// `name) echo "..." ;;`, and its list of commands.
std::map<std::string, std::string> CompletionLists(std::string& commands) {
    const std::string script = ReadSource("resources/completion/frustor-cli");
    std::map<std::string, std::string> lists;
    static const std::regex entry(R"re(^\s*([a-z]+)\) echo "([^"]*)" ;;)re");
    std::stringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, entry))
            lists[match[1]] = match[2];
    }
    static const std::regex first(
        R"re(COMP_CWORD == 1\)\); then\s+COMPREPLY=\(\$\(compgen -W "([^"]*)")re");
    std::smatch match;
    if (std::regex_search(script, match, first))
        commands = match[1];
    return lists;
}

// Each "frustor-cli name ..." synopsis of the README with its indented continuation lines.
std::map<std::string, std::string> ReadmeSynopses() {
    std::map<std::string, std::string> synopses;
    std::stringstream readme(ReadSource("README.md"));
    std::string line, command;
    static const std::regex start(R"(^frustor-cli ([a-z]+)(\s|$))");
    while (std::getline(readme, line)) {
        std::smatch match;
        if (std::regex_search(line, match, start)) {
            command = match[1];
            synopses[command] += line + "\n";
        } else if (!command.empty() && line.rfind("    ", 0) == 0) {
            synopses[command] += line + "\n";
        } else {
            command.clear();
        }
    }
    return synopses;
}

Names Words(const std::string& text) {
    std::stringstream words(text);
    Names names;
    for (std::string word; words >> word;)
        names.insert(word);
    return names;
}

TEST(CliDocs, TheUsageLineNamesEveryOptionOfTheTable) {
    for (const CCliCommand& command : CliCommands()) {
        SCOPED_TRACE(command.Name);
        EXPECT_EQ(
            std::string(command.Usage).rfind("usage: frustor-cli " + std::string(command.Name), 0),
            0u);
        EXPECT_EQ(OptionsIn(command.Usage), TableOptions(command));
    }
}

TEST(CliDocs, TheManPageDescribesExactlyTheTablesCommandsAndOptions) {
    const std::map<std::string, std::string> synopses = ManSynopses();
    Names described;
    for (const auto& [name, synopsis] : synopses)
        described.insert(name);
    EXPECT_EQ(described, TableCommands());
    for (const CCliCommand& command : CliCommands()) {
        SCOPED_TRACE(command.Name);
        auto synopsis = synopses.find(command.Name);
        if (synopsis != synopses.end()) {
            EXPECT_EQ(OptionsIn(synopsis->second), TableOptions(command)) << synopsis->second;
        }
    }
}

TEST(CliDocs, TheCompletionOffersExactlyTheTablesCommandsAndOptions) {
    std::string commands;
    const std::map<std::string, std::string> lists = CompletionLists(commands);
    EXPECT_EQ(Words(commands), TableCommands());
    Names listed;
    for (const auto& [name, options] : lists)
        listed.insert(name);
    EXPECT_EQ(listed, TableCommands());
    for (const CCliCommand& command : CliCommands()) {
        SCOPED_TRACE(command.Name);
        auto list = lists.find(command.Name);
        if (list == lists.end())
            continue;
        // --help is every command's and may be offered with the others.
        Names offered = Words(list->second);
        offered.erase("--help");
        EXPECT_EQ(offered, TableOptions(command));
    }
}

TEST(CliDocs, TheReadmeShowsExactlyTheTablesCommandsAndOptions) {
    const std::map<std::string, std::string> synopses = ReadmeSynopses();
    Names shown;
    for (const auto& [name, synopsis] : synopses)
        shown.insert(name);
    EXPECT_EQ(shown, TableCommands());
    for (const CCliCommand& command : CliCommands()) {
        SCOPED_TRACE(command.Name);
        auto synopsis = synopses.find(command.Name);
        if (synopsis != synopses.end()) {
            EXPECT_EQ(OptionsIn(synopsis->second), TableOptions(command)) << synopsis->second;
        }
    }
}

// The completion offers the pattern formats of the format table as export's --format values.
TEST(CliDocs, TheCompletionOffersThePatternFormatsOfTheTable) {
    const std::string script = ReadSource("resources/completion/frustor-cli");
    static const std::regex formats(R"re(--format\) COMPREPLY=\(\$\(compgen -W "([^"]*)")re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(script, match, formats));
    Names names;
    for (const CPatternFormatInfo& format : PatternFormats())
        names.insert(format.Name);
    EXPECT_EQ(Words(match[1]), names);
}

// Every option of the table is one its command knows: given with a value, it is never reported
// as unknown, and an option the table lacks always is.
TEST(CliDocs, EveryCommandTakesTheOptionsOfItsRowAndNoOthers) {
    for (const CCliCommand& command : CliCommands()) {
        if (command.Options.empty())
            continue;
        for (const CCliOption& option : command.Options) {
            SCOPED_TRACE(std::string(command.Name) + " " + option.Name);
            CliArgs args = {option.Name};
            if (option.TakesValue())
                args.push_back("1");
            std::ostringstream out, err;
            command.Run(args, out, err);
            EXPECT_EQ(err.str().find("unknown argument"), std::string::npos) << err.str();
        }
        SCOPED_TRACE(command.Name);
        std::ostringstream out, err;
        EXPECT_EQ(command.Run({"--no-such-option"}, out, err), CliUsage);
        EXPECT_EQ(err.str().rfind("error: unknown argument '--no-such-option'\n", 0), 0u)
            << err.str();
    }
}

} // namespace
