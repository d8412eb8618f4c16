// The guide's examples are the programs' real output. Each example in
// docs/prirucka.md is a code block after a comment that says how it was
// made; the reader sees the blocks, not the comments:
//
//   <!-- vzor: stav.txt -->      the block is that sample file, whole
//   <!-- subor: stav.txt -->     the block is that file of the next example
//   <!-- priklad: PROGRAM; vstup: A, B; register: ziadny; cesta: C:\...; kod: N -->
//
// An example runs PROGRAM (kontrola_vozidla or kontrola_registra) in a
// folder of its own holding the sample register, with the files of the
// `subor` blocks before it in place of the sample's (`register: ziadny`:
// no register at all). `vstup` is what the clerk types, each answer on a
// line of its own, and the block shows it where it was typed, as a
// console window does; standard error stands where it was written.
// `cesta` is the folder as the block names it, and `kod` the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path guide_path = fs::path(SOURCE_DIR) / "docs" / "prirucka.md";
const fs::path examples = EXAMPLES_DIR;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
    lines.push_back(text.substr(from, at - from));
  }
  lines.push_back(text.substr(from));
  return lines;
}

// The parts of a mark, without the blanks around them.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1) {
    parts.push_back(trimmed(text.substr(from, at - from)));
  }
  parts.push_back(trimmed(text.substr(from)));
  return parts;
}

// A marked code block of the guide.
struct marked_block {
  std::string kind;  // vzor, subor or priklad
  std::map<std::string, std::string> fields;  // "program" for the first of an example
  std::string name;  // the file of vzor and subor
  std::string content;  // the block's lines, each with its line feed
  int line = 0;  // of the mark, for a failure
};

std::vector<marked_block> marked_blocks(const std::string& guide) {
  std::vector<marked_block> blocks;
  std::vector<std::string> lines = lines_of(guide);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("<!-- ", 0) != 0 || line.size() < 9 || line.substr(line.size() - 4) != " -->") continue;
    const std::string mark = line.substr(5, line.size() - 9);
    const auto colon = mark.find(':');
    if (colon == std::string::npos) continue;
    marked_block block;
    block.kind = mark.substr(0, colon);
    block.line = static_cast<int>(i + 1);
    const std::vector<std::string> parts = split(mark.substr(colon + 1), ';');
    block.name = parts.front();
    block.fields["program"] = parts.front();
    for (std::size_t p = 1; p < parts.size(); ++p) {
      const auto field_colon = parts[p].find(':');
      if (field_colon == std::string::npos) continue;
      block.fields[parts[p].substr(0, field_colon)] = trimmed(parts[p].substr(field_colon + 1));
    }
    // The fenced block right below the mark.
    std::size_t at = i + 1;
    EXPECT_TRUE(at < lines.size() && lines[at].rfind("```", 0) == 0)
        << "prirucka.md:" << block.line << ": no code block under the mark";
    for (++at; at < lines.size() && lines[at].rfind("```", 0) != 0; ++at) block.content += lines[at] + "\n";
    i = at;
    blocks.push_back(block);
  }
  return blocks;
}

// The screen without what the clerk typed: each answer, in order, on the
// first line after the previous that is nothing else.
std::string without_typed(const std::string& screen, const std::vector<std::string>& typed) {
  std::string output;
  std::size_t next = 0;
  for (const std::string& line : lines_of(screen.substr(0, screen.size() - 1))) {
    if (next < typed.size() && line == typed[next]) {
      ++next;
      continue;
    }
    output += line + "\n";
  }
  EXPECT_EQ(next, typed.size()) << "the block does not show every answer typed";
  return output;
}

void run_example(const marked_block& example, const std::map<std::string, std::string>& files) {
  SCOPED_TRACE("prirucka.md:" + std::to_string(example.line));
  const auto field = [&example](const std::string& name) {
    const auto found = example.fields.find(name);
    return found == example.fields.end() ? std::string() : found->second;
  };
  test_support::temp_dir dir;
  if (field("register") != "ziadny") {
    for (const char* name : {"stav.txt", "osobne_auta.txt", "nakladne_auta.txt"}) {
      dir.write(name, test_support::read_file(examples / name));
    }
  }
  for (const auto& [name, content] : files) dir.write(name, content);

  const std::vector<std::string> program = split(field("program"), ' ');
  std::vector<std::string> argv = program.front() == "kontrola_registra" ? program_under_test::checker_command()
                                                                         : program_under_test::command();
  ASSERT_TRUE(program.front() == "kontrola_registra" || program.front() == "kontrola_vozidla") << program.front();
  argv.insert(argv.end(), program.begin() + 1, program.end());
  std::vector<std::string> typed;
  std::string input;
  if (!field("vstup").empty()) typed = split(field("vstup"), ',');
  for (const std::string& answer : typed) input += answer + "\n";

  const auto result = test_support::run(argv, dir.path(), input, test_support::output_to::file_with_errors);
  std::string expected = without_typed(example.content, typed);
  if (const std::string shown = field("cesta"); !shown.empty()) {
    const auto at = expected.find(shown);
    ASSERT_NE(at, std::string::npos) << "the block does not name the folder " << shown;
    expected.replace(at, shown.size(), program_under_test::shown_folder(dir.path()));
  }
  EXPECT_EQ(result.output, program_under_test::on_platform(expected));
  EXPECT_EQ(result.status, std::stoi(field("kod")));
}

TEST(guide, ExamplesAreTheProgramsOwnOutput) {
  const std::vector<marked_block> blocks = marked_blocks(test_support::read_file(guide_path));
  std::map<std::string, std::string> files;
  int examples_run = 0;
  for (const marked_block& block : blocks) {
    if (block.kind == "vzor") {
      EXPECT_EQ(block.content, test_support::read_file(examples / block.name))
          << "prirucka.md:" << block.line << ": not the sample " << block.name;
    } else if (block.kind == "subor") {
      files[block.name] = block.content;
    } else if (block.kind == "priklad") {
      run_example(block, files);
      files.clear();
      ++examples_run;
    } else {
      ADD_FAILURE() << "prirucka.md:" << block.line << ": unknown mark " << block.kind;
    }
  }
  EXPECT_GT(examples_run, 0) << "no example found in " << guide_path;
}

}  // namespace
