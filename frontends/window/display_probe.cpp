// Starts SDL's video once, in a child process with standard error silenced, to see which driver it
// gets. The child keeps SDL's back ends away from this process: what they print (libwayland's
// complaint about XDG_RUNTIME_DIR, libX11's about a display it cannot open) and what they leave
// behind (a D-Bus connection) go with it.
#include "frontends/window/display_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "frontends/keyboard/shown_text.h"

namespace frontends::window {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The drivers that have a display to look for.
std::string visible_drivers() {
  std::string drivers;
  if (set("DISPLAY")) drivers = "x11";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// In the child: empty when the video starts on a visible driver, else why not.
std::string probe_here() {
  ask_for_visible_drivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return "no display: " + keyboard::escape_controls(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "none";
  if (name == "x11" || name == "wayland") return "";
  return "no display: SDL's video driver is " + keyboard::escape_controls(name);
}

[[noreturn]] void run_child(int out) {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDERR_FILENO);
  // Finding a display needs no message bus; SDL would connect to both at start.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
  const std::string problem = probe_here();
  std::size_t done = 0;
  while (done < problem.size()) {
    const ssize_t n = write(out, problem.data() + done, problem.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  _exit(problem.empty() ? 0 : 1);  // no exit handlers: they belong to the parent
}

std::string read_all(int in) {
  std::string text;
  char buffer[256];
  while (true) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

void ask_for_visible_drivers() {
  const std::string drivers = visible_drivers();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "x11,wayland" : drivers.c_str());
}

std::string window_display_problem() {
  if (visible_drivers().empty()) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "cannot probe the display: no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    run_child(fds[1]);
  }
  close(fds[1]);
  std::string problem = child < 0 ? "" : read_all(fds[0]);
  close(fds[0]);
  if (child < 0) return "cannot probe the display: no process";
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (!problem.empty()) return problem;
  return "no display: the display probe ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace frontends::window
