#include "checker/register_check.h"

#include <algorithm>
#include <vector>

#include "checker/checks.h"
#include "checker/clerk_text.h"
#include "checker/conventions.h"
#include "checker/line_cursor.h"
#include "checker/messages.h"
#include "checker/progress.h"
#include "checker/vehicle_table.h"
#include "register/file_source.h"
#include "register/text_file.h"

namespace {

constexpr char status_name[] = "stav.txt";
constexpr char car_name[] = "osobne_auta.txt";
constexpr char truck_name[] = "nakladne_auta.txt";

// The first lines of stav.txt teach how the register writes its numbers
// and statuses.
constexpr std::uint64_t lines_learnt_from = 8192;

// The bytes of a file saved as UTF-16 without a byte order mark: a zero
// byte in every other place, which no text of one byte a character has.
bool looks_like_utf16(const char* begin, const char* end, bool& big_endian) {
  const auto size = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - begin, 4096));
  if (size < 8) return false;
  std::size_t zeros[2] = {0, 0};
  for (std::size_t i = 0; i < size; ++i) zeros[i % 2] += begin[i] == '\0';
  const std::size_t half = size / 2;
  const auto mostly = [half](std::size_t count) { return count * 10 >= half * 4; };
  const auto hardly = [half](std::size_t count) { return count * 20 <= half; };
  big_endian = mostly(zeros[0]) && hardly(zeros[1]);
  return big_endian || (mostly(zeros[1]) && hardly(zeros[0]));
}

// What happened to a file: checked, or told as one that cannot be read.
enum class file_outcome { checked, unreadable, unusable };

class register_checker {
 public:
  register_checker(const std::string& folder, report& out, progress_meter& progress)
      : folder_(folder), out_(out), progress_(progress) {}

  void run() {
    if (const int error = folder_error(folder_); error != 0) {
      out_.folder_failure(folder_, folder_failure_message(error));
      return;
    }
    const std::string status = file_in(folder_, status_name);
    const std::string cars = file_in(folder_, car_name);
    const std::string trucks = file_in(folder_, truck_name);
    for (const std::string* name : {&status, &cars, &trucks}) out_.add_file(*name);

    const file_outcome status_read = check(status, check_status_file, nullptr);
    statuses_known_ = status_read == file_outcome::checked;
    const file_outcome cars_read = check(cars, check_car_file, learn_car_numbers);
    const file_outcome trucks_read = check(trucks, check_truck_file, learn_truck_numbers);
    if (status_read == file_outcome::checked) {
      check_missing_details(vehicles_, status, cars_read == file_outcome::checked,
                            trucks_read == file_outcome::checked, car_name, truck_name, out_);
    }
  }

 private:
  // Opens the file, tells when it cannot be read; else, for stav.txt,
  // learns from it and sizes the table of vehicles, and checks it.
  using learner = void (*)(text_file&, conventions&);

  file_outcome check(const std::string& name, void (*check_file)(const file_check&), learner learn_numbers) {
    {
      text_file file;
      if (!file.open(name.c_str())) return failed(name, file, false);
      bool big_endian = false;
      if (file.next_block() && looks_like_utf16(file.block_begin(), file.block_end(), big_endian)) {
        ordered_findings(out_, name).add(utf16_without_mark_finding(big_endian));
        return file_outcome::unusable;
      }
      if (file.read_error()) return failed(name, file, true);
    }
    {
      text_file file;
      if (!file.open(name.c_str())) return failed(name, file, false);
      learn_numbers != nullptr ? learn_numbers(file, learnt_) : learn(file);
      if (file.read_error()) return failed(name, file, true);
    }
    text_file file;
    if (!file.open(name.c_str())) return failed(name, file, false);
    check_file(file_check{file, name, vehicles_, learnt_, out_, progress_, statuses_known_});
    progress_.clear();
    if (file.read_error()) return failed(name, file, true);
    return file_outcome::checked;
  }

  file_outcome failed(const std::string& name, const text_file& file, bool read) {
    out_.file_failure(name, file_failure_message(whole_path(folder_), file.error(), read));
    return file_outcome::unreadable;
  }

  // The first lines teach the register's ways; all of them, how many
  // vehicles the table must hold.
  void learn(text_file& file) {
    line_cursor lines(file);
    line_cursor::line line;
    std::vector<std::string> numbers;
    std::uint64_t count = 0;
    while (count < lines_learnt_from && lines.next(line)) {
      ++count;
      learnt_.add_status_file_line(line.text);
      unsigned kinds = 0;
      const std::string_view word = trim_blanks(line.text, kinds);
      if (word.size() >= 2 && (word.back() == 'o' || word.back() == 'n') && words_in(word) == 1) {
        numbers.emplace_back(word);
      }
    }
    count += lines.count_rest();
    // A number line stands once; a word that stands again and again is a
    // status, and teaches nothing of numbers.
    for (const std::string& number_line : numbers) {
      if (!learnt_.repeated_status(number_line)) {
        learnt_.add_number(std::string_view(number_line).substr(0, number_line.size() - 1));
      }
    }
    learnt_.settle();
    vehicles_.reserve(static_cast<std::size_t>(count / 2 + 1));
  }

  static int words_in(std::string_view text) {
    if (plain_ascii(text)) return 1;
    clerk_words words;
    split_words(text, words);
    return words.count;
  }

  const std::string& folder_;
  report& out_;
  progress_meter& progress_;
  conventions learnt_;
  vehicle_table vehicles_;
  bool statuses_known_ = false;
};

}  // namespace

std::string file_in(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
#ifdef _WIN32
  constexpr char separator = '\\';
  const bool ends_in_separator = folder.back() == '\\' || folder.back() == '/' || folder.back() == ':';
#else
  constexpr char separator = '/';
  const bool ends_in_separator = folder.back() == '/';
#endif
  return ends_in_separator ? folder + name : folder + separator + name;
}

void check_register(const std::string& folder, report& out, progress_meter& progress) {
  register_checker(folder, out, progress).run();
}

void check_missing_details(vehicle_table& vehicles, const std::string& status_name, bool checked_cars,
                           bool checked_trucks, const std::string& car_name, const std::string& truck_name,
                           report& out) {
  const auto missing = [&](const vehicle_facts& facts) {
    const meaning status = facts.meant();
    if (status != meaning::registered && status != meaning::stolen) return false;
    if (facts.has_details() || facts.hidden_details()) return false;
    return facts.is_truck() ? checked_trucks : checked_cars;
  };
  ordered_findings found(out, status_name);
  for (const vehicle_facts& facts : vehicles.drain_sorted_by_line(missing)) {
    // The key stands for the number: the message names the vehicle by the
    // line that holds it.
    found.add(no_details_finding(facts.line, facts.is_truck() ? 'n' : 'o', facts.meant(),
                                 facts.is_truck() ? truck_name : car_name));
  }
}
