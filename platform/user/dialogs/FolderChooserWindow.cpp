/*
 * Makes the shared browser a folder chooser: no files are listed, one entry at a time can be
 * selected, and OK always closes the dialog with a folder.
 */
#include "platform/user/dialogs/FolderChooserWindow.h"

namespace platform::user {

FolderChooserWindow::FolderChooserWindow(std::wstring prompt, std::wstring top, std::wstring start)
    : FileBrowserWindow(L"浏览文件夹", std::move(prompt), std::move(top), std::move(start)) {}

// A selected ".." counts as no selection, so the shown folder is chosen; Confirm never refuses.
bool FolderChooserWindow::Confirm() {
  const std::vector<int> selection = Selection();
  const bool subfolder = !selection.empty() && !Entries()[selection.front()].parent;
  chosen_ = subfolder ? PathOf(Entries()[selection.front()]) : Folder();
  return true;
}

}  // namespace platform::user
