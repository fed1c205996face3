// The bottom row of the text grid: blank, or the function-key label line.
#ifndef RUNTIME_LABEL_ROW_H_
#define RUNTIME_LABEL_ROW_H_

#include "runtime/runtime.h"

namespace runtime {

// Redraws the label row from `label_line_shown`, keeping the cursor where it is. In mode 12 the
// cells are drawn as glyphs in `attr`.
void redraw_label_row(Runtime& rt, std::uint8_t attr);

}  // namespace runtime

#endif  // RUNTIME_LABEL_ROW_H_
