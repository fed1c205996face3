// frontends/outputs/temporary_files.cpp
// A fixed table of fixed-size names: nothing a signal handler reads is ever reallocated. A slot's
// name is written before the slot is marked in use, and a slot is marked free before it is
// written again, so a handler sees either no name or a whole one.
#include "frontends/outputs/temporary_files.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>  // PATH_MAX, which POSIX adds to <limits.h>
#include <cstring>

namespace frontends::outputs {
namespace {

struct Slot {
  std::atomic<bool> in_use{false};
  std::array<char, PATH_MAX> name{};
};

// A run writes at most a screenshot and a recording at a time.
std::array<Slot, 4> g_slots;

static_assert(std::atomic<bool>::is_always_lock_free, "read by signal handlers");

}  // namespace

int remember_temporary_file(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < g_slots.size(); ++i) {
    Slot& slot = g_slots[i];
    if (slot.in_use.load()) continue;
    std::memcpy(slot.name.data(), path.c_str(), path.size() + 1);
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
    if (slot.in_use.load()) ::unlink(slot.name.data());
  }
}

}  // namespace frontends::outputs
