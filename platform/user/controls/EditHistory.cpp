/*
 * Keeps two stacks of TextChange. Record pushes each change onto the undo list, or merges it into
 * the top entry through Join, and empties the redo list. Undo moves the top change to redo and
 * returns its inverse for the caller to apply. Redo moves it back and returns the change itself.
 * Undo, Redo, Clear and Seal all stop the next change from merging.
 */
#include "platform/user/controls/EditHistory.h"

namespace platform::user {

void EditHistory::Record(const TextChange& change, Kind kind) {
  redo_.clear();
  if (!Join(change, kind)) {
    undo_.push_back(change);
    while (undo_.size() > depth_) undo_.pop_front();
  }
  lastKind_ = kind;
  joinable_ = kind != Kind::Other && !undo_.empty();
}

bool EditHistory::Join(const TextChange& change, Kind kind) {
  if (!joinable_ || kind != lastKind_ || undo_.empty()) return false;
  TextChange& last = undo_.back();
  switch (kind) {
    case Kind::Typing:
      // Typing joins only when the new insert starts exactly where the last insert ended. For
      // example, a last change at 3 that inserted "ab" accepts only a change at 5.
      if (!change.removed.empty() || change.at != last.at + last.inserted.size()) return false;
      last.inserted += change.inserted;
      return true;
    case Kind::Backspace:
      if (!change.inserted.empty() || !last.inserted.empty()) return false;
      if (change.at + change.removed.size() != last.at) return false;
      last.at = change.at;
      // Backspace deletes leftward, so the new text goes in front and the start moves back. For
      // example, removing "b" at 4 after "c" at 5 gives at 4 and removed "bc".
      last.removed = change.removed + last.removed;
      return true;
    case Kind::Delete:
      if (!change.inserted.empty() || !last.inserted.empty() || change.at != last.at) return false;
      last.removed += change.removed;
      return true;
    case Kind::Other: return false;
  }
  return false;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
  joinable_ = false;
}

std::optional<TextChange> EditHistory::Undo() {
  if (undo_.empty()) return std::nullopt;
  const TextChange last = undo_.back();
  undo_.pop_back();
  redo_.push_back(last);
  joinable_ = false;
  return last.Inverse();
}

std::optional<TextChange> EditHistory::Redo() {
  if (redo_.empty()) return std::nullopt;
  const TextChange next = redo_.back();
  redo_.pop_back();
  undo_.push_back(next);
  joinable_ = false;
  return next;
}

}  // namespace platform::user
