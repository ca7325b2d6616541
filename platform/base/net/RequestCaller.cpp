#include "platform/base/net/RequestCaller.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::net {

namespace {

constexpr int kMaxFrames = 64;

// The transport and what carries it: never the caller a developer has to move.
const char* const kTransport[] = {"platform::",   "CommonTools::", "CurlRequest::",     "http_download",
                                  "URLDownload", "dal::",         "DAL_",              "boost::",
                                  "std::",       "__",            "testing::",         "curl"};

const char kCheck[] = "platform::net::WindowThreadGuard::Check(";

bool IsTransport(const std::string& function) {
  for (const char* prefix : kTransport) {
    if (function.compare(0, std::strlen(prefix), prefix) == 0) return true;
  }
  return false;
}

// "program(_ZN1A1fEv+0x1c) [0x...]" gives "A::f()"; a frame without a symbol gives "".
std::string Demangled(const char* symbol) {
  const char* open = std::strchr(symbol, '(');
  if (open == nullptr) return std::string();
  const char* end = open + 1;
  while (*end != '\0' && *end != '+' && *end != ')') ++end;
  const std::string mangled(open + 1, end);
  if (mangled.empty()) return std::string();
  int status = -1;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                              &std::free);
  return status == 0 && name ? std::string(name.get()) : mangled;
}

// "GetUserByModuleID[abi:cxx11]" is the function a developer knows as GetUserByModuleID.
std::string WithoutAbiTags(std::string name) {
  for (size_t tag = name.find("[abi:"); tag != std::string::npos; tag = name.find("[abi:", tag)) {
    const size_t end = name.find(']', tag);
    if (end == std::string::npos) break;
    name.erase(tag, end + 1 - tag);
  }
  return name;
}

}  // namespace

std::string RequestCaller::FunctionOf(const std::string& frame) {
  // A template's name starts with its return type: the function begins after it.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i < frame.size(); ++i) {
    const char c = frame[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (c == ' ' && depth == 0) start = i + 1;
    if (c == '(' && depth == 0 && i > start) return WithoutAbiTags(frame.substr(start, i - start));
  }
  return WithoutAbiTags(frame.substr(start));
}

std::string RequestCaller::Choose(const std::string* frames, int count) {
  // Whatever called the guard's check is the request's road; below it is the reporter.
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (frames[i].compare(0, std::strlen(kCheck), kCheck) == 0) first = i + 1;
  }
  for (int i = first; i < count; ++i) {
    if (frames[i].empty()) continue;
    const std::string function = FunctionOf(frames[i]);
    if (!IsTransport(function)) return function;
  }
  return "?";
}

std::string RequestCaller::Name() {
  void* addresses[kMaxFrames];
  const int count = backtrace(addresses, kMaxFrames);
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), &std::free);
  if (!symbols) return "?";
  std::vector<std::string> frames;
  frames.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) frames.push_back(Demangled(symbols.get()[i]));
  return Choose(frames.data(), count);
}

}  // namespace platform::net
