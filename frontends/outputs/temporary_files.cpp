// frontends/outputs/temporary_files.cpp
// A fixed table of fixed-size names: nothing a signal handler reads is ever reallocated. A slot's
// name is written before the slot is marked in use, and a slot is marked free before it is
// written again, so a handler sees either no name or a whole one. Names are relative to their
// folder's descriptor, so that a path as long as the system allows still has room for them.
#include "frontends/outputs/temporary_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>  // NAME_MAX, which POSIX adds to <limits.h>
#include <cstdint>
#include <cstring>

namespace frontends::outputs {
namespace {

constexpr std::string_view kMark = ".tmp";
constexpr std::size_t kRandomDigits = 8;

struct Slot {
  std::atomic<bool> in_use{false};
  int folder = -1;
  std::array<char, NAME_MAX + 1> name{};
};

// A run writes at most a screenshot and a recording at a time.
std::array<Slot, 4> g_slots;

static_assert(std::atomic<bool>::is_always_lock_free, "read by signal handlers");

std::uint32_t random_word() {
  std::uint32_t word = 0;
  if (::getrandom(&word, sizeof word, GRND_NONBLOCK) == sizeof word) return word;
  // No entropy yet (early at boot): the clock still makes a name no one can list ahead.
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    ::getpid());
}

}  // namespace

std::string temporary_name(int folder, const std::string& name) {
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  const std::size_t suffix = kMark.size() + kRandomDigits;
  std::string temporary = name.substr(0, longest > suffix ? longest - suffix : 0);
  temporary += kMark;
  const std::uint32_t word = random_word();
  for (std::size_t i = 0; i < kRandomDigits; ++i)
    temporary += "0123456789abcdef"[(word >> (28 - 4 * i)) & 0xF];
  return temporary;
}

int remember_temporary_file(int folder, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (std::size_t i = 0; i < g_slots.size(); ++i) {
    Slot& slot = g_slots[i];
    if (slot.in_use.load()) continue;
    slot.folder = folder;
    std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
    slot.in_use.store(true);
    return static_cast<int>(i);
  }
  return -1;
}

void forget_temporary_file(int slot) {
  if (slot >= 0) g_slots[static_cast<std::size_t>(slot)].in_use.store(false);
}

void remove_temporary_files() {
  for (Slot& slot : g_slots) {
    if (slot.in_use.load()) ::unlinkat(slot.folder, slot.name.data(), 0);
  }
}

}  // namespace frontends::outputs
