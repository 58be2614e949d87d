// tvfm-ctl --help as a terminal shows it: every line within 80 columns, the whole text and each
// command's part of it, for every command in the table.
#include <gtest/gtest.h>

#include <sstream>

#include "ctl/command_line/command_table.h"
#include "ctl/command_line/help_layout.h"
#include "ctl_fixture.h"

namespace {

// Splits at newlines and drops them. Empty lines inside the text are kept, but the newline that
// ends the text adds no empty line: "a\n\nb\n" gives three.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Calls FitHelp directly with small texts, so that each layout rule is pinned down apart from the
// wording of the real help.
TEST(HelpLayoutTest, FillsParagraphsAndEntriesWithin80Columns) {
  const std::string words70 =  // 14 words of 4 letters and their spaces: 69 columns
      "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd";
  // The breaks follow from the widths. In the first case "one two three" and 13 words take 13 + 13
  // * 5 = 78 columns; a 14th would end at 83, so it wraps. Descriptions start after 21 columns:
  // "search" and ten words end at 77, and an eleventh would reach 82. A term of 17 columns,
  // indented by 2, ends at 19 and leaves two spaces before its description.
  const struct {
    const char* title;
    std::string text, expected;
  } cases[] = {
      {"a paragraph's lines joined and filled", "one two\nthree " + words70 + "\n",
       "one two three abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd\n"
       "abcd\n"},
      {"a short term: the description beside it, its lines filled under it",
       "  seek up|down       search " + words70 + "\n                     and more\n",
       "  seek up|down       search abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd\n"
       "                     abcd abcd abcd abcd and more\n"},
      {"a long term: the description under it", "  record FILE [--seconds N] [--force]  write it\n",
       "  record FILE [--seconds N] [--force]\n                     write it\n"},
      {"a term alone on its line, its description below it, however indented",
       "  play [--wait]\n                     start\n        the graph\n",
       "  play [--wait]      start the graph\n"},
      {"a term of 17 columns still has its description beside it", "  abcdefghijklmnopq  x\n",
       "  abcdefghijklmnopq  x\n"},
      {"empty lines and a line indented otherwise outside an entry stay",
       "usage: a\n       b   c\n\nCommands:\n", "usage: a\n       b   c\n\nCommands:\n"},
      {"a word wider than the line stands alone", "x " + std::string(90, 'y') + " z\n",
       "x\n" + std::string(90, 'y') + "\nz\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(ctl::FitHelp(c.text), c.expected);
  }
}

class HelpTest : public CtlTest {
 protected:
  void ExpectWithin80Columns(const std::string& text) {
    for (const std::string& line : LinesOf(text)) {
      // size() counts bytes, which equal columns as long as the help is ASCII; any other character
      // would count as wider than it shows.
      EXPECT_LE(line.size(), ctl::kHelpWidth) << line;
      // A tab counts as one byte but moves the terminal by up to eight columns, so it would defeat
      // the width check.
      EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    }
  }
};

// Walks the command table, so a command added there is checked without a change here.
TEST_F(HelpTest, EveryLineFitsIn80Columns) {
  const Result help = Ctl({"--help"}, {});
  ASSERT_EQ(help.status, 0);
  ExpectWithin80Columns(help.out);
  for (const ctl::CommandDef* command : ctl::Commands()) {
    SCOPED_TRACE(command->name);
    const Result one = Ctl({"--help", command->name}, {});
    ASSERT_EQ(one.status, 0);
    ExpectWithin80Columns(one.out);
  }
}

// --help COMMAND is that command's entry of --help alone; its options are those that its
// arguments' reader takes and the completion offers, each named.
TEST_F(HelpTest, HelpOfACommandIsItsEntryAlone) {
  const std::string all = Ctl({"--help"}, {}).out;
  const std::string complete = Ctl({"--complete"}, {}).out;
  for (const ctl::CommandDef* command : ctl::Commands()) {
    SCOPED_TRACE(command->name);
    for (const char* help : {"--help", "-h"}) {
      const Result one = Ctl({help, command->name}, {});
      EXPECT_EQ(one.status, 0);
      EXPECT_EQ(one.err, "");
      // The newline in front ties the match to the start of a line in the full help, so a fragment
      // from the middle of a line does not pass.
      EXPECT_NE(all.find("\n" + one.out), std::string::npos) << one.out;
      const std::vector<std::string> lines = LinesOf(one.out);
      ASSERT_FALSE(lines.empty());
      EXPECT_TRUE(lines[0].starts_with("  " + std::string(command->name))) << lines[0];
      // Every line after the first must be indented to the description column; an entry of another
      // command would start with two spaces and its name.
      for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(std::string(ctl::kHelpDescriptionColumn, ' ')))
            << "a second entry: " << lines[i];
      }
      std::string options;
      for (const ctl::OptionDef* option : command->options) {
        // No closing bracket is looked for, since an option may be followed by its value, as in
        // "[--seconds N]".
        EXPECT_NE(lines[0].find(std::string("[") + option->name), std::string::npos)
            << option->name;
        options += std::string(options.empty() ? "" : " ") + option->name;
      }
      if (!options.empty()) {
        // The completion must list the options in the order of the command's table, separated by
        // single spaces, with nothing after them on the line.
        EXPECT_NE(complete.find("\noptions " + std::string(command->name) + ": " + options + "\n"),
                  std::string::npos)
            << options;
      }
    }
  }
  EXPECT_EQ(Ctl({"--help", "tune", "--json"}, {}).out, Ctl({"--help", "tune"}, {}).out)
      << "a command after it is read as before";
}

TEST_F(HelpTest, HelpOfAnUnknownCommandIsAUsageError) {
  // A number is no command either, and is refused in the same way as an unknown word.
  for (const char* word : {"frobnicate", "5"}) {
    const Result result = Ctl({"--help", word}, {});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tvfm-ctl: --help: unknown command \"" + std::string(word) +
                              "\" (see tvfm-ctl --help)\n");
  }
}

}  // namespace
