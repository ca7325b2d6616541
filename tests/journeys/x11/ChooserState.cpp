/*
 * Reads and tags the desktop's shown file chooser from a test thread by posting the work to the
 * running web engine's GTK thread and waiting up to ten seconds for it. The chooser is the first
 * mapped file chooser dialog among GTK's toplevels, and its list is the first mapped tree view
 * found depth-first inside it. Read takes the chooser's current folder and the cursor row's file
 * name. It reports the list as new when the list's model lacks the tag that MarkList sets, so a
 * model swapped in after a key (search hits, another folder) reads as new.
 */
#include "tests/journeys/x11/ChooserState.h"

#include <gtk/gtk.h>

#include <chrono>
#include <future>
#include <memory>

#include "platform/web/EngineHost.h"
#include "platform/web/WebEngine.h"

namespace journeys {
namespace {

// The tag's value only matters as non-null.
const char kMarked[] = "journey-marked";

void FindTreeView(GtkWidget* widget, gpointer found) {
  GtkTreeView** view = static_cast<GtkTreeView**>(found);
  // gtk_container_forall goes on calling for the remaining siblings, so each call returns at once
  // after the first find.
  if (*view != nullptr) return;
  // Hidden (unmapped) tree views are passed over.
  if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget)) {
    *view = GTK_TREE_VIEW(widget);
    return;
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &FindTreeView, found);
}

GtkWidget* ShownChooser() {
  GtkWidget* chooser = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* at = windows; at != nullptr && chooser == nullptr; at = at->next) {
    GtkWidget* window = GTK_WIDGET(at->data);
    if (GTK_IS_FILE_CHOOSER_DIALOG(window) && gtk_widget_get_mapped(window)) chooser = window;
  }
  g_list_free(windows);
  return chooser;
}

GtkTreeView* FileList(GtkWidget* chooser) {
  GtkTreeView* view = nullptr;
  FindTreeView(chooser, &view);
  return view;
}

// The list's rows hold their file in a column of its own.
std::string CursorName(GtkTreeView* view) {
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  GtkTreePath* path = nullptr;
  gtk_tree_view_get_cursor(view, &path, nullptr);
  // Without a model or a cursor the name is empty; the path is freed if only the model is missing.
  if (model == nullptr || path == nullptr) {
    if (path != nullptr) gtk_tree_path_free(path);
    return "";
  }
  std::string name;
  GtkTreeIter row;
  if (gtk_tree_model_get_iter(model, &row, path)) {
    for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
      // Only the first GFile column is read; gtk_tree_model_get hands back a reference, hence the
      // unref, and a null file there gives an empty name.
      if (gtk_tree_model_get_column_type(model, column) != G_TYPE_FILE) continue;
      GFile* file = nullptr;
      gtk_tree_model_get(model, &row, column, &file, -1);
      if (file == nullptr) break;
      char* base = g_file_get_basename(file);
      if (base != nullptr) name = base;
      g_free(base);
      g_object_unref(file);
      break;
    }
  }
  gtk_tree_path_free(path);
  return name;
}

ChooserState ReadHere() {
  ChooserState state;
  GtkWidget* chooser = ShownChooser();
  if (chooser == nullptr) return state;
  state.open = true;
  char* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
  if (folder != nullptr) state.folder = folder;
  g_free(folder);
  GtkTreeView* view = FileList(chooser);
  if (view == nullptr) return state;
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  // No model reads as not new.
  state.newList = model != nullptr && g_object_get_data(G_OBJECT(model), kMarked) == nullptr;
  state.cursorName = CursorName(view);
  return state;
}

void MarkHere() {
  GtkWidget* chooser = ShownChooser();
  GtkTreeView* view = chooser != nullptr ? FileList(chooser) : nullptr;
  GtkTreeModel* model = view != nullptr ? gtk_tree_view_get_model(view) : nullptr;
  if (model != nullptr) g_object_set_data(G_OBJECT(model), kMarked, GINT_TO_POINTER(1));
}

// Runs the work on the GTK thread and waits for it; false when that thread did not answer.
template <typename Work>
bool OnGtkThread(Work work) {
  const std::shared_ptr<platform::web::WebEngine> engine = platform::web::EngineHost::Instance().Running();
  if (engine == nullptr) return false;
  // The lambda holds its own copy of the promise, so a late run after a timeout still has a live
  // promise to set.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  if (!engine->RunOnGtkThread([work, done] {
        work();
        done->set_value();
      })) {
    return false;
  }
  return finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

}  // namespace

ChooserState ChooserState::Read() {
  auto state = std::make_shared<ChooserState>();
  // The result is shared for the same reason; on timeout a default state (open false) is returned.
  if (!OnGtkThread([state] { *state = ReadHere(); })) return ChooserState();
  return *state;
}

void ChooserState::MarkList() { OnGtkThread([] { MarkHere(); }); }

}  // namespace journeys
