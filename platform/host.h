// What a front end provides to the virtual PC: keystrokes, the time of day, the bell, and a place
// to show the display. Core code calls these through the Machine and includes no host headers.
#ifndef PLATFORM_HOST_H_
#define PLATFORM_HOST_H_

#include <string>

#include "platform/time_of_day.h"

namespace platform {

class Machine;

// Why the program waits for a keystroke.
enum class KeyWait {
  entry,    // the line editor waits for the next key of the answer
  any_key,  // "press any key": DOS console input at the end of a run
};

// Thrown by a host that cannot go on (no keystroke can ever come, the window was closed). It ends
// the run with `status`; `message`, when not empty, is for standard error.
struct HostStop {
  int status = 0;
  std::string message;
};

// Thrown by a host when the user asks to leave (the window was closed, the process was told to
// terminate). The program then ends at once through its normal ending, without waiting at a key
// prompt. A host throws it once; after that it shows nothing more and never waits.
struct QuitRequest {};

class Host {
 public:
  virtual ~Host() = default;
  // Moves keystrokes that have arrived into the machine's keyboard queue; never waits.
  virtual void pump_input(Machine& machine) = 0;
  // Waits until the keyboard queue is not empty. May throw HostStop or QuitRequest, as may
  // pump_input and present.
  virtual void wait_for_key(Machine& machine, KeyWait why) = 0;
  // Called before the program reads a byte of redirected standard input, which may wait: a
  // screen shows the display as it is and serves the user until the byte (or the end) is there.
  virtual void before_read(Machine& /*machine*/) {}
  // Called after each figure and whenever drawing may have changed the display: the host shows
  // it when it is time to, and paces the drawing.
  virtual void present(Machine& machine) = 0;
  // Called at the end of the run just before the display is put back as it was found.
  virtual void before_restore(Machine& /*machine*/) {}
  // Called once per completed figure, before the key poll.
  virtual void figure_complete(Machine& machine) = 0;
  virtual TimeOfDay time_of_day() = 0;
  virtual void bell() = 0;
  // A short pause the program makes before it waits at the final key prompt.
  virtual void pause() = 0;
  // Called once after the run, outside the program: show the display as the run left it.
  virtual void finish(Machine& /*machine*/) {}
};

}  // namespace platform

#endif  // PLATFORM_HOST_H_
