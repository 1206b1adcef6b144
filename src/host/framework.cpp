// Framework commands that the interface uses: window, event, dialog, path, opener, process.
#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "core/app_data.hpp"
#include "core/args.hpp"
#include "core/failure.hpp"
#include "core/runtime.hpp"
#include "core/settings.hpp"
#include "host/acl.hpp"
#include "host/host_internal.hpp"
#include "updater/updater.hpp"
#include "platform/process.hpp"

namespace gx::host {

namespace {

using updater::check_for_update;
using updater::download_verified;
using updater::pending_update;

using FrameworkHandler = void (*)(HostState&, const Args&, const std::shared_ptr<Responder>&);

// The arguments as the page sent them (a byte body: none), for the test hooks' logs.
Json sent_arguments(const Args& args) {
    const Json* json = args.json_body();
    return json ? *json : Json::object();
}

// Appends one line to the file named by an environment variable (test hooks).
bool log_to_hook(const char* variable, const std::string& line) {
    const char* path = std::getenv(variable);
    // False means that the hook is off; dialog_message and opener_open_url then go on to the real
    // dialog or program.
    if (!path || !*path) return false;
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
    return true;
}

// ---- window ------------------------------------------------------------------------------

void window_minimize(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    gtk_window_iconify(GTK_WINDOW(s.window));
    r->ok(nullptr);
}

void window_toggle_maximize(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    if (gtk_window_is_maximized(GTK_WINDOW(s.window))) {
        gtk_window_unmaximize(GTK_WINDOW(s.window));
    } else {
        gtk_window_maximize(GTK_WINDOW(s.window));
    }
    r->ok(nullptr);
}

void window_is_maximized(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    r->ok(static_cast<bool>(gtk_window_is_maximized(GTK_WINDOW(s.window))));
}

// Hands the move to the window manager from the pointer's present position, since the page's
// request carries no button event to take coordinates from. Button 1 is the left one.
void window_start_dragging(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    GdkWindow* gdk_window = gtk_widget_get_window(s.window);
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(gdk_window));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) {
        r->fail("no pointer device");
        return;
    }
    gint x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(GTK_WINDOW(s.window), 1, x, y, GDK_CURRENT_TIME);
    r->ok(nullptr);
}

// The answer goes out first and the widget is destroyed from an idle callback, so that this
// handler and the script message it serves can finish while the window and its view still exist.
void window_destroy(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    r->ok(nullptr);
    GtkWidget* window = s.window;
    g_idle_add(
        [](gpointer w) -> gboolean {
            gtk_widget_destroy(GTK_WIDGET(w));
            return G_SOURCE_REMOVE;
        },
        window);
}

// Answers before it asks, since close_requested destroys the window at once when no page listener
// takes the request.
void window_close(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    r->ok(nullptr);
    s.close_requested();
}

void window_title(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    const char* title = gtk_window_get_title(GTK_WINDOW(s.window));
    r->ok(title ? title : "");
}

// ---- event -------------------------------------------------------------------------------

void event_listen(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) {
    std::string event = args.text("event");
    // One counter serves all events, so an id is not given out twice under different names. The
    // host sends an event to the page once by its name; the set of ids tells it only whether
    // someone there still listens.
    long id = s.next_listener++;
    s.listeners[event].insert(id);
    r->ok(id);
}

void event_unlisten(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) {
    std::string event = args.text("event");
    // A missing id, an unknown event or an id already removed is still answered with ok, so the
    // page may repeat the call. An emptied set stays in the map, and has_listeners counts it as
    // none.
    if (auto id = args.optional_i64("eventId")) {
        auto it = s.listeners.find(event);
        if (it != s.listeners.end()) it->second.erase(static_cast<long>(*id));
    }
    r->ok(nullptr);
}

// ---- dialog ------------------------------------------------------------------------------

Json test_dialog_answer(const char* value, bool multiple) {
    // Turns a test hook's value into the answer a real dialog would give: empty means cancelled
    // and becomes null, otherwise it is one path or, with multiple, one path per line. "/a\n\n/b"
    // with multiple gives ["/a","/b"], as empty lines are skipped.
    std::string v = value;
    if (v.empty()) return nullptr;
    if (!multiple) return v;
    Json list = Json::array();
    std::size_t start = 0;
    // After a trailing newline start equals the size. substr still accepts that position and gives
    // an empty part, which is dropped, and the loop ends because find returns npos.
    while (start <= v.size()) {
        auto nl = v.find('\n', start);
        std::string part = v.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!part.empty()) list.push_back(part);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return list;
}

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

// "filters": absent, null, or a list of {name, extensions} records.
std::vector<FileFilter> read_filters(const Args& args) {
    std::vector<FileFilter> out;
    const Json* list = args.optional_value("filters");
    if (!list) return out;
    // The code after a wrong() call relies on fail_wrong not returning: the next lines use the
    // iterators and values that the test has just refused.
    auto wrong = [&] { args.fail_wrong("filters", "a list of {name, extensions} records", *list); };
    if (!list->is_array()) wrong();
    for (const auto& f : *list) {
        // One bad record fails the whole command; no shorter list of filters is made from the good
        // ones.
        if (!f.is_object()) wrong();
        auto name = f.find("name");
        auto extensions = f.find("extensions");
        if (name == f.end() || !name->is_string() || extensions == f.end() || !extensions->is_array()) wrong();
        FileFilter filter{name->get<std::string>(), {}};
        for (const auto& ext : *extensions) {
            if (!ext.is_string()) wrong();
            filter.extensions.push_back(ext.get<std::string>());
        }
        out.push_back(std::move(filter));
    }
    return out;
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& f : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        // The page sends extensions without the dot: "png" becomes "*.png". A "*" becomes "*.*",
        // which leaves out names that have no dot.
        for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
        // The chooser takes ownership of the new filter, so it is not released here.
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// Holds what the response handler needs after run_chooser has returned. run_chooser allocates it,
// on_chooser_response deletes it, and meanwhile it keeps the responder alive while the user
// chooses.
struct ChooserJob {
    std::shared_ptr<Responder> responder;
    bool multiple;
    GtkFileChooserNative* dialog;
};

// Ends a job started by run_chooser. Accepting answers with one path or a list of paths;
// cancelling or closing the dialog leaves the answer null, so the page can tell it from a choice.
void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* job = static_cast<ChooserJob*>(data);
    Json answer = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        if (job->multiple) {
            answer = Json::array();
            GSList* files = gtk_file_chooser_get_filenames(chooser);
            for (GSList* it = files; it; it = it->next) {
                answer.push_back(static_cast<char*>(it->data));
                // GTK gives away both the list and its strings, so the strings are freed one by
                // one here and the list cells after the loop.
                g_free(it->data);
            }
            g_slist_free(files);
        } else if (char* name = gtk_file_chooser_get_filename(chooser)) {
            answer = name;
            g_free(name);
        }
    }
    job->responder->ok(answer);
    // Drops the reference that gtk_file_chooser_native_new gave to run_chooser. The running signal
    // holds its own, so the dialog outlives this handler.
    g_object_unref(job->dialog);
    delete job;
}

void run_chooser(HostState& s, const Args& args, const std::shared_ptr<Responder>& r, bool save) {
    std::string title = args.optional_text("title").value_or("");
    std::string default_path = args.optional_text("defaultPath").value_or("");
    // A save dialog picks one file name, so directory and multiple count as false there even if
    // the page sends true.
    bool directory = args.optional_boolean("directory").value_or(false) && !save;
    bool multiple = args.optional_boolean("multiple").value_or(false) && !save;
    // The filters are read before the test hook is looked at, so that wrong arguments fail in a
    // test as they do with a real dialog.
    std::vector<FileFilter> filters = read_filters(args);
    // The variable's presence alone replaces the dialog. Set but empty, it still does so and gives
    // the answer of a cancelled one.
    if (const char* hook = std::getenv(save ? "GANTRIX_TEST_DIALOG_SAVE" : "GANTRIX_TEST_DIALOG_OPEN")) {
        log_to_hook("GANTRIX_TEST_DIALOG_LOG",
                    to_json_text({{"dialog", save ? "save" : "open"}, {"options", sent_arguments(args)}}));
        r->ok(test_dialog_answer(hook, multiple));
        return;
    }
    GtkFileChooserAction action = save        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                              : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title.empty() ? nullptr : title.c_str(),
                                                               GTK_WINDOW(s.window), action, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, multiple);
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!default_path.empty()) {
        std::filesystem::path p(default_path);
        std::error_code ec;
        // With the error code, a path that does not exist counts as not a directory instead of
        // throwing. For "/a/x.txt" the dialog then opens in "/a", and a save dialog also proposes
        // "x.txt".
        if (std::filesystem::is_directory(p, ec)) {
            gtk_file_chooser_set_current_folder(chooser, p.c_str());
        } else {
            if (p.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
            if (save) gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
        }
    }
    add_filters(chooser, filters);
    // The dialog outlives this call, so the job takes its own share of the responder; the
    // reference r belongs to the caller.
    auto* job = new ChooserJob{r, multiple, dialog};
    g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), job);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void dialog_open(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) { run_chooser(s, args, r, false); }
void dialog_save(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) { run_chooser(s, args, r, true); }

void dialog_message(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) {
    std::string message = args.text("message");
    std::string title = args.optional_text("title").value_or("");
    std::string kind = args.optional_text("kind").value_or("");
    if (log_to_hook("GANTRIX_TEST_DIALOG_LOG",
                    to_json_text({{"dialog", "message"}, {"options", sent_arguments(args)}}))) {
        r->ok(nullptr);
        return;
    }
    GtkMessageType type = kind == "error" ? GTK_MESSAGE_ERROR : kind == "warning" ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO;
    // The message is passed through "%s" so that a percent sign in it is shown and not read as a
    // format. A kind other than "error" and "warning" gets the information style.
    GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(s.window), GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s",
                                               message.c_str());
    if (!title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // The signal carries a single pointer, so a share of the responder is put on the heap. The
    // handler answers, deletes this share and then destroys the dialog; the page waits until the
    // user has closed it.
    auto* held = new std::shared_ptr<Responder>(r);
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer data) {
                         auto* responder = static_cast<std::shared_ptr<Responder>*>(data);
                         (*responder)->ok(nullptr);
                         delete responder;
                         gtk_widget_destroy(GTK_WIDGET(d));
                     }),
                     held);
    gtk_widget_show(dialog);
}

// ---- path --------------------------------------------------------------------------------

std::filesystem::path user_dir(GUserDirectory which, const char* fallback) {
    // GLib returns null when the desktop has no setting for the folder; the fallback is then a
    // folder of that name in the home directory. GLib owns the returned string, and the path
    // copies it.
    if (const char* d = g_get_user_special_dir(which); d && *d) return d;
    return std::filesystem::path(g_get_home_dir()) / fallback;
}

// Maps a directory name from the page to a real folder and appends the optional rest. An unknown
// name throws, and dispatch_framework turns that into a failed answer.
void path_resolve_directory(HostState&, const Args& args, const std::shared_ptr<Responder>& r) {
    std::string name = args.text("directory");
    std::string rest = args.optional_text("path").value_or("");
    std::filesystem::path base;
    if (name == "AppData" || name == "AppLocalData") base = app_data_path();
    else if (name == "Desktop") base = user_dir(G_USER_DIRECTORY_DESKTOP, "Desktop");
    else if (name == "Document") base = user_dir(G_USER_DIRECTORY_DOCUMENTS, "Documents");
    else if (name == "Download") base = user_dir(G_USER_DIRECTORY_DOWNLOAD, "Downloads");
    else if (name == "Home") base = g_get_home_dir();
    else if (name == "Temp") base = g_get_tmp_dir();
    else throw Failure("unknown directory '" + name + "'");
    // An empty rest is not appended, since base / "" would end in a slash.
    r->ok((rest.empty() ? base : base / rest).string());
}

void path_join(HostState&, const Args& args, const std::shared_ptr<Responder>& r) {
    std::filesystem::path joined;
    for (const auto& part : args.text_list("paths")) {
        // Empty parts are left out because appending one would add a slash at the end.
        if (!part.empty()) joined /= part;
    }
    // Works on the text alone and does not follow links on the disk: "/a", "" and "../b" are
    // joined to "/a/../b", which becomes "/b".
    r->ok(joined.lexically_normal().string());
}

// ---- opener ------------------------------------------------------------------------------

void opener_open_url(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) {
    std::string url = args.text("url");
    // The scope is checked before the test hook, so a refused address fails in a test as well and
    // is not logged as opened.
    if (!url_in_scope(s.context.permissions, url)) throw Failure("Not allowed to open url " + url);
    if (log_to_hook("GANTRIX_TEST_OPENER_LOG", url)) {
        r->ok(nullptr);
        return;
    }
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        // The text is copied and the error freed before the throw, because nothing after the throw
        // would run.
        std::string text = error ? error->message : "cannot open the address";
        if (error) g_error_free(error);
        throw Failure(text);
    }
    r->ok(nullptr);
}

// ---- process -----------------------------------------------------------------------------

void process_restart(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    std::error_code ec;
    // The link names the running executable itself, while argv[0] may be relative to another
    // folder or found through PATH.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Failure(ec.message());
    std::vector<std::string> argv_text{exe.string()};
    // Starts at 1 because the first entry, the program's name, is replaced by the path just read.
    for (std::size_t i = 1; i < s.options.argv.size(); ++i) argv_text.push_back(s.options.argv[i]);
    std::vector<char*> argv;
    // These pointers lead into the strings of argv_text, so nothing may be added to or removed
    // from it until the spawn has returned. The list ends with a null pointer, as exec expects.
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    // The new process is started before this one ends, so a failed start leaves the program
    // running and the page gets the error.
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        std::string text = error ? error->message : "cannot start the program again";
        if (error) g_error_free(error);
        throw Failure(text);
    }
    (void)r;  // the page never sees an answer: the program ends now
    s.end(0);
}

// ---- updater -----------------------------------------------------------------------------

void updater_check(HostState& s, const Args&, const std::shared_ptr<Responder>& r) {
    // The task may run after this handler has returned, so it gets copies of the version and
    // address and a share of the responder, not the reference s.
    std::string current = s.context.package.version;
    std::string endpoint = s.context.config.updater.endpoints.empty() ? "" : s.context.config.updater.endpoints[0];
    s.runtime->spawn([r, current, endpoint, runtime = s.runtime] {
        try {
            // blocking runs the network request away from the task and gives back its result. No
            // offer means that there is no update, which the page sees as null.
            auto offer = runtime->blocking([&] { return check_for_update(endpoint, current, Settings::get().ca_file); });
            if (!offer) {
                r->ok(nullptr);
                return;
            }
            r->ok(Json{{"rid", offer->rid},
                       {"currentVersion", offer->current_version},
                       {"version", offer->version},
                       {"date", offer->date},
                       {"body", offer->body ? Json(*offer->body) : Json(nullptr)},
                       {"rawJson", offer->raw}});
        } catch (const std::exception& e) {
            // The task is outside dispatch_framework's try block by the time it runs, so it has to
            // turn exceptions into an answer by itself.
            r->fail(e.what());
        }
    });
}

void updater_download_and_install(HostState& s, const Args& args, const std::shared_ptr<Responder>& r) {
    // rid is the number that updater_check sent to the page with its offer. It is looked up before
    // the task starts, so an unknown one fails at once.
    std::int64_t rid = args.i64("rid");
    std::string channel = args.optional_text("onEvent").value_or("");
    auto offer = pending_update(static_cast<long>(rid));
    if (!offer) throw Failure("no pending update with this id");
    std::string pubkey = s.context.config.updater.pubkey;
    auto app = s.app;
    s.runtime->spawn([r, offer = *offer, channel, pubkey, app, runtime = s.runtime] {
        try {
            auto installer = runtime->blocking([&] {
                return download_verified(offer, pubkey, app_data_path() / "updates", Settings::get().ca_file,
                                         [&](const Json& event) {
                                             // onEvent carries an event name: the page gets
                                             // progress only if it listens to that name. emit
                                             // moves the call to the main thread, so it may be
                                             // used from this one; with an empty name progress is
                                             // dropped.
                                             if (!channel.empty()) app->emit(channel, event);
                                         });
            });
            // The installer is started before the exit is requested, so a failure up to here
            // leaves the program running and reaches the page. On success the page gets no answer,
            // as the program ends.
            start_detached({installer.string()});
            app->request_exit(0);
        } catch (const std::exception& e) {
            r->fail(e.what());
        }
    });
}

// Maps full command names to their functions; built on the first call and then constant. The keys
// have the form of PermissionTable::allowed, and a page's command needs an entry in both: a
// handler added here stays refused until the grant names it.
const std::unordered_map<std::string, FrameworkHandler>& handlers() {
    static const std::unordered_map<std::string, FrameworkHandler> table = {
        {"plugin:window|minimize", window_minimize},
        {"plugin:window|toggle_maximize", window_toggle_maximize},
        {"plugin:window|internal_toggle_maximize", window_toggle_maximize},
        {"plugin:window|is_maximized", window_is_maximized},
        {"plugin:window|start_dragging", window_start_dragging},
        {"plugin:window|destroy", window_destroy},
        {"plugin:window|close", window_close},
        {"plugin:window|title", window_title},
        {"plugin:event|listen", event_listen},
        {"plugin:event|unlisten", event_unlisten},
        {"plugin:dialog|open", dialog_open},
        {"plugin:dialog|save", dialog_save},
        {"plugin:dialog|message", dialog_message},
        {"plugin:path|resolve_directory", path_resolve_directory},
        {"plugin:path|join", path_join},
        {"plugin:opener|open_url", opener_open_url},
        {"plugin:process|restart", process_restart},
        {"plugin:updater|check", updater_check},
        {"plugin:updater|download_and_install", updater_download_and_install},
    };
    return table;
}

}  // namespace

// Runs a framework command on behalf of on_message or open_externally. False means that no handler
// has this name and nothing was answered, so the caller must answer; true means that the request
// was taken and failures go to the responder.
bool dispatch_framework(HostState& state, const std::string& name, const ArgsBody& body,
                        const std::shared_ptr<Responder>& responder) {
    auto it = handlers().find(name);
    if (it == handlers().end()) return false;
    // The handlers use the window without testing it, so a request that comes after its end is
    // stopped here, for commands that need no window too.
    if (!state.window || state.window_gone) {
        responder->fail("the window is gone");
        return true;
    }
    try {
        // Args is built inside the try block and the handlers read their arguments here, so a
        // wrong argument becomes a failed answer and does not throw through WebKit's callback.
        it->second(state, Args(name, body), responder);
    } catch (const std::exception& e) {
        responder->fail(e.what());
    }
    return true;
}

}  // namespace gx::host
