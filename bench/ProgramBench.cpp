// The real program, as a guard desk runs it: build/app/client/patrol-client on the X11
// backend under an Xvfb of its own (1920x1080), logged in as admin against the campus
// server's generated school of N plans (records, visits and log 100,000 each), served in
// this process so that every request the program makes is counted. One size per run:
//   build/bench/bench_program --benchmark_filter=BM_Program/1000/
//   build/bench/bench_program --benchmark_filter=BM_Program/10000/
//   build/bench/bench_program --benchmark_filter=BM_Program/100000/   (takes long)
// (PROGRAM_IDLE_SECONDS shortens the idle measurement, 60 by default; PROGRAM_SNAPSHOT names
// a PPM file for the screen before the page turns, to see where their clicks land.) Everything is
// measured from outside the program, as a person or the machine sees it:
//   time (reported)    start of the process until the main frame is on the screen,
//                      painted (the middle of its title band is no longer the black
//                      root; its centre is the busy window's spinner's);
//   usable_s           start until the home page is settled: until its last request, the
//                      end of its UI thread's last wait of 50 ms or more or the last tenth
//                      of a second the process worked more than half a core, whichever
//                      came last, followed by two seconds without any of them and one and
//                      a half with less than 5 % of a core (shorter waits are timers, the
//                      clock);
//   <job>_wait_ms      the longest the UI thread was not waiting for input from the job's
//                      start (for the start, from the painted frame) until it settled:
//                      the longest a click or a key would have waited (sampled every
//                      millisecond from /proc: the UI thread is "waiting" while it
//                      sleeps on its message queue); <job>_wait_cpu_ms the CPU time the
//                      UI thread ran in that wait (on a loaded machine it waits for a
//                      core the rest of it); <job>_s the job's time to settle, as for
//                      usable_s.
//                      Jobs: a click on the plan, route, device, people and result tabs;
//                      on the result page, ten device-record page turns (turn_wait_ms
//                      the longest of them, turn_s their mean) and a search typed in
//                      two keys (search_wait_ms, search_s);
//   idle_cpu_pct       CPU time of the whole process over the idle minute on the home
//                      page, in percent of one core; idle_rss_growth_MB its RSS change;
//                      idle_requests what it asked meanwhile (each thread's CPU and each
//                      path asked go to the error output);
//   requests, request_MB  HTTP requests the start made (to usable) and their bytes;
//   reply_MB           the bytes of the replies to the same requests, asked again here;
//   peak_MB            the program's peak resident memory (VmHWM) over the run;
//                      start_peak_MB the same once the home page is usable.
// Each figure also goes to the error output as it is taken.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "bench/BoundedWait.h"
#include "CommonTools/net/HttpHelper.h"
#include "tools/campus-server/CampusServer.h"

// The server names no message broker (named before Xlib makes "None" a macro).
const campus_server::CampusServer::Broker kNoBroker = campus_server::CampusServer::Broker::None;

// Xlib's macros last: they would rename words of the headers above.
#include "platform/backend/x11/XHeaders.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Area {
  int left, top, right, bottom;
};
using Clock = std::chrono::steady_clock;

const char kMainTitle[] = u8"duvira主界面";
const int kBoundSeconds = 1200;
// Below the frame's border, half way down its title band.
const int kTitleBandMiddle = 1 + 45;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A figure of the run, also written to the error output as it is taken: a run that a later
// job stops reports nothing else, and the start's figures stand without the jobs'.
void Counter(benchmark::State& state, const std::string& name, double value) {
  state.counters[name] = value;
  std::fprintf(stderr, "bench_program: %s = %g\n", name.c_str(), value);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process of ours, ended by its id when this goes.
struct Child {
  pid_t pid = -1;
  ~Child() { Stop(); }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(50000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
};

// An Xvfb of its own; it chooses a free display number and writes it out.
bool StartXvfb(Child* xvfb, std::string* display) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closed first: the pipe's ends may be 3 and 4, and 3 is where Xvfb writes.
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-br"};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  args.push_back(nullptr);
  const int spawned = posix_spawnp(&xvfb->pid, "Xvfb", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned != 0) {
    xvfb->pid = -1;
    close(ends[0]);
    return false;
  }
  std::string number;
  char c = 0;
  pollfd ready{ends[0], POLLIN, 0};
  while (poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (number.empty()) return false;
  *display = ":" + number;
  return true;
}

// The program's folder as a scratch copy: the program beside links to what it reads.
bool MakeProgramFolder(const fs::path& folder, const std::string& url) {
  const fs::path built = fs::path(PATROL_CLIENT_PATH).parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  fs::copy_file(PATROL_CLIENT_PATH, folder / "patrol-client", fs::copy_options::overwrite_existing, error);
  if (error) return false;
  for (const auto& entry : fs::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    const bool page = entry.path().extension() == ".html";
    if (name == "skin" || name == "html" || name == "InspectRecord" || page) {
      fs::create_symlink(entry.path(), folder / name, error);
    }
  }
  std::ofstream(folder / "Config.ini") << "[LoginInfo]\r\nQVBaseAddr=" << url << "\r\nServerAddr=" << url
                                       << "\r\nOutSideSchool=0\r\n";
  return true;
}

// admin logged in as the login component remembers a login: the token in the session folder.
bool WriteSession(const std::string& url, const fs::path& folder) {
  std::string login = url + "UserMgr/Login/Api/OnlineUser.ashx?method=Login&sysID=E61";
  std::string form = "account=admin&password=admin123";
  std::string reply;
  if (CommonTools::http_helper::instance()->request(login, form, CommonTools::http_helper::kPost, reply) != 0 ||
      reply.rfind("1|", 0) != 0) {
    return false;
  }
  fs::create_directories(folder);
  std::ofstream(folder / "online-user.session") << reply.substr(2);
  return true;
}

// What /proc says of the program.
struct ProcessView {
  pid_t pid;
  double CpuSeconds() const {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  }
  // Each thread's name and CPU seconds, to say where an idle program's time goes.
  std::map<std::string, double> ThreadCpu() const {
    std::map<std::string, double> threads;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
      const std::string stat = ReadFile(task.path().string() + "/stat");
      const size_t open = stat.find('('), close = stat.rfind(')');
      if (open == std::string::npos || close == std::string::npos) continue;
      std::istringstream rest(stat.substr(close + 2));
      std::string field;
      unsigned long long utime = 0, stime = 0;
      for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
      }
      const std::string name = stat.substr(open + 1, close - open - 1) + "/" + task.path().filename().string();
      threads[name] = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }
    return threads;
  }
  double StatusMegabytes(const char* key) const {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    }
    return 0;
  }
};

// Samples the UI thread (the program's main thread) every millisecond: "waiting" is a
// sleep on its message queue's condition variable, the one it sleeps on most once the
// program is settled. glibc's condition variable sleeps on one of two futex words 4 bytes
// apart (its two groups of waiters), and which one changes with the wake-ups: a sleep on
// either is a sleep on the queue. A sleep on any other futex (a lock, a result awaited) or
// in any other call (a socket, a poll) is a wait of the UI thread, as is running.
class UiThreadSampler {
 public:
  explicit UiThreadSampler(pid_t pid)
      : path_("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid)),
        thread_([this] { Run(); }) {}
  ~UiThreadSampler() {
    stop_ = true;
    thread_.join();
  }

  // Learns the queue's condition variable from the samples of the last `window`.
  void LearnIdle(Clock::duration window) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<unsigned long long, int> counts;
    const Clock::time_point from = Clock::now() - window;
    for (const Sample& s : samples_) {
      if (s.at >= from && s.futex) ++counts[Variable(s.address)];
    }
    int best = 0;
    for (const auto& [variable, count] : counts) {
      if (count > best) {
        best = count;
        idle_ = variable;
      }
    }
  }
  // The longest run of samples between `from` and `to` in which the thread did not
  // wait on its queue, and the CPU time it ran meanwhile (on a loaded machine much of
  // such a wait is a wait for a core).
  struct Busy {
    double seconds = 0;
    double cpuSeconds = 0;
  };
  Busy Longest(Clock::time_point from, Clock::time_point to) {
    std::lock_guard<std::mutex> lock(mutex_);
    Busy longest;
    const Sample* since = nullptr;
    const Sample* last = nullptr;
    const auto end = [&](const Sample& at, Clock::time_point when) {
      if (Seconds(when - since->at) > longest.seconds) longest = Busy{Seconds(when - since->at), at.cpu - since->cpu};
    };
    for (const Sample& s : samples_) {
      if (s.at < from || s.at > to) continue;
      last = &s;
      const bool waiting = s.futex && Variable(s.address) == idle_;
      if (!waiting && since == nullptr) {
        since = &s;
      } else if (waiting && since != nullptr) {
        end(s, s.at);
        since = nullptr;
      }
    }
    if (since != nullptr) end(*last, to);
    return longest;
  }
  double LongestBusy(Clock::time_point from, Clock::time_point to) { return Longest(from, to).seconds; }
  // When the last run of samples between `from` and `to` in which the thread did not wait
  // on its queue for at least `least` ended; `from` when there was none.
  Clock::time_point LastBusyEnd(Clock::time_point from, Clock::time_point to, Clock::duration least) {
    std::lock_guard<std::mutex> lock(mutex_);
    Clock::time_point last = from, busySince{};
    bool busy = false;
    for (const Sample& s : samples_) {
      if (s.at < from || s.at > to) continue;
      const bool waiting = s.futex && Variable(s.address) == idle_;
      if (!waiting && !busy) {
        busy = true;
        busySince = s.at;
      } else if (waiting && busy) {
        busy = false;
        if (s.at - busySince >= least) last = s.at;
      }
    }
    if (busy && to - busySince >= least) last = to;
    return last;
  }
  void Forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.clear();
  }

 private:
  struct Sample {
    Clock::time_point at;
    bool futex;
    unsigned long long address;
    double cpu;  // seconds the thread ran so far
  };

  // The condition variable a futex word belongs to: both words of its groups give one.
  static unsigned long long Variable(unsigned long long word) { return word & ~4ull; }

  static std::string ReadSmall(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return std::string();
    char text[256] = {};
    const ssize_t got = read(fd, text, sizeof(text) - 1);
    close(fd);
    return got > 0 ? std::string(text, size_t(got)) : std::string();
  }

  void Run() {
    while (!stop_) {
      const std::string call = ReadSmall(path_ + "/syscall");
      // Its first number is the nanoseconds the thread ran.
      const double ran = std::atof(ReadSmall(path_ + "/schedstat").c_str()) / 1e9;
      if (!call.empty()) {
        std::istringstream words(call);
        std::string number, address;
        words >> number >> address;
        const bool futex = number == "202";
        std::lock_guard<std::mutex> lock(mutex_);
        samples_.push_back(Sample{Clock::now(), futex, futex ? std::stoull(address, nullptr, 16) : 0, ran});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::string path_;
  unsigned long long idle_ = 0;
  std::mutex mutex_;
  std::vector<Sample> samples_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The bench's own connection: finds the frame, reads its pixels, clicks.
class Screen {
 public:
  explicit Screen(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    // The program's windows come and go while this looks at them: a window gone
    // between two requests is no error of the bench's.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // The viewable top-level window titled `title`, 0 when there is none.
  Window Find(const char* title) {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, children[i], name, 0, 256, False, utf8, &type, &format, &items, &after,
                             &data) == Success && data) {
        if (std::string(reinterpret_cast<char*>(data), items) == title) found = children[i];
        XFree(data);
      }
    }
    if (children) XFree(children);
    return found;
  }
  // The window's place on the screen.
  bool Geometry(Window window, Area* rect) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    *rect = Area{x, y, x + attributes.width, y + attributes.height};
    return true;
  }
  // Painted: the middle of the frame's title band (90 pixels high) is no longer the black
  // root. The frame's own middle is no witness: the busy window, centred over the frame
  // while the caches load, covers it with its spinner, and paints before the frame may.
  bool Painted(const Area& area) {
    const int x = int(area.left + area.right) / 2, y = int(area.top) + kTitleBandMiddle;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x - 2, y - 2, 4, 4, AllPlanes, ZPixmap);
    if (!image) return false;
    bool painted = false;
    for (int i = 0; i < 4; ++i) painted |= (XGetPixel(image, i, i) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return painted;
  }
  // Keys as a person types them, one after the other.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      const char name[2] = {*c, 0};
      const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
      if (code == 0) continue;
      XTestFakeKeyEvent(display_, code, True, CurrentTime);
      XTestFakeKeyEvent(display_, code, False, CurrentTime);
      XSync(display_, False);
    }
  }
  // The whole screen as a binary PPM, to see where a click that did nothing landed.
  void Save(const std::string& path) {
    const int width = DisplayWidth(display_, DefaultScreen(display_));
    const int height = DisplayHeight(display_, DefaultScreen(display_));
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, unsigned(width), unsigned(height), AllPlanes,
                              ZPixmap);
    if (!image) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const char rgb[3] = {char((pixel >> 16) & 0xFF), char((pixel >> 8) & 0xFF), char(pixel & 0xFF)};
        out.write(rgb, 3);
      }
    }
    XDestroyImage(image);
  }
  // Some pixel of the area is light, as text on the program's dark blue is.
  bool AnyLight(const Area& area) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.left, area.top,
                              unsigned(area.right - area.left), unsigned(area.bottom - area.top), AllPlanes, ZPixmap);
    if (!image) return false;
    bool light = false;
    for (int y = 0; y < area.bottom - area.top && !light; ++y) {
      for (int x = 0; x < area.right - area.left && !light; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        light = ((pixel >> 16) & 0xFF) > 0x90 && ((pixel >> 8) & 0xFF) > 0x90 && (pixel & 0xFF) > 0x90;
      }
    }
    XDestroyImage(image);
    return light;
  }
  void Click(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

bool WaitFor(const char* what, const std::function<bool()>& done, benchmark::State& state) {
  std::fprintf(stderr, "bench_program: ");
  return bench::WaitFor(what, done, state, std::chrono::seconds(kBoundSeconds), std::chrono::milliseconds(5), true);
}

// The main frame's tabs, at their places in the skin (the frame's border, its 90-pixel
// title bar, then the row of tabs 52 high), as x of the middle.
struct Tab {
  const char* job;
  int x;
};
const Tab kTabs[] = {{"plan", 174}, {"route", 283}, {"device", 392}, {"people", 501}, {"result", 610}};
const int kTabY = 1 + 90 + 26;

// The result page's device-record tab, from its skin, on a frame as big as the work area:
// the page lies 150 below the frame's top and ends 30 above its bottom, with an inset of
// 20 and 10; its tab row is 40 high, the tab second of three 120 wide; the search box
// follows the range's five controls (widths 120, 70, 20, 120, 70, 10 apart); the pager's
// 下一页 is the third button from the right (widths 60, 50, 60, 8 apart, 20 more in), in
// a row of 40 at the bottom.
const int kResultTop = 150;
const int kRecordTabX = 20 + 120 + 4 + 60;
const int kRecordTabY = kResultTop + 10 + 20;
const int kRecordSearchX = 20 + 120 + 10 + 70 + 10 + 20 + 10 + 120 + 10 + 70 + 10 + 100;
const int kRecordSearchY = kResultTop + 10 + 40 + 10 + 18;
const int kRecordQueryX = kRecordSearchX + 100 + 10 + 35;  // 查询, beside the search box
// The first row's number: the list lies below the range's row (36, then 10), under a
// header of 40, in a row 60 high; the number's column, 60 wide, after one of 1.
const Area kFirstRecordNumber = {20 + 1, kResultTop + 10 + 40 + 10 + 36 + 10 + 40, 20 + 61,
                                 kResultTop + 10 + 40 + 10 + 36 + 10 + 40 + 60};
const int kNextPageFromRight = 20 + 20 + 60 + 8 + 50 + 8 + 30;
const int kNextPageFromBottom = 30 + 10 + 20;  // from the frame's bottom
const int kPageTurns = 10;
const char kRecordsPath[] = "/api/DeviceRecord/Get";

void BM_Program(benchmark::State& state) {
  const int plans = int(state.range(0));
  const char* idleText = std::getenv("PROGRAM_IDLE_SECONDS");
  const int idleSeconds = idleText ? std::max(1, std::atoi(idleText)) : 60;
  for (auto _ : state) {
    Child xvfb;
    std::string display;
    if (!StartXvfb(&xvfb, &display)) {
      state.SkipWithError("no Xvfb");
      return;
    }
    boost::asio::io_context io;  // never run: the server forgets no request
    campus_server::CampusServer server(
        io, 0, CAMPUS_SERVER_FIXTURES, kNoBroker,
        campus_server::SchoolSize::Parse("plans=" + std::to_string(plans) + ",records=100000,visits=100000,log=100000"));
    const fs::path scratch = fs::temp_directory_path() / ("bench-program-" + std::to_string(getpid()));
    // Gone with the run, also when a job stops it (after the program, declared later).
    struct ScratchGone {
      fs::path folder;
      ~ScratchGone() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
      }
    } scratchGone{scratch};
    if (!MakeProgramFolder(scratch / "client", server.Url()) || !WriteSession(server.Url(), scratch / "session")) {
      state.SkipWithError("no program folder or no login");
      return;
    }
    test_support::FakeHttpServer& http = server.Patrol().http();
    http.clear_requests();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("PLATFORM_BACKEND=", 0) == 0) continue;
      env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("PLATFORM_BACKEND=x11");
    env.push_back("PATROL_LOGIN_SESSION_DIR=" + (scratch / "session").string());
    env.push_back("PATROL_INSTANCE_COUNTER=" + (scratch / "instances").string());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    std::string program = (scratch / "client" / "patrol-client").string();
    char* args[] = {&program[0], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (scratch / "client.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    Child client;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&client.pid, program.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      client.pid = -1;
      state.SkipWithError("the program did not start");
      return;
    }
    const ProcessView process{client.pid};
    UiThreadSampler ui(client.pid);
    Screen screen(display);
    if (!screen.ok()) {
      state.SkipWithError("no connection to the Xvfb");
      return;
    }
    Window frame = 0;
    Area area{};
    if (!WaitFor("painted main frame", [&] {
          frame = screen.Find(kMainTitle);
          return frame && screen.Geometry(frame, &area) && screen.Painted(area);
        }, state)) {
      return;
    }
    const Clock::time_point painted = Clock::now();
    state.SetIterationTime(Seconds(painted - start));
    std::fprintf(stderr, "bench_program: painted_s = %g\n", Seconds(painted - start));

    // Settled: nothing asked of the server nor an answer still being built, and no burst
    // of work for two seconds, the process nearly idle and the UI thread on its queue for
    // the last 1.5 s but for wakes shorter than 50 ms (timers and the clock wake it
    // briefly; a wait of a person's notice is not brief). A job took from `from` until its last request, burst of work or
    // longer wait of the UI thread, whichever came last; its longest wait is the longest
    // until the settling was seen, so that a wait the job ended with counts whole and a
    // job that asked nothing is timed too.
    struct Settled {
      double seconds = 0;
      double waitMs = 0;
      double waitCpuMs = 0;
      Clock::time_point seen;
    };
    const auto settle = [&](const char* what, Clock::time_point from, Settled* settled) {
      const Clock::duration brief = std::chrono::milliseconds(50);
      size_t seen = http.request_count();
      // Watched from now on: what came before is the job's start, if anything.
      const Clock::time_point watched = Clock::now();
      Clock::time_point lastRequest = from;
      // The process's CPU time as it went, and when it last worked more than half a core
      // over a tenth of a second: a worker computing asks nothing for a while too.
      std::deque<std::pair<Clock::time_point, double>> cpu;
      Clock::time_point lastWork = from;
      if (!WaitFor(what, [&] {
            const Clock::time_point at = Clock::now();
            const size_t now = http.request_count();
            // A request whose reply the server is still building counts as asked now.
            if (now != seen || http.requests_in_flight() > 0) {
              seen = now;
              lastRequest = at;
            }
            cpu.emplace_back(at, process.CpuSeconds());
            while (cpu.size() > 1 && at - cpu[1].first >= std::chrono::milliseconds(1500)) cpu.pop_front();
            for (const auto& [when, seconds] : cpu) {
              if (at - when > std::chrono::milliseconds(100)) continue;
              if (cpu.back().second - seconds > 0.05) lastWork = at;
              break;
            }
            if (at - std::max({lastRequest, lastWork, watched}) < std::chrono::seconds(2)) return false;
            // Idle, the home page takes a few per cent of a core.
            if (cpu.back().second - cpu.front().second > 0.075) return false;
            if (at - cpu.front().first < std::chrono::milliseconds(1400)) return false;
            ui.LearnIdle(std::chrono::seconds(2));
            return ui.LongestBusy(at - std::chrono::milliseconds(1500), at) < Seconds(brief);
          }, state)) {
        return false;
      }
      if (settled == nullptr) return true;
      const Clock::time_point at = Clock::now();
      settled->seen = at;
      settled->seconds = Seconds(std::max({lastRequest, lastWork, ui.LastBusyEnd(from, at, brief)}) - from);
      const UiThreadSampler::Busy longest = ui.Longest(from, at);
      settled->waitMs = longest.seconds * 1000;
      settled->waitCpuMs = longest.cpuSeconds * 1000;
      return true;
    };
    Settled started;
    if (!settle("settled home page", start, &started)) return;
    Counter(state, "usable_s", started.seconds);
    // Nothing can be clicked before the frame is on the screen: painted_s tells that time.
    const UiThreadSampler::Busy startWait = ui.Longest(painted, started.seen);
    Counter(state, "start_wait_ms", startWait.seconds * 1000);
    Counter(state, "start_wait_cpu_ms", startWait.cpuSeconds * 1000);

    const std::vector<test_support::RecordedRequest> requests = http.requests();
    double requestBytes = 0;
    for (const auto& r : requests) requestBytes += double(r.target.size() + r.body.size());
    Counter(state, "requests", double(requests.size()));
    Counter(state, "request_MB", requestBytes / 1e6);
    Counter(state, "start_peak_MB", process.StatusMegabytes("VmHWM:"));

    for (const Tab& tab : kTabs) {
      const Clock::time_point clicked = Clock::now();
      screen.Click(int(area.left) + tab.x, int(area.top) + kTabY);
      Settled job;
      if (!settle(tab.job, clicked, &job)) return;
      Counter(state, std::string(tab.job) + "_s", job.seconds);
      Counter(state, std::string(tab.job) + "_wait_ms", job.waitMs);
      Counter(state, std::string(tab.job) + "_wait_cpu_ms", job.waitCpuMs);
    }

    // The device records: ten page turns, then a search typed a key at a time. They ask the
    // server again behind the page; a job that asked nothing never reached its control.
    const auto recordFetches = [&] {
      size_t count = 0;
      for (const auto& r : http.requests()) count += r.path().find(kRecordsPath) != std::string::npos;
      return count;
    };
    screen.Click(int(area.left) + kRecordTabX, int(area.top) + kRecordTabY);
    if (!settle("device records", Clock::now(), nullptr)) return;
    // 查询 shows what the server holds now, whatever the tab's opening fetch brought.
    screen.Click(int(area.left) + kRecordQueryX, int(area.top) + kRecordSearchY);
    if (!settle("device records queried", Clock::now(), nullptr)) return;
    // The reply of every record takes long to read: its rows are what is waited for.
    const Area firstRow{area.left + kFirstRecordNumber.left, area.top + kFirstRecordNumber.top,
                        area.left + kFirstRecordNumber.right, area.top + kFirstRecordNumber.bottom};
    if (!WaitFor("device record rows", [&] { return screen.AnyLight(firstRow); }, state)) return;
    if (!settle("device records shown", Clock::now(), nullptr)) return;
    if (const char* snapshot = std::getenv("PROGRAM_SNAPSHOT")) screen.Save(snapshot);
    size_t fetchesBefore = recordFetches();
    double longestTurn = 0, longestTurnCpu = 0, turnsTime = 0;
    for (int turn = 0; turn < kPageTurns; ++turn) {
      const Clock::time_point clicked = Clock::now();
      screen.Click(int(area.right) - kNextPageFromRight, int(area.bottom) - kNextPageFromBottom);
      Settled turned;
      if (!settle("page turn", clicked, &turned)) return;
      turnsTime += turned.seconds;
      if (turned.waitMs > longestTurn) {
        longestTurn = turned.waitMs;
        longestTurnCpu = turned.waitCpuMs;
      }
    }
    // A turn shows the records held and asks behind them unless an ask is on its way, which
    // brings the server's records for every turn made meanwhile: ten turns ask at least once.
    if (recordFetches() == fetchesBefore) {
      state.SkipWithError("the page turns did not reach the pager");
      return;
    }
    Counter(state, "turn_s", turnsTime / kPageTurns);
    Counter(state, "turn_wait_ms", longestTurn);
    Counter(state, "turn_wait_cpu_ms", longestTurnCpu);
    fetchesBefore = recordFetches();
    screen.Click(int(area.left) + kRecordSearchX, int(area.top) + kRecordSearchY);
    const Clock::time_point typed = Clock::now();
    screen.Type("12");
    Settled searched;
    if (!settle("typed search", typed, &searched)) return;
    if (recordFetches() == fetchesBefore) {
      state.SkipWithError("the typed search did not reach the search box");
      return;
    }
    Counter(state, "search_s", searched.seconds);
    Counter(state, "search_wait_ms", searched.waitMs);
    Counter(state, "search_wait_cpu_ms", searched.waitCpuMs);

    // The home page again, then an idle stretch on it.
    screen.Click(int(area.left) + 65, int(area.top) + kTabY);
    if (!settle("home page again", Clock::now(), nullptr)) return;
    ui.Forget();
    const double cpuBefore = process.CpuSeconds();
    const double rssBefore = process.StatusMegabytes("VmRSS:");
    const size_t requestsBefore = http.request_count();
    const std::map<std::string, double> threadsBefore = process.ThreadCpu();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    Counter(state, "idle_cpu_pct", (process.CpuSeconds() - cpuBefore) / idleSeconds * 100);
    Counter(state, "idle_requests", double(http.request_count() - requestsBefore));
    std::map<std::string, int> idlePaths;
    const std::vector<test_support::RecordedRequest> all = http.requests();
    for (size_t i = requestsBefore; i < all.size(); ++i) ++idlePaths[all[i].path()];
    for (const auto& [path, count] : idlePaths) {
      std::fprintf(stderr, "bench_program: asked while idle: %d x %s\n", count, path.c_str());
    }
    for (const auto& [thread, seconds] : process.ThreadCpu()) {
      const auto before = threadsBefore.find(thread);
      const double spent = seconds - (before == threadsBefore.end() ? 0 : before->second);
      if (spent > 0) std::fprintf(stderr, "bench_program: idle CPU of thread %s: %.2f s\n", thread.c_str(), spent);
    }
    Counter(state, "idle_rss_growth_MB", process.StatusMegabytes("VmRSS:") - rssBefore);
    Counter(state, "peak_MB", process.StatusMegabytes("VmHWM:"));

    // The replies' bytes: the start's requests asked again (the school is the same).
    double replyBytes = 0;
    for (const auto& r : requests) {
      if (r.method != "GET" && r.method != "POST") continue;
      std::string reply;
      std::string url = r.target.rfind("http", 0) == 0 ? r.target
                                                       : server.Url() + (r.target.rfind('/', 0) == 0 ? r.target.substr(1) : r.target);
      std::string body = r.body;
      CommonTools::http_helper::instance()->request(
          url, body, r.method == "GET" ? CommonTools::http_helper::kGet : CommonTools::http_helper::kPost, reply);
      replyBytes += double(reply.size());
    }
    Counter(state, "reply_MB", replyBytes / 1e6);

    // The program, the screen's connection, the scratch folder and the Xvfb end with this
    // scope, in that order (a connection outliving its server would end this process).
  }
}
BENCHMARK(BM_Program)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
