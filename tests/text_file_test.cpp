#include "register/text_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "saved_as.h"
#include "test_support.h"

namespace {

using test_support::temp_dir;

// Shows line breaks and carriage returns in a trace.
std::string visible(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Runs the reads named by `reads` (w word, c char, i integer, l line) and
// traces each as its letter, "=value" or "!" when it yields nothing, and
// ":" with the flags that are set after it (e end of file, f fail).
std::string trace_reads(text_file& file, const std::string& reads) {
  std::string trace;
  for (char read : reads) {
    std::string value;
    bool yielded = false;
    if (read == 'w') {
      yielded = file.read_word(value);
    } else if (read == 'c') {
      yielded = file.read_char();
    } else if (read == 'i') {
      std::int32_t number = 0;
      yielded = file.read_int(number);
      value = std::to_string(number);
    } else {
      yielded = file.read_line(value);
    }
    if (!trace.empty()) trace += ' ';
    trace += read;
    trace += yielded ? (read == 'c' ? "" : "=" + visible(value)) : "!";
    if (file.eof() || file.fail()) {
      trace += ':';
      if (file.eof()) trace += 'e';
      if (file.fail()) trace += 'f';
    }
  }
  return trace;
}

using saved_as::utf16;

const std::string utf8_mark = "\xef\xbb\xbf";
const std::string replacement = "\xef\xbf\xbd";  // U+FFFD in UTF-8

struct reads_case {
  const char* name;
  std::string content;
  std::string reads;
  std::string trace;
  friend void PrintTo(const reads_case& c, std::ostream* os) {
    *os << c.name << " on \"" << visible(c.content) << "\"";
  }
};

const reads_case reads_cases[] = {
    // Lines and the end of the file.
    {"LinesWithFinalBreak", "a\nb\n", "lll", "l=a l=b l!:ef"},
    {"LinesWithoutFinalBreak", "a\nb", "lll", "l=a l=b:e l!:ef"},
    {"EmptyLinesCount", "\n\nx", "lll", "l= l= l=x:e"},
    {"EmptyFile", "", "l", "l!:ef"},
    {"EmptyFileWord", "", "w", "w!:ef"},
    {"EmptyFileChar", "", "c", "c!:ef"},
    {"EmptyFileInt", "", "i", "i!:ef"},
    // Carriage returns: only the one before a line feed goes.
    {"CrLfIsOneBreak", "a\r\nb\r\n", "lll", "l=a l=b l!:ef"},
    {"LoneCrStays", "a\rb\nc", "ll", "l=a\\rb l=c:e"},
    {"CrAtEndStays", "a\r", "ll", "l=a\\r:e l!:ef"},
    {"CrBeforeCrLf", "\r\r\n", "ll", "l=\\r l!:ef"},
    {"CharAfterCrLfTakesTheFeed", "a\r\nb", "wcw", "w=a c w=b:e"},
    // Words.
    {"WordsSkipWhiteSpace", " \t\nab \v\f\r cd", "www", "w=ab w=cd:e w!:ef"},
    {"WordThenBreakThenWord", "ab\ncd\n", "wcwcw", "w=ab c w=cd c w!:ef"},
    {"OnlyWhiteSpace", "  \n\t", "w", "w!:ef"},
    // Integers.
    {"IntStopsAtSeparator", " -12,+7 x", "icici", "i=-12 c i=7 c i!:f"},
    {"IntAtEnd", "42", "ic", "i=42:e c!:ef"},
    {"IntLeadingZeros", "007 ", "i", "i=7"},
    {"IntLimits", "2147483647 -2147483648", "ii", "i=2147483647 i=-2147483648:e"},
    {"IntTooLarge", "2147483648 1", "i", "i!:f"},
    {"IntTooSmallAtEnd", "-2147483649", "i", "i!:ef"},
    {"IntManyDigits", std::string(5000, '9') + " 1", "i", "i!:f"},
    {"IntLoneSign", "- 5", "i", "i!:f"},
    {"IntLoneSignAtEnd", "+", "i", "i!:ef"},
    {"IntLetters", "x5", "i", "i!:f"},
    // After a failed read nothing more is read.
    {"NothingAfterFail", "x 5\nab", "iwlc", "i!:f w!:f l!:f c!:f"},
    {"NothingAfterEnd", "ab", "wwl", "w=ab:e w!:ef l!:ef"},
    // A byte order mark is read, not taken: the reads see UTF-8.
    {"Utf8MarkAlone", utf8_mark, "l", "l!:ef"},
    {"Utf8MarkThenText", utf8_mark + "ab\r\ncd", "ll", "l=ab l=cd:e"},
    {"Utf8MarkThenWhiteSpace", utf8_mark + " 42 x", "iw", "i=42 w=x:e"},
    {"Utf8MarkOnlyAtTheStart", "a" + utf8_mark, "l", "l=a" + utf8_mark + ":e"},
    {"HalfAMarkIsText", "\xef\xbbx", "l", "l=\xef\xbbx:e"},
    {"Utf16MarkAlone", utf16(u""), "l", "l!:ef"},
    {"Utf16BigEndianMarkAlone", utf16(u"", true), "c", "c!:ef"},
    {"Utf16Lines", utf16(u"ab\r\nKo\u0161ice\r\n"), "lll", "l=ab l=Ko\xc5\xa1ice l!:ef"},
    {"Utf16BigEndianLines", utf16(u"\u017dilina\nx", true), "ll", "l=\xc5\xbdilina l=x:e"},
    {"Utf16Words", utf16(u" BA123AA\t5,2015 E1"), "wcicicw",
     "w=BA123AA c i=5 c i=2015 c w=E1:e"},
    {"Utf16LongAsciiRuns",
     utf16(u"0123456789abcdef0123456789\u00e1bcdef0123456789abcdef\n"), "l",
     "l=0123456789abcdef0123456789\xc3\xa1" "bcdef0123456789abcdef"},
    {"Utf16BigEndianLongAsciiRuns",
     utf16(u"0123456789abcdef0123456789\u00e1bcdef0123456789\u017eabcdef\n", true), "l",
     "l=0123456789abcdef0123456789\xc3\xa1" "bcdef0123456789\xc5\xbe" "abcdef"},
    {"Utf16SurrogatePair", utf16(u"a\U0001F697b"), "l", "l=a\xf0\x9f\x9a\x97" "b:e"},
    {"Utf16LastSurrogatePair", utf16(std::u16string{0xdbff, 0xdfff}), "l", "l=\xf4\x8f\xbf\xbf:e"},
    {"Utf16LoneFirstLowSurrogate", utf16(std::u16string{0xdc00, u'\n'}), "l", "l=" + replacement},
    {"Utf16LoneHighSurrogate", utf16(std::u16string{u'a', 0xd83d, u'b'}), "l",
     "l=a" + replacement + "b:e"},
    {"Utf16HighSurrogateAtTheEnd", utf16(std::u16string{u'a', 0xd83d}), "l",
     "l=a" + replacement + ":e"},
    {"Utf16LoneLowSurrogate", utf16(std::u16string{0xde97, u'\n'}), "l", "l=" + replacement},
    {"Utf16TwoHighSurrogates", utf16(std::u16string{0xd83d, 0xd83d, 0xde97}), "l",
     "l=" + replacement + "\xf0\x9f\x9a\x97:e"},
    {"Utf16OddLastByte", utf16(u"ab") + "c", "l", "l=ab" + replacement + ":e"},
    {"Utf16SecondMarkIsText", utf16(u"\ufeffa"), "l", "l=" + utf8_mark + "a:e"},
    {"Utf16NulUnit", utf16(std::u16string{u'a', 0, u'b'}), "l", "l=a" + std::string(1, '\0') + "b:e"},
};

class text_file_reads : public testing::TestWithParam<reads_case> {};

// Every case must read the same whatever the block size, so that pieces
// split between two blocks (a CR LF pair, a word, a number) are covered.
TEST_P(text_file_reads, TraceIsTheSameForEveryBlockSize) {
  const reads_case& c = GetParam();
  temp_dir dir;
  dir.write("data.txt", c.content);
  for (std::size_t block_size : {2, 3, 4, 5, 7, 64}) {
    SCOPED_TRACE("block size " + std::to_string(block_size));
    text_file file(block_size);
    ASSERT_TRUE(file.open((dir.path() / "data.txt").c_str()));
    EXPECT_EQ(trace_reads(file, c.reads), c.trace);
  }
  text_file file;
  ASSERT_TRUE(file.open((dir.path() / "data.txt").c_str()));
  EXPECT_EQ(trace_reads(file, c.reads), c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, text_file_reads, testing::ValuesIn(reads_cases),
    [](const testing::TestParamInfo<reads_case>& param) { return param.param.name; });

// UTF-16 text of the ASCII range is narrowed a group of units at a time:
// a character beyond it (one unit, or a surrogate pair) at every place of
// a group, after and before long ASCII runs, in both byte orders, with the
// file coming in pieces that end anywhere.
TEST(text_file, Utf16BeyondAsciiAtEveryPlaceOfAGroup) {
  temp_dir dir;
  for (const bool big : {false, true}) {
    for (std::size_t at = 0; at < 36; ++at) {
      std::u16string line(70, u'a');
      line[at] = at % 2 == 0 ? u'\u017e' : u'\u00e1';
      if (at % 3 == 0) line.replace(at + 20, 2, u"\U0001F697");
      const std::string expected = saved_as::utf8(line);
      dir.write("data.txt", utf16(line + u"\r\n" + line, big));
      for (std::size_t block_size : {3, 16, 17, 31, 33, 64, 256}) {
        SCOPED_TRACE(std::string(big ? "big-endian" : "little-endian") + ", at " +
                     std::to_string(at) + ", block size " + std::to_string(block_size));
        text_file file(block_size);
        ASSERT_TRUE(file.open((dir.path() / "data.txt").c_str()));
        EXPECT_EQ(trace_reads(file, "ll"), "l=" + expected + " l=" + expected + ":e");
      }
    }
  }
}

TEST(text_file, CrLfSplitAtTheBlockBoundary) {
  temp_dir dir;
  // The carriage return is the last byte of the first block.
  dir.write("data.txt", "abc\r\ndef\r");
  text_file file(4);
  ASSERT_TRUE(file.open((dir.path() / "data.txt").c_str()));
  EXPECT_EQ(trace_reads(file, "ll"), "l=abc l=def\\r:e");
}

TEST(text_file, LongLineAcrossManyBlocks) {
  temp_dir dir;
  const std::string line(1'000'000, 'x');
  dir.write("data.txt", line + "\r\nend");
  text_file file;
  ASSERT_TRUE(file.open((dir.path() / "data.txt").c_str()));
  std::string read;
  ASSERT_TRUE(file.read_line(read));
  EXPECT_EQ(read, line);
  ASSERT_TRUE(file.read_line(read));
  EXPECT_EQ(read, "end");
}

// A register in a pipe: the reads take what has come and wait for no more,
// also when the file is UTF-16.
TEST(text_file, Utf16FromAPipeWaitsForNoMore) {
  temp_dir dir;
  test_support::held_fifo fifo(dir.path() / "pipe", utf16(u"ab\ncd\n"));
  text_file file;
  ASSERT_TRUE(file.open((dir.path() / "pipe").c_str()));
  EXPECT_EQ(trace_reads(file, "ll"), "l=ab l=cd");
  EXPECT_TRUE(fifo.finish()) << "the reads waited for more of the file";
}

TEST(text_file, MissingFileDoesNotOpen) {
  temp_dir dir;
  text_file file;
  EXPECT_FALSE(file.open((dir.path() / "missing.txt").c_str()));
  EXPECT_FALSE(file.is_open());
}

TEST(text_file, ReadErrorIsNotTheEndOfTheFile) {
  temp_dir dir;
  text_file file;
  // A directory opens for reading here, but cannot be read.
  if (!file.open(dir.path().c_str())) GTEST_SKIP() << "directories do not open";
  std::string line;
  EXPECT_FALSE(file.read_line(line));
  EXPECT_TRUE(file.read_error());
  EXPECT_TRUE(file.fail());
  EXPECT_FALSE(file.eof());
  // And it stays failed: no later read spins on it.
  EXPECT_FALSE(file.read_word(line));
  EXPECT_FALSE(file.eof());
}

}  // namespace
