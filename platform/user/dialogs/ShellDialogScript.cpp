/*
 * Implements the process-wide scripted answerer. Every member takes one mutex, so a test driver
 * can queue answers and read recorded calls while dialogs are answered on another thread. Folder
 * answers and open-file answers are kept in separate queues. Each call consumes one answer, first
 * in, first out.
 */
#include "platform/user/dialogs/ShellDialogScript.h"

namespace platform::user {

ShellDialogScript& ShellDialogScript::Instance() {
  static auto* script = new ShellDialogScript;  // outlives static destructors
  return *script;
}

bool ShellDialogScript::Active() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

void ShellDialogScript::SetActive(bool active) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = active;
}

// Leaves active_ as it is; only SetActive changes it.
void ShellDialogScript::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  folderAnswers_.clear();
  openFileAnswers_.clear();
  folderCalls_.clear();
  openFileCalls_.clear();
}

void ShellDialogScript::QueueFolder(FolderAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  folderAnswers_.push_back(std::move(answer));
}

void ShellDialogScript::QueueOpenFile(OpenFileAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  openFileAnswers_.push_back(std::move(answer));
}

FolderAnswer ShellDialogScript::AnswerFolder(const FolderChooserCall& call) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The call is recorded even when no answer is queued, so a test can count calls that got the
  // default cancel.
  folderCalls_.push_back(call);
  if (folderAnswers_.empty()) return FolderAnswer{};
  FolderAnswer answer = std::move(folderAnswers_.front());
  folderAnswers_.pop_front();
  return answer;
}

// Works like AnswerFolder, with the open-file queue and record.
OpenFileAnswer ShellDialogScript::AnswerOpenFile(const OpenFileCall& call) {
  std::lock_guard<std::mutex> lock(mutex_);
  openFileCalls_.push_back(call);
  if (openFileAnswers_.empty()) return OpenFileAnswer{};
  OpenFileAnswer answer = std::move(openFileAnswers_.front());
  openFileAnswers_.pop_front();
  return answer;
}

std::vector<FolderChooserCall> ShellDialogScript::FolderCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return folderCalls_;
}

std::vector<OpenFileCall> ShellDialogScript::OpenFileCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openFileCalls_;
}

}  // namespace platform::user
