#pragma once
// Whether an add-or-edit dialog makes a new record or changes the one it was given.
enum class DialogMode : int {
  Add = 1,
  Edit = 2,
};
