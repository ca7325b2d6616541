#pragma once
// The changes a user made to a text, for undo and redo, shared by both editors of the
// layer. A change is a run of the text replaced by another; characters typed one after
// the other, and Backspaces or Deletes pressed one after the other, make one change, so
// one undo takes back what a person sees as one piece of typing. The one-line edit
// keeps a single level, whose undo is itself undone by the next undo, as the system's
// edit does; the text services keep many levels and a redo list.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace platform::user {

// text[at, at + removed.size()) became `inserted`.
struct TextChange {
  size_t at = 0;
  std::wstring removed;
  std::wstring inserted;

  // The change that takes this one back.
  TextChange Inverse() const { return TextChange{at, inserted, removed}; }
};

class EditHistory {
 public:
  // What made a change decides what it may be joined to.
  enum class Kind { Typing, Backspace, Delete, Other };

  // `depth` changes are kept; the oldest goes first.
  explicit EditHistory(size_t depth) : depth_(depth) {}

  // Joins `change` to the last one when both are the same run of typing or deleting,
  // else keeps it as a change of its own; either way the redo list is emptied.
  void Record(const TextChange& change, Kind kind);
  // The caret moved or the program changed the text: the next change starts afresh.
  void Seal() { joinable_ = false; }
  void Clear();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The change to apply to take back the last one, which moves onto the redo list.
  std::optional<TextChange> Undo();
  // The change to apply to do the last undone one again.
  std::optional<TextChange> Redo();

 private:
  bool Join(const TextChange& change, Kind kind);

  size_t depth_;
  std::deque<TextChange> undo_;
  std::deque<TextChange> redo_;
  Kind lastKind_ = Kind::Other;
  bool joinable_ = false;
};

}  // namespace platform::user
