/*
 * Reflows help text to a fixed width by sorting its lines by indentation. A Layout takes the lines
 * one at a time, gathers the words of the current paragraph or entry, and writes them out through
 * Fill when the next line starts something else. Line breaks in the source text therefore carry no
 * meaning inside a block; only indentation and empty lines do.
 */
#include "ctl/command_line/help_layout.h"

#include <vector>

namespace ctl {

namespace {

// The views point into text, which must outlive them. A newline at the very end adds no empty
// line: "a\n" gives just "a".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::size_t Indent(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

// Appends the words of line to words, one space between each two.
void AddWords(std::string& words, std::string_view line) {
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    if (!words.empty()) words += ' ';
    words += line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
}

// words filled into lines that begin with first (the first) and with indent spaces (the
// others), each within kHelpWidth.
std::string Fill(std::string_view words, std::string first, std::size_t indent) {
  std::string text;
  std::string line = std::move(first);
  const std::size_t bare = line.size();  // a line holds no word yet while it is this long
  std::size_t start = bare;
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
    // Only a line that already holds a word is broken, so an overlong word cannot cause an endless
    // run of blank lines. At 74 columns a 5-letter word still fits (74 + 1 + 5 = 80); a 6-letter
    // one moves down.
    if (line.size() > start && line.size() + 1 + word.size() > kHelpWidth) {
      text += line + '\n';
      line.assign(indent, ' ');
      start = indent;
    }
    if (line.size() > start) line += ' ';
    line += word;
  }
  if (line.size() > start || text.empty()) text += line + '\n';
  return text;
}

class Layout {
 public:
  std::string Fit(std::string_view text) {
    for (const std::string_view line : Lines(text)) Add(line);
    // The last block has no following line to close it, so it is flushed here.
    End();
    return std::move(out_);
  }

 private:
  enum class Block { None, Paragraph, Entry };

  void Add(std::string_view line) {
    const std::size_t indent = Indent(line);
    if (indent == line.size()) {
      End();
      out_ += '\n';
    } else if (indent == 0) {
      if (block_ != Block::Paragraph) End();
      block_ = Block::Paragraph;
      AddWords(words_, line);
    } else if (indent == 2) {
      End();
      block_ = Block::Entry;
      // The term ends at the first double space, so single spaces may stand inside it: "  seek
      // up|down  text" has the term "seek up|down".
      const std::size_t gap = line.find("  ", 2);
      term_ = line.substr(2, gap == std::string_view::npos ? line.npos : gap - 2);
      if (gap != std::string_view::npos) AddWords(words_, line.substr(gap));
    } else if (block_ == Block::Entry) {
      AddWords(words_, line);
    } else {
      // Reached by deeper lines outside an entry, such as the second usage line after "usage:
      // ...". The paragraph before it is written first to keep the order.
      End();
      out_ += std::string(line) + '\n';
    }
  }

  void End() {
    if (block_ == Block::Paragraph) {
      out_ += Fill(words_, {}, 0);
    } else if (block_ == Block::Entry) {
      std::string first = "  " + term_;
      if (words_.empty()) {
        out_ += first + '\n';
      } else if (first.size() + 2 <= kHelpDescriptionColumn) {
        first.resize(kHelpDescriptionColumn, ' ');
        out_ += Fill(words_, std::move(first), kHelpDescriptionColumn);
      } else {
        out_ += first + '\n';
        out_ += Fill(words_, std::string(kHelpDescriptionColumn, ' '), kHelpDescriptionColumn);
      }
    }
    block_ = Block::None;
    words_.clear();
    term_.clear();
  }

  std::string out_;
  Block block_ = Block::None;
  std::string term_;
  std::string words_;
};

}  // namespace

std::string FitHelp(std::string_view text) {
  return Layout().Fit(text);
}

}  // namespace ctl
