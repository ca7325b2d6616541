/*
 * Shows GTK's file chooser for a ChooserRequest and delivers the chosen paths to a callback. Begin
 * makes sure the web engine runs and posts Show to its GTK thread. Show builds the dialog, makes
 * it transient for the caller's X window, and hands one heap ChooserRun to both the map-event and
 * the response handler. OnResponse takes that ChooserRun back, collects the file names as wide
 * strings, destroys the dialog, drops the foreign owner window and calls the callback.
 */
#include "platform/web/DesktopFileChooser.h"

#include <fnmatch.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/registry/BackendRegistry.h"
#include "platform/base/text/CodePage.h"
#include "platform/web/EngineHost.h"

// After the layer's headers: X's macros (CursorShape, Window) would otherwise rename theirs.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace platform::web {
namespace {

using user::ChooserAnswer;
using user::ChooserRequest;

std::string Utf8(const std::wstring& text) { return codepage::WideToUtf8(text); }

// One chooser on the screen: what was asked and who waits for the answer.
struct ChooserRun {
  ChooserRequest request;
  std::function<void(ChooserAnswer)> finished;
  GdkWindow* owner = nullptr;  // the caller's window, as GTK knows a foreign one
};

// Windows matches a filter's patterns ignoring letter case; GTK's own patterns do not.
gboolean MatchesPatterns(const GtkFileFilterInfo* info, gpointer data) {
  if (info->display_name == nullptr) return FALSE;
  const std::string& patterns = *static_cast<const std::string*>(data);
  size_t start = 0;
  // Patterns are split on ';' and empty pieces are skipped. For example, "*.txt;;*.LOG" tries
  // "*.txt" and then "*.LOG", and a name ending in ".log" matches the second through FNM_CASEFOLD.
  // The <= lets a last pattern with no trailing ';' be tried.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    const std::string pattern = patterns.substr(start, end - start);
    if (!pattern.empty() && fnmatch(pattern.c_str(), info->display_name, FNM_CASEFOLD) == 0) return TRUE;
    start = end + 1;
  }
  return FALSE;
}

void AddFilters(GtkFileChooser* chooser, const ChooserRequest& request) {
  for (size_t i = 0; i < request.filters.size(); ++i) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, Utf8(request.filters[i].description).c_str());
    // Each filter owns a heap copy of its pattern string, freed by the destroy notify when GTK
    // drops the filter.
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_DISPLAY_NAME, &MatchesPatterns,
                               new std::string(Utf8(request.filters[i].patterns)),
                               [](gpointer data) { delete static_cast<std::string*>(data); });
    gtk_file_chooser_add_filter(chooser, filter);
    // The filter whose position equals request.filter is preselected; an index past the list
    // preselects none.
    if (i == request.filter) gtk_file_chooser_set_filter(chooser, filter);
  }
}

void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
  // Takes back ownership of the ChooserRun released in Show, so it is deleted when this returns,
  // after the callback has run.
  std::unique_ptr<ChooserRun> run(static_cast<ChooserRun*>(data));
  ChooserAnswer answer;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* item = names; item != nullptr; item = item->next) {
      answer.paths.push_back(codepage::Utf8ToWide(static_cast<const char*>(item->data)));
      g_free(item->data);
    }
    g_slist_free(names);
    // An accepted dialog that returned no names counts as cancelled; any other response leaves the
    // answer default-constructed.
    answer.cancelled = answer.paths.empty();
  }
  gtk_widget_destroy(GTK_WIDGET(dialog));
  // Drops the reference taken when Show wrapped the caller's X window.
  if (run->owner != nullptr) g_object_unref(run->owner);
  run->finished(std::move(answer));
}

bool WindowManagerRuns(GtkWidget* widget) {
  // Support for the _NET_ACTIVE_WINDOW hint is taken as the sign that a window manager is running.
  return gdk_x11_screen_supports_net_wm_hint(gtk_widget_get_screen(widget),
                                             gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")) != FALSE;
}

// A window manager places a transient window over the window it serves; without one the
// chooser would open at the screen's corner, away from the window that asked.
void CentreOverOwner(GtkWidget* dialog, GdkWindow* owner) {
  if (owner == nullptr || WindowManagerRuns(dialog)) return;
  int ownerX = 0, ownerY = 0, ownerWidth = 0, ownerHeight = 0;
  gdk_window_get_origin(owner, &ownerX, &ownerY);
  gdk_window_get_geometry(owner, nullptr, nullptr, &ownerWidth, &ownerHeight);
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
  // Example: an owner at (100, 50) of 800 x 600 and a dialog of 600 x 400 put the dialog at (200,
  // 150); negative positions are clamped to 0.
  const int x = ownerX + (ownerWidth - width) / 2;
  const int y = ownerY + (ownerHeight - height) / 2;
  gtk_window_move(GTK_WINDOW(dialog), x > 0 ? x : 0, y > 0 ? y : 0);
}

// Without a window manager nobody gives a newly mapped window the keyboard, and GTK can
// only ask for it once the window is viewable. Its size is final by then: it is centred
// again with it.
gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
  CentreOverOwner(widget, static_cast<ChooserRun*>(data)->owner);
  gdk_window_focus(gtk_widget_get_window(widget), GDK_CURRENT_TIME);
  return FALSE;
}

GtkFileChooserAction ActionOf(ChooserRequest::Kind kind) {
  switch (kind) {
    case ChooserRequest::Kind::Save: return GTK_FILE_CHOOSER_ACTION_SAVE;
    case ChooserRequest::Kind::Folder: return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    case ChooserRequest::Kind::Open: break;
  }
  return GTK_FILE_CHOOSER_ACTION_OPEN;
}

// On the GTK thread.
void Show(std::unique_ptr<ChooserRun> run) {
  const ChooserRequest& request = run->request;
  const bool save = request.kind == ChooserRequest::Kind::Save;
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(Utf8(request.title).c_str(), nullptr, ActionOf(request.kind), "_Cancel",
                                  GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_select_multiple(chooser, request.multiSelect && request.kind == ChooserRequest::Kind::Open);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, save && request.overwritePrompt);
  gtk_file_chooser_set_current_folder(chooser, Utf8(request.folder).c_str());
  if (save && !request.name.empty()) gtk_file_chooser_set_current_name(chooser, Utf8(request.name).c_str());
  AddFilters(chooser, request);
  // The dialog is realized first because its GdkWindow exists only after this, and
  // set_transient_for needs that window.
  gtk_widget_realize(dialog);
  if (request.owner != 0) {
    run->owner = gdk_x11_window_foreign_new_for_display(gtk_widget_get_display(dialog), Window(request.owner));
    if (run->owner != nullptr) gdk_window_set_transient_for(gtk_widget_get_window(dialog), run->owner);
  }
  CentreOverOwner(dialog, run->owner);
  // From here the one ChooserRun is shared by both handlers as a raw pointer, and OnResponse
  // deletes it.
  ChooserRun* shown = run.release();
  g_signal_connect(dialog, "map-event", G_CALLBACK(OnMapped), shown);
  g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), shown);
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

bool DesktopFileChooser::Begin(const ChooserRequest& request, std::function<void(ChooserAnswer)> finished) {
  if (!EngineHost::Instance().Initialize()) return false;
  std::shared_ptr<WebEngine> engine = EngineHost::Instance().Running();
  if (engine == nullptr) return false;
  // The unique_ptr sits inside a shared_ptr because std::function needs a copyable callable; Show
  // takes it out once on the GTK thread.
  auto run = std::make_shared<std::unique_ptr<ChooserRun>>(new ChooserRun{request, std::move(finished), nullptr});
  // Returns false when the engine could not start or did not take the task; this code then never
  // calls the callback.
  return engine->RunOnGtkThread([run] { Show(std::move(*run)); });
}

void DesktopFileChooser::InstallWhereAvailable() {
  // Installed only when the backend registry asked for x11, since the dialog is tied to an X
  // window through gdkx.
  if (backend::BackendRegistry::RequestedName() != "x11") return;
  user::NativeChooser::Install(std::make_shared<DesktopFileChooser>());
}

}  // namespace platform::web
