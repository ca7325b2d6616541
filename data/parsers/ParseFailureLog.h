#pragma once
// Where a parser reports a reply it could not read. The parsers know no logger: the data
// access hands them the one its own failure lines go to, and until it has, a report goes
// nowhere.
#include <string>

// Each family keeps to one of four styles: the text log at level 3 (parse-exception
// lines plain, or behind "解析异常："), or the asynchronous logger at level 2 (read
// failures end their head in "：", write failures in ":").
enum class DalLogStyle {
  Text,          // g_log level 3, exception lines "%s\n"
  TextPrefixed,  // g_log level 3, exception lines "解析异常：%s\n"
  AsyncRead,     // log_helper level 2, heads ending in "："
  AsyncWrite,    // log_helper level 2, operation heads ending in ":"
};

class ParseFailureLog {
 public:
  virtual ~ParseFailureLog() = default;

  // A reply the JSON reader refused; the text is the reader's error text.
  virtual void ParseFailed(DalLogStyle style, const std::string& name, const std::string& errors) = 0;
  // The JSON library raised its error while records were read from `json`.
  virtual void ParseException(DalLogStyle style, const std::string& name, const std::string& what,
                              const std::string& json) = 0;

  // The log every parser reports to from now on; the log must outlive the parsers' use
  // of it (the data access hands one that lives as long as the program).
  static void Hand(ParseFailureLog* log);
  // The handed log, or nullptr before one was handed.
  static ParseFailureLog* Handed();
};
