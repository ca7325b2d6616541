/*
 * Records every toast the shell shows, for tests. The constructor installs a handler that appends
 * each text and its seconds under a mutex, and the destructor clears that handler again. Readers
 * copy the list under the same lock, and TakeTexts reads the list and then empties it.
 */
#include "tests/app/shell/support/ToastLog.h"

#include "app/shell/messages/ShellServices.h"

namespace shelltest {

ToastLog::ToastLog() {
  // The lambda captures this, so it has to be removed in the destructor before the mutex and list
  // it touches are gone.
  SetToastHandler([this](const std::wstring& text, int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    toasts_.emplace_back(text, seconds);
  });
}

ToastLog::~ToastLog() { SetToastHandler(nullptr); }

std::vector<std::wstring> ToastLog::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::wstring> texts;
  for (const auto& toast : toasts_) texts.push_back(toast.first);
  return texts;
}

std::vector<std::wstring> ToastLog::TextsWithSeconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::wstring> texts;
  // A toast "Saved" shown for 3 seconds comes out as "Saved/3".
  for (const auto& toast : toasts_) texts.push_back(toast.first + L"/" + std::to_wstring(toast.second));
  return texts;
}

std::vector<std::wstring> ToastLog::TakeTexts() {
  std::vector<std::wstring> texts = Texts();
  Clear();
  return texts;
}

void ToastLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  toasts_.clear();
}

}  // namespace shelltest
