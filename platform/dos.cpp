// DOS services over the standard handles, the keyboard and the display.
#include "platform/dos.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

Dos::Dos(Machine& machine, StdHandles& handles, DosVersion version, std::vector<std::string> env)
    : machine_(machine), handles_(handles), version_(version), env_(std::move(env)) {}

TimeOfDay Dos::get_time() { return machine_.host().time_of_day(); }

void Dos::fail(CriticalError e) {
  if (critical_error_) critical_error_(e);
}

std::optional<std::uint8_t> Dos::read_stdin_byte() {
  machine_.host().before_read(machine_);
  ReadResult r = handles_.read_byte();
  if (r.status == IoStatus::fault) fail(CriticalError::read_fault);
  if (r.status != IoStatus::ok) return std::nullopt;
  return r.byte;
}

void Dos::console_out(std::uint8_t byte) {
  if (byte == 7) {
    machine_.host().bell();
    return;
  }
  VideoBios& video = machine_.video();
  video.teletype(byte, video.display().text_colour);
}

void Dos::write_stdout(std::span<const std::uint8_t> bytes) {
  if (handles_.is_console(1)) {
    for (std::uint8_t b : bytes) console_out(b);
    return;
  }
  if (handles_.write(bytes).status == IoStatus::fault) write_fault();
}

// A fault before the handler is installed loses only its write; the handler, once there, takes
// the first fault after it, and the report of that fault must not fault again.
void Dos::write_fault() {
  if (!critical_error_ || write_faults_muted_) return;
  write_faults_muted_ = true;
  fail(CriticalError::write_fault);
}

void Dos::direct_console_output(std::uint8_t byte) { write_stdout(std::span(&byte, 1)); }

void Dos::direct_console_output(std::string_view text) {
  if (handles_.is_console(1)) {
    for (char c : text) console_out(static_cast<std::uint8_t>(c));
    return;
  }
  std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  while (!bytes.empty()) {
    const WriteResult r = handles_.write(bytes);
    if (r.status != IoStatus::fault) return;
    write_fault();
    bytes = bytes.subspan(std::min(r.written + 1, bytes.size()));
  }
}

void Dos::flush_keyboard() {
  machine_.host().pump_input(machine_);
  machine_.keyboard().flush();
}

Keystroke Dos::flush_and_read_key() {
  flush_keyboard();
  Keyboard& keyboard = machine_.keyboard();
  while (!keyboard.check_key(KeyService::enhanced)) {
    machine_.host().wait_for_key(machine_, KeyWait::any_key);
  }
  return keyboard.read_key(KeyService::enhanced);
}

}  // namespace platform
