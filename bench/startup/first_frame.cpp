// Starts a program and times its first drawn frame as the X server sees it.
//
//   first_frame [--timeout SECONDS] [--hold SECONDS] [--callgrind-dump] program [arguments...]
//
// The watcher listens on the root window for top-level windows being created and mapped, and
// puts a DAMAGE object on each new one before the program can draw into it. The program's
// window is the first one mapped whose _NET_WM_PID is the started process. Its first damage
// is the first pixels the program put into it (Qt's windows have no background for the
// server to paint on mapping, so nothing else damages them).
//
// On success it prints one line, "map-ms frame-ms peak-KiB": the milliseconds from just
// before the program was started to the map and to the first damage of its window, and the
// program's peak resident memory (VmHWM) --hold seconds (default 0.3) after the first damage.
// Then it ends the program. With --callgrind-dump the program is expected to run under
// callgrind, and the counters are dumped (callgrind_control --dump=first-frame) as soon as the
// first damage arrives. The program's own output goes to the watcher's standard error.
//
// Exit status 0 on success; 1, with the reason on standard error, when the program ends or
// draws nothing within --timeout seconds (default 20); 2 for a wrong command line.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void sleepSeconds(double seconds) {
    timespec pause{};
    pause.tv_sec = static_cast<time_t>(seconds);
    pause.tv_nsec = static_cast<long>((seconds - static_cast<double>(pause.tv_sec)) * 1e9);
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<uint32_t> windowPid(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t pidAtom) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
        return std::nullopt;
    }
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Runs callgrind_control on the program and waits for it.
bool dumpCallgrind(pid_t pid) {
    const pid_t control = fork();
    if (control == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        const std::string target = std::to_string(pid);
        execlp("callgrind_control", "callgrind_control", "--dump=first-frame", target.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return control > 0 && waitpid(control, &status, 0) == control && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void stopProgram(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return;
        }
        sleepSeconds(0.05);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

int usage() {
    std::fputs("usage: first_frame [--timeout SECONDS] [--hold SECONDS] [--callgrind-dump] "
               "program [arguments...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double timeout = 20;
    double hold = 0.3;
    bool callgrindDump = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        const std::string_view option = argv[first];
        if (option == "--callgrind-dump") {
            callgrindDump = true;
        } else if ((option == "--timeout" || option == "--hold") && first + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++first], &end);
            if (*end != '\0' || !(value >= 0)) {
                return usage();
            }
            (option == "--timeout" ? timeout : hold) = value;
        } else {
            return usage();
        }
    }
    if (first >= argc) {
        return usage();
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("first_frame: cannot connect to the X server\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fputs("first_frame: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    // A client must announce the version it speaks before it uses the extension.
    std::free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Reply<xcb_generic_error_t> error(xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootEvents)));
    if (error) {
        std::fputs("first_frame: cannot watch the root window\n", stderr);
        return 1;
    }

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("first_frame: fork");
        return 1;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(connection));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "first_frame: cannot start %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }

    // Every top-level window created gets a damage object at once; the one the program maps is
    // then the one watched.
    std::unordered_map<xcb_window_t, xcb_damage_damage_t> damages;
    xcb_window_t window = XCB_WINDOW_NONE;
    double mapped = 0;
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            const Reply<xcb_generic_event_t> event(raw);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                if (created->parent == root && !created->override_redirect) {
                    const xcb_damage_damage_t id = xcb_generate_id(connection);
                    xcb_damage_create(connection, id, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    damages.emplace(created->window, id);
                    xcb_flush(connection);
                }
            } else if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(raw);
                const double at = nowMs();
                if (damages.count(map->window) != 0 &&
                    windowPid(connection, map->window, pidAtom) == static_cast<uint32_t>(pid)) {
                    window = map->window;
                    mapped = at;
                }
            } else if (type == damageNotify && window != XCB_WINDOW_NONE) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
                if (notify->drawable == window) {
                    const double drawn = nowMs();
                    if (callgrindDump && !dumpCallgrind(pid)) {
                        std::fputs("first_frame: callgrind_control --dump failed\n", stderr);
                        stopProgram(pid);
                        return 1;
                    }
                    sleepSeconds(hold);
                    const long peak = peakResidentKiB(pid);
                    stopProgram(pid);
                    if (peak < 0) {
                        std::fputs("first_frame: the program ended before its memory was read\n",
                                   stderr);
                        return 1;
                    }
                    std::printf("%.3f %.3f %ld\n", mapped - start, drawn - start, peak);
                    xcb_disconnect(connection);
                    return 0;
                }
            }
        }
        if (xcb_connection_has_error(connection)) {
            std::fputs("first_frame: lost the X server\n", stderr);
            stopProgram(pid);
            return 1;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_frame: %s ended (%s %d) before drawing a window\n",
                         argv[first], WIFEXITED(status) ? "status" : "signal",
                         WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            return 1;
        }
        if (nowMs() - start > timeout * 1e3) {
            std::fprintf(stderr, "first_frame: no frame from %s within %g s\n", argv[first],
                         timeout);
            stopProgram(pid);
            return 1;
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
    }
}
